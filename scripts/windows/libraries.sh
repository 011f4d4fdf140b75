#!/usr/bin/env bash
# Fetches the Debian source packages of Qt and the batch libraries and
# cross-builds them for 64-bit Windows into $QIVARO_WINDOWS_PREFIX. Each
# library is built once: a stamp file, named after its source version and its
# build options, marks it done, so that a later run skips it.
#
# Qt is built shared: the program, the batch command and every test program
# use one copy of it beside them, the Windows platform plugin is an ordinary
# plugin file, and Qt's licence (LGPL) is met by shipping its libraries
# unchanged. Only Core, Gui, Widgets, Test and the Windows platform plugin are
# built, with Qt's bundled zlib, libpng, libjpeg, pcre2 and harfbuzz; the host
# tools (moc, rcc, uic) are those of Debian's Qt of the same version. Tablet
# events are left out: Debian's source lacks the Wintab headers the Windows
# plugin needs for them, and Qivaro has no use for a pen. OpenGL is left out
# as configure's -no-opengl does (INPUT_opengl), and with it the dynamic
# OpenGL loading (dynamicgl), which FEATURE_opengl=OFF alone leaves half in
# place. So is the DirectWrite font database (directwrite3): Qt 6.4 builds it
# only along with Direct2D, which is left out, while the Windows plugin would
# still link to it; it is the one a program asks for by name
# (fontengine=directwrite), the plugin's own being the GDI one.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
CACHE="$QIVARO_WINDOWS_CACHE"
PREFIX="$QIVARO_WINDOWS_PREFIX"
# The libraries' build folders remember their toolchain file by its path: a
# copy in the cache keeps them usable wherever the repository is cloned.
TOOLCHAIN="$CACHE/mingw-w64.cmake"
QT_VERSION=6.4.2
JOBS="$(nproc)"
MINGW=x86_64-w64-mingw32
mkdir -p "$CACHE/src" "$CACHE/build" "$PREFIX"
cmp -s "$ROOT/cmake/mingw-w64.cmake" "$TOOLCHAIN" || cp "$ROOT/cmake/mingw-w64.cmake" "$TOOLCHAIN"

# apt with a sources list and state of its own, so that the machine's sources
# stay as they are.
APT_DIR="$CACHE/apt"
apt_own() {
    apt-get -q -o Dir::Etc::sourcelist="$APT_DIR/sources.list" -o Dir::Etc::sourceparts=- \
        -o Dir::State="$APT_DIR/state" -o Dir::Cache="$APT_DIR/cache" -o APT::Sandbox::User=root "$@"
}

fetch_sources() {
    mkdir -p "$APT_DIR/state/lists/partial" "$APT_DIR/cache/archives/partial"
    cat > "$APT_DIR/sources.list" <<'LIST'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
    apt_own update >/dev/null
    local pkg
    for pkg in icu qt6-base libcsv libxlsxwriter libzip zlib freexl uchardet; do
        if ! ls -d "$CACHE/src/$pkg"-*/ >/dev/null 2>&1; then
            (cd "$CACHE/src" && apt_own source --only-source "$pkg" >/dev/null)
        fi
    done
}

# The unpacked source folder of a package: the one with the highest version.
source_dir() {
    find "$CACHE/src" -maxdepth 1 -type d -name "$1-*" | sort -V | tail -n 1
}

# stamp_of NAME OPTIONS...: the file that marks NAME built with these options.
stamp_of() {
    local name="$1"; shift
    echo "$PREFIX/.built-$name-$(basename "$(source_dir "$name")")-$(printf '%s\n' "$@" | sha1sum | cut -c1-12)"
}

cmake_cross() {
    cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" "$@"
}

# build_once NAME STEPS [OPTIONS...]: unless NAME was built with these
# options (a stamp says so), runs the function STEPS with the source folder,
# the build folder and the options, its output in the build folder's log; on
# failure shows the end of the log and stops.
build_once() {
    local name="$1" steps="$2"; shift 2
    local stamp; stamp="$(stamp_of "$name" "$@")"
    [ -e "$stamp" ] && return 0
    local src; src="$(source_dir "$name")"
    local bld="$CACHE/build/$name"
    echo "== $name ($(basename "$src")): building, log $bld.log"
    local start=$SECONDS
    if ! "$steps" "$src" "$bld" "$@" >"$bld.log" 2>&1; then
        tail -n 40 "$bld.log"
        echo "== $name failed; the whole log is $bld.log" >&2
        return 1
    fi
    echo "== $name: built in $((SECONDS - start)) s"
    touch "$stamp"
}

# Configures, builds and installs one CMake project. An earlier build folder
# is configured again: only what a changed option touches is built anew.
cmake_steps() {
    local src="$1" bld="$2"; shift 2
    cmake_cross -S "$src" -B "$bld" "$@" && cmake --build "$bld" --parallel "$JOBS" && cmake --install "$bld"
}

# build_cmake NAME OPTIONS...: one CMake project, built once per option set.
build_cmake() {
    local name="$1"; shift
    build_once "$name" cmake_steps "$@"
}

build_qt() {
    local src; src="$(source_dir qt6-base)"
    case "$(basename "$src")" in
        qt6-base-"$QT_VERSION"*) ;;
        *) echo "Expected the source of Qt $QT_VERSION, found $src" >&2; return 1 ;;
    esac
    # ccache, in a folder of its own, makes a build after a changed option quick.
    export CCACHE_DIR="$CACHE/ccache" CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    build_cmake qt6-base \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_SHARED_LIBS=ON -DQT_USE_CCACHE=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DINPUT_opengl=no -DFEATURE_dynamicgl=OFF \
        -DFEATURE_vulkan=OFF -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF -DFEATURE_direct2d=OFF \
        -DFEATURE_directwrite3=OFF \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_icu=ON -DICU_ROOT="$PREFIX"
}

