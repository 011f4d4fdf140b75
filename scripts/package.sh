#!/usr/bin/env bash
# Builds the Debian package of Qivaro into build/ and checks its files and
# dependencies. Run as root, it also installs the package, starts the installed
# program once on a virtual display, and removes the package again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" dpkg-dev file xvfb xauth xdotool

fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$QIVARO_BUILD"
rm -f qivaro_*.deb
cpack >/dev/null
debs=(qivaro_*.deb)
deb="$QIVARO_BUILD/${debs[0]}"

# Exactly the files the install rules put under a prefix (the tests check
# that tree file by file), here under /usr.
tree="$(mktemp -d)"
cmake --install "$QIVARO_BUILD" --prefix "$tree/usr" >/dev/null
expected="$(cd "$tree" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
rm -rf "$tree"
files="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort)"
[ "$files" = "$expected" ] || fail "package files differ:
$(diff <(echo "$expected") <(echo "$files"))"

# Exactly the packages it needs at run time: the libraries it links, the
# Chinese font and Qt's Chinese texts; the text viewer is recommended.
names() { tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | LC_ALL=C sort; }
depends="$(dpkg-deb -f "$deb" Depends | names)"
wanted="$(names <<<"fonts-arphic-uming, qt6-translations-l10n, libc6, libgcc-s1, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6")"
[ "$depends" = "$wanted" ] || fail "package dependencies differ:
$(diff <(echo "$wanted") <(echo "$depends"))"
[ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils" ] || fail "it should recommend xdg-utils"
echo "package checked: $deb"
dpkg-deb -f "$deb" Package Version Depends Recommends

if [ "$(id -u)" -ne 0 ]; then
    echo "Not root: the package was not installed for a trial start."
    exit 0
fi
if dpkg-query -W -f='${Status}' qivaro 2>/dev/null | grep -q "ok installed"; then
    echo "Qivaro is installed on this machine already: the trial install, which removes it again, is left out."
    exit 0
fi

home="$(mktemp -d)"
trap 'dpkg -r qivaro >/dev/null 2>&1 || true; rm -rf "$home"' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$home/apt.log" 2>&1 \
    || { cat "$home/apt.log"; fail "the package did not install"; }

# Starts the installed launcher as a desktop would, in a fresh home folder:
# the main window must appear, with the program running in the working folder.
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    set -eu
    home="$1"
    work="$home/.local/share/qivaro"
    env -u XDG_DATA_HOME HOME="$home" qivaro &
    app=$!
    shown=yes
    timeout 60 xdotool search --sync --name "^Qivaro\$" >/dev/null || shown=no
    cwd="$(readlink "/proc/$app/cwd" || true)"
    exe="$(readlink "/proc/$app/exe" || true)"
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    [ "$shown" = yes ] || { echo "FAIL: the main window did not appear" >&2; exit 1; }
    [ "$exe" = /usr/lib/qivaro/qivaro ] || { echo "FAIL: the program running is $exe" >&2; exit 1; }
    [ "$cwd" = "$work" ] || { echo "FAIL: the program ran in $cwd, not in $work" >&2; exit 1; }
    cmp -s "$work/地址代码库.dat" /usr/share/qivaro/地址代码库.dat \
        || { echo "FAIL: no region table in $work" >&2; exit 1; }
    [ -d "$work/配置文件" ] || { echo "FAIL: the program made no settings folder in $work" >&2; exit 1; }
' trial-start "$home"
echo "installed program started: window shown, working folder $home/.local/share/qivaro prepared"

dpkg -r qivaro >/dev/null
if dpkg-query -W -f='${Status}' qivaro 2>/dev/null | grep -q "ok installed"; then
    fail "the package is still installed"
fi
while read -r file; do
    [ ! -e "/$file" ] || fail "/$file is left after removal"
done <<<"$files"
for folder in /usr/lib/qivaro /usr/share/qivaro /usr/share/doc/qivaro; do
    [ ! -e "$folder" ] || fail "$folder is left after removal"
done
echo "package removed, nothing of it left"
