#!/usr/bin/env bash
# Builds the Windows program's libraries from the pinned source releases,
# as DLLs (zlib alone as a static library inside libpng's DLL), into
# WORK/prefix:
#   bash pkg/windows/build-libraries.sh SOURCES WORK
# Every source file is checked against sources.sha256 before anything is
# unpacked. A prefix built from the same sources by the same recipe (this
# script, the toolchain file, the compilers and tools) is reused as it is.
# Nothing is downloaded; SOURCES is only read.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: $0 SOURCES WORK" >&2; exit 2; }
sources=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
prefix=$work/prefix
src=$work/src
host=x86_64-w64-mingw32
toolchain=$here/toolchain-$host.cmake
jobs=$(nproc)

# A missing or altered source file stops the build, named, before any is used.
bad=0
while read -r sum name; do
  if [ ! -f "$sources/$name" ]; then
    echo "Missing source file: $sources/$name" >&2; bad=1
  elif [ "$(sha256sum < "$sources/$name" | cut -d' ' -f1)" != "$sum" ]; then
    echo "Altered source file (its SHA-256 is not the pinned one): $sources/$name" >&2; bad=1
  fi
done < "$here/sources.sha256"
[ $bad -eq 0 ] || exit 1

# The recipe: the pinned sources, this script, the toolchain file and the
# versions of the compilers and build tools.
recipe=$({ cat "$here/sources.sha256" "$0" "$toolchain"
           dpkg-query -W cmake $(grep -v '^#' "$here/packages.txt"); } | sha256sum | cut -d' ' -f1)
if [ -f "$prefix/.recipe" ] && [ "$(cat "$prefix/.recipe")" = "$recipe" ]; then
  echo "Windows libraries: reusing $prefix"
  exit 0
fi
echo "Windows libraries: building into $prefix"
rm -rf "$prefix" "$src"
mkdir -p "$prefix" "$src"

export CC=$host-gcc-posix CXX=$host-g++-posix
export CFLAGS=-O2 CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
export PATH=$prefix/bin:$PATH

log=$work/build-libraries.log
: > "$log"
# Runs a step with its output in the log; on failure shows the log's end.
step() {
  if ! "$@" >> "$log" 2>&1; then
    echo "Windows libraries: failed: $*" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

# Unpacks a Debian source package with Debian's patch series applied.
debian_source() {
  step dpkg-source -x --no-check "$sources/$1.dsc" "$src/$2"
}

# Keeps a library's licence files for the program's folder.
licence() {
  local name=$1; shift
  mkdir -p "$prefix/share/licenses/$name"
  for file in "$@"; do cp "$src/$name/$file" "$prefix/share/licenses/$name/"; done
}

# Configures NAME with the arguments after INSTALL_TARGETS and makes those
# targets. libtool is told to pass static Windows libraries (SDL's
# libdxguid.a) on to the linker: by default it drops them and then makes no
# DLL at all.
autotools() {
  local name=$1 targets=$2; shift 2
  echo "  $name"
  (cd "$src/$name" &&
   step ./configure --host=$host --prefix="$prefix" --enable-shared --disable-static \
     lt_cv_deplibs_check_method=pass_all "$@" &&
   step make -j"$jobs" $targets)
}

# Builds NAME by its CMake file with the program's toolchain file, given
# the prefix, and the options after NAME.
cmake_build() {
  local name=$1; shift
  echo "  $name"
  step cmake -S "$src/$name" -B "$src/$name/build-windows" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQUELVORA_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release "$@"
  step cmake --build "$src/$name/build-windows" -j"$jobs"
  step cmake --install "$src/$name/build-windows"
}

# zlib: its configure refuses a mingw host and points to win32/Makefile.gcc,
# which Debian's repack leaves out, as its CMake file needs win32/zlib1.rc
# for a DLL. So its configure makes the static library with the cross
# compiler given as CC, and it is linked into libpng's DLL, its only user.
debian_source zlib_1.2.13.dfsg-1 zlib
echo "  zlib"
(cd "$src/zlib" &&
 step env AR=$host-ar RANLIB=$host-ranlib ./configure --static --prefix="$prefix" &&
 step make -j"$jobs" libz.a &&
 step make install)
licence zlib LICENSE

step tar -xzf "$sources/libpng1.6_1.6.39.orig.tar.gz" -C "$src"
mv "$src/libpng-1.6.39" "$src/libpng"
cmake_build libpng -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
licence libpng LICENSE

debian_source libogg_1.3.5-3 libogg
autotools libogg install
licence libogg COPYING

# Debian's patch to test/Makefile.am makes make want automake: regenerate.
debian_source libvorbis_1.3.7-1 libvorbis
(cd "$src/libvorbis" && step autoreconf -fi)
autotools libvorbis install
licence libvorbis COPYING

# FLAC by its CMake file: Debian's patch to doc/Makefile.am would make the
# autotools build want automake. Only the C library, with Ogg FLAC.
debian_source flac_1.4.2+ds-2 flac
cmake_build flac -DBUILD_SHARED_LIBS=ON -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
  -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON \
  -DWITH_FORTIFY_SOURCE=OFF -DWITH_STACK_PROTECTOR=OFF
licence flac COPYING.Xiph

# Debian's patches change SDL's and SDL_mixer's configure.in: configure is
# regenerated as Debian's build does, with the system's libtool and pkg-config
# macros ahead of the library's own.
regenerate() {
  (cd "$src/$1" && step env AUTOHEADER=true LIBTOOLIZE="libtoolize -fi" \
     ACLOCAL="aclocal --force --install -I /usr/share/aclocal -I acinclude" autoreconf -fi)
}

debian_source libsdl1.2_1.2.15+dfsg2-8 SDL
regenerate SDL
autotools SDL install --disable-nasm
licence SDL COPYING

# PNG only, with libpng linked in rather than loaded at run time. Only the
# library is built: its demonstration program would need SDL's start-up
# library, which Debian's SDL leaves out of sdl-config --libs (see README).
step tar -xzf "$sources/SDL_image-1.2.12.tar.gz" -C "$src"
mv "$src/SDL_image-1.2.12" "$src/SDL_image"
autotools SDL_image "install-exec-am install-data-am" --disable-sdltest --enable-png --disable-png-shared \
  --disable-bmp --disable-gif --disable-jpg --disable-lbm --disable-pcx --disable-pnm --disable-tga \
  --disable-tif --disable-xcf --disable-xpm --disable-xv --disable-webp
licence SDL_image COPYING

# WAV, AIFF and VOC are built in; Ogg Vorbis and FLAC linked in rather than
# loaded at run time; no MOD, MIDI or MP3, no external player. The library
# alone, as for SDL_image.
debian_source sdl-mixer1.2_1.2.12-17 SDL_mixer
regenerate SDL_mixer
autotools SDL_mixer "install-hdrs install-lib" --disable-sdltest --disable-music-cmd \
  --disable-music-mod --disable-music-mod-shared --disable-music-mod-modplug \
  --disable-music-midi --disable-music-timidity-midi --disable-music-native-midi \
  --disable-music-fluidsynth-midi --disable-music-fluidsynth-shared \
  --disable-music-mp3 --disable-music-mp3-shared --disable-music-mp3-mad-gpl --disable-smpegtest \
  --enable-music-ogg --disable-music-ogg-tremor --disable-music-ogg-shared \
  --enable-music-flac --disable-music-flac-shared
licence SDL_mixer COPYING

echo "$recipe" > "$prefix/.recipe"
echo "Windows libraries: done"
