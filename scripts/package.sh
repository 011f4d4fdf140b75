#!/usr/bin/env bash
# Builds the Debian package of Qivaro into build/ and checks its files and
# dependencies (scripts/package-trial.sh then tries it on this machine).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" dpkg-dev file appstream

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
# Chinese font, Qt's Chinese texts and the countries' names; the text viewer is
# recommended.
names() { tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | LC_ALL=C sort; }
depends="$(dpkg-deb -f "$deb" Depends | names)"
wanted="$(names <<<"fonts-arphic-uming, qt6-translations-l10n, iso-codes, libc6, libgcc-s1, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6, libcsv3, libxlsxwriter4, libzip4, libfreexl1, libuchardet0")"
[ "$depends" = "$wanted" ] || fail "package dependencies differ:
$(diff <(echo "$wanted") <(echo "$depends"))"
[ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils" ] || fail "it should recommend xdg-utils"

# The software-centre entries as the package installs them pass the AppStream
# validator (offline: the screenshots' web addresses are not fetched).
unpacked="$(mktemp -d)"
dpkg-deb -x "$deb" "$unpacked"
metainfo=("$unpacked"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 2 ] && [ -f "${metainfo[0]}" ] || fail "no software-centre entries for both desktop entries"
appstreamcli validate --no-net "${metainfo[@]}" || fail "software-centre entries do not validate"
rm -rf "$unpacked"
echo "package checked: $deb"
dpkg-deb -f "$deb" Package Version Depends Recommends

