#!/usr/bin/env bash
# Builds the libraries the web build links, from Debian's own source packages, with Emscripten, into a
# cache folder outside the source tree. Each library is built once: a stamp names the exact source
# version, so a newer Debian source rebuilds that library and nothing else.
#
# Usage: dependencies.sh CACHE_DIR
# CACHE_DIR/src holds the downloaded sources, CACHE_DIR/build the build trees and CACHE_DIR/prefix the
# installed headers, static libraries, pkg-config and CMake files.
set -euo pipefail

cache="${1:?usage: dependencies.sh CACHE_DIR}"
mkdir -p "$cache/src" "$cache/build" "$cache/prefix" "$cache/stamps"
cache="$(cd "$cache" && pwd)"
prefix="$cache/prefix"
jobs="${STILLSHOT_JOBS:-$(nproc)}"
node="$(command -v node)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

say() { printf '==> %s\n' "$*"; }

# The newest source version apt knows of a package.
source_version() {
    apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'
}

# Downloads and unpacks a source package unless that version is unpacked already; prints its folder.
unpack() {
    local package="$1" version="$2" folder="$cache/src/$1-$2"
    if [ ! -d "$folder" ]; then
        (cd "$cache/src" && timeout 600 apt-get source --download-only "$package=$version" >&2)
        local dsc
        dsc="$(ls "$cache/src/${package}_${version#*:}.dsc")"
        rm -rf "$folder.partial"
        dpkg-source --no-check -x "$dsc" "$folder.partial" >&2
        mv "$folder.partial" "$folder"
    fi
    echo "$folder"
}

# build PACKAGE [CMAKE OPTIONS...]: configures, builds and installs one source package with emcmake.
build() {
    local package="$1"
    shift
    local version
    version="$(source_version "$package")"
    if [ -z "$version" ]; then
        echo "apt knows no source package $package: is a deb-src entry configured and apt-get update run?" >&2
        exit 1
    fi
    local stamp="$cache/stamps/$package"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
        return 0
    fi
    say "building $package $version for the web"
    local source
    source="$(unpack "$package" "$version")"
    local tree="$cache/build/$package"
    rm -rf "$tree"
    # CMake runs its type-size checks through the emulator; node needs fetch off to load a local .wasm.
    emcmake cmake -S "$source" -B "$tree" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$node;--no-experimental-fetch" \
        -DBUILD_SHARED_LIBS=OFF \
        "$@" >"$tree.log" 2>&1 || { tail -40 "$tree.log" >&2; exit 1; }
    cmake --build "$tree" -j "$jobs" >>"$tree.log" 2>&1 || { tail -40 "$tree.log" >&2; exit 1; }
    cmake --install "$tree" >>"$tree.log" 2>&1 || { tail -40 "$tree.log" >&2; exit 1; }
    echo "$version" >"$stamp"
}

# stb has no build system of its own beyond Debian's Makefile: the objects the game uses are built with
# it and packed into a static library, with the headers beside it.
build_stb() {
    local version
    version="$(source_version libstb)"
    local stamp="$cache/stamps/libstb"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
        return 0
    fi
    say "building libstb $version for the web"
    local source
    source="$(unpack libstb "$version")"
    local objects=(stb_image.o stb_image_write.o stb_vorbis.o)
    (cd "$source" && rm -f "${objects[@]}" && emmake make CC=emcc CFLAGS=-O2 MULTIARCH=wasm32-emscripten \
        "${objects[@]}" && emar rcs "$prefix/lib/libstb.a" "${objects[@]}") >"$cache/build/libstb.log" 2>&1 ||
        { tail -40 "$cache/build/libstb.log" >&2; exit 1; }
    mkdir -p "$prefix/include/stb"
    cp "$source"/*.h "$prefix/include/stb/"
    # As Debian installs it: the vorbis decoder's source is its header too.
    cp "$source/stb_vorbis.c" "$prefix/include/stb/stb_vorbis.h"
    write_pc stb "" "-I\${includedir}/stb" "-L\${libdir} -lstb"
    echo "$version" >"$stamp"
}

# write_pc NAME REQUIRES CFLAGS LIBS: a pkg-config file for a library whose static build installs none.
write_pc() {
    mkdir -p "$prefix/lib/pkgconfig"
    cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1, built for the web
Version: 0
Requires: $2
Cflags: $3
Libs: $4
EOF
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The game hands the mixer ready-made WAV images only.
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
# Single precision, as Debian's own libbullet-dev.
build bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON
build recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
build pugixml -DPUGIXML_BUILD_TESTS=OFF
build_stb
write_pc SDL2_ttf "sdl2 freetype2" "-I\${includedir}/SDL2" "-L\${libdir} -lSDL2_ttf"
write_pc SDL2_mixer sdl2 "-I\${includedir}/SDL2" "-L\${libdir} -lSDL2_mixer"
say "web libraries ready in $prefix"
