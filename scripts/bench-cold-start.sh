#!/usr/bin/env bash
# Cold start of the app to the library's first frame, headless, as a whole process: runs the orbel binary
# RUNS times (default 30) with an empty save folder and prints the median, fastest and slowest wall time.
# Usage: scripts/bench-cold-start.sh [path/to/orbel] [RUNS]   (build a Release orbel first)
set -euo pipefail
cd "$(dirname "$0")/.."
orbel=${1:-build/release/app/orbel}
runs=${2:-30}
[ -x "$orbel" ] || { echo "no orbel at $orbel" >&2; exit 2; }
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
times=()
for _ in $(seq "$runs"); do
  rm -rf "$saves/run"
  t0=$(date +%s%N)
  "$orbel" --data data --save-dir "$saves/run" --headless --frames 1 > /dev/null
  t1=$(date +%s%N)
  times+=($(( (t1 - t0) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
ms() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }
echo "cold start to the library's first frame, $runs runs: median $(ms "${sorted[$((runs / 2))]}")," \
     "fastest $(ms "${sorted[0]}"), slowest $(ms "${sorted[$((runs - 1))]}")"
