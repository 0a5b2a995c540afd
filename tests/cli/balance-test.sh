#!/usr/bin/env bash
# Runs a tiny balance lab (two short careers of the built game) and checks its report: the level
# rows of both careers in the CSV, the chapter table, and three PNG plots that hold a drawing.
# Usage: balance-test.sh SOURCE_DIR GAME_BINARY
set -euo pipefail
src="$1"
game="$2"
# The lab runs on Debian's Python, where ./setup installs matplotlib and numpy.
py=/usr/bin/python3
[ -x "$py" ] || { echo "$py is missing: run ./setup"; exit 1; }
"$py" -c 'import matplotlib, numpy' || { echo "matplotlib or numpy is missing for $py: run ./setup"; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$src/tools/balance" --careers 2 --levels 2 -j 2 --binary "$game" --out "$tmp/report"
"$py" - "$tmp/report" <<'PY'
import csv, sys
from pathlib import Path
import matplotlib.image as mpimg
out = Path(sys.argv[1])
rows = list(csv.DictReader(open(out / "careers.csv")))
careers = sorted({(r["strategy"], r["seed"]) for r in rows})
assert careers == [("all", "1"), ("none", "1")], careers
for strategy, _ in careers:
    levels = [int(r["level"]) for r in rows if r["strategy"] == strategy]
    assert levels == [1, 2], (strategy, levels)
for r in rows:
    assert r["result"] in ("win", "loss"), r
    assert r["chapter"] == "1" and int(r["paid"]) > 0 and int(r["coins"]) >= 0, r
    assert r["result"] == "loss" or r["floor"] == r["floors"], r
table = list(csv.DictReader(open(out / "chapters.csv")))
assert [(t["strategy"], t["chapter"], t["careers"]) for t in table] == [("all", "1", "1"), ("none", "1", "1")], table
for name in ("progress.png", "winrate.png", "coins.png"):
    data = (out / name).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", name
    image = mpimg.imread(out / name)
    assert image.shape[0] > 100 and image.shape[1] > 100, (name, image.shape)
    assert image.reshape(-1, image.shape[2]).std(axis=0).max() > 0.01, name + " is a blank image"
print("balance report ok:", len(rows), "level rows,", len(table), "chapter rows")
PY
