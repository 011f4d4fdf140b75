#!/usr/bin/env bash
# Tries the Windows build under Wine on a virtual display: builds it (warm:
# minutes), runs the unit tests of rules, history, settings and batch built for
# Windows, installs with the installer, starts the installed program from its
# Start-menu entry, upgrades a number through the real window and compares the
# record with the Linux build's, compares qivaro-batch.exe's result with the
# Linux build's, and uninstalls. The main window under Wine is kept as
# docs/screenshots/windows-main.png.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${QIVARO_ON_VIRTUAL_DISPLAY:-}" ]; then
    bash "$ROOT/scripts/build-windows.sh"
    # The Linux build, whose results the Windows build must match.
    source "$ROOT/scripts/setup.sh" wine64 xvfb xauth xdotool imagemagick locales
    # Wine takes the Windows locale, and its file names' encoding, from the
    # Linux one: a Chinese Windows needs zh_CN.UTF-8.
    if ! locale -a | grep -qx 'zh_CN.utf8'; then
        sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
    fi
    QIVARO_ON_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
fi

LINUX_BUILD="$ROOT/build"
BUILD="$ROOT/build-windows"
source "$ROOT/scripts/windows/folders.sh"
# A Wine prefix made afresh for each run, so that the installer meets a clean
# user profile.
export WINEPREFIX="$BUILD/wine"
source "$ROOT/scripts/windows/wine-environment.sh"
# Chinese Windows: the history files' code page and the date-time format.
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
step() { echo "== $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

WORK="$(mktemp -d)"
APP=""
trap '[ -n "$APP" ] && kill "$APP" 2>/dev/null; wineserver -k 2>/dev/null || true; rm -rf "$WORK"' EXIT

step "a new Wine prefix"
rm -rf "$WINEPREFIX"
wine64 wineboot -i >/dev/null 2>&1
wineserver -w
# Temporary folders on the drive that maps the Linux file system, so that the
# tests' absolute build paths name the same files from their working folders.
mkdir -p "$WORK/temp"
for variable in TEMP TMP; do
    wine64 reg add 'HKCU\Environment' /v $variable /d "$(windows_path "$WORK/temp")" /f >/dev/null 2>&1
done
# The tests' reports go to their standard output, which ctest shows when one
# fails (without a console Qt sends them to the debugger). Set in the prefix:
# Wine hands Linux's QT_ variables to no Windows program.
wine64 reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
wineserver -w
user="$(wine64 cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')"
home="$WINEPREFIX/drive_c/users/$user"

step "unit tests built for Windows, under Wine"
start=$SECONDS
(cd "$BUILD" && ctest --output-on-failure --parallel "$(nproc)") || fail "unit tests under Wine"
echo "unit tests: $((SECONDS - start)) s"
# The installed programs must find everything they need beside them.
unset WINEPATH

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")"
step "silent install of Qivaro-$version-setup.exe"
wine64 "$BUILD/Qivaro-$version-setup.exe" /S
wineserver -w
installed="$home/AppData/Local/Programs/Qivaro"
work="$home/AppData/Roaming/Qivaro"
menu="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
table="地址代码库.dat"
for file in bin/qivaro.exe bin/qivaro-batch.exe bin/qivaro-batch-window.exe bin/Qt6Widgets.dll plugins/platforms/qwindows.dll \
            translations/qtbase_zh_CN.qm "share/qivaro/$table" uninstall.exe; do
    [ -f "$installed/$file" ] || fail "not installed: $file"
done
[ -f "$menu/Qivaro.lnk" ] && [ -f "$menu/Qivaro 批量处理.lnk" ] || fail "Start-menu entries missing"
cmp "$work/$table" "$LINUX_BUILD/data/$table" || fail "the working folder has no copy of the region table"

step "the main window, started from its Start-menu entry"
window() { # title pattern, seconds: the first shown window of that title
    timeout "$2" xdotool search --sync --onlyvisible --limit 1 --name "$1"
}
wine64 start /unix "$menu/Qivaro.lnk" >/dev/null 2>&1 &
APP=$!
main="$(window '^Qivaro$' 60)" || fail "no main window"
sleep 2
mkdir -p "$ROOT/docs/screenshots"
import -window "$main" "$ROOT/docs/screenshots/windows-main.png"
echo "wrote docs/screenshots/windows-main.png"

# One upgrade through the window, as a clerk makes it: the number, Return on
# 升位, Return on the confirmation's 是.
upgrade() { # main window
    xdotool windowfocus "$1"
    sleep 0.5
    xdotool type --delay 60 110105491231002
    xdotool key Return
    local confirm
    confirm="$(window '请校正此号码的信息是否正确' 30)" || fail "no confirmation dialog"
    xdotool windowfocus "$confirm"
    sleep 0.5
    xdotool key Return
    sleep 2
}
upgrade "$main"
[ -f "$work/升位纪录.txt" ] || fail "no 升位纪录.txt in the working folder"

step "the upgrade history in Notepad, from the list's 查看历史"
# Pixel position of a point given in twips inside a window.
click() { # window, left, top
    xdotool mousemove --window "$1" $(( ($2 + 7) / 15 )) $(( ($3 + 7) / 15 )) click 1
    sleep 1
}
click "$main" 1412 187                                  # 升位记录
list="$(window '^最近 10 条升位纪录' 30)" || fail "no list window"
click "$list" 5527 1057                                 # 查看    历史
window '升位纪录.txt - ' 30 >/dev/null || fail "Notepad did not open 升位纪录.txt"
wine64 taskkill /f /im notepad.exe >/dev/null 2>&1 || true
wine64 taskkill /f /im qivaro.exe >/dev/null 2>&1 || true
wineserver -w
APP=""

step "the same upgrade with the Linux build"
mkdir -p "$WORK/linux"
cp "$LINUX_BUILD/data/$table" "$WORK/linux/"
(cd "$WORK/linux" && QT_QPA_PLATFORM=xcb exec "$LINUX_BUILD/src/app/qivaro") &
APP=$!
upgrade "$(window '^Qivaro$' 60)"
kill "$APP"; wait "$APP" 2>/dev/null || true
APP=""
# The first line of a record is the moment it was made, in each system's own
# date and time format; every other byte must be the same.
tail -n +2 "$work/升位纪录.txt" > "$WORK/windows-record"
tail -n +2 "$WORK/linux/升位纪录.txt" > "$WORK/linux-record"
cmp "$WORK/windows-record" "$WORK/linux-record" || fail "the upgrade records differ"
head -n 1 "$work/升位纪录.txt" | iconv -f GBK -t UTF-8 | grep -Eq '^"时间：  [0-9]{4}/[0-9]{1,2}/[0-9]{1,2} [0-9]{1,2}:[0-9]{2}:[0-9]{2}"'$'\r''$' \
    || fail "the record's time line: $(head -n 1 "$work/升位纪录.txt" | iconv -f GBK -t UTF-8)"
echo "升位纪录.txt: $(wc -c < "$work/升位纪录.txt") bytes, the same as Linux's after the time line"

step "qivaro-batch.exe and the Linux build on the same CSV"
cat > "$WORK/名单.csv" <<'CSV'
姓名,身份证号码,电话
张三,110105491231002,13800138000
李四,11010519491231002X,13900139000
王五,110105194912310021,
赵六,932682198501010017,13700137000
钱七,"1101 0549-1231 002",
孙八,1.10105E+17,
周九,,
CSV
mkdir -p "$WORK/windows-batch"
cp "$WORK/名单.csv" "$WORK/windows-batch/"
# From a folder without a region table: the installed one is used.
(cd "$WORK/windows-batch" && wine64 "$installed/bin/qivaro-batch.exe" 名单.csv -o 结果.csv) \
    || fail "qivaro-batch.exe failed"
"$LINUX_BUILD/src/app/qivaro-batch" "$WORK/名单.csv" -o "$WORK/linux-结果.csv" --table "$LINUX_BUILD/data/$table"
cmp "$WORK/windows-batch/结果.csv" "$WORK/linux-结果.csv" || fail "the batch results differ"
echo "结果.csv: $(wc -c < "$WORK/linux-结果.csv") bytes, the same on both"

step "the batch window, from its Start-menu entry and from qivaro-batch.exe without arguments"
wine64 start /unix "$menu/Qivaro 批量处理.lnk" >/dev/null 2>&1 &
window '^Qivaro 批量处理$' 60 >/dev/null || fail "no batch window from the Start menu"
wine64 taskkill /f /im qivaro-batch-window.exe >/dev/null 2>&1 || true
wineserver -w
(cd "$WORK/windows-batch" && wine64 "$installed/bin/qivaro-batch.exe") || fail "qivaro-batch.exe without arguments failed"
window '^Qivaro 批量处理$' 60 >/dev/null || fail "no batch window from qivaro-batch.exe"
wine64 taskkill /f /im qivaro-batch-window.exe >/dev/null 2>&1 || true
wineserver -w
echo "the batch window opened both ways"

step "silent uninstall"
wine64 "$installed/uninstall.exe" /S
wineserver -w
sleep 2
wineserver -w
[ ! -e "$installed" ] || fail "left behind: $(cd "$installed" && find . | head)"
[ ! -e "$menu/Qivaro.lnk" ] && [ ! -e "$menu/Qivaro 批量处理.lnk" ] || fail "Start-menu entries left behind"
! wine64 reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Qivaro' >/dev/null 2>&1 \
    || fail "the uninstall record is left behind"
[ -f "$work/升位纪录.txt" ] || fail "the working folder's history was removed"

echo "Windows build: every check passed"
