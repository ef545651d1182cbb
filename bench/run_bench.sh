#!/usr/bin/env bash
# Benchmarks Zavoduzad against the floor program on synthetic MP files (and the R
# package against Zavoduzad-range) and checks the
# speed, memory and growth targets. Exits 0 only if every target passes.
#
# Usage: bench/run_bench.sh [--build DIR] [--work DIR] [--runs N] [--quick] [--rebuild]
#
#   --build DIR  build directory holding Zavoduzad, bench/generate_mp and bench/floor
#                (default: build/bench under the repository root); built there when missing
#   --work DIR   where the generated MP files are kept and reused (default /tmp/zavoduzad-bench)
#   --runs N     timed runs per program and input (default 7)
#   --quick      same as --runs 3
#   --rebuild    run the CMake configure step again (the build step always runs)
#
# Progress goes to stderr; the results table (Markdown) goes to stdout.

set -euo pipefail
export LC_ALL=C

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$script_dir/.." && pwd)

build_dir="$root/build/bench"
work_dir=/tmp/zavoduzad-bench
runs=7
rebuild=0
seed=1

usage() {
  sed -n '5,13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
}

die() {
  echo "run_bench: $*" >&2
  exit 2
}

while (($# > 0)); do
  case "$1" in
    --build) (($# >= 2)) || die "--build needs a directory"; build_dir=$2; shift 2 ;;
    --build=*) build_dir=${1#*=}; shift ;;
    --work) (($# >= 2)) || die "--work needs a directory"; work_dir=$2; shift 2 ;;
    --work=*) work_dir=${1#*=}; shift ;;
    --runs) (($# >= 2)) || die "--runs needs a number"; runs=$2; shift 2 ;;
    --runs=*) runs=${1#*=}; shift ;;
    --quick) runs=3; shift ;;
    --rebuild) rebuild=1; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; die "unknown argument: $1" ;;
  esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || die "--runs must be a positive whole number, not '$runs'"

mkdir -p "$build_dir" "$work_dir"
build_dir=$(cd "$build_dir" && pwd)
work_dir=$(cd "$work_dir" && pwd)
err_log="$work_dir/stderr.log"
: >"$err_log"

# ---------------------------------------------------------------------------- binaries

# find_binary NAME PREFERRED_PATH...: prints the first existing executable, else searches.
find_binary() {
  local name=$1 candidate
  shift
  for candidate in "$@"; do
    if [[ -f $candidate && -x $candidate ]]; then
      echo "$candidate"
      return 0
    fi
  done
  find "$build_dir" -type f -name "$name" -perm -u+x -not -path '*/CMakeFiles/*' 2>/dev/null |
    sort | head -n 1
}

locate_binaries() {
  zavoduzad=$(find_binary Zavoduzad "$build_dir/Zavoduzad" "$build_dir/src/Zavoduzad")
  generator=$(find_binary generate_mp "$build_dir/bench/generate_mp")
  floor=$(find_binary floor "$build_dir/bench/floor")
}

# Always build: an up-to-date tree builds in a moment, and a stale binary
# would measure code that is no longer there.
if ((rebuild)) || [[ ! -f $build_dir/CMakeCache.txt ]]; then
  echo "run_bench: configuring $build_dir" >&2
  cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DZAVODUZAD_BUILD_BENCH=ON \
    -DZAVODUZAD_BUILD_TESTS=OFF >&2 || die "CMake configure failed"
fi
cmake --build "$build_dir" -j2 >&2 || die "build failed"
locate_binaries
[[ -n $zavoduzad ]] || die "no Zavoduzad executable in $build_dir"
[[ -n $generator ]] || die "no generate_mp executable in $build_dir"
[[ -n $floor ]] || die "no floor executable in $build_dir"
echo "run_bench: Zavoduzad=$zavoduzad generate_mp=$generator floor=$floor" >&2

# ---------------------------------------------------------------------------- inputs

# generate PATCHES YEARS LAYOUT SHARE: prints the path of the MP file, generating it unless
# a file with the same parameters, newer than the generator, is already there.
generate() {
  local patches=$1 years=$2 layout=$3 share=$4
  local file="$work_dir/$layout-p$patches-y$years-o$share-s$seed.mp"
  if [[ ! -s $file || $generator -nt $file ]]; then
    echo "run_bench: generating $file" >&2
    "$generator" --patches "$patches" --years "$years" --layout "$layout" \
      --occupied "$share" --seed "$seed" "$file.part" || die "generate_mp failed"
    mv -f "$file.part" "$file"
  fi
  echo "$file"
}

# ---------------------------------------------------------------------------- timing

if [[ -n ${EPOCHREALTIME:-} ]]; then
  now() { clock=$EPOCHREALTIME; }
else
  now() { clock=$(date +%s.%N); }
fi

# timed_run COMMAND...: runs COMMAND with stdout to /dev/null and stores its wall time in
# seconds in the global "elapsed". Returns the command's exit status.
timed_run() {
  local start status=0
  now
  start=$clock
  "$@" >/dev/null 2>>"$err_log" || status=$?
  now
  elapsed=$(awk -v a="$start" -v b="$clock" 'BEGIN { printf "%.6f", b - a }')
  return "$status"
}

median() {
  printf '%s\n' "$@" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ms SECONDS: formats a time for the table.
ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }

# check MEASURED TARGET: succeeds when MEASURED <= TARGET.
within() { awk -v m="$1" -v t="$2" 'BEGIN { exit !(m <= t) }'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "inf" }'; }

failed=0
rows=()

zavoduzad_failed() {
  echo "run_bench: Zavoduzad failed on $1; its stderr:" >&2
  tail -n 20 "$err_log" >&2
}

# alternate_with_floor FILE COMMAND...: runs COMMAND and floor on FILE, alternated, $runs
# times each, and stores their median wall times in the globals z_med and f_med.
alternate_with_floor() {
  local file=$1 r
  shift
  local z_times=() f_times=()
  for ((r = 0; r < runs; r++)); do
    if ((r % 2 == 0)); then
      timed_run "$@" || failed=1
      z_times+=("$elapsed")
      timed_run "$floor" "$file" || die "floor failed on $file"
      f_times+=("$elapsed")
    else
      timed_run "$floor" "$file" || die "floor failed on $file"
      f_times+=("$elapsed")
      timed_run "$@" || failed=1
      z_times+=("$elapsed")
    fi
  done
  z_med=$(median "${z_times[@]}")
  f_med=$(median "${f_times[@]}")
}

# bench_case NAME DESCRIPTION TARGET PATCHES YEARS LAYOUT SHARE
bench_case() {
  local name=$1 description=$2 target=$3
  local file
  file=$(generate "$4" "$5" "$6" "$7")
  local size_mb
  size_mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f MB", b / 1e6 }')
  echo "run_bench: timing $name ($runs runs)" >&2

  # One untimed run each warms the page cache and checks that both programs work.
  if ! "$zavoduzad" "$file" 2000 , >/dev/null 2>>"$err_log"; then
    zavoduzad_failed "$file"
    rows+=("| $name | $description, $size_mb | error | | | <= ${target}x | FAIL |")
    failed=1
    return
  fi
  "$floor" "$file" >/dev/null || die "floor failed on $file"
  local r result=PASS
  alternate_with_floor "$file" "$zavoduzad" "$file" 2000 ,
  r=$(ratio "$z_med" "$f_med")
  within "$r" "$target" || { result=FAIL; failed=1; }
  rows+=("| $name | $description, $size_mb | $(ms "$z_med") | $(ms "$f_med") | ${r}x | <= ${target}x | $result |")
}

# bench_memory PATCHES YEARS LAYOUT SHARE: peak RSS against 16 B per stored value + 16 MiB.
bench_memory() {
  local patches=$1 years=$2 file
  file=$(generate "$1" "$2" "$3" "$4")
  local limit=$((16 * patches * years + 16 * 1024 * 1024))
  local limit_text
  limit_text=$(awk -v b="$limit" 'BEGIN { printf "%.1f MiB", b / 1048576 }')
  local description="wide; limit 16 B x $((patches * years)) values + 16 MiB"
  echo "run_bench: measuring peak memory on wide" >&2
  if [[ ! -x /usr/bin/time ]]; then
    echo "run_bench: /usr/bin/time is missing (Debian package 'time')" >&2
    rows+=("| memory | $description | n/a | | | <= $limit_text | FAIL |")
    failed=1
    return
  fi
  local report="$work_dir/time-v.txt" kib=""
  if /usr/bin/time -v -o "$report" "$zavoduzad" "$file" 2000 , >/dev/null 2>>"$err_log"; then
    kib=$(awk -F': *' '/Maximum resident set size/ { print $2 }' "$report")
  else
    zavoduzad_failed "$file"
  fi
  if [[ -z $kib ]]; then
    rows+=("| memory | $description | error | | | <= $limit_text | FAIL |")
    failed=1
    return
  fi
  local bytes=$((kib * 1024)) result=PASS
  ((bytes <= limit)) || { result=FAIL; failed=1; }
  local used
  used=$(awk -v b="$bytes" 'BEGIN { printf "%.1f MiB", b / 1048576 }')
  rows+=("| memory | $description | $used peak RSS | | $used | <= $limit_text | $result |")
}

# bench_growth TARGET: Zavoduzad on circle 10,000 over circle 5,000, runs alternated.
bench_growth() {
  local target=$1 small large
  small=$(generate 5000 100 circle 0.95)
  large=$(generate 10000 100 circle 0.95)
  echo "run_bench: timing growth ($runs runs)" >&2
  local s_times=() l_times=()
  if ! "$zavoduzad" "$large" 2000 , >/dev/null 2>>"$err_log" ||
    ! "$zavoduzad" "$small" 2000 , >/dev/null 2>>"$err_log"; then
    zavoduzad_failed "the circle files"
    rows+=("| growth | circle 10,000 vs 5,000 patches, 100 years, 0.95 | error | | | <= ${target}x | FAIL |")
    failed=1
    return
  fi
  for ((r = 0; r < runs; r++)); do
    timed_run "$zavoduzad" "$small" 2000 , || failed=1
    s_times+=("$elapsed")
    timed_run "$zavoduzad" "$large" 2000 , || failed=1
    l_times+=("$elapsed")
  done
  local s_med l_med r result=PASS
  s_med=$(median "${s_times[@]}")
  l_med=$(median "${l_times[@]}")
  r=$(ratio "$l_med" "$s_med")
  within "$r" "$target" || { result=FAIL; failed=1; }
  rows+=("| growth | circle 10,000 vs 5,000 patches, 100 years, 0.95 | $(ms "$l_med") vs $(ms "$s_med") | | ${r}x | <= ${target}x | $result |")
}

# bench_range TARGET PATCHES YEARS LAYOUT SHARE: the base table of Zavoduzad-range
# ("Zavoduzad-range FILE 2000") against floor, runs alternated as in bench_case.
bench_range() {
  local target=$1 file range size_mb
  file=$(generate "$2" "$3" "$4" "$5")
  range=$(find_binary Zavoduzad-range "$build_dir/src/Zavoduzad-range")
  size_mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f MB", b / 1e6 }')
  local description="Zavoduzad-range base table, wide, $size_mb"
  echo "run_bench: timing range ($runs runs)" >&2
  if [[ -z $range ]] || ! "$range" "$file" 2000 >/dev/null 2>>"$err_log"; then
    echo "run_bench: Zavoduzad-range is missing or failed on $file; its stderr:" >&2
    tail -n 20 "$err_log" >&2
    rows+=("| range | $description | error | | | <= ${target}x | FAIL |")
    failed=1
    return
  fi
  local r result=PASS
  alternate_with_floor "$file" "$range" "$file" 2000
  r=$(ratio "$z_med" "$f_med")
  within "$r" "$target" || { result=FAIL; failed=1; }
  rows+=("| range | $description | $(ms "$z_med") | $(ms "$f_med") | ${r}x | <= ${target}x | $result |")
}

# generate_numbers PATCHES YEARS LAYOUT SHARE NUMBERS: as generate, with NUMBERS
# blank-separated numbers on each value line (a mean with its bounds, as models write).
generate_numbers() {
  local patches=$1 years=$2 layout=$3 share=$4 numbers=$5
  local file="$work_dir/$layout-p$patches-y$years-o$share-n$numbers-s$seed.mp"
  if [[ ! -s $file || $generator -nt $file ]]; then
    echo "run_bench: generating $file" >&2
    "$generator" --patches "$patches" --years "$years" --layout "$layout" \
      --occupied "$share" --seed "$seed" --numbers "$numbers" "$file.part" ||
      die "generate_mp failed"
    mv -f "$file.part" "$file"
  fi
  echo "$file"
}

# time_alternating: runs the commands of the arrays first_command and second_command
# $runs times each, alternating which goes first, and sets first_median and
# second_median to their median wall times. Fails if either command failed.
time_alternating() {
  local first_times=() second_times=() r status=0
  for ((r = 0; r < runs; r++)); do
    if ((r % 2 == 0)); then
      timed_run "${first_command[@]}" || status=1
      first_times+=("$elapsed")
      timed_run "${second_command[@]}" || status=1
      second_times+=("$elapsed")
    else
      timed_run "${second_command[@]}" || status=1
      second_times+=("$elapsed")
      timed_run "${first_command[@]}" || status=1
      first_times+=("$elapsed")
    fi
  done
  first_median=$(median "${first_times[@]}")
  second_median=$(median "${second_times[@]}")
  return "$status"
}

# bench_numbers NAME DESCRIPTION TARGET PATCHES YEARS LAYOUT SHARE NUMBERS: Zavoduzad against
# floor as in bench_case, on a file with NUMBERS numbers on each value line; the floor still
# converts only the first number of each line, and both must pass over the rest.
bench_numbers() {
  local name=$1 description=$2 target=$3 file size_mb r result=PASS
  file=$(generate_numbers "$4" "$5" "$6" "$7" "$8")
  size_mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f MB", b / 1e6 }')
  echo "run_bench: timing $name ($runs runs)" >&2
  if ! "$zavoduzad" "$file" 2000 , >/dev/null 2>>"$err_log"; then
    zavoduzad_failed "$file"
    rows+=("| $name | $description, $size_mb | error | | | <= ${target}x | FAIL |")
    failed=1
    return
  fi
  "$floor" "$file" >/dev/null || die "floor failed on $file"
  first_command=("$zavoduzad" "$file" 2000 ,)
  second_command=("$floor" "$file")
  time_alternating || { zavoduzad_failed "$file"; failed=1; }
  r=$(ratio "$first_median" "$second_median")
  within "$r" "$target" || { result=FAIL; failed=1; }
  rows+=("| $name | $description, $size_mb | $(ms "$first_median") | $(ms "$second_median") | ${r}x | <= ${target}x | $result |")
}

# bench_smoothing TARGET PATCHES YEARS LAYOUT SHARE WINDOW: "Zavoduzad FILE 2000 , 1 sma
# WINDOW" against the plain run "Zavoduzad FILE 2000 ," on the same file, runs alternated;
# the plain run's time stands in the floor column.
bench_smoothing() {
  local target=$1 window=$6 file size_mb r result=PASS
  file=$(generate "$2" "$3" "$4" "$5")
  size_mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f MB", b / 1e6 }')
  local description="sma $window over the plain run, $2 patches x $3 years, $4, $5, $size_mb"
  echo "run_bench: timing sma ($runs runs)" >&2
  first_command=("$zavoduzad" "$file" 2000 , 1 sma "$window")
  second_command=("$zavoduzad" "$file" 2000 ,)
  if ! "${first_command[@]}" >/dev/null 2>>"$err_log"; then
    zavoduzad_failed "$file"
    rows+=("| sma | $description | error | | | <= ${target}x | FAIL |")
    failed=1
    return
  fi
  time_alternating || { zavoduzad_failed "$file"; failed=1; }
  r=$(ratio "$first_median" "$second_median")
  within "$r" "$target" || { result=FAIL; failed=1; }
  rows+=("| sma | $description | $(ms "$first_median") | $(ms "$second_median") | ${r}x | <= ${target}x | $result |")
}

# bench_r_range TARGET PATCHES YEARS LAYOUT SHARE: the R package's range_table() on the
# wide file against Zavoduzad-range, both timed inside one R session and alternated:
# system.time() of the call against system.time() of the command run with system2().
# The package is built from this tree and installed under the work folder.
bench_r_range() {
  local target=$1 file range description
  file=$(generate "$2" "$3" "$4" "$5")
  range=$(find_binary Zavoduzad-range "$build_dir/src/Zavoduzad-range")
  description="range_table() in R against Zavoduzad-range, wide"
  if ! command -v Rscript >/dev/null || [[ -z $range ]]; then
    echo "run_bench: Rscript or Zavoduzad-range is missing: no R row" >&2
    rows+=("| range-r | $description | n/a | | | <= ${target}x | FAIL |")
    failed=1
    return
  fi
  local library="$work_dir/r-library" stamp tarball
  # Reinstall only when the package or the library's sources changed.
  stamp=$(cd "$root" && find r src -type f -not -path 'r/src/zavoduzad/*' -not -name '*.o' \
    -not -name '*.so' | sort | xargs sha1sum | sha1sum | cut -d' ' -f1)
  if [[ ! -f $library/stamp || $(cat "$library/stamp") != "$stamp" ]]; then
    echo "run_bench: installing the R package into $library" >&2
    tarball=$("$root/scripts/build-r-package.sh" "$work_dir/r-build") || die "R package build failed"
    mkdir -p "$library"
    MAKEFLAGS=-j2 R CMD INSTALL --library="$library" "$tarball" >&2 || die "R package install failed"
    echo "$stamp" >"$library/stamp"
  fi
  echo "run_bench: timing range-r ($runs runs)" >&2
  local times
  times=$(R_LIBS="$library" Rscript -e '
    arguments <- commandArgs(TRUE)
    file <- arguments[[1]]; command <- arguments[[2]]; runs <- as.integer(arguments[[3]])
    library(zavoduzad)
    time_r <- function() system.time(zavoduzad::range_table(file, 2000))[["elapsed"]]
    time_command <- function() {
      system.time(status <- system2(command, c(shQuote(file), "2000"), stdout = FALSE))[["elapsed"]]
    }
    invisible(time_r()); invisible(time_command())
    r <- numeric(); c <- numeric()
    for (i in seq_len(runs)) {
      if (i %% 2 == 1) { r[i] <- time_r(); c[i] <- time_command() }
      else { c[i] <- time_command(); r[i] <- time_r() }
    }
    cat(median(r), median(c), "\n")' "$file" "$range" "$runs" 2>>"$err_log") || {
    echo "run_bench: the R timing failed; its stderr:" >&2
    tail -n 20 "$err_log" >&2
    rows+=("| range-r | $description | error | | | <= ${target}x | FAIL |")
    failed=1
    return
  }
  local r_med c_med r result=PASS
  read -r r_med c_med <<<"$times"
  r=$(ratio "$r_med" "$c_med")
  within "$r" "$target" || { result=FAIL; failed=1; }
  rows+=("| range-r | $description (R / command) | $(ms "$r_med") | $(ms "$c_med") | ${r}x | <= ${target}x | $result |")
}

# bench_range_options NAME DESCRIPTION TARGET BYTES_PER_VALUE PATCHES YEARS LAYOUT SHARE OPTIONS...:
# Zavoduzad-range with OPTIONS against floor, runs alternated as in bench_case, and its
# peak RSS against BYTES_PER_VALUE per stored value + 16 MiB.
bench_range_options() {
  local name=$1 description=$2 target=$3 per_value=$4 patches=$5 years=$6
  local file range size_mb
  file=$(generate "$5" "$6" "$7" "$8")
  shift 8
  range=$(find_binary Zavoduzad-range "$build_dir/src/Zavoduzad-range")
  size_mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f MB", b / 1e6 }')
  description="$description, $size_mb"
  local limit=$((per_value * patches * years + 16 * 1024 * 1024)) limit_text
  limit_text=$(awk -v b="$limit" 'BEGIN { printf "%.1f MiB", b / 1048576 }')
  echo "run_bench: timing $name ($runs runs)" >&2
  if [[ -z $range ]] || ! "$range" "$@" "$file" 2000 >/dev/null 2>>"$err_log"; then
    echo "run_bench: Zavoduzad-range is missing or failed on $file; its stderr:" >&2
    tail -n 20 "$err_log" >&2
    rows+=("| $name | $description | error | | | <= ${target}x | FAIL |")
    failed=1
    return
  fi
  local r result=PASS
  alternate_with_floor "$file" "$range" "$@" "$file" 2000
  r=$(ratio "$z_med" "$f_med")
  within "$r" "$target" || { result=FAIL; failed=1; }
  rows+=("| $name | $description | $(ms "$z_med") | $(ms "$f_med") | ${r}x | <= ${target}x | $result |")

  local report="$work_dir/time-v.txt" kib="" used memory_result=PASS
  if [[ -x /usr/bin/time ]] &&
    /usr/bin/time -v -o "$report" "$range" "$@" "$file" 2000 >/dev/null 2>>"$err_log"; then
    kib=$(awk -F': *' '/Maximum resident set size/ { print $2 }' "$report")
  fi
  if [[ -z $kib ]]; then
    rows+=("| $name memory | $per_value B x $((patches * years)) values + 16 MiB | error | | | <= $limit_text | FAIL |")
    failed=1
    return
  fi
  ((kib * 1024 <= limit)) || { memory_result=FAIL; failed=1; }
  used=$(awk -v b="$((kib * 1024))" 'BEGIN { printf "%.1f MiB", b / 1048576 }')
  rows+=("| $name memory | $per_value B x $((patches * years)) values + 16 MiB | $used peak RSS | | $used | <= $limit_text | $memory_result |")
}

# bench_range_added NAME DESCRIPTION KIND TARGET PATCHES YEARS LAYOUT SHARE OPTIONS...:
# Zavoduzad-range with OPTIONS against its plain table on the same file, runs
# alternated. KIND "ratio": their ratio at most TARGET; KIND "seconds": OPTIONS
# add at most TARGET seconds to the median.
bench_range_added() {
  local name=$1 description=$2 kind=$3 target=$4 file range size_mb
  file=$(generate "$5" "$6" "$7" "$8")
  shift 8
  range=$(find_binary Zavoduzad-range "$build_dir/src/Zavoduzad-range")
  size_mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f MB", b / 1e6 }')
  description="$description, $size_mb"
  local shown_target="<= ${target}x"
  [[ $kind == seconds ]] && shown_target="<= +${target} s"
  echo "run_bench: timing $name ($runs runs)" >&2
  if [[ -z $range ]] || ! "$range" "$@" "$file" 2000 >/dev/null 2>>"$err_log"; then
    echo "run_bench: Zavoduzad-range is missing or failed on $file; its stderr:" >&2
    tail -n 20 "$err_log" >&2
    rows+=("| $name | $description | error | | | $shown_target | FAIL |")
    failed=1
    return
  fi
  local o_times=() p_times=() r
  for ((r = 0; r < runs; r++)); do
    timed_run "$range" "$@" "$file" 2000 || failed=1
    o_times+=("$elapsed")
    timed_run "$range" "$file" 2000 || failed=1
    p_times+=("$elapsed")
  done
  local o_med p_med measured result=PASS
  o_med=$(median "${o_times[@]}")
  p_med=$(median "${p_times[@]}")
  if [[ $kind == seconds ]]; then
    measured=$(awk -v a="$o_med" -v b="$p_med" 'BEGIN { printf "%+.3f", a - b }')
    within "$measured" "$target" || { result=FAIL; failed=1; }
    measured="$measured s"
  else
    measured=$(ratio "$o_med" "$p_med")
    within "$measured" "$target" || { result=FAIL; failed=1; }
    measured="${measured}x"
  fi
  rows+=("| $name | $description | $(ms "$o_med") | plain table $(ms "$p_med") | $measured | $shown_target | $result |")
}

# Every option of Zavoduzad-range at once.
all_options=(--edge 0.1,Y,high --edge 0.1,Y,low --clean 3 --smooth median:5 --shifts)

# ---------------------------------------------------------------------------- run

bench_case wide "20,000 patches x 200 years, uniform, 0.5" 2.0 20000 200 uniform 0.5
bench_case long "200 patches x 20,000 years, uniform, 0.5" 2.0 200 20000 uniform 0.5
bench_case grid "10,000 patches x 200 years, grid, 0.3" 2.0 10000 200 grid 0.3
bench_case circle "5,000 patches x 100 years, circle, 0.95" 3.0 5000 100 circle 0.95
bench_numbers wide4 "20,000 patches x 200 years, uniform, 0.5, 4 numbers a line" 2.0 20000 200 uniform 0.5 4
bench_smoothing 1.5 3 1000000 uniform 0.8 500000
bench_range 3.0 20000 200 uniform 0.5
bench_r_range 1.5 20000 200 uniform 0.5
bench_range_options options "Zavoduzad-range with every option, wide" 3.0 8 \
  20000 200 uniform 0.5 "${all_options[@]}"
# One patch over many years: a value per year, but 17 columns of 8 bytes a
# year in the table, which is computed whole before it is written, and 2.4
# times the input's bytes of text to write. Time and memory grow with the
# years: at most 40 times the floor, and 200 bytes a year plus 16 MiB.
bench_range_options one-patch "Zavoduzad-range with every option, 1 patch x 2,000,000 years" \
  40.0 200 1 2000000 uniform 0.5 "${all_options[@]}"
# The shapes of the range, each against the plain table of the same file.
bench_range_added wkt "Zavoduzad-range --wkt, wide" ratio 2.0 20000 200 uniform 0.5 --wkt
bench_range_added mcp-percent "Zavoduzad-range --mcp-percent 95, wide" ratio 2.0 \
  20000 200 uniform 0.5 --mcp-percent 95
bench_range_added svg "Zavoduzad-range --svg, wide" seconds 1.0 20000 200 uniform 0.5 \
  --svg "$work_dir/range.svg"
bench_memory 20000 200 uniform 0.5
bench_growth 2.3

cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
revision=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo "no commit")
echo
echo "Zavoduzad benchmark ($revision, $(date -u +%Y-%m-%d), ${cpu:-unknown CPU}, $(nproc) cores):"
echo "median wall time of $runs runs each; ratio is Zavoduzad over floor (range-r: range_table() in R over Zavoduzad-range)."
echo
echo "| check | input | Zavoduzad | floor | measured | target | result |"
echo "| --- | --- | --- | --- | --- | --- | --- |"
printf '%s\n' "${rows[@]}"
echo
if ((failed)); then
  echo "Result: FAIL"
  exit 1
fi
echo "Result: PASS"
