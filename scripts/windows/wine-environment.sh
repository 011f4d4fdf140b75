# Sourced: the environment in which Wine runs the Windows build's programs
# (the region table's maker at build time, the tests): Wine's own folder on
# PATH, a Wine prefix (WINEPREFIX, default one in the cache folder), and the
# folders of Qt's and the C++ runtime's DLLs on WINEPATH.
export PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="${WINEPREFIX:-$QIVARO_WINDOWS_CACHE/wine}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
windows_path() { echo "Z:${1//\//\\}"; }
WINEPATH="$(windows_path "$QIVARO_WINDOWS_PREFIX/bin")"
WINEPATH+=";$(windows_path "$(dirname "$(readlink -f "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")")")"
WINEPATH+=";$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
