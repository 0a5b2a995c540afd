#!/usr/bin/env bash
# Plays a few headless levels on one save file (two wins in chapter 1, a loss in chapter 4), then
# checks that the analytics report of the events they wrote counts what the stored counters say.
# Usage: analytics-report-test.sh GAME_BINARY
set -euo pipefail
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
run() { "$game" --headless --prefs "$tmp/prefs.sqlite3" --analytics "$tmp/a.jsonl" "$@" >/dev/null; }
run --chapter 1 --seed 1
run --chapter 1 --seed 2
run --chapter 4 --seed 1
stored() { sqlite3 "$tmp/prefs.sqlite3" "select value from prefs where key='$1'"; }
wins="$(stored GameStatsWin)"
losses="$(stored GameStatsLose)"
report="$("$game" --analytics-report "$tmp/a.jsonl")"
echo "$report"
total_wins="$(awk 'NR > 1 && $2 ~ /^[0-9]+$/ { w += $3 } END { print w + 0 }' <<<"$report")"
total_losses="$(awk 'NR > 1 && $2 ~ /^[0-9]+$/ { l += $4 } END { print l + 0 }' <<<"$report")"
[ "$wins" = 2 ] && [ "$losses" = 1 ] || { echo "unexpected stored counters: wins $wins, losses $losses"; exit 1; }
[ "$total_wins" = "$wins" ] || { echo "report wins $total_wins, stored $wins"; exit 1; }
[ "$total_losses" = "$losses" ] || { echo "report losses $total_losses, stored $losses"; exit 1; }
grep -q '^Mailroom  *2  *2  *0 ' <<<"$report" || { echo "chapter 1 row is wrong"; exit 1; }
