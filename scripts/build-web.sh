#!/usr/bin/env bash
# Builds the browser build into WEB_DIR from the resources of the native
# build in NATIVE_DIR (whose resource targets it builds first) and the
# cached WebAssembly libraries.
#   scripts/build-web.sh NATIVE_DIR WEB_DIR
set -euo pipefail
native=${1:-build}
web=${2:-build-web}
jobs=${JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

cmake -S . -B "$native" -G Ninja >/dev/null
cmake --build "$native" -j "$jobs" --target xq_resources xq_host_pages

prefix=$(./scripts/build-web-libs.sh | tail -1)
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DXQ_WEB_RESOURCES="$(realpath "$native/resources")" >/dev/null
cmake --build "$web" -j "$jobs" --target xiangqi
echo "build-web: the page is $web/index.html (make web-serve serves it)"
