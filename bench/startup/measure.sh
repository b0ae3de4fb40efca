#!/usr/bin/env bash
# Start-up side by side with a bare SDL program, in one run, pair by pair (A B A B ...):
#   windowed: the game's first present (--seconds 0) against a bare window + renderer + present
#   headless: the game's --headless --seconds 0 against a bare software surface
# Usage: bench/startup/measure.sh [BUILD_DIR] [RUNS]   (default build/release, 7 runs)
# Needs a display for the windowed pair; without one it starts Xvfb for the run.
set -euo pipefail
build=${1:-build/release}
runs=${2:-7}
game="$build/torvane"
bare="$build/bare_first_present"
data=$(mktemp -d)
trap 'rm -rf "$data"; [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true' EXIT

if [[ -z "${DISPLAY:-}" ]]; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  sleep 1
fi

# Wall seconds of one run of a command, from the shell's own clock.
wall() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

# Median of the numbers on stdin.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

pair() {
  local name=$1 a=$2 b=$3 ratios="" as="" bs=""
  $a >/dev/null 2>&1 || true  # warm-up
  $b >/dev/null 2>&1 || true
  for ((i = 0; i < runs; ++i)); do
    local ta tb
    ta=$(wall $a)
    tb=$(wall $b)
    as+="$ta"$'\n'
    bs+="$tb"$'\n'
    ratios+=$(echo "$ta / $tb" | bc -l)$'\n'
  done
  printf '%-9s game %.3f s  bare %.3f s  ratio (median of pairs) %.2f\n' "$name" \
    "$(printf '%s' "$as" | median)" "$(printf '%s' "$bs" | median)" "$(printf '%s' "$ratios" | median)"
}

pair windowed "$game --seconds 0 --data-dir $data" "$bare"
pair headless "$game --headless --seconds 0 --data-dir $data" "$bare --headless"
