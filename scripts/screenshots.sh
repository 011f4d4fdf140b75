#!/usr/bin/env bash
# Renders each window of Qivaro on a virtual display (Xvfb) into
# docs/screenshots/, driving the real program with mouse and keyboard.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" xvfb xauth xdotool imagemagick

OUT="$QIVARO_ROOT/docs/screenshots"
mkdir -p "$OUT"
WORK="$(mktemp -d)"
SCALE="${QIVARO_SCREENSHOT_SCALE:-1}"
# At another scale the pictures get names like main@2x.png, beside the 1x ones.
SUFFIX=""
[ "$SCALE" = 1 ] || SUFFIX="@${SCALE}x"
export DISPLAY=:77
export QT_QPA_PLATFORM=xcb
export QT_SCALE_FACTOR="$SCALE"
Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
APP=""
trap '[ -n "$APP" ] && kill "$APP" 2>/dev/null; kill "$XVFB" 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 1

# Pixel position (at 96 dpi) of a point given in twips inside a window.
px() { echo $(( ($1 * SCALE + 7) / 15 )); }

window() { xdotool search --sync --onlyvisible --name "$1" | head -1; }

shoot() { # title, file
    sleep 0.6
    local file="${2%.png}$SUFFIX.png"
    import -window "$(window "$1")" "$OUT/$file"
    echo "wrote docs/screenshots/$file"
}

click() { # title, left, top (twips, the middle of a control)
    xdotool mousemove --window "$(window "$1")" "$(px "$2")" "$(px "$3")" click 1
    sleep 0.4
}

start() {
    (cd "$WORK" && exec "$QIVARO_BUILD/src/app/qivaro") &
    APP=$!
    window '^Qivaro$' >/dev/null
    sleep 0.5
}

stop() {
    kill "$APP" 2>/dev/null || true
    wait "$APP" 2>/dev/null || true
    APP=""
}

cp "$QIVARO_BUILD/data/地址代码库.dat" "$WORK/"
start
shoot '^Qivaro$' main.png

xdotool type --delay 40 110105491231002
xdotool key Return
shoot '请校正此号码的信息是否正确' confirm.png
xdotool key Return
shoot '^Qivaro$' main-upgraded.png

click '^Qivaro$' 1412 187          # 升位记录
shoot '最近 10 条升位纪录' list.png
click '最近 10 条升位纪录' 5527 2317  # 删除    历史
shoot '文件位置: ' ask.png
click '文件位置: ' 3487 757          # 取消
click '最近 10 条升位纪录' 5527 3727  # 返回

click '^Qivaro$' 2280 187          # 查询
xdotool type --delay 40 310101198001010018
xdotool key Return
shoot '新/旧身份证信息查询' query.png
click '新/旧身份证信息查询' 4297 3007  # 返  回

mkdir -p "$WORK/图片"
convert -size 240x280 gradient:'#ffe8a0-#80b0ff' -fill '#406040' -draw 'circle 170,70 200,90' "$WORK/图片/晴天.jpg"
click '^Qivaro$' 2880 187          # 背景
shoot '选择背景图片' chooser.png
stop

# The stored picture comes back behind the main window's controls at the next start.
printf '%s' "$WORK/图片/晴天.jpg" > "$WORK/path.txt"
python3 - "$WORK" <<'PY'
import struct, sys, os
work = sys.argv[1]
path = open(os.path.join(work, "path.txt"), encoding="utf-8").read().encode("gb18030")
settings = os.path.join(work, "配置文件", "软件环境设置.dat")
data = bytearray(open(settings, "rb").read()) if os.path.exists(settings) else bytearray()
value = struct.pack("<HH", 8, len(path)) + path
data += bytes(max(0, 63 - len(data)))
data[63:63 + len(value)] = value
open(settings, "wb").write(data)
PY
start
shoot '^Qivaro$' main-background.png
stop
