#!/usr/bin/env bash
# Benchmarks Zavoduzad against the floor program on synthetic MP files (and the R
# package against Zavoduzad-range) and checks the speed, memory and growth targets.
# Exits 0 only if every target passes.
#
# Usage: bench/run_bench.sh [--build DIR] [--work DIR] [--runs N] [--quick] [--smoke] [--rebuild]
#
#   --build DIR  build directory holding Zavoduzad, bench/generate_mp and bench/floor
#                (default: build/bench under the repository root); built there when missing
#   --work DIR   where the generated MP files are kept and reused (default /tmp/zavoduzad-bench)
#   --runs N     timed runs per program and input (default 11)
#   --quick      same as --runs 3
#   --smoke      every case on files a hundred times smaller, one run each, no R row:
#                shows in seconds that the benchmark works; targets are not judged
#   --rebuild    run the CMake configure step again (the build step always runs)
#
# The commands run with their default number of threads (every core the process
# may use) and, in the rows marked "1", with ZAVODUZAD_THREADS=1; a
# ZAVODUZAD_THREADS of the caller's is ignored. Progress goes to stderr; the
# results table (Markdown) goes to stdout.

# The commands are held in arrays that the timing reaches by name, and Zavoduzad's
# delimiter argument is a lone comma:
# shellcheck disable=SC2034,SC2054

set -euo pipefail
export LC_ALL=C
unset ZAVODUZAD_THREADS

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$script_dir/.." && pwd)

build_dir="$root/build/bench"
work_dir=/tmp/zavoduzad-bench
runs=11
runs_given=0
smoke=0
rebuild=0
seed=1

usage() {
  sed -n '6,20p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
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
    --runs) (($# >= 2)) || die "--runs needs a number"; runs=$2; runs_given=1; shift 2 ;;
    --runs=*) runs=${1#*=}; runs_given=1; shift ;;
    --quick) runs=3; runs_given=1; shift ;;
    --smoke) smoke=1; shift ;;
    --rebuild) rebuild=1; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; die "unknown argument: $1" ;;
  esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || die "--runs must be a positive whole number, not '$runs'"
# The smoke run divides the patches and the years of every file by ten.
shrink=1
if ((smoke)); then
  shrink=10
  ((runs_given)) || runs=1
fi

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

# Always build: an up-to-date tree builds in a moment, and a stale binary
# would measure code that is no longer there.
if ((rebuild)) || [[ ! -f $build_dir/CMakeCache.txt ]]; then
  echo "run_bench: configuring $build_dir" >&2
  cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DZAVODUZAD_BUILD_BENCH=ON \
    -DZAVODUZAD_BUILD_TESTS=OFF -DZAVODUZAD_STATIC_CXX_RUNTIME=ON >&2 || die "CMake configure failed"
fi
cmake --build "$build_dir" -j2 >&2 || die "build failed"
zavoduzad=$(find_binary Zavoduzad "$build_dir/Zavoduzad" "$build_dir/src/Zavoduzad")
range=$(find_binary Zavoduzad-range "$build_dir/src/Zavoduzad-range")
generator=$(find_binary generate_mp "$build_dir/bench/generate_mp")
floor=$(find_binary floor "$build_dir/bench/floor")
[[ -n $zavoduzad ]] || die "no Zavoduzad executable in $build_dir"
[[ -n $range ]] || die "no Zavoduzad-range executable in $build_dir"
[[ -n $generator ]] || die "no generate_mp executable in $build_dir"
[[ -n $floor ]] || die "no floor executable in $build_dir"
echo "run_bench: Zavoduzad=$zavoduzad Zavoduzad-range=$range generate_mp=$generator floor=$floor" >&2

# ---------------------------------------------------------------------------- inputs

# scaled N: N shrunk for a smoke run, at least 1 (0 stays 0).
scaled() { echo $(($1 > 0 && $1 / shrink == 0 ? 1 : $1 / shrink)); }

# grouped N: N with a comma between each three digits.
grouped() { sed ':again; s/\([0-9]\)\([0-9]\{3\}\)\($\|,\)/\1,\2\3/; t again' <<<"$1"; }

mib() { awk -v b="$1" 'BEGIN { printf "%.1f MiB", b / 1048576 }'; }

