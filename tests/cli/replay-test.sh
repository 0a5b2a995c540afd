#!/usr/bin/env bash
# Records a seeded headless level (the automatic player taps the start panel, the move offers and
# continue through the simulated pointer) and plays the recording back.
# Usage: replay-test.sh GAME_BINARY same|without-input|refused|malformed
#   same           the replay writes the same floor and result lines, ends with the same stored
#                  settings and sends the same analytics events (times included); --prefs is
#                  overwritten with the recorded start, and without --prefs no user file is touched
#   without-input  with its input events removed the replay differs, and says so
#   refused        a replay with another game version or other game data is refused in one line, status 2
#   malformed      a broken replay file is refused naming the line and what is wrong, status 2
#   career         a recorded career of two levels (its taps, the daily reward, the clock moving between
#                  levels) prints the same level lines as its replay, which ends the same way
set -euo pipefail
game="$1"
mode="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# What a level did: its floor and result lines.
level_lines() { grep -E '^(floor [0-9]+/[0-9]+|result|power weapons):' "$1" || true; }
stored() { sqlite3 "$1" "select key, value from prefs order by key"; }
# The events without the session id (each run of the game is a session of its own).
events() { sed -E 's/"session":"[^"]*",//' "$1"; }

# The recorded run from a fresh save on a simulated clock: chapter 2, or the given options.
options=(--chapter 2)
[ "$mode" = career ] && options=(--career 2 --hours-per-level 30)
"$game" --headless --seed 3 "${options[@]}" --start-time "12/1/2026 9:00:00 AM" --prefs "$tmp/rec.sqlite3" \
    --analytics "$tmp/rec.jsonl" --record "$tmp/level.replay" >"$tmp/rec.out" 2>"$tmp/rec.err" ||
    fail "the recorded run failed: $(cat "$tmp/rec.err")"
grep -q '"kind":"pointerDown"' "$tmp/level.replay" || fail "no taps were recorded"
level_lines "$tmp/rec.out" | grep -q '^floor 1/' || fail "the recorded run played no floor: $(cat "$tmp/rec.out")"

# Plays the recording back onto PREFS (what it held is overwritten) and compares the level lines, the
# stored settings and the analytics events (their times included) with the recorded run's.
replays_the_same() {
    "$game" --replay "$tmp/level.replay" --prefs "$1" --analytics "$tmp/play.jsonl" \
        >"$tmp/play.out" 2>"$tmp/play.err" || fail "the replay failed: $(cat "$tmp/play.err")"
    diff <(level_lines "$tmp/rec.out") <(level_lines "$tmp/play.out") || fail "the level lines differ"
    diff <(stored "$tmp/rec.sqlite3") <(stored "$1") || fail "the stored settings differ"
    diff <(events "$tmp/rec.jsonl") <(events "$tmp/play.jsonl") || fail "the analytics events differ"
}

case "$mode" in
same)
    # A save with progress of its own, which the replay overwrites with the recorded start.
    "$game" --headless --seed 9 --prefs "$tmp/play.sqlite3" --analytics "$tmp/other.jsonl" >/dev/null 2>&1
    replays_the_same "$tmp/play.sqlite3"
    grep -q '"event":"Progression:Open Office:0_complete"' "$tmp/play.jsonl" || fail "no level was completed"
    # Without --prefs: a temporary save, and nothing written where the user's save lives.
    mkdir -p "$tmp/home" "$tmp/xdg"
    HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" "$game" --replay "$tmp/level.replay" >"$tmp/temp.out" 2>&1 ||
        fail "the replay on a temporary save failed: $(cat "$tmp/temp.out")"
    diff <(level_lines "$tmp/rec.out") <(level_lines "$tmp/temp.out") || fail "the level lines differ"
    [ -z "$(find "$tmp/home" "$tmp/xdg" -type f)" ] || fail "the replay wrote into the user's folders"
    ;;
