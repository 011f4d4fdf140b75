#!/usr/bin/env bash
# As root: builds and checks the Debian package (scripts/package.sh), installs
# it, starts the installed program once on a virtual display as a desktop
# would, and removes the package again, checking that nothing of it is left.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "the trial installs a package: run it as root"
if dpkg-query -W -f='${Status}' qivaro 2>/dev/null | grep -q "ok installed"; then
    fail "Qivaro is installed on this machine already; the trial, which removes it again, is left out"
fi
bash "$(dirname "${BASH_SOURCE[0]}")/package.sh"
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" xvfb xauth xdotool
debs=("$QIVARO_BUILD"/qivaro_*.deb)
deb="${debs[0]}"
files="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||')"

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

# Starts the batch window as its desktop entry does, in the home folder, and
# runs a small roster through it by keyboard: the installed region table must
# be found and the result written beside the roster.
# (Started from the menu, with no file: the field code %F stands for none.)
exec_line="$(sed -n 's/^Exec=//p' /usr/share/applications/qivaro-batch.desktop | sed 's/ %F//')"
printf '姓名,身份证号码\n张三,110105491231002\n' >"$home/名单.csv"
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    set -eu
    home="$1"
    cd "$home"
    env HOME="$home" $2 &
    app=$!
    shown=yes
    timeout 60 xdotool search --sync --name "^Qivaro 批量处理\$" >/dev/null || shown=no
    if [ "$shown" = yes ]; then
        sleep 1
        xdotool key space                 # 选择文件…
        sleep 1
        xdotool type --delay 20 "$home/名单.csv"
        xdotool key Return
        sleep 1
        xdotool key Return                # 开始
        for _ in $(seq 100); do [ -e "$home/名单-结果.csv" ] && break; sleep 0.1; done
    fi
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    [ "$shown" = yes ] || { echo "FAIL: the batch window did not appear" >&2; exit 1; }
    grep -q "北京市 市辖区 朝阳区" "$home/名单-结果.csv" 2>/dev/null \
        || { echo "FAIL: the batch window wrote no result with the installed region table" >&2; exit 1; }
' trial-batch "$home" "$exec_line"
echo "installed batch window started from its desktop entry: a roster run with the installed region table"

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