# input PATCHES YEARS LAYOUT SHARE [NUMBERS]: sets "file" to an MP file of PATCHES patches
# and YEARS years (both scaled; 0 years: the patch list alone, no population section),
# NUMBERS numbers on each value line (default the generator's, 2), "patch_count" to its
# patches, "values" to its patches times years and "input_text" to its description. The
# file is generated unless one with the same parameters, newer than the generator, is
# already there.
input() {
  local patches years layout=$3 share=$4 numbers=${5:-} numbers_part="" numbers_option=()
  patches=$(scaled "$1")
  years=$(scaled "$2")
  if [[ -n $numbers ]]; then
    numbers_part="-n$numbers"
    numbers_option=(--numbers "$numbers")
  fi
  file="$work_dir/$layout-p$patches-y$years-o$share$numbers_part-s$seed.mp"
  if [[ ! -s $file || $generator -nt $file ]]; then
    echo "run_bench: generating $file" >&2
    "$generator" --patches "$patches" --years "$years" --layout "$layout" \
      --occupied "$share" --seed "$seed" "${numbers_option[@]}" "$file.part" ||
      die "generate_mp failed"
    mv -f "$file.part" "$file"
  fi
  patch_count=$patches
  values=$((patches * years))
  if ((years == 0)); then
    input_text="$(grouped "$patches") patch lines, no populations, $layout"
  else
    input_text="$(grouped "$patches") patch$( ((patches == 1)) || echo es) x $(grouped "$years") years"
    input_text+=", $layout, $share"
  fi
  [[ -n $numbers ]] && input_text+=", $numbers numbers a line"
  input_text+=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf ", %.1f MB", b / 1e6 }')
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

# one_thread COMMAND...: runs COMMAND on a single thread.
one_thread() { ZAVODUZAD_THREADS=1 "$@"; }

median() {
  printf '%s\n' "$@" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# time_commands ARRAY...: runs the commands held in the named arrays, $runs rounds of
# one run each; round r starts with command r mod n and goes on in turn, so that each
# command takes each place as often as the others. Sets medians[i] to the median wall
# time of command i. Fails if any run failed.
time_commands() {
  local names=("$@") n=$# r i status=0
  local times=()
  medians=()
  for ((r = 0; r < runs; r++)); do
    for ((i = 0; i < n; i++)); do
      local -n timed_command=${names[(r + i) % n]}
      timed_run "${timed_command[@]}" || status=1
      times[(r + i) % n]+=" $elapsed"
      unset -n timed_command
    done
  done
  for ((i = 0; i < n; i++)); do
    # shellcheck disable=SC2086 # the times are words
    medians[i]=$(median ${times[i]})
  done
  return "$status"
}

# ---------------------------------------------------------------------------- rows

failed=0
rows=()

ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }
within() { awk -v m="$1" -v t="$2" 'BEGIN { exit !(m <= t) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "inf" }'; }

# judge MEASURED TARGET: sets "result" to PASS or FAIL (marking the failure), to "-"
# for the TARGET "none", and to "ran" in a smoke run.
judge() {
  if [[ $2 == none ]]; then
    result="-"
  elif ((smoke)); then
    result=ran
  elif within "$1" "$2"; then
    result=PASS
  else
    result=FAIL
    failed=1
  fi
}

# row CHECK INPUT THREADS TIME BASE MEASURED TARGET RESULT: a line of the table.
row() { rows+=("| $1 | $2 | $3 | $4 | $5 | $6 | $7 | $8 |"); }

# error_row CHECK INPUT THREADS TARGET_TEXT WHAT: the row of a case that could not run.
error_row() {
  echo "run_bench: $5 failed; its stderr:" >&2
  tail -n 20 "$err_log" >&2
  row "$1" "$2" "$3" error "" "" "$4" FAIL
  failed=1
}

target_text() {
  case $1 in
    none) echo none ;;
    +*) echo "<= $1 s" ;;
    *) echo "<= ${1}x" ;;
  esac
}

