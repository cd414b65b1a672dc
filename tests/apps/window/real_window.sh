#!/usr/bin/env bash
# The game played in a real X11 window, as a person plays it: Xvfb for the screen, xdotool for
# the mouse and the keys, Mesa's software renderer. `truckcity play --trace` says what the
# window shows (each scene, each button as it comes into reach and where it stands), and the
# walk waits for those lines, never for a fixed time, so it holds on a slow machine.
#
# The walk: accept the privacy notice, drag the volume slider, play, buy and select the second
# truck, career, level 1, OK, start the engine by its key, drive level 1 by the arrow keys
# along its route's junctions, toll lanes and parking ring (where the truck is comes from the
# trace), paying each toll with Return, until the complete panel shows, then Home, Exit, Yes. Then: the game
# ended with status 0, the level started with the truck selected, and the store holds the cash,
# the truck, level 2 open and the volume dragged to.
#
# usage: real_window.sh TRUCKCITY FOLDER
# FOLDER keeps the log and a screenshot of each step when the walk fails (with TC_KEEP_PICTURES
# set, also when it passes).
set -euo pipefail
shopt -s inherit_errexit  # a failed wait inside $(...) ends the walk too

game=$1
out=$2
rm -rf "$out"
mkdir -p "$out/config"
log=$out/game.log
store=$out/settings.db
wait_limit=${TC_WINDOW_WAIT:-180}    # seconds for any one thing to show, on a slow machine
drive_limit=${TC_WINDOW_DRIVE:-1200}  # seconds for level 1, driven in real time
step=0
xvfb=
game_pid=

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || {
        echo "real window: $tool is missing (tools/install-deps installs it)"
        exit 1
    }
done

shot() {
    step=$((step + 1))
    import -window root "$(printf '%s/%02d-%s.png' "$out" "$step" "$1")" 2>/dev/null || true
}

