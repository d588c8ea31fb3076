#!/usr/bin/env bash
# Builds the browser build into WEB_DIR from the resources of the native
# build in NATIVE_DIR (whose resource targets it builds first) and the
# cached WebAssembly libraries, and gathers what a host serves into
# WEB_DIR/site: the page, its script, the game, its data, the notice pages,
# the app manifest with its icons and the offline cache's service worker.
#   scripts/build-web.sh NATIVE_DIR WEB_DIR
set -euo pipefail
native=${1:-build}
web=${2:-build-web}
jobs=${JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

cmake -S . -B "$native" -G Ninja >/dev/null
cmake --build "$native" -j "$jobs" --target xq_resources xq_host_pages

# The page downloads its resources on the first visit: the music (a minute's
# mono loop) goes at 48 kbit/s instead of the desktop's 128.
packed=$web/packed-resources
rm -rf "$packed"
mkdir -p "$web"
cp -a "$native/resources" "$packed"
lame --quiet --mp3input -m m -b 48 "$native/resources/audio/sound/bg.mp3" "$packed/audio/sound/bg.mp3"
# The effects go as MP3 under the names the game asks for (the mixer tells
# a sound's format by its content), a tenth of their WAV size.
for effect in "$packed"/audio/sound/*.wav; do
  lame --quiet -m m -V 5 "$effect" "$effect.mp3"
  mv "$effect.mp3" "$effect"
done
# The pictures go with a palette of at most 256 colours and dithering
# (pngquant), half their size and, at the game's scale, the same to the
# eye; one that would lose too much or gain nothing stays as it is.
find "$packed" -name '*.png' -print0 |
  xargs -0 -P "$jobs" -n 8 pngquant --force --ext .png --quality=85-100 --speed 1 --strip --skip-if-larger ||
  [[ $? -eq 123 ]]
# The sans face's 3,755 common characters (1.5 MB) are for texts the game
# does not ship, which come later from a server: the first download takes
# the face cut to the shipped texts, the page fetches the whole face once
# the game runs (during the splash), and the game falls back to it
# (src/app/WebMain.cpp).
later=$web/later
rm -rf "$later"
mkdir -p "$later/fonts"
mv "$packed/fonts/sans.ttf" "$later/fonts/sans-common.ttf"
pyftsubset /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc --font-number=2 \
  --text-file="$native/assets/fonts/shipped.txt" --notdef-outline --drop-tables+=FFTM \
  --output-file="$packed/fonts/sans.ttf"
# The page is linked anew (and its data packed anew) when the stamp, a hash
# of every packed file, changes.
hash=$(cd "$packed" && find . -type f | sort | xargs sha256sum | sha256sum | cut -c1-16)
if [[ $(cat "$web/resources.stamp" 2>/dev/null) != "$hash" ]]; then echo "$hash" >"$web/resources.stamp"; fi

prefix=$(./scripts/build-web-libs.sh | tail -1)
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DXQ_WEB_RESOURCES="$(realpath "$packed")" >/dev/null
cmake --build "$web" -j "$jobs" --target xiangqi

site=$web/site
rm -rf "$site"
mkdir -p "$site/icons"
cp "$web"/index.{js,wasm,data,worker.js} web/index.html web/page.js web/manifest.webmanifest "$site/"
cp -r "$web/host" "$site/host"
cp -r "$later/fonts" "$site/fonts"
# The icons are the red general's piece of the game's own art, on the
# game's dark wood (the maskable one with room for the phone's mask).
piece=$native/assets/pieces/8.svg
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" -b '#3b2412' "$piece" -o "$site/icons/icon-$size.png"
done
rsvg-convert -w 384 -h 384 -b "#3b2412" --page-width 512 --page-height 512 --left 64 --top 64 \
  "$piece" -o "$site/icons/maskable-512.png"
# The service worker caches every file above under a name that changes
# with any of them.
files=$(cd "$site" && find . -type f | sed 's|^\./||' | sort)
version=$(cd "$site" && echo "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$(echo "$files" | sed "s|.*|'&'|; s|^'index.html'$|'./'|" | paste -sd, -)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" web/sw.js >"$site/sw.js"
echo "build-web: the site to deploy is $site (make web-serve serves it)"
