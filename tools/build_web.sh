#!/usr/bin/env bash
# Builds the web edition into build-web/ (or the folder given as $1):
#   build-web/site/       index.html, the JavaScript modules and the module
#                         with its WebAssembly, for any static web server
#   build-web/morvalis.html   the same page as one self-contained file
#
# FreeType comes from Debian's own source package of the same version as the
# installed libfreetype6, fetched through a private source list inside the
# build folder (the system's apt configuration is not touched) and compiled
# with em++, so the browser draws the desktop's glyph pixels. zlib, libpng
# and giflib come the same way, for the PNG and GIF writers (imagefiles/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)
jobs=${MORVALIS_JOBS:-$(nproc)}
# The web tests' executables need GoogleTest built with em++; ./run.sh --web
# sets MORVALIS_WEB_TESTS=OFF and builds the page alone.
tests=${MORVALIS_WEB_TESTS:-ON}

# Emscripten's JavaScript optimizer finds Debian's acorn only here.
export NODE_PATH=/usr/share/nodejs

# Debian's source package $1 of the version installed as the binary package
# $2, unpacked with Debian's patches under $out/apt/src; sets $src to its
# folder. The private source list lives in the build folder (the system's
# apt configuration is not touched); its lists are fetched again only when
# they lack the installed version.
fetch_source() {
    local package=$1 binary=$2 apt=$out/apt version upstream
    version=$(dpkg-query -W -f='${source:Version}' "$binary")
    upstream=${version#*:}
    src=$apt/src/$package-${upstream%-*}
    [ -f "$apt/src/fetched-$package-$version" ] && return
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/src"
    cat >"$apt/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
EOF
    local opts=(-q -o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
    rm -rf "$src"
    get() { (cd "$apt/src" && apt-get "${opts[@]}" source "$package=$1" >&2); }
    if compgen -G "$apt/lists/*Sources*" >/dev/null; then
        get "$version" && { touch "$apt/src/fetched-$package-$version"; return; }
    fi
    apt-get "${opts[@]}" update >&2
    get "$version" && { touch "$apt/src/fetched-$package-$version"; return; }
    # A mirror may lack an older security update's source: then the
    # archive's newest revision of the same upstream version.
    local other
    for other in $(apt-cache "${opts[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -rV); do
        [ "$other" != "$version" ] && [ "${other%-*}" = "${version%-*}" ] || continue
        echo "build_web.sh: $package $version is not on the mirror; using $other" >&2
        get "$other" && { touch "$apt/src/fetched-$package-$version"; return; }
    done
    return 1
}

build_freetype() {
    local src=$1 build=$out/freetype-oz config
    # Built again when the module list changes.
    config="with-zlib $(cat "$root"/web/freetype/* | sha256sum)"
    [ -f "$build/prefix/lib/libfreetype.a" ] && [ "$(cat "$build/configured" 2>/dev/null)" = "$config" ] && return
    rm -rf "$build"
    # As Debian configures it (the system's zlib; no bzip2, no HarfBuzz): the
    # module's one zlib also serves libpng, where FreeType's own copy would
    # clash with it. PNG and Brotli only matter for colour fonts, which the
    # page never loads. Only the modules for TrueType are registered
    # (web/freetype/ftmodule.h).
    # Optimized for size: FreeType only makes the glyphs, each once, so -Oz
    # costs no frame time and makes the module 57 KB smaller than -O3.
    emcmake cmake -S "$src" -B "$build/obj" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        "-DCMAKE_C_FLAGS=-I$root/web/freetype -include $root/web/freetype/web-config.h" \
        "-DCMAKE_C_FLAGS_MINSIZEREL=-Oz -DNDEBUG" \
        -DCMAKE_INSTALL_PREFIX="$build/prefix" -DBUILD_SHARED_LIBS=OFF \
        -DFT_REQUIRE_ZLIB=TRUE -DZLIB_INCLUDE_DIR="$out/imagelibs/include" \
        -DZLIB_LIBRARY="$out/imagelibs/lib/libz.a" -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
        -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE >&2
    cmake --build "$build/obj" --parallel "$jobs" >&2
    cmake --install "$build/obj" >&2
    echo "$config" >"$build/configured"
}

# zlib, libpng and giflib for the image file writers in the module, compiled
# with emcc from Debian's sources (each library's own file list; libpng with
# its prebuilt default configuration). Optimized for size: they write a file
# now and then, and every byte of the module is loaded with the page.
build_static() {
    local name=$1 src=$2 flags=$3 prefix=$out/imagelibs
    shift 3
    local obj=$prefix/obj/$name file objects=()
    mkdir -p "$obj" "$prefix/lib" "$prefix/include"
    for file in "$@"; do
        emcc -Oz $flags -c "$src/$file" -I"$src" -I"$prefix/include" -o "$obj/${file%.c}.o" >&2
        objects+=("$obj/${file%.c}.o")
    done
    rm -f "$prefix/lib/lib$name.a"
    emar rcs "$prefix/lib/lib$name.a" "${objects[@]}" >&2
}

build_image_libraries() {
    local prefix=$out/imagelibs
    [ -f "$prefix/lib/libgif.a" ] && [ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/lib/libz.a" ] && return
    mkdir -p "$prefix/include"
    fetch_source zlib zlib1g
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
    # As zlib's configure finds it on Linux.
    build_static z "$src" -DHAVE_UNISTD_H adler32.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c trees.c zutil.c \
        compress.c uncompr.c gzclose.c gzlib.c gzread.c gzwrite.c
    fetch_source libpng1.6 libpng16-16
    cp "$src/scripts/pnglibconf.h.prebuilt" "$src/pnglibconf.h"
    cp "$src/png.h" "$src/pngconf.h" "$src/pnglibconf.h" "$prefix/include/"
    build_static png16 "$src" "" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c \
        pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
    fetch_source giflib libgif7
    cp "$src/gif_lib.h" "$prefix/include/"
    build_static gif "$src" "" dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c openbsd-reallocarray.c
}

build_googletest() {
    local build=$out/googletest
    [ -f "$build/prefix/lib/libgtest.a" ] && return
    emcmake cmake -S /usr/src/googletest -B "$build/obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$build/prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON >&2
    cmake --build "$build/obj" --parallel "$jobs" >&2
    cmake --install "$build/obj" >&2
}

build_image_libraries
fetch_source freetype libfreetype6
build_freetype "$src"
[ "$tests" = OFF ] || build_googletest

# 128-bit SIMD (in every current browser) lets the compiler vectorize the
# pixel loops: a frame then costs about what it costs natively.
emcmake cmake -S "$root" -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-msimd128 \
    -DFREETYPE_INCLUDE_DIR_ft2build="$out/freetype-oz/prefix/include/freetype2" \
    -DFREETYPE_INCLUDE_DIR_freetype2="$out/freetype-oz/prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$out/freetype-oz/prefix/lib/libfreetype.a" \
    -DZLIB_INCLUDE_DIR="$out/imagelibs/include" -DZLIB_LIBRARY="$out/imagelibs/lib/libz.a" \
    -DPNG_PNG_INCLUDE_DIR="$out/imagelibs/include" -DPNG_LIBRARY="$out/imagelibs/lib/libpng16.a" \
    -DGIF_INCLUDE_DIR="$out/imagelibs/include" -DGIF_LIBRARY="$out/imagelibs/lib/libgif.a" \
    -DGTest_DIR="$out/googletest/prefix/lib/cmake/GTest" -DMORVALIS_BUILD_TESTS="$tests" \
    -DMORVALIS_WEB_OUT="$out"
cmake --build "$out/wasm" --parallel "$jobs"
echo "Web edition: $out/site/index.html"
echo "Single file: $out/morvalis.html"