# compare CHECK INPUT TARGET [ONE_THREAD_TARGET]: times the array "command" against the
# array "base" (whose cell is labelled "base_label", nothing for the floor), runs
# alternated, and adds the row of their medians: at most TARGET times the base, or with a
# TARGET "+S" at most S seconds more. With ONE_THREAD_TARGET the command runs with one
# thread too, in the same alternation, in a row of its own against that target ("none":
# shown, not judged); the rows of the default threads are marked "all".
compare() {
  local check=$1 description=$2 target=$3 one_thread_target=${4:-}
  local single=(one_thread "${command[@]}") names=(command base) threads=(all)
  local targets=("$target")
  if [[ -n $one_thread_target ]]; then
    names=(command single base)
    threads+=(1)
    targets+=("$one_thread_target")
  fi
  echo "run_bench: timing $check ($runs runs)" >&2
  local name i
  # One untimed run each warms the page cache and checks that the commands work.
  for name in "${names[@]}"; do
    local -n warmed=$name
    if ! "${warmed[@]}" >/dev/null 2>>"$err_log"; then
      for i in "${!threads[@]}"; do
        error_row "$check" "$description" "${threads[i]}" "$(target_text "${targets[i]}")" \
          "${warmed[*]}"
      done
      return
    fi
    unset -n warmed
  done
  time_commands "${names[@]}" || { error_row "$check" "$description" all "" "a timed run of $check"; return; }
  local base_median=${medians[-1]} measured
  for i in "${!threads[@]}"; do
    if [[ ${targets[i]} == +* ]]; then
      measured=$(awk -v a="${medians[i]}" -v b="$base_median" 'BEGIN { printf "%+.3f", a - b }')
      judge "$measured" "${targets[i]#+}"
      measured+=" s"
    else
      measured=$(ratio "${medians[i]}" "$base_median")
      judge "$measured" "${targets[i]}"
      measured+="x"
    fi
    row "$check" "$description" "${threads[i]}" "$(ms "${medians[i]}")" \
      "${base_label:+$base_label }$(ms "$base_median")" "$measured" "$(target_text "${targets[i]}")" \
      "$result"
  done
}

# peak_memory CHECK BYTES_PER_ITEM ITEM COMMAND...: the peak RSS of COMMAND on the file of
# the last input() against BYTES_PER_ITEM for each of its values (ITEM "value") or patches
# (ITEM "patch") plus 16 MiB; the measured cell gives the bytes an item beyond the 16 MiB.
peak_memory() {
  local check=$1 per_item=$2 item=$3 count
  shift 3
  case $item in
    value) count=$values ;;
    patch) count=$patch_count ;;
    *) die "peak_memory: unknown item '$item'" ;;
  esac
  local limit=$((per_item * count + 16 * 1024 * 1024))
  local description="$input_text; $per_item B a $item + 16 MiB" limit_text
  limit_text="<= $(mib "$limit")"
  echo "run_bench: measuring the peak memory of $check" >&2
  if [[ ! -x /usr/bin/time ]]; then
    echo "run_bench: /usr/bin/time is missing (Debian package 'time')" >&2
    row "$check" "$description" all n/a "" "" "$limit_text" FAIL
    failed=1
    return
  fi
  local report="$work_dir/time-v.txt" kib=""
  if /usr/bin/time -v -o "$report" "$@" >/dev/null 2>>"$err_log"; then
    kib=$(awk -F': *' '/Maximum resident set size/ { print $2 }' "$report")
  fi
  if [[ -z $kib ]]; then
    error_row "$check" "$description" all "$limit_text" "$*"
    return
  fi
  judge $((kib * 1024)) "$limit"
  local used beyond
  used=$(mib $((kib * 1024)))
  beyond=$(awk -v b=$((kib * 1024 - 16 * 1024 * 1024)) -v n="$count" -v item="$item" \
    'BEGIN { if (b > 0 && n > 0) printf "%.0f B a %s", b / n, item; else print "within 16 MiB" }')
  row "$check" "$description" all "$used peak RSS" "" "$used ($beyond)" "$limit_text" "$result"
}

# r_library: prints the folder where the R package, built from this tree, is installed
# under the work folder; reinstalls it only when the package or the library's sources
# changed.
r_library() {
  local library="$work_dir/r-library" stamp tarball
  stamp=$(cd "$root" && find r src include -type f -not -path 'r/src/zavoduzad/*' \
    -not -path 'r/src/zavoduzad-include/*' -not -path 'r/tests/testthat/fixtures/*' \
    -not -name '*.o' -not -name '*.so' | sort | xargs sha1sum | sha1sum | cut -d' ' -f1)
  if [[ ! -f $library/stamp || $(cat "$library/stamp") != "$stamp" ]]; then
    echo "run_bench: installing the R package into $library" >&2
    tarball=$("$root/scripts/build-r-package.sh" "$work_dir/r-build") || die "R package build failed"
    mkdir -p "$library"
    MAKEFLAGS=-j2 R CMD INSTALL --library="$library" "$tarball" >&2 || die "R package install failed"
    echo "$stamp" >"$library/stamp"
  fi
  echo "$library"
}