finish() {
    local status=$?
    if [ "$status" -ne 0 ]; then
        shot failed
        echo "real window: the walk failed; its log and screenshots are in $out" >&2
        tail -n 30 "$log" 2>/dev/null || true
    elif [ -z "${TC_KEEP_PICTURES:-}" ]; then
        rm -f "$out"/*.png
    fi
    # A game that already ended must not keep the screen up (nor hold the test's output open).
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    exit "$status"
}
trap finish EXIT

fail() {
    echo "real window: $*" >&2
    exit 1
}

# --- the screen ---------------------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
for ((i = 0; i < wait_limit * 10; i++)); do
    [ -s "$out/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
    sleep 0.1
done
[ -s "$out/display" ] || fail "Xvfb gave no display"
DISPLAY=":$(head -n 1 "$out/display")"
export DISPLAY

# --- waiting for what the window says -----------------------------------------------------
lines() { wc -l <"$log"; }

# The first line after line $1 of the log that matches the pattern $2, as "NUMBER:LINE".
# (awk reads the file itself: a pipe into `grep -q` could end in SIGPIPE, which pipefail
# takes for a miss.)
first_after() {
    awk -v after="$1" -v pattern="$2" 'NR > after && $0 ~ pattern { print NR ":" $0; exit }' "$log"
}
count_after() {
    awk -v after="$1" -v pattern="$2" 'NR > after && $0 ~ pattern { n++ } END { print n + 0 }' "$log"
}

# Waits until a line matching the pattern comes after line $2 of the log; prints
# "NUMBER:LINE".
wait_found() {
    local pattern=$1 after=${2:-0} limit=${3:-$wait_limit} found
    local deadline=$((SECONDS + limit))
    while ((SECONDS < deadline)); do
        found=$(first_after "$after" "$pattern")
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for: $pattern"
        sleep 0.1
    done
    fail "waited ${limit}s for: $pattern"
}
# The line found, or its number.
wait_for() {
    local found
    found=$(wait_found "$@")
    echo "${found#*:}"
}
wait_line() {
    local found
    found=$(wait_found "$@")
    echo "${found%%:*}"
}

# The place of a button that the trace shows (after line $2), as "X Y".
place_of() {
    wait_for "^trace: shows $1 at " "${2:-0}" | sed -E 's/.* at ([0-9]+),([0-9]+)$/\1 \2/'
}

# --- driving by the arrow keys -------------------------------------------------------------
content=$(cd "$(dirname "$0")/../../../content" && pwd)

# Level 1's places the truck drives to, as "X Z" lines, from the scene's Routes block: its
# junctions, the attach volume, the toll lanes, the avenue and the parking ring.
route_points() {
    python3 -B - "$content/scenes/GamePlay.json" "$content/../tools/city" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[2])
from route_rules import places
scene = json.load(open(sys.argv[1]))
where = places(scene)
level = next(o for o in scene["objects"] if o["name"] == "Routes")["children"][0]
for w in level["children"]:
    way = w["components"][0]
    if way.get("stop", "") not in ("", "attach", "toll", "park"):
        continue
    x, z = (w["position"][0], w["position"][2]) if "position" in w else where[way["at"]][:2]
    print(x, z, way.get("stop") or "-")
    if way.get("stop") == "park":
        break
PY
}

held_steer=
held_gas=
hold_key() {  # hold_key CURRENT WANTED: lets go of the current key and holds the wanted one
    [ "$1" = "$2" ] && return 0
    [ -n "$1" ] && xdotool keyup "$1"
    [ -n "$2" ] && xdotool keydown "$2"
    return 0
}
hold_keys() {  # hold_keys STEER GAS, either of them empty for none
    hold_key "$held_steer" "$1"
    held_steer=$1
    hold_key "$held_gas" "$2"
    held_gas=$2
}

back_off() {  # back_off STEER: Down (reverse, from a stand) for two seconds, steered the other way
    local other=
    [ "$1" = Right ] && other=Left
    [ "$1" = Left ] && other=Right
    shot wedged
    hold_keys "$other" Down
    sleep 2
    hold_keys "" ""
}

# Level 1 driven along its route's places in turn, from where the trace says the truck stands
# and faces: the arrow keys steer toward each junction, and toward a point 25 m ahead on the
# line to the attach volume, a toll lane or the parking ring (so the truck keeps to the line,
# into the middle of the volume or the lane); Up is held in bursts to keep to a town speed; the next
# place comes when the truck is within 8 m of this one (or past a lane); Return pays each
# toll as its panel shows; until the complete panel shows. A truck that stands still for
# seconds with Up held has run its cab into an island or a kerb: it backs away for a moment,
# steering the other way, and drives on.
drive_level() {
    local i=0 line steer gas still shown from='' stuck_since=
    mapfile -t route < <(route_points)
    ((${#route[@]} >= 6)) || fail "level 1's route gave ${#route[@]} places to drive to"
    until [ -n "$(first_after "$mark" "^trace: shows Canvas/CompletePanel/HomeButton")" ]; do
        ((SECONDS < deadline)) || fail "level 1 did not end within ${drive_limit}s"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended during level 1"
        shown=$(count_after "$mark" "^trace: shows Canvas/payTaxPnl/PayButton")
        if ((shown > tolls)); then
            tolls=$shown
            shot "toll-$tolls"
            xdotool key Return
        fi
        # While a scene of the game has the controls (the coupling, a toll), hands off.
        if awk '/^trace: (shows|hides) Canvas\/VehicleCanvasUI\/Pedals\/Throttle/ { last = $2 }
                END { exit last != "hides" }' "$log"; then
            hold_keys "" ""
            # The next stretch starts where the game leaves the truck (the coupling glides it
            # beside the trailer): back to the line before it would cross the attach volume
            # again, and the game would take the controls once more.
            from=''
            stuck_since=
            sleep 0.1
            continue
        fi
        line=$(awk '/^trace: drives /{ last = $0 } END { print last }' "$log")
        [ -n "$line" ] || { sleep 0.1; continue; }
        # "trace: drives PATH at X,Z heading H speed S": the key to steer with and the pedal.
        [ -n "$from" ] || from=$(echo "$line" | awk '{ split($5, p, ","); print p[1], p[2] }')
        read -r steer gas still < <(echo "$line" | awk -v from="$from" -v place="${route[i]}" '{
            split(from, a, " "); split(place, t, " "); split($5, p, ","); h = $7; v = $9
            follow = t[3] == "toll" || t[3] == "park" || t[3] == "attach"
            lx = t[1] - a[1]; lz = t[2] - a[2]; span = sqrt(lx * lx + lz * lz) + 0.001
            along = ((p[1] - a[1]) * lx + (p[2] - a[2]) * lz) / span
            d = sqrt((t[1] - p[1]) ^ 2 + (t[2] - p[2]) ^ 2)
            if (d < 8 || (follow && along >= span)) { print "there", "-"; exit }
            ahead = along + 25 > span ? span : along + 25
            cx = follow ? a[1] + lx * ahead / span : t[1]
            cz = follow ? a[2] + lz * ahead / span : t[2]
            e = atan2(cx - p[1], cz - p[2]) * 57.29578 - h
            while (e > 180) e -= 360
            while (e < -180) e += 360
            # The heading grows from +z towards +x, which the window shows as a turn right.
            band = 4
            s = e > band ? "Right" : e < -band ? "Left" : "-"
            print s, (v < 18 ? "Up" : "-"), (v > -0.5 && v < 0.5) }')
        if [ "$steer" = there ]; then
            if ((i + 1 < ${#route[@]})); then
                from=${route[i]}
                i=$((i + 1))
            else
                hold_keys "" ""
            fi
            continue
        fi
        [ "$steer" = - ] && steer=
        [ "$gas" = - ] && gas=
        if [ "$gas" = Up ] && [ "$still" = 1 ]; then
            [ -n "$stuck_since" ] || stuck_since=$SECONDS
            if ((SECONDS - stuck_since >= 4)); then
                back_off "$steer"
                stuck_since=
                continue
            fi
        else
            stuck_since=
        fi
        hold_keys "$steer" "$gas"
        sleep 0.05
    done
    hold_keys "" ""
}

click() {
    local at
    at=$(place_of "$1" "${2:-0}")
    # shellcheck disable=SC2086
    xdotool mousemove --sync $at click 1
}

# --- the game -----------------------------------------------------------------------------
"$game" settings --store "$store" set int TotalCash 500 >/dev/null  # the second truck's price
SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$out/config" ASAN_OPTIONS=detect_leaks=0 \
    "$game" play --trace --store "$store" >"$log" 2>&1 &
game_pid=$!

# Each step notes where the log stands before it acts ($mark), and waits for what it expects
# after that line, so that nothing an earlier screen showed is taken for the next screen.
click "Canvas/privacy/Accept"
shot privacy

# The volume: pressed in the middle of the track, dragged left with the button held.
mark=$(lines)
click "Canvas/MainManuPnl/Settings"
at=$(place_of "Canvas/SettingPnl/MySlider" "$mark")
read -r x y <<<"$at"
xdotool mousemove --sync "$x" "$y" mousedown 1
for ((dx = 10; dx <= 150; dx += 10)); do xdotool mousemove --sync $((x - dx)) "$y"; done
shot volume-dragged
xdotool mouseup 1
mark=$(lines)
click "Canvas/SettingPnl/Back"

# The garage: the second truck, bought and selected.
click "Canvas/MainManuPnl/Play" "$mark"
scene=$(wait_line "^trace: scene GARAGE" "$mark")
mark=$(lines)
click "Canvas/GaragePanel/Right" "$scene"
click "Canvas/GaragePanel/BuyButton" "$mark"
click "Canvas/BoughtPanel/Ok" "$mark"
shot bought
wait_for "^trace: hides Canvas/BoughtPanel/Ok" "$mark" >/dev/null
click "Canvas/GaragePanel/SelectButton" "$mark"

scene=$(wait_line "^trace: scene ModeSelection" "$mark")
mark=$(lines)
click "Canvas/ModePanel/CareerMode" "$scene"
scene=$(wait_line "^trace: scene LevelSelection" "$mark")
mark=$(lines)
click "Canvas/LevelsPanel/Level1" "$scene"
started=$(wait_for "^truckcity: level 1 starts with truck" "$mark")
scene=$(wait_line "^trace: scene GamePlay" "$mark")
mark=$(lines)
click "Canvas/Instructions/Level1/OkButton" "$scene"
wait_for "^trace: shows Canvas/EngineButton" "$mark" >/dev/null
shot instructions-read
mark=$(lines)
xdotool key e
wait_for "^trace: shows Canvas/VehicleCanvasUI/Pedals/Throttle" "$mark" >/dev/null
shot engine-started

deadline=$((SECONDS + drive_limit))
tolls=0
drive_level
shot level-complete
((tolls >= 1)) || fail "level 1 passed no toll plaza"

home=$(lines)
click "Canvas/CompletePanel/HomeButton" "$mark"
scene=$(wait_line "^trace: scene MainManu" "$home")
click "Canvas/MainManuPnl/Exit" "$scene"
click "Canvas/ExitPnl/Yes" "$scene"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "Exit, Yes ended the game with status $status"

# --- what the player got ------------------------------------------------------------------
[[ $started == *"with truck 1 (Trucks/Truck1)"* ]] || fail "the level started $started"
expect_stored() {
    local got
    got=$("$game" settings --store "$store" get "$1") || fail "the store has no $1"
    [[ $got == "$1 int $2" ]] || fail "stored $got; wanted $1 $2"
}
expect_stored TotalCash 500  # 500, less 500 for the truck, and 500 for the level
expect_stored Vehicle1 1
expect_stored UnlockLevel0 1  # level 2 open
volume=$("$game" settings --store "$store" get Muics | awk '{print $3}')
awk -v v="$volume" 'BEGIN { exit !(v > 0.05 && v < 0.45) }' ||
    fail "the volume dragged to $volume; a drag left from the middle gives less than 0.45"
echo "real window: played from the splash screen through level 1 and out, $tolls tolls paid"
