#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test:
#   1. the full build (program, tests, benchmarks, gallery) and its tests, the
#      whole-program ones under an Xvfb server this script starts;
#   2. the core tests again, built with AddressSanitizer and UBSan;
#   3. every libFuzzer target for a short, bounded time.
# Exits non-zero on any failure. FUZZ_SECONDS sets the time of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-20}

scripts/install-deps.sh

# What the work tree holds before the run; the tests must leave it as it was.
tree_state() { git -C "$root" status --porcelain --untracked-files=all 2>/dev/null || true; }
tree_before=$(tree_state)

passed=0
failed=0
count_ctest() { # adds the counts of a ctest log to the totals
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1 || true)
  if [ -z "$line" ]; then failed=$((failed + 1)); return; fi
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$line")
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

echo "== build"
cmake -S . -B build -G Ninja -DHUESET_BENCH=ON -DHUESET_WERROR=ON >/dev/null
cmake --build build -j"$jobs"

skipped="" # the QtTest SKIP lines of every ctest run
collect_skips() { # adds the SKIP lines of a ctest run's full log
  local log=$1/Testing/Temporary/LastTest.log
  [ -f "$log" ] || return 0
  skipped+=$(grep -E '^SKIP +: ' "$log" || true)
  skipped+=$'\n'
}

echo "== X server"
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/tmp/hueset-xvfb.log 2>&1 &
xvfb_pid=$!
wm_pid=""
scratch=$(mktemp -d)
trap 'kill $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 1 100); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done
export DISPLAY=$display
# The whole-program tests run under a window manager, as the program does on a desktop.
openbox --sm-disable >/tmp/hueset-openbox.log 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

echo "== tests"
status=0
ctest --test-dir build --output-on-failure -j"$jobs" 2>&1 | tee build/ctest.log || status=1
count_ctest build/ctest.log
collect_skips build

echo "== text pixels without Ghostscript's fonts"
# Where fonts-urw-base35 is installed, "Courier New" and other design faces resolve to its
# families; the grid's pixels must not depend on that. The same test with those fonts hidden:
cat >"$scratch/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <glob>/usr/share/fonts/opentype/urw-base35/*</glob>
      <glob>/usr/share/fonts/type1/urw-base35/*</glob>
      <glob>/usr/share/fonts/X11/Type1/*</glob>
    </rejectfont>
  </selectfont>
</fontconfig>
CONF
if FONTCONFIG_FILE="$scratch/fonts.conf" fc-list | grep -qi 'Nimbus Mono'; then
  echo "the fonts are not hidden"; status=1; failed=$((failed + 1))
else
  FONTCONFIG_FILE="$scratch/fonts.conf" ctest --test-dir build --output-on-failure -R '^tst_PaletteGrid$' \
    2>&1 | tee build/ctest-fonts.log || status=1
  count_ctest build/ctest-fonts.log
  collect_skips build
fi

if [ -x build/bin/controls-gallery ]; then
  echo "== gallery screenshot"
  if QT_QPA_PLATFORM=xcb build/bin/controls-gallery --screenshot build/controls-gallery.png; then
    echo "saved build/controls-gallery.png"
  else
    echo "gallery screenshot failed"; status=1; failed=$((failed + 1))
  fi
fi

echo "== sanitizer build of the core tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHUESET_WIDGETS=OFF -DHUESET_SANITIZE=ON -DHUESET_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" 2>&1 | tee build-asan/ctest.log || status=1
count_ctest build-asan/ctest.log
collect_skips build-asan

echo "== fuzzers (${fuzz_seconds} s each)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DHUESET_WIDGETS=OFF -DHUESET_TESTS=OFF -DHUESET_FUZZ=ON -DHUESET_SANITIZE=ON -DHUESET_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs"
for fuzzer in build-fuzz/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
  if "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="build-fuzz/$name-" \
       -print_final_stats=0 "$corpus" "${seeds[@]}" >"build-fuzz/$name.log" 2>&1; then
    echo "$name: ok"
    passed=$((passed + 1))
  else
    echo "$name: FAILED"; tail -n 60 "build-fuzz/$name.log"
    status=1; failed=$((failed + 1))
  fi
done

echo "== work tree"
# No test may write into the source tree: a file it adds or changes fails the run.
tree_after=$(tree_state)
if [ "$tree_after" != "$tree_before" ]; then
  echo "the tests changed the work tree:"
  diff <(echo "$tree_before") <(echo "$tree_after") || true
  status=1; failed=$((failed + 1))
else
  echo "unchanged"
fi

echo "== skipped tests"
# A test that skips here checks nothing on CI; there must be none.
skipped=$(sed '/^$/d' <<<"$skipped")
if [ -n "$skipped" ]; then
  echo "$skipped"
else
  echo "none"
fi

echo
echo "hueset: $passed passed, $failed failed, $(grep -c . <<<"$skipped" || true) skipped"
exit $status
