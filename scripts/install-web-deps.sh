#!/usr/bin/env bash
# Installs what the browser build and its tests need on top of install-deps.sh:
# the WebAssembly toolchain, Debian's browser for the tests, dpkg-dev for
# fetching the C libraries' Debian sources, and a deb-src entry for the
# suite the machine already uses. Does nothing when all is there.
set -euo pipefail

packages=(emscripten binaryen node-acorn chromium dpkg-dev xz-utils pngquant)

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi

source_list=/etc/apt/sources.list.d/xiangqi-web-src.sources
if [[ ! -f $source_list ]]; then
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "install-web-deps: adding Debian source packages for $suite"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" | "${as_root[@]}" tee "$source_list" >/dev/null
  "${as_root[@]}" apt-get update -qq
fi

source "$(dirname "$0")/apt-install.sh"
install_missing install-web-deps "${packages[@]}"
