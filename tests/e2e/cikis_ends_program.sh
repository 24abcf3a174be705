#!/usr/bin/env bash
# Starts the program under a virtual X server, finds its main window, clicks "Çıkış" and expects
# the program to end by itself with exit code 0.
set -u
program=$1

if [ "${2:-}" != "--inside" ]; then
    for tool in xvfb-run xdotool; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed"
            exit 77
        fi
    done
    exec xvfb-run -a bash "$0" "$program" --inside
fi

export QT_QPA_PLATFORM=xcb
"$program" &
pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sorvinta 2\.07$' | head -n 1)
if [ -z "$window" ]; then
    echo "FAILED: no window \"Sorvinta 2.07\" appeared"
    kill "$pid" 2>/dev/null
    exit 1
fi

# "Çıkış" stands at 1680, 2520 twips, 2535 x 495: its middle is at 196, 184 pixels.
xdotool mousemove --window "$window" 196 184 click 1

for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        code=$?
        echo "the program ended with exit code $code"
        [ "$code" -eq 0 ]
        exit
    fi
    sleep 0.1
done
echo "FAILED: the program was still running 10 s after the click"
kill "$pid"
exit 1