# bench_r_range TARGET: the R package's range_table() on the file of the last input()
# against Zavoduzad-range, both timed inside one R session and alternated: system.time()
# of the call against system.time() of the command run with system2(). The package is
# built from this tree and installed under the work folder.
bench_r_range() {
  local target=$1 description="range_table() in R against Zavoduzad-range, $input_text"
  local target_shown
  target_shown=$(target_text "$target")
  if ((smoke)); then
    row range-r "$description" all "skipped in a smoke run" "" "" "$target_shown" "-"
    return
  fi
  if ! command -v Rscript >/dev/null; then
    echo "run_bench: Rscript is missing: no R row" >&2
    row range-r "$description" all n/a "" "" "$target_shown" FAIL
    failed=1
    return
  fi
  local library
  library=$(r_library)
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
    error_row range-r "$description" all "$target_shown" "the R timing"
    return
  }
  local r_median c_median measured
  read -r r_median c_median <<<"$times"
  measured=$(ratio "$r_median" "$c_median")
  judge "$measured" "$target"
  row range-r "$description (R / command)" all "$(ms "$r_median")" \
    "Zavoduzad-range $(ms "$c_median")" "${measured}x" "$target_shown" "$result"
}

# bench_r_study RANGE_TARGET CORES_TARGET FILE...: the R package on a study of many files,
# timed inside one R session, runs alternated: range_table(FILEs) against one
# Zavoduzad-range call on them all, run with system2(), at most RANGE_TARGET times as long;
# and range_table(FILEs, cores = 2) against cores = 1, at most CORES_TARGET times as long
# (0.625: 1.6 times as fast).
bench_r_study() {
  local range_target=$1 cores_target=$2
  shift 2
  local description="range_table() on $input_text"
  if ((smoke)); then
    row study-r "$description" all "skipped in a smoke run" "" "" "$(target_text "$range_target")" "-"
    return
  fi
  if ! command -v Rscript >/dev/null; then
    echo "run_bench: Rscript is missing: no R study row" >&2
    row study-r "$description" all n/a "" "" "$(target_text "$range_target")" FAIL
    failed=1
    return
  fi
  local library times
  library=$(r_library)
  echo "run_bench: timing study-r ($runs runs)" >&2
  times=$(R_LIBS="$library" Rscript -e '
    arguments <- commandArgs(TRUE)
    command <- arguments[[1]]; runs <- as.integer(arguments[[2]]); files <- arguments[-(1:2)]
    library(zavoduzad)
    timers <- list(
      r = function() system.time(range_table(files, 2000))[["elapsed"]],
      command = function() {
        system.time(system2(command, c(shQuote(files), "2000"), stdout = FALSE))[["elapsed"]]
      },
      one = function() system.time(range_table(files, 2000, cores = 1))[["elapsed"]],
      two = function() system.time(range_table(files, 2000, cores = 2))[["elapsed"]]
    )
    for (timer in timers) invisible(timer())
    times <- matrix(NA_real_, runs, length(timers), dimnames = list(NULL, names(timers)))
    for (i in seq_len(runs)) {
      # Each timer takes each place in turn.
      for (k in (seq_along(timers) + i - 2L) %% length(timers) + 1L) times[i, k] <- timers[[k]]()
    }
    cat(apply(times, 2L, median), "\n")' "$range" "$runs" "$@" 2>>"$err_log") || {
    error_row study-r "$description" all "$(target_text "$range_target")" "the R timing"
    return
  }
  local r_median c_median one_median two_median measured
  read -r r_median c_median one_median two_median <<<"$times"
  measured=$(ratio "$r_median" "$c_median")
  judge "$measured" "$range_target"
  row study-r "$description (R / command)" all "$(ms "$r_median")" \
    "Zavoduzad-range $(ms "$c_median")" "${measured}x" "$(target_text "$range_target")" "$result"
  measured=$(ratio "$two_median" "$one_median")
  judge "$measured" "$cores_target"
  row study-r-cores "range_table() on $input_text, cores = 2 against cores = 1" 2 \
    "$(ms "$two_median")" "cores = 1 $(ms "$one_median")" "${measured}x" \
    "$(target_text "$cores_target")" "$result"
}

