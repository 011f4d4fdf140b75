#!/usr/bin/env bash
# launcher.sh LAUNCHER: the installed launcher prepares the user's working
# folder and starts the program there. The program is a stand-in that records
# its current directory and arguments.
set -euo pipefail
launcher="$1"
table="地址代码库.dat"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# An install prefix whose path has a space and Chinese characters in it.
make_prefix() { # prefix
    mkdir -p "$1/bin" "$1/lib/qivaro" "$1/share/qivaro"
    cp "$launcher" "$1/bin/qivaro"
    printf 'shipped table\n' > "$1/share/qivaro/$table"
    # Two tables of earlier releases, listed as the package lists them.
    {
        echo "# earlier tables"
        printf 'earlier table one\n' | sha256sum | sed 's/ .*/  one:data\/regions.txt/'
        printf 'earlier table two\n' | sha256sum | sed 's/ .*/  two:data\/regions.tsv/'
    } > "$1/share/qivaro/earlier-region-tables.sha256"
    cat > "$1/lib/qivaro/qivaro" <<'STUB'
#!/bin/sh
pwd > "$STARTED"
printf '%s\n' "$@" >> "$STARTED"
STUB
    chmod +x "$1/bin/qivaro" "$1/lib/qivaro/qivaro"
}
prefix="$root/安装 目录/usr"
make_prefix "$prefix"
export STARTED="$root/started"

# run HOME [VAR=value...]: starts the launcher in a clean environment.
run() {
    local home="$1"; shift
    rm -f "$STARTED"
    (cd / && env -i PATH=/usr/bin:/bin STARTED="$STARTED" HOME="$home" "$@" "$launcher_path" -x "two words")
}
started_in() { # folder
    [ -f "$STARTED" ] || fail "the program was not started"
    [ "$(sed -n 1p "$STARTED")" = "$1" ] || fail "started in $(sed -n 1p "$STARTED"), not in $1"
    [ "$(sed -n 2,3p "$STARTED")" = $'-x\ntwo words' ] || fail "arguments were not passed on as they were"
}

# First start: the folder is made, private, with the shipped table in it.
launcher_path="$prefix/bin/qivaro"
home="$root/home one"
run "$home"
work="$home/.local/share/qivaro"
started_in "$work"
cmp -s "$work/$table" "$prefix/share/qivaro/$table" || fail "the region table was not copied"
[ "$(stat -c %a "$work")" = 700 ] || fail "the working folder is not private: $(stat -c %a "$work")"

# The user's own files stay as they are, a changed table included; a folder
# others could read is made private.
printf 'my table\n' > "$work/$table"
printf 'my history\n' > "$work/升位纪录.txt"
chmod 755 "$work"
run "$home"
started_in "$work"
[ "$(cat "$work/$table")" = "my table" ] || fail "the user's region table was replaced"
[ "$(cat "$work/升位纪录.txt")" = "my history" ] || fail "the user's history file was changed"
[ "$(stat -c %a "$work")" = 700 ] || fail "an existing working folder was left open: $(stat -c %a "$work")"

# A table an earlier release installed, unchanged, gives way to the installed
# one; one that differs from each of them by a byte, or a link, is the user's.
for earlier in "earlier table one" "earlier table two"; do
    printf '%s\n' "$earlier" > "$work/$table"
    run "$home"
    started_in "$work"
    cmp -s "$work/$table" "$prefix/share/qivaro/$table" || fail "the table of an earlier release ($earlier) was kept"
    [ "$(ls -A "$work" | grep -c "$table")" = 1 ] || fail "a copy was left beside the table: $(ls -A "$work")"
done
for own in "earlier table one." "earlier table" "# earlier tables"; do
    printf '%s\n' "$own" > "$work/$table"
    run "$home"
    [ "$(cat "$work/$table")" = "$own" ] || fail "the user's region table ($own) was replaced"
done
printf 'earlier table one\n' > "$root/linked table"
ln -sf "$root/linked table" "$work/$table"
run "$home"
[ -L "$work/$table" ] && [ "$(cat "$root/linked table")" = "earlier table one" ] \
    || fail "a linked table of an earlier release was replaced"
rm "$work/$table"

# Without HOME and an absolute XDG_DATA_HOME there is no working folder: a
# plain message, and the program is not started.
for xdg in "" XDG_DATA_HOME=relative; do
    rm -f "$STARTED"
    if message="$(cd / && env -i PATH=/usr/bin:/bin STARTED="$STARTED" $xdg "$launcher_path" 2>&1)"; then
        fail "started without HOME ($xdg)"
    fi
    [ ! -f "$STARTED" ] || fail "the program started without HOME ($xdg)"
    [ "$message" = "qivaro: no place for the working folder: set HOME or an absolute XDG_DATA_HOME" ] \
        || fail "unclear message without HOME ($xdg): $message"
done

# A link in place of the table, even one that leads nowhere, is the user's.
home="$root/home link"
mkdir -p "$home/.local/share/qivaro"
ln -s "$root/nowhere" "$home/.local/share/qivaro/$table"
run "$home"
[ ! -e "$root/nowhere" ] || fail "the table was written through the user's link"

# XDG_DATA_HOME is honoured when absolute, ignored when relative.
home="$root/home xdg"
run "$home" XDG_DATA_HOME="$root/data home"
started_in "$root/data home/qivaro"
[ -f "$root/data home/qivaro/$table" ] || fail "no table under XDG_DATA_HOME"
run "$home" XDG_DATA_HOME="relative"
started_in "$home/.local/share/qivaro"

# A moved prefix keeps working, started by path, through PATH or through a link.
moved="$root/moved prefix"
mv "$root/安装 目录" "$moved"
launcher_path="$moved/usr/bin/qivaro"
home="$root/home moved"
run "$home"
started_in "$home/.local/share/qivaro"
cmp -s "$home/.local/share/qivaro/$table" "$moved/usr/share/qivaro/$table" || fail "no table from the moved prefix"
rm -f "$STARTED"
(cd / && env -i PATH="$moved/usr/bin:/usr/bin:/bin" STARTED="$STARTED" HOME="$home" qivaro -x "two words")
started_in "$home/.local/share/qivaro"
mkdir -p "$root/links"
ln -s "$launcher_path" "$root/links/qivaro"
launcher_path="$root/links/qivaro"
run "$home"
started_in "$home/.local/share/qivaro"

# Without the shipped table the launcher stops before starting the program.
home="$root/home broken"
rm "$moved/usr/share/qivaro/$table"
if run "$home" 2>/dev/null; then fail "started without a region table"; fi
[ ! -f "$STARTED" ] || fail "the program started without a region table"

echo "launcher checks passed"
