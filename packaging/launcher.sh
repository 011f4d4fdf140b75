#!/bin/sh
# Installed as bin/qivaro. Qivaro reads and writes only in its current
# directory, so each user gets a working folder of their own: the region table
# is put there on first start, and the history files and settings folder grow
# there. Files already in the folder are never replaced.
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
if [ ! -e "$work/$table" ] && [ ! -L "$work/$table" ]; then
    cp -- "$prefix/share/qivaro/$table" "$work/$table"
fi

cd -- "$work"
exec "$prefix/lib/qivaro/qivaro" "$@"