# ---------------------------------------------------------------------------- run

# The Zavoduzad cases: all threads and one against the floor, which reads on one.
zavoduzad_case() {
  local check=$1 target=$2 one_thread_target=$3
  shift 3
  input "$@"
  command=("$zavoduzad" "$file" 2000 ,)
  base=("$floor" "$file")
  base_label=""
  compare "$check" "$input_text" "$target" "$one_thread_target"
}

# range_case CHECK WHAT TARGET ONE_THREAD_TARGET OPTIONS...: Zavoduzad-range with OPTIONS
# on the wide file of the last input() against the floor.
range_case() {
  local check=$1 what=$2 target=$3 one_thread_target=$4
  shift 4
  command=("$range" "$@" "$file" 2000)
  base=("$floor" "$file")
  base_label=""
  compare "$check" "$what, $input_text" "$target" "$one_thread_target"
}

# added_case CHECK WHAT TARGET OPTIONS...: Zavoduzad-range with OPTIONS against its plain
# table on the file of the last input().
added_case() {
  local check=$1 what=$2 target=$3
  shift 3
  command=("$range" "$@" "$file" 2000)
  base=("$range" "$file" 2000)
  base_label="plain table"
  compare "$check" "$what, $input_text" "$target"
}

zavoduzad_case wide 1.0 2.0 20000 200 uniform 0.5
zavoduzad_case long 1.0 2.0 200 20000 uniform 0.5
zavoduzad_case grid 1.1 2.0 10000 200 grid 0.3
zavoduzad_case circle 2.0 3.0 5000 100 circle 0.95
# The floor still converts only the first number of each line; both pass over the rest.
zavoduzad_case wide4 2.0 "" 20000 200 uniform 0.5 4

window=$(scaled 500000)
input 3 1000000 uniform 0.8
command=("$zavoduzad" "$file" 2000 , 1 sma "$window")
base=("$zavoduzad" "$file" 2000 ,)
base_label="plain run"
compare sma "sma $window over the plain run, $input_text" 1.5

input 20000 200 uniform 0.5
range_case range "Zavoduzad-range base table" 1.3 3.0
bench_r_range 1.5
# Every option of Zavoduzad-range at once, and with one edge.
all_options=(--edge 0.1,Y,high --edge 0.1,Y,low --clean 3 --smooth median:5 --shifts)
one_edge_options=(--edge 0.1,Y,high --clean 3 --smooth median:5 --shifts)
range_case options "Zavoduzad-range with every option" 3.0 3.0 "${all_options[@]}"
peak_memory "options memory" 8 value "$range" "${all_options[@]}" "$file" 2000
range_case one-edge "Zavoduzad-range ${one_edge_options[*]}" 2.0 none "${one_edge_options[@]}"
# One patch over many years: a value per year, but 17 columns of 8 bytes a
# year in the table, which is computed whole before it is written, and 2.4
# times the input's bytes of text to write. Time and memory grow with the
# years: at most 40 times the floor, and 200 bytes a year plus 16 MiB.
input 1 2000000 uniform 0.5
range_case one-patch "Zavoduzad-range with every option" 40.0 "" "${all_options[@]}"
peak_memory "one-patch memory" 200 value "$range" "${all_options[@]}" "$file" 2000

# The shapes of the range, each against the plain table of the same file.
input 20000 200 uniform 0.5
added_case wkt "Zavoduzad-range --wkt" 2.0 --wkt
added_case mcp-percent "Zavoduzad-range --mcp-percent 95" 2.0 --mcp-percent 95
added_case svg "Zavoduzad-range --svg" +1.0 --svg "$work_dir/range.svg"
# The moves as distance and bearing cost nothing worth naming; the ellipse
# one more walk over the populations, beside the sums and the hulls.
added_case ellipse "Zavoduzad-range --shifts --ellipse" 1.3 --shifts --ellipse
# The change against a baseline (one more walk over the occupancy and the
# yearly hulls clipped by the baseline's) and an occupancy threshold above 0
# (one more bit a value), each against the plain table.
added_case baseline "Zavoduzad-range --shifts --baseline first" 1.3 --shifts --baseline first
added_case occupied-above "Zavoduzad-range --occupied-above 50" 1.3 --occupied-above 50
# All three together, the way a range-shift study asks for them.
added_case moves "Zavoduzad-range --shifts --ellipse --baseline first" 1.3 \
  --shifts --ellipse --baseline first
