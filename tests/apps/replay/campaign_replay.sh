#!/bin/sh
# The driver's campaign recorded by one game binary and replayed headless by another (or the
# same): the replay prints the run's table (wall times aside) and ends in its state hash, and
# --until stops at a game time with the hash there.
#     campaign_replay.sh RECORDING_GAME REPLAYING_GAME
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$1" run --record "$dir/campaign.replay" > "$dir/run.txt"
"$2" replay "$dir/campaign.replay" > "$dir/replay.txt"
table() {
    sed -n '/^level  result/,$p' "$1" |
        sed -E 's/ in [0-9.]+ s wall time \([0-9]+x\)//; s/ +[0-9]+\.[0-9]{2} s +/ /'
}
table "$dir/run.txt" > "$dir/run.table"
table "$dir/replay.txt" > "$dir/replay.table"
diff "$dir/run.table" "$dir/replay.table"
grep -q "^10 levels, .*state hash [0-9a-f]\{16\}$" "$dir/replay.table"
"$2" replay "$dir/campaign.replay" --until 300 | grep -E '^at 300.00 s \(frame [0-9]+\): state hash [0-9a-f]{16}$'
echo "a recorded campaign: $(wc -c < "$dir/campaign.replay") bytes"
