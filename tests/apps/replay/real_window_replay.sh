#!/bin/sh
# A run in a real X11 window (Xvfb, Mesa), played with keys and a click as a person would:
# Return on the instructions, a click on the engine start, Up held with a touch of Right,
# Escape. However the real time fell (the window's game steps are fixed), the window's
# replay played headless ends in the state hash the window ended in.
#     real_window_replay.sh GAME          exit 77 (skipped) without Xvfb or xdotool
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77
set -e
game=$1
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x720x24 3>"$dir/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
# Mesa, loaded at run time, leaves what LeakSanitizer cannot name (sanitizer builds only).
export DISPLAY=":$(cat "$dir/display")" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
"$game" play --store "$dir/settings.db" --level 1 --scene GamePlay --record "$dir/run.replay" \
    --quit-after 16 > "$dir/play.txt" 2>&1 &
play=$!
window=$(timeout 60 xdotool search --sync --name "Truck City" | head -1)
sleep 2
xdotool key --window "$window" Return
sleep 1
xdotool mousemove --window "$window" 640 635 click 1  # the engine start, bottom middle
sleep 2
xdotool keydown --window "$window" Up
sleep 3
xdotool keydown --window "$window" Right
sleep 1
xdotool keyup --window "$window" Right
sleep 1
xdotool keyup --window "$window" Up key --window "$window" Escape
wait $play
hash=$(sed -n 's/^truckcity play: state hash \([0-9a-f]*\);.*/\1/p' "$dir/play.txt")
[ -n "$hash" ] || { cat "$dir/play.txt"; exit 1; }
grep -v '^c ' "$dir/run.replay" | sed -n '/^inputs$/,$p'
"$game" replay "$dir/run.replay" | tee "$dir/replay.txt"
[ "$(cat "$dir/replay.txt")" = "state hash $hash" ]