# ICU gives Qt its named encodings: without it Qt 6.4 knows no "GBK" or
# "GB18030", and the history files, the region table and the batch command's
# GBK input and output all depend on them. ICU's data is made by tools that
# must run here, so a build for this machine comes first (its tools only) and
# the Windows build uses them.
icu_steps() {
    local src="$1/source" bld="$2" native="$2-native"
    rm -rf "$native" "$bld" && mkdir -p "$native" "$bld" \
        && (cd "$native" && "$src/configure" --disable-tests --disable-samples --disable-extras \
                && make -j"$JOBS") \
        && (cd "$bld" && CC=$MINGW-gcc-posix CXX=$MINGW-g++-posix "$src/configure" \
                --host=$MINGW --with-cross-build="$native" --prefix="$PREFIX" \
                --disable-tests --disable-samples --disable-extras --disable-tools \
                && make -j"$JOBS" && make install)
}
build_icu() {
    build_once icu icu_steps
}

# zlib as a static library, linked into libzip and libxlsxwriter: Debian's
# source leaves out the Windows resource file its DLL is built with.
zlib_steps() {
    local src="$1" bld="$2"
    rm -rf "$bld" && cmake_cross -S "$src" -B "$bld" && cmake --build "$bld" --target zlibstatic \
        && mkdir -p "$PREFIX/include" "$PREFIX/lib" \
        && cp "$src/zlib.h" "$bld/zconf.h" "$PREFIX/include/" \
        && cp "$bld/libzlibstatic.a" "$PREFIX/lib/libz.a"
}
build_zlib() {
    build_once zlib zlib_steps
}

# libzip with Windows' own cryptography (bcrypt), as Debian's build has GnuTLS:
# an encrypted entry is then told apart the same way on both systems.
build_libzip() {
    build_cmake libzip -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
        -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF \
        -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=ON
}

# libxlsxwriter with scripts/windows/libxlsxwriter-utf16-names.patch: the
# workbook's name reaches Windows as UTF-16, so that a result in a folder with
# a Chinese name is written where it is asked for. The patch's checksum is one
# of the build options, so a changed patch builds it anew.
build_libxlsxwriter() {
    local patch="$ROOT/scripts/windows/libxlsxwriter-utf16-names.patch"
    local src; src="$(source_dir libxlsxwriter)"
    if ! patch -d "$src" -p1 -R -s -f --dry-run < "$patch" >/dev/null; then
        patch -d "$src" -p1 -s -f < "$patch"
    fi
    build_cmake libxlsxwriter -DBUILD_SHARED_LIBS=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
        -DQIVARO_PATCH="$(sha1sum < "$patch" | cut -c1-12)"
}

# libcsv is one C file: it is compiled as a static library directly, its
# autotools scripts being too old to know this machine.
libcsv_steps() {
    local src="$1" bld="$2"
    rm -rf "$bld" && mkdir -p "$bld" "$PREFIX/include" "$PREFIX/lib" \
        && $MINGW-gcc-posix -O2 -c "$src/libcsv.c" -o "$bld/libcsv.o" \
        && $MINGW-ar rcs "$PREFIX/lib/libcsv.a" "$bld/libcsv.o" \
        && cp "$src/csv.h" "$PREFIX/include/"
}
build_libcsv() {
    build_once libcsv libcsv_steps
}

build_uchardet() {
    build_cmake uchardet -DBUILD_SHARED_LIBS=ON -DBUILD_STATIC=OFF -DBUILD_BINARY=OFF
}

# libfreexl (.xls files) converts the workbook's texts to UTF-8 with iconv,
# which Windows' C runtime lacks and for which Debian has no mingw-w64 build:
# its one C file is compiled into a DLL together with the small iconv of
# scripts/windows/iconv, which leaves the conversions to the system's code
# page tables. Its autotools scripts are not used: they look for GNU iconv.
freexl_steps() {
    local src="$1" bld="$2" iconv="$ROOT/scripts/windows/iconv"
    local version; version="$(basename "$src")"; version="${version#freexl-}"
    rm -rf "$bld" && mkdir -p "$bld" "$PREFIX/bin" "$PREFIX/include" "$PREFIX/lib" \
        && echo "#define VERSION \"$version\"" > "$bld/config.h" \
        && $MINGW-gcc-posix -O2 -shared -DDLL_EXPORT -I"$bld" -I"$iconv" -I"$src/headers" \
            "$src/src/freexl.c" "$iconv/iconv.c" -lm \
            -o "$PREFIX/bin/libfreexl.dll" -Wl,--out-implib,"$PREFIX/lib/libfreexl.dll.a" \
        && cp "$src/headers/freexl.h" "$PREFIX/include/"
}
# The iconv's text stands for its options: a changed iconv builds it anew.
build_freexl() {
    build_once freexl freexl_steps "$(cat "$ROOT"/scripts/windows/iconv/*)"
}

fetch_sources
for lib in ${QIVARO_WINDOWS_LIBRARIES:-icu qt zlib libcsv libzip libxlsxwriter freexl uchardet}; do
    "build_$lib"
done
echo "Windows libraries ready in $PREFIX"
