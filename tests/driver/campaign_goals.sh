#!/usr/bin/env bash
# The whole campaign, headless: every level completed, and every level's drive in the table
# at least MIN_METRES long and turning at least MIN_DEGREES, as the levels are laid out.
#
# usage: campaign_goals.sh TRUCKCITY [run options, e.g. --seed 7]
set -euo pipefail
MIN_METRES=800
MIN_DEGREES=270

game=$1
shift
table=$("$game" run "$@") || {
    echo "$table"
    echo "campaign goals: not every level was completed" >&2
    exit 1
}
echo "$table"
# Rows: level, result, game time, s, wall time, s, cash after, driven, m, turning, deg.
echo "$table" | awk -v metres="$MIN_METRES" -v degrees="$MIN_DEGREES" '
    $1 ~ /^[0-9]+$/ && $NF == "deg" {
        rows++
        if ($(NF - 3) + 0 < metres) { print "level " $1 ": drove " $(NF - 3) " m, less than " metres; bad = 1 }
        if ($(NF - 1) + 0 < degrees) { print "level " $1 ": turned " $(NF - 1) " degrees, less than " degrees; bad = 1 }
    }
    END {
        if (rows != 10) { print "campaign goals: the table has " rows + 0 " level rows, not 10"; bad = 1 }
        exit bad
    }' >&2
