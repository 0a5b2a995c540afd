#!/usr/bin/env bash
# Records a short headless career on one save file, then checks that the analytics report of the
# events it wrote counts what the stored counters say.
# Usage: analytics-report-test.sh GAME_BINARY
set -euo pipefail
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
run() { "$game" --headless --prefs "$tmp/prefs.sqlite3" --analytics "$tmp/a.jsonl" "$@" >/dev/null; }
run --career 5 --seed 1
stored() { sqlite3 "$tmp/prefs.sqlite3" "select coalesce((select value from prefs where key='$1'), 0)"; }
wins="$(stored GameStatsWin)"
losses="$(stored GameStatsLose)"
report="$("$game" --analytics-report "$tmp/a.jsonl")"
echo "$report"
# Chapter rows: the name in 24 columns (it may hold spaces), then starts, wins, losses, win rate.
total_wins="$(awk 'NR > 1 && /%/ { split(substr($0, 26), f, " "); w += f[2] } END { print w + 0 }' <<<"$report")"
total_losses="$(awk 'NR > 1 && /%/ { split(substr($0, 26), f, " "); l += f[3] } END { print l + 0 }' <<<"$report")"
[ $((wins + losses)) = 5 ] || { echo "unexpected stored counters: wins $wins, losses $losses"; exit 1; }
[ "$total_wins" = "$wins" ] || { echo "report wins $total_wins, stored $wins"; exit 1; }
[ "$total_losses" = "$losses" ] || { echo "report losses $total_losses, stored $losses"; exit 1; }
grep -q '^Mailroom  *3  *3  *0 ' <<<"$report" || { echo "chapter 1 row is wrong"; exit 1; }
