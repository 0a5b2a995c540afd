#!/usr/bin/env bash
# Installs the built game into a temporary folder, moves that folder elsewhere and plays a level
# from it (the installed game finds its data beside itself); then builds the Debian package and
# checks what it holds. Usage: install-test.sh BUILD_DIR (moved-folder|package)
set -euo pipefail
build="$1"
what="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
case "$what" in
moved-folder)
    cmake --install "$build" --prefix "$tmp/first" >/dev/null
    mv "$tmp/first" "$tmp/moved"
    # Nothing may point the game at the source tree.
    out="$(env -u HB_ASSETS "$tmp/moved/bin/highrise-brawl" --headless --chapter 1 --seed 1 \
        --prefs "$tmp/prefs.sqlite3" --analytics "$tmp/a.jsonl")"
    grep -q '^result: victory' <<<"$out" || { echo "no victory line in:"; echo "$out"; exit 1; }
    # Without its data folder the game says where it looked and stops.
    rm -rf "$tmp/moved/share/highrise-brawl"
    if env -u HB_ASSETS "$tmp/moved/bin/highrise-brawl" --headless --prefs "$tmp/prefs2.sqlite3" \
        >"$tmp/out.txt" 2>"$tmp/err.txt"; then
        echo "the game ran without its data"
        exit 1
    fi
    grep -q "the game data was not found (looked in: $tmp/moved/bin/../share/highrise-brawl" "$tmp/err.txt" ||
        { echo "unexpected message:"; cat "$tmp/err.txt"; exit 1; }
    ;;
package)
    (cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/pkg" >/dev/null)
    deb="$(ls "$tmp"/pkg/*.deb)"
    list="$(dpkg-deb -c "$deb")"
    for f in ./usr/bin/highrise-brawl ./usr/share/highrise-brawl/fonts/DejaVuSans.ttf \
        ./usr/share/applications/highrise-brawl.desktop \
        ./usr/share/icons/hicolor/256x256/apps/highrise-brawl.png; do
        grep -qF " $f" <<<"$list" || { echo "the package lacks $f"; exit 1; }
    done
    dpkg-deb -f "$deb" Depends | grep -q libsdl2 || { echo "the package declares no SDL dependency"; exit 1; }
    ;;
*)
    echo "unknown check $what"
    exit 2
    ;;
esac
