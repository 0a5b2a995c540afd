#!/usr/bin/env bash
# Plays a few headless levels on one save file (chapter 1 twice, the last chapter twice), then checks
# that the analytics report of the events they wrote counts what the stored counters say.
# Usage: analytics-report-test.sh GAME_BINARY
set -euo pipefail
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
run() { "$game" --headless --prefs "$tmp/prefs.sqlite3" --analytics "$tmp/a.jsonl" "$@" >/dev/null; }
run --chapter 1 --seed 1
run --chapter 1 --seed 2
run --chapter 6 --seed 1
run --chapter 6 --seed 2
stored() { sqlite3 "$tmp/prefs.sqlite3" "select value from prefs where key='$1'"; }
wins="$(stored GameStatsWin)"
losses="$(stored GameStatsLose)"
report="$("$game" --analytics-report "$tmp/a.jsonl")"
echo "$report"
# Chapter rows: the name in 24 columns (it may hold spaces), then starts, wins, losses, win rate.
total_wins="$(awk 'NR > 1 && /%/ { split(substr($0, 26), f, " "); w += f[2] } END { print w + 0 }' <<<"$report")"
total_losses="$(awk 'NR > 1 && /%/ { split(substr($0, 26), f, " "); l += f[3] } END { print l + 0 }' <<<"$report")"
[ $((wins + losses)) = 4 ] || { echo "unexpected stored counters: wins $wins, losses $losses"; exit 1; }
[ "$total_wins" = "$wins" ] || { echo "report wins $total_wins, stored $wins"; exit 1; }
[ "$total_losses" = "$losses" ] || { echo "report losses $total_losses, stored $losses"; exit 1; }
grep -q '^Mailroom  *2  *2  *0 ' <<<"$report" || { echo "chapter 1 row is wrong"; exit 1; }