peak_memory memory 16 value "$zavoduzad" "$file" 2000 ,

# A study: many small files (200 of 500 patches x 100 years). One Zavoduzad-range call
# on all of them, the files spread over the threads, against a shell loop of one process
# a file; the same call on 2 threads against 1; and its peak memory, which must stay that
# of a file or two, not of the study (the runs are dropped as their tables are made).
study_files=()
study() {
  local count=$1 patches years i name
  patches=$(scaled "$2")
  years=$(scaled "$3")
  local folder="$work_dir/study-n$count-p$patches-y$years-s$seed"
  mkdir -p "$folder"
  study_files=()
  for ((i = 1; i <= count; i++)); do
    printf -v name '%s/run%03d.mp' "$folder" "$i"
    if [[ ! -s $name || $generator -nt $name ]]; then
      ((i == 1)) && echo "run_bench: generating $count files in $folder" >&2
      "$generator" --patches "$patches" --years "$years" --layout uniform --occupied 0.5 \
        --seed $((seed * 1000 + i)) "$name.part" >/dev/null || die "generate_mp failed"
      mv -f "$name.part" "$name"
    fi
    study_files+=("$name")
  done
  input_text="$count files of $(grouped "$patches") patches x $(grouped "$years") years"
  input_text+=$(du -sk "$folder" | awk '{ printf ", %.1f MB", $1 * 1024 / 1e6 }')
}
study 200 500 100
command=("$range" "${study_files[@]}" 2000)
base=(bash -c 'for file in "${@:2}"; do "$1" "$file" 2000 || exit 1; done' loop "$range"
  "${study_files[@]}")
base_label="shell loop"
compare study "one Zavoduzad-range call against a shell loop of one process a file, $input_text" 0.2
command=("$range" --threads 2 "${study_files[@]}" 2000)
base=("$range" --threads 1 "${study_files[@]}" 2000)
base_label="--threads 1"
compare study-threads "one Zavoduzad-range call, --threads 2 against --threads 1, $input_text" 0.625
values=$(($(scaled 500) * $(scaled 100)))
input_text+=", counting the values of one file"
peak_memory "study memory" 64 value "$range" "${study_files[@]}" 2000

# A long patch list without populations: the patches alone, names, positions and their
# order, at most 100 bytes a patch plus 16 MiB in both commands.
input 3000000 0 uniform 0
peak_memory "patch-list memory" 100 patch "$zavoduzad" "$file" 2000 ,
peak_memory "patch-list range memory" 100 patch "$range" "$file" 2000

# The R package on the study of the command's study rows (the files are reused):
# range_table() at most 1.2 times one Zavoduzad-range call on all the files, and
# cores = 2 1.6 times as fast as cores = 1.
study 200 500 100
bench_r_study 1.2 0.625 "${study_files[@]}"

# Growth: Zavoduzad on the circle of twice the patches over the circle.
input 5000 100 circle 0.95
base=("$zavoduzad" "$file" 2000 ,)
base_label="$(grouped "$(scaled 5000)") patches"
input 10000 100 circle 0.95
command=("$zavoduzad" "$file" 2000 ,)
compare growth "circle, twice the patches: $input_text" 2.3

cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
revision=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo "no commit")
echo
echo "Zavoduzad benchmark ($revision, $(date -u +%Y-%m-%d), ${cpu:-unknown CPU}, $(nproc) cores):"
echo "median wall time of $runs runs each, runs alternated; measured is Zavoduzad over the"
echo "floor (or the base named in its column; range-r: range_table() in R over Zavoduzad-range);"
echo "threads: 1 is ZAVODUZAD_THREADS=1, all the default ($(nproc) here)."
((smoke)) && echo "Smoke run: files a hundred times smaller, targets not judged."
echo
echo "| check | input | threads | Zavoduzad | floor or base | measured | target | result |"
echo "| --- | --- | --- | --- | --- | --- | --- | --- |"
printf '%s\n' "${rows[@]}"
echo
if ((failed)); then
  echo "Result: FAIL"
  exit 1
fi
echo "Result: PASS"