without-input)
    grep -v '"input"' "$tmp/level.replay" >"$tmp/still.replay"
    status=0
    "$game" --replay "$tmp/still.replay" --prefs "$tmp/still.sqlite3" --analytics "$tmp/still.jsonl" \
        >"$tmp/still.out" 2>"$tmp/still.err" || status=$?
    [ "$status" = 1 ] || fail "a replay that went another way ended with status $status"
    grep -q 'replay: the stored settings differ' "$tmp/still.err" || fail "no difference named: $(cat "$tmp/still.err")"
    [ -z "$(level_lines "$tmp/still.out")" ] || fail "no offer can be picked without taps, yet a floor was played"
    ! diff -q <(stored "$tmp/rec.sqlite3") <(stored "$tmp/still.sqlite3") >/dev/null || fail "the same end"
    ;;
refused)
    for edit in 's/"assetsHash":"[0-9a-f]*"/"assetsHash":"0123456789abcdef"/' \
        's/"gameVersion":"[^"]*"/"gameVersion":"0.0.1"/'; do
        sed -E "1$edit" "$tmp/level.replay" >"$tmp/edited.replay"
        status=0
        "$game" --replay "$tmp/edited.replay" --prefs "$tmp/edited.sqlite3" >"$tmp/edited.out" 2>"$tmp/edited.err" ||
            status=$?
        [ "$status" = 2 ] || fail "edit $edit: status $status"
        [ "$(wc -l <"$tmp/edited.err")" = 1 ] || fail "edit $edit: not one line: $(cat "$tmp/edited.err")"
        grep -qE '0123456789abcdef|0\.0\.1' "$tmp/edited.err" || fail "edit $edit: $(cat "$tmp/edited.err")"
        [ ! -e "$tmp/edited.sqlite3" ] || fail "edit $edit: the save was touched"
    done
    ;;
malformed)
    header="$(head -n 1 "$tmp/level.replay")"
    # Each case: the file's lines after the header, and what the message must say.
    while IFS='|' read -r body expected; do
        { echo "$header"; printf '%b' "$body"; } >"$tmp/bad.replay"
        status=0
        "$game" --replay "$tmp/bad.replay" --prefs "$tmp/bad.sqlite3" >"$tmp/bad.out" 2>"$tmp/bad.err" || status=$?
        [ "$status" = 2 ] || fail "'$body': status $status"
        grep -qF "$expected" "$tmp/bad.err" || fail "'$body': expected '$expected', got: $(cat "$tmp/bad.err")"
    done <<'CASES'
{"frame":1,"input":{"kind":"pointerDown","button":0,"x":1,"y":2}}\n{"frame":2,"input":{|line 3: malformed JSON
{"frame":5,"dt":0.016}\n{"frame":4,"dt":0.016}\n|line 3: frame 4 comes after frame 5
{"frame":1,"input":{"kind":"wave","x":1,"y":2}}\n|line 2: input: "kind" is not an input event: "wave"
{"frame":1,"input":{"kind":"keyDown","key":9999}}\n|line 2: input: "key" must be a whole number
{"frame":-3,"dt":0.016}\n|line 2: "frame" must be a whole number
{"frame":1,"jump":true}\n|line 2: the line is none of
{"frame":1,"end":{"save":[["Coins","float","many"]]}}\n|line 2: end: "save"[0] holds a value that is not a stored float
{"frame":1,"end":{"save":[["Coins","float",5]]}}\n{"frame":2,"dt":1}\n|line 3: nothing may follow the "end" line
CASES
    ;;
career)
    [ "$(grep -c '"clock":' "$tmp/level.replay")" = 2 ] || fail "the clock's move after each level was not recorded"
    [ "$(level_lines "$tmp/rec.out" | grep -c '^result:')" = 2 ] || fail "not two levels: $(cat "$tmp/rec.out")"
    replays_the_same "$tmp/play.sqlite3"
    ! grep -q '^career ' "$tmp/play.out" || fail "the replay ran the career: $(cat "$tmp/play.out")"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "ok: $mode"
