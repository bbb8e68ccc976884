#!/usr/bin/env bash
# The whole program under the X server of DISPLAY: the time from its start to its
# first visible window and its resident memory then, against an empty Qt window
# started the same way, alternating the two. Medians of RUNS (default 15) runs.
# Usage: bench/program_startup.sh [build folder]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/bin
runs=${RUNS:-15}
: "${DISPLAY:?needs an X server (DISPLAY)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A folder of its own: the program keeps its settings file beside itself.
cp "$bin/hueset" "$bin/bench_empty_window" "$work/"

# "MS MIB" for one start of $1 whose window title matches $2.
time_to_window() {
  local program=$1 title=$2 start pid end rss
  start=$(date +%s%N)
  "$work/$program" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" --name "$title" >/dev/null 2>&1; do
    sleep 0.002
    if (( ($(date +%s%N) - start) / 1000000 > 20000 )); then echo "no window" >&2; kill "$pid"; return 1; fi
  done
  end=$(date +%s%N)
  rss=$(awk '/^VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }

: >"$work/ours"; : >"$work/peer"
for _ in $(seq "$runs"); do
  time_to_window hueset '^Hueset 1\.0' >>"$work/ours"
  time_to_window bench_empty_window '^Empty Qt window$' >>"$work/peer"
done
ours=$(cut -d' ' -f1 "$work/ours" | median); ours_rss=$(cut -d' ' -f2 "$work/ours" | median)
peer=$(cut -d' ' -f1 "$work/peer" | median); peer_rss=$(cut -d' ' -f2 "$work/peer" | median)
echo "hueset:          ${ours} ms to the first window, ${ours_rss} MiB resident (median of $runs)"
echo "empty Qt window: ${peer} ms to the first window, ${peer_rss} MiB resident (median of $runs)"
awk -v a="$ours" -v b="$peer" 'BEGIN { printf "ratio: %.2f x the empty window\n", a / b }'
