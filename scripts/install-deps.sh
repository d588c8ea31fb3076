#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with.
# Does nothing when every package is already there.
set -euo pipefail

packages=(
  # toolchain and tests
  build-essential cmake ninja-build pkg-config clang clang-format ccache
  libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev
  # fault tests: kills at a chosen commit (strace), a full or read-only disk (unshare)
  strace util-linux
  # runtime: window, drawing, text, sound, settings, HTTP
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev ca-certificates
  # layouts, configuration and JSON
  libpugixml-dev rapidjson-dev
  # host bridge tests against a real JVM
  openjdk-17-jdk-headless
  # art, sound and fonts built from text sources
  librsvg2-bin sox libsox-fmt-mp3 lame fonts-arphic-ukai fonts-arphic-uming fonts-noto-cjk
  python3 fonttools python3-fonttools
  # the desktop window under a virtual display, and the memory profiler
  xvfb xdotool heaptrack
)

source "$(dirname "$0")/apt-install.sh"
install_missing install-deps "${packages[@]}"
