#!/usr/bin/env bash
# Cold start to the main menu's first frame, in milliseconds of wall time, for one or more builds
# of the game, run in turns so that a busy machine slows them alike. Prints the minimum and the
# median per build. Windowed figures need a display: run it under `xvfb-run -a`.
# Usage: bench/start_up/cold_start.sh [--windowed] [--runs N] EXECUTABLE...
# Where the time goes (scripts/install-deps bench installs both tools):
#   perf record -F 20000 --call-graph dwarf -- bash -c 'for i in $(seq 10); do EXE --headless --frames 1; done'
#   strace -f -c EXE --headless --frames 1     (system calls: file reads, seeks, mappings)
set -euo pipefail
mode=(--headless)
runs=30
while [ $# -gt 0 ]; do
  case "$1" in
    --windowed) mode=(); shift ;;
    --runs) runs=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--windowed] [--runs N] EXECUTABLE..." >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 0; i < runs; ++i)); do
  for ((b = 1; b <= $#; ++b)); do
    exe=${!b}
    start=$(date +%s%N)
    "$exe" "${mode[@]}" --frames 1 --data-dir "$work/data-$b" >/dev/null 2>&1
    echo $(( ($(date +%s%N) - start) / 1000 )) >>"$work/times-$b"
  done
done
for ((b = 1; b <= $#; ++b)); do
  sort -n "$work/times-$b" | awk -v exe="${!b}" '{ t[NR] = $1 } END {
    printf "%-60s min %6.1f ms  median %6.1f ms  (%d runs)\n", exe, t[1] / 1000, t[int((NR + 1) / 2)] / 1000, NR }'
done
