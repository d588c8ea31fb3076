#!/usr/bin/env bash
# Draws the screens of docs/screens with the build in BUILD_DIR (default
# build): every tour there (docs/screens/*.txt, each on a fresh profile) in
# Chinese (NAME.png) and English (NAME_en.png), on a 640 × 960 frame and on
# a 1280 × 720 one (_1280x720).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in zh en; do
  for frame in 640x960 1280x720; do
    suffix=""
    [[ $lang == en ]] && suffix+="_en"
    [[ $frame != 640x960 ]] && suffix+="_$frame"
    for tour in "$out"/*.txt; do
      rm -rf "$work/profile" "$work/shots"
      XQ_RESOURCE_DIR="$build/resources" "$build/bin/xiangqi" --headless --profile "$work/profile" \
        --script "$tour" --shots "$work/shots" --frame "$frame" --lang "$lang" >/dev/null
      for shot in "$work/shots"/*.png; do
        cp "$shot" "$out/$(basename "$shot" .png)$suffix.png"
      done
    done
  done
done
git status --short "$out"
