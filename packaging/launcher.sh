#!/bin/sh
# Installed as bin/qivaro. Qivaro reads and writes only in its current
# directory, so each user gets a working folder of their own: the region table
# is put there on first start, and the history files and settings folder grow
# there. Files already in the folder are never replaced, except a region table
# that an earlier release put there and nobody changed since: that one gives
# way to the installed table.
set -eu

# The install prefix, found from where this launcher lies, so that a moved
# prefix keeps working.
self="$(readlink -f -- "$0")"
prefix="$(dirname -- "$(dirname -- "$self")")"
table="地址代码库.dat"

# A relative XDG_DATA_HOME is invalid and ignored.
case "${XDG_DATA_HOME:-}" in
    /*) data_home="$XDG_DATA_HOME" ;;
    *)
        if [ -z "${HOME:-}" ]; then
            echo "qivaro: no place for the working folder: set HOME or an absolute XDG_DATA_HOME" >&2
            exit 1
        fi
        data_home="$HOME/.local/share"
        ;;
esac
work="$data_home/qivaro"

# The history files hold identity numbers: the folder is private to its user,
# whether it is new or was made before (by hand or by an earlier launcher).
mkdir -p -m 700 -- "$work"
chmod 700 -- "$work"
installed="$prefix/share/qivaro/$table"
earlier="$prefix/share/qivaro/earlier-region-tables.sha256"

# Whether the file is byte for byte a table an earlier release installed: its
# SHA-256 is listed in the package's list of them.
from_earlier_release() { # file
    sum="$(sha256sum < "$1")" && sum="${sum%% *}" || return 1
    grep -q "^$sum " "$earlier" 2>/dev/null
}

if [ ! -e "$work/$table" ] && [ ! -L "$work/$table" ]; then
    cp -- "$installed" "$work/$table"
elif [ -f "$work/$table" ] && [ ! -L "$work/$table" ] && from_earlier_release "$work/$table"; then
    # Copied beside it, then renamed over it: the program never meets a
    # table half written, and keeps the earlier one when the copy fails.
    new="$work/.$table.new"
    rm -f -- "$new"
    cp -- "$installed" "$new" && mv -f -- "$new" "$work/$table" || rm -f -- "$new"
fi

cd -- "$work"
exec "$prefix/lib/qivaro/qivaro" "$@"
