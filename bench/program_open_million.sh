#!/usr/bin/env bash
# The whole program under the X server of DISPLAY: the time from its start with a
# palette of 1 000 000 colours on the command line to its window carrying the
# file name (loaded, grid filled, mapped), against its start without a palette.
# Five runs each; prints the medians and the resident memory of the last run.
# Usage: bench/program_open_million.sh [path/to/hueset]   (default build/bin/hueset)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bin/hueset}
runs=5
: "${DISPLAY:?needs an X server (DISPLAY)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/hueset"
/usr/bin/python3 - "$work/million.hueset" <<'EOF'
import json, sys
seed, colors = 2026, []
for i in range(1000000):
    seed = (seed * 1664525 + 1013904223) & 0xFFFFFFFF
    colors.append(["#%06X" % ((seed >> 8) & 0xFFFFFF), "Color %d" % i])
doc = {"FormatInfo": {"Version": "1.0"}, "AppInfo": {"Name": "Hueset", "Version": "1.0 BETA 2"},
       "PaletteInfo": {"Author": "", "Name": "Million", "Comment": ""},
       "Palette": {"ColorGroup_0": {"Name": "Group1", "Colors": colors}}}
with open(sys.argv[1], "w") as f:
    json.dump(doc, f, indent="\t")
EOF

# "MS MIB": milliseconds from the start to a visible window of the program whose
# title matches $1, and its resident memory then.
time_to_window() {
  local title=$1; shift
  local start pid end
  start=$(date +%s%N)
  "$work/hueset" "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" --name "$title" >/dev/null 2>&1; do
    sleep 0.005
    if (( ($(date +%s%N) - start) / 1000000 > 20000 )); then echo "no window" >&2; kill "$pid"; return 1; fi
  done
  end=$(date +%s%N)
  rss=$(awk '/^VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $rss"
}

# "MEDIAN_MS LAST_MIB" of the lines on standard input.
summary() {
  local lines
  lines=$(cat)
  echo "$(cut -d' ' -f1 <<<"$lines" | sort -n | sed -n "$(( ($(wc -l <<<"$lines") + 1) / 2 ))p") $(tail -n1 <<<"$lines" | cut -d' ' -f2)"
}

read -r empty empty_rss < <(for _ in $(seq $runs); do time_to_window '^Hueset 1\.0'; done | summary)
read -r million million_rss < <(for _ in $(seq $runs); do time_to_window 'million\.hueset' "$work/million.hueset"; done | summary)
echo "start without a palette:      ${empty} ms to the window (median of $runs), ${empty_rss} MiB resident"
echo "start with 1 000 000 colours: ${million} ms to the titled window (median of $runs), ${million_rss} MiB resident"
