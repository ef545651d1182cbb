#!/usr/bin/env bash
#SBATCH --job-name=zavoduzad-range
# One task of a Slurm job array that computes the range tables of a study:
# the task runs Zavoduzad-range --files-from on its share of the list of MP
# files, and zavoduzad-range-merge joins the tasks' tables into the one table
# that a single call on the whole list prints.
#
#   sbatch --array=0-N [SBATCH_OPTION...] zavoduzad-range-array.sbatch \
#     LIST PARTS_DIR [ZAVODUZAD_RANGE_OPTION...] Start_Year
#   zavoduzad-range-merge [--keep-going] PARTS_DIR > table.csv
#
# LIST holds one path a line, as --files-from reads it; relative paths are
# read from the directory sbatch was called in (or from --chdir). The shares
# follow the list's order: of N paths, the task of index k (counted from the
# array's first id) takes paths k*N/T to (k+1)*N/T, T being the number of
# tasks; a task whose share is empty runs nothing. Each task leaves in
# PARTS_DIR (made if missing; give each array its own):
#   part-K.list    the paths of its share
#   part-K.csv     the table of its share
#   part-K.err     what the command wrote on standard error (also in the
#                  task's Slurm output)
#   part-K.status  written last: the command's exit status, the array's job
#                  id and its number of tasks
# The array's ids must form one range with one step (0-99, 1-50, 0-98:2,
# 0-99%10); a list of ids such as 1,5,9 is refused.
#
# The command is Zavoduzad-range from PATH, or the one ZAVODUZAD_RANGE names.
# It works on as many threads as the task has CPUs (--cpus-per-task), unless
# ZAVODUZAD_THREADS or --threads says otherwise.
set -euo pipefail

program=zavoduzad-range-array
fail() {
  echo "$program: $*" >&2
  exit 1
}

[ $# -ge 3 ] || fail "usage: sbatch --array=0-N $program.sbatch LIST PARTS_DIR [OPTION...] Start_Year"
list=$1 parts=$2
shift 2
options=("${@:1:$#-1}")
start_year=${*: -1}
for option in "${options[@]}"; do
  case $option in
    --files-from | --files-from=*) fail "the list is LIST, the first argument: give no --files-from" ;;
  esac
done
[ -n "${SLURM_ARRAY_TASK_ID:-}" ] ||
  fail "must run as a task of a Slurm job array: sbatch --array=0-N $program.sbatch ..."
[ "$list" != "-" ] || fail "LIST must be a file that every task can read, not standard input"
if [ ! -f "$list" ] || [ ! -r "$list" ]; then fail "cannot read the file list '$list'"; fi
# A NUL byte would be lost in the share, where the command refuses the list.
if [ "$(tr -d '\000' <"$list" | wc -c)" -ne "$(wc -c <"$list")" ]; then
  fail "the file list '$list' holds a NUL byte, which no path can"
fi

id=$SLURM_ARRAY_TASK_ID min=${SLURM_ARRAY_TASK_MIN:-0} step=${SLURM_ARRAY_TASK_STEP:-1}
tasks=${SLURM_ARRAY_TASK_COUNT:-1} max=${SLURM_ARRAY_TASK_MAX:-$id}
if (((max - min) % step != 0 || (max - min) / step + 1 != tasks || (id - min) % step != 0)); then
  fail "the array's ids must form one range (such as --array=0-$((tasks - 1))), not a list:" \
    "task $id of $tasks, ids $min to $max by $step"
fi
index=$(((id - min) / step))

mkdir -p "$parts"
part="$parts/part-$index"
rm -f "$part.status" "$part.csv" "$part.err" "$part.list"

# The paths as the command counts them: a carriage return before the line end
# is dropped and an empty line names no file. The share keeps the paths
# exactly, blanks included.
LC_ALL=C awk -v index_="$index" -v tasks="$tasks" '
  { sub(/\r$/, "") }
  $0 != "" { paths[++count] = $0 }
  END {
    first = int(index_ * count / tasks)
    last = int((index_ + 1) * count / tasks)
    for (i = first + 1; i <= last; i++) print paths[i]
  }' "$list" >"$part.list"

# Threads: the CPUs that Slurm gave the task, where no binding says so.
if [ -z "${ZAVODUZAD_THREADS:-}" ] && [ -n "${SLURM_CPUS_PER_TASK:-}" ]; then
  export ZAVODUZAD_THREADS=$SLURM_CPUS_PER_TASK
fi

status=0
if [ -s "$part.list" ]; then
  "${ZAVODUZAD_RANGE:-Zavoduzad-range}" "${options[@]}" --files-from "$part.list" "$start_year" \
    >"$part.csv" 2>"$part.err" || status=$?
  cat "$part.err" >&2
else
  : >"$part.csv"
  : >"$part.err"
fi
# The status last, through a rename: the merge reads a part only once it is
# whole.
printf 'exit=%s\narray_job=%s\ntasks=%s\n' "$status" "${SLURM_ARRAY_JOB_ID:-}" "$tasks" \
  >"$part.status.new"
mv "$part.status.new" "$part.status"
exit "$status"
