#!/usr/bin/env bash
# Builds the C libraries of the browser build (SDL2 and its image, font and
# sound companions, FreeType, libpng, zlib, SQLite, pugixml) with Emscripten
# from the Debian source packages of the machine's own suite, once, into a
# cache folder named after the package versions and this script. Prints the
# folder (the install prefix) on the last line of its output.
#
# Only what the game's resources need is kept: PNG pictures, WAV and MP3
# sounds, TrueType fonts without shaping.
set -euo pipefail

# Raise it when a recipe below changes, so that caches of the old one are
# not used.
recipe=1
packages=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer sqlite3 pugixml)
cache_root=${XQ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/xiangqi-web}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-4}

# Readers consume all their input: with pipefail, a writer cut off early by
# SIGPIPE would fail the whole build.
source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ && !seen { print $2; seen = 1 }'
}

versions=""
for p in "${packages[@]}"; do
  v=$(source_version "$p")
  [[ -n $v ]] || { echo "build-web-libs: no Debian source for $p" >&2; exit 1; }
  versions+="$p=$v "
done
versions+="emcc=$(emcc --version | sed -n 1p | grep -o '[0-9][0-9.]*' | tail -1)"
key=$(echo "$versions recipe=$recipe" | sha256sum | cut -c1-16)
prefix=$cache_root/libs-$key

# One build at a time per cache: a second build waits here and then finds
# the first one's result, instead of both writing into one folder.
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
if ! flock -n 9; then
  echo "build-web-libs: waiting for another build of $cache_root" >&2
  flock 9
fi

if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi

started=$(date +%s)
work=$(mktemp -d "${TMPDIR:-/tmp}/xiangqi-web-libs.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
echo "build-web-libs: building $versions into $prefix" >&2

# Every object joins a module with shared memory (the engine and the HTTP
# and host workers are threads), so everything is compiled with -pthread.
export CFLAGS="-O2 -pthread"
export CXXFLAGS="-O2 -pthread"

fetch_source() { # package → unpacked, patched source folder
  mkdir -p "$work/$1"
  (cd "$work/$1" && apt-get source -qq "$1" >/dev/null 2>&1)
  find "$work/$1" -maxdepth 1 -mindepth 1 -type d | sed -n 1p
}

cmake_build() { # source folder, extra cmake arguments...
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$src/build-web" -j "$jobs" >/dev/null
  cmake --install "$src/build-web" >/dev/null
}

# Debian's zlib source leaves out files its CMake script lists, so it is
# built by its own configure script.
src=$(fetch_source zlib)
(cd "$src" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)

src=$(fetch_source libpng1.6)
cmake_build "$src" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

src=$(fetch_source freetype)
# Without zlib FreeType would compile in its own copy, which clashes with it.
cmake_build "$src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

src=$(fetch_source libsdl2)
cmake_build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON -DSDL_THREADS=ON

sdl_cmake=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
src=$(fetch_source libsdl2-image)
cmake_build "$src" "${sdl_cmake[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

src=$(fetch_source libsdl2-ttf)
cmake_build "$src" "${sdl_cmake[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

src=$(fetch_source libsdl2-mixer)
cmake_build "$src" "${sdl_cmake[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON

# SQLite's amalgamation is plain C text, so it is generated with the host's
# compiler and only the amalgamation is compiled for the browser. The page's
# file system has no shared memory for a write-ahead log; the rollback
# journal it falls back to is as safe.
src=$(fetch_source sqlite3)
(cd "$src" && ./configure --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
emcc $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_THREADSAFE=1 -c "$src/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$prefix/include/"

src=$(fetch_source pugixml)
cmake_build "$src" -DPUGIXML_BUILD_TESTS=OFF

# The companions' CMake builds install no pkg-config files; the game's build
# finds every library through one.
pc() { # name, libraries, requires
  printf 'prefix=%s\nName: %s\nDescription: %s for the browser build\nVersion: 0\nRequires: %s\nLibs: -L${prefix}/lib %s\nCflags: -I${prefix}/include -I${prefix}/include/SDL2\n' \
    "$prefix" "$1" "$1" "$3" "$2" >"$prefix/lib/pkgconfig/$1.pc"
}
pc SDL2_image -lSDL2_image "sdl2 libpng16 zlib"
pc SDL2_ttf -lSDL2_ttf "sdl2 freetype2 zlib"
# Emscripten takes -lSDL2_mixer for its own downloaded port, so the
# archive is named by its path.
pc SDL2_mixer "\${prefix}/lib/libSDL2_mixer.a" sdl2
pc sqlite3 -lsqlite3 ""

echo "$versions" >"$prefix/.complete"
echo "build-web-libs: done in $(($(date +%s) - started)) s" >&2
echo "$prefix"
