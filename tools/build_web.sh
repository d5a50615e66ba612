#!/usr/bin/env bash
# Builds the web edition into build-web/ (or the folder given as $1):
#   build-web/site/       index.html, the JavaScript modules and the module
#                         with its WebAssembly, for any static web server
#   build-web/morvalis.html   the same page as one self-contained file
#
# FreeType comes from Debian's own source package of the same version as the
# installed libfreetype6, fetched through a private source list inside the
# build folder (the system's apt configuration is not touched) and compiled
# with em++, so the browser draws the desktop's glyph pixels.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)
jobs=${MORVALIS_JOBS:-$(nproc)}
# The web tests' executables need GoogleTest built with em++; ./run.sh --web
# sets MORVALIS_WEB_TESTS=OFF and builds the page alone.
tests=${MORVALIS_WEB_TESTS:-ON}

# Emscripten's JavaScript optimizer finds Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs

fetch_freetype() {
    local apt=$out/apt version src
    version=$(dpkg-query -W -f='${source:Version}' libfreetype6)
    src=$apt/src/freetype-${version%%-*}
    if [ -f "$apt/src/fetched-$version" ]; then
        echo "$src"
        return
    fi
    rm -rf "$apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/src"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    cat >"$apt/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
EOF
    local opts=(-q -o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
    apt-get "${opts[@]}" update >&2
    (cd "$apt/src" && apt-get "${opts[@]}" source "freetype=$version" >&2)
    touch "$apt/src/fetched-$version"
    echo "$src"
}

build_freetype() {
    local src=$1 build=$out/freetype-oz
    [ -f "$build/prefix/lib/libfreetype.a" ] && return
    # As Debian configures it (no bzip2, no HarfBuzz); zlib, PNG and Brotli
    # only matter for compressed or colour fonts, which the page never loads.
    # Only the modules for TrueType are registered (web/freetype/ftmodule.h).
    # Optimized for size: FreeType only makes the glyphs, each once, so -Oz
    # costs no frame time and makes the module 57 KB smaller than -O3.
    emcmake cmake -S "$src" -B "$build/obj" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        "-DCMAKE_C_FLAGS=-I$root/web/freetype -include $root/web/freetype/web-config.h" \
        "-DCMAKE_C_FLAGS_MINSIZEREL=-Oz -DNDEBUG" \
        -DCMAKE_INSTALL_PREFIX="$build/prefix" -DBUILD_SHARED_LIBS=OFF \
        -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
        -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE >&2
    cmake --build "$build/obj" --parallel "$jobs" >&2
    cmake --install "$build/obj" >&2
}

build_googletest() {
    local build=$out/googletest
    [ -f "$build/prefix/lib/libgtest.a" ] && return
    emcmake cmake -S /usr/src/googletest -B "$build/obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$build/prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON >&2
    cmake --build "$build/obj" --parallel "$jobs" >&2
    cmake --install "$build/obj" >&2
}

src=$(fetch_freetype)
build_freetype "$src"
[ "$tests" = OFF ] || build_googletest

# 128-bit SIMD (in every current browser) lets the compiler vectorize the
# pixel loops: a frame then costs about what it costs natively.
emcmake cmake -S "$root" -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-msimd128 \
    -DFREETYPE_INCLUDE_DIR_ft2build="$out/freetype-oz/prefix/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_freetype2="$out/freetype-oz/prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$out/freetype-oz/prefix/lib/libfreetype.a" \
    -DGTest_DIR="$out/googletest/prefix/lib/cmake/GTest" -DMORVALIS_BUILD_TESTS="$tests" \
    -DMORVALIS_WEB_OUT="$out"
cmake --build "$out/wasm" --parallel "$jobs"
echo "Web edition: $out/site/index.html"
echo "Single file: $out/morvalis.html"
