# Sourced: where the Windows build keeps what it builds once (QIVARO_WINDOWS_CACHE,
# by default ~/.cache/qivaro-windows) and the libraries it builds there.
export QIVARO_WINDOWS_CACHE="${QIVARO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qivaro-windows}"
export QIVARO_WINDOWS_PREFIX="$QIVARO_WINDOWS_CACHE/prefix"
