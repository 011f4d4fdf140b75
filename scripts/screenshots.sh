#!/usr/bin/env bash
# Renders each window of Qivaro on a virtual display (Xvfb) into
# docs/screenshots/, driving the real program with mouse and keyboard.
# QIVARO_SCREENSHOT_SCALE=2 renders them for a high-density screen (*@2x.png);
# QIVARO_SCREENSHOT_LAPTOP=1 renders only the batch window as a laptop's
# 1366×768 screen at 125 % shows it (*-1366x768.png).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" xvfb xauth xdotool imagemagick
# The rest runs on a virtual display of its own, large enough for the
# largest window (the batch window) at the scale asked for.
if [ -z "${QIVARO_ON_VIRTUAL_DISPLAY:-}" ]; then
    screen="$((1280 * ${QIVARO_SCREENSHOT_SCALE:-1}))x$((900 * ${QIVARO_SCREENSHOT_SCALE:-1}))x24"
    [ -z "${QIVARO_SCREENSHOT_LAPTOP:-}" ] || screen="1366x768x24"
    QIVARO_ON_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 $screen -nolisten tcp" bash "$0" "$@"
fi

OUT="$QIVARO_ROOT/docs/screenshots"
mkdir -p "$OUT"
WORK="$(mktemp -d)"
SCALE="${QIVARO_SCREENSHOT_SCALE:-1}"
# At another scale the pictures get names like main@2x.png, beside the 1x ones.
SUFFIX=""
[ "$SCALE" = 1 ] || SUFFIX="@${SCALE}x"
export QT_QPA_PLATFORM=xcb
export QT_SCALE_FACTOR="$SCALE"
if [ -n "${QIVARO_SCREENSHOT_LAPTOP:-}" ]; then
    SUFFIX="-1366x768"
    export QT_SCALE_FACTOR=1.25
fi
APP=""
trap '[ -n "$APP" ] && kill "$APP" 2>/dev/null; rm -rf "$WORK"' EXIT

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
if [ -z "${QIVARO_SCREENSHOT_LAPTOP:-}" ]; then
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

# The chooser opens on the working folder; choosing the picture there stores it.
# By keyboard: Tab from Drive1 into the file list, Down selects its first file,
# 晴天.jpg, which draws its focus frame.
convert -size 240x280 gradient:'#ffe8a0-#80b0ff' -fill '#406040' -draw 'circle 170,70 200,90' "$WORK/晴天.jpg"
click '^Qivaro$' 2880 187          # 背景
xdotool key Tab Down
shoot '选择背景图片' chooser.png
click '选择背景图片' 2977 3097       # 确定
stop

# The stored picture comes back behind the main window's controls at the next start.
start
shoot '^Qivaro$' main-background.png
stop
fi

# The batch window, started as its desktop entry starts it for a file opened
# with it in a file manager: qivaro-batch --window FILE. Its input is a roster of names, numbers of every verdict and
# document type, and telephone numbers, long enough to watch it work.
awk 'BEGIN {
    split("张伟 王芳 李娜 刘洋 陈静 杨磊 赵敏 黄强 周杰 吴霞 徐丽 孙浩", names, " ")
    split("110105198503124515 310101199007071238 440305199202156785 110105491231002 830000198808081239 " \
          "810000197501012345 932682198501010017 110105194912310021 510107199305051564 - 1101054912310 " \
          "321102202901010011 99999919800101002X 330106198709098882 11010549123100a 42010219660606066X", numbers, " ")
    print "姓名,身份证号码,电话"
    for (i = 0; i < 4000000; i++) {
        number = numbers[i % 16 + 1]
        printf "%s,%s,1%d0013%04d\n", names[i % 12 + 1], number == "-" ? "" : number, 38 + i % 9, 8000 + i % 2000
    }
}' >"$WORK/名单.csv"
(cd "$WORK" && exec "$QIVARO_BUILD/src/app/qivaro-batch" --window "$WORK/名单.csv") &
APP=$!
window '^Qivaro 批量处理$' >/dev/null
sleep 1
shoot '^Qivaro 批量处理$' batch-preview.png
xdotool key Return                  # 开始 has the focus
sleep 0.6
shoot '^Qivaro 批量处理$' batch-working.png
for _ in $(seq 600); do [ -e "$WORK/名单-结果.csv" ] && break; sleep 0.1; done
shoot '^Qivaro 批量处理$' batch-summary.png
stop
