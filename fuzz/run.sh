#!/usr/bin/env bash
# Runs one fuzz target of the preset fuzz for a while, as a single process,
# on a working corpus seeded from the project's own files.
#
#   fuzz/run.sh TARGET SECONDS [WORK_DIR [libFuzzer options...]]
#
# TARGET is mp_reader, whole_run, analyses or range. New inputs go to WORK_DIR (a
# temporary folder, removed afterwards, when none is given), the full log to
# WORK_DIR.log, and every input that finds a fault to build/fuzz/artifacts/.
# Exits with 0 when the time ran out without a fault, otherwise with
# libFuzzer's status after printing the end of the log.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  sed -n '5p' "$0" >&2
  exit 2
fi
target=$1
seconds=$2
work=${3:-}
case "$target" in
  mp_reader | whole_run | range) seeds=(fuzz/corpus/mp tests/fixtures examples) dict=(-dict=fuzz/mp.dict) ;;
  analyses) seeds=(fuzz/corpus/analyses) dict=() ;;
  *)
    echo "Unknown fuzz target: $target (mp_reader, whole_run, analyses or range)" >&2
    exit 2
    ;;
esac
binary=build/fuzz/fuzz/fuzz_$target
if [ ! -x "$binary" ]; then
  echo "$binary is missing: cmake --preset fuzz && cmake --build --preset fuzz -j2" >&2
  exit 2
fi
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work" "$work.log"' EXIT
fi
mkdir -p "$work" build/fuzz/artifacts

status=0
"$binary" "$work" "${seeds[@]}" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$target-" \
  "${@:4}" >"$work.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 80 "$work.log"
  echo "fuzz_$target found a fault (status $status); the input is in build/fuzz/artifacts/" >&2
  exit "$status"
fi
grep -E "DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$work.log"
