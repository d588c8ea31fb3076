#!/usr/bin/env bash
# Draws the reference frames of the screenshot test (tests/screens/references)
# anew with the build in BUILD_DIR (default build). Run it after a deliberate
# change to how a compared screen looks, look at the pictures, and commit them
# with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target screens_tests
XQ_UPDATE_SCREEN_REFERENCES=1 "$build/bin/screens_tests" --gtest_filter='Screenshots.*'
git status --short tests/screens/references
