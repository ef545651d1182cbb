#!/usr/bin/env bash
# The Slurm job array of scripts/slurm on a real Slurm of one node, started
# here on localhost: munged with a key of its own, slurmctld and slurmd with
# a slurm.conf of their own (the machine's CPUs and memory, free ports, no
# cgroups, so that it runs in a container too). Each array's merged table
# must be byte for byte what one Zavoduzad-range --files-from call on the
# whole list prints: with shares of one file, empty shares, paths with
# blanks, commas and quotes; a task that fails must fail the merge, or with
# --keep-going leave the rows that one --keep-going call prints.
#
#   check_slurm_array.sh ZAVODUZAD_RANGE SOURCE_DIR
#
# Exits 77 (skipped) where Slurm or MUNGE is not installed or the user is
# not root, whom slurmd needs to start jobs.
# ZAVODUZAD_KEEP_SLURM=1 keeps the folder of the daemons, their logs and the
# parts (its name starts with /tmp/zavoduzad-slurm.).
set -euo pipefail
range=$(realpath "$1") source_dir=$(realpath "$2")
array_script=$source_dir/scripts/slurm/zavoduzad-range-array.sbatch
merge=$source_dir/scripts/slurm/zavoduzad-range-merge

skip() {
  echo "SKIP: $*"
  exit 77
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export PATH=$PATH:/usr/sbin:/sbin
for program in munged mungekey slurmctld slurmd sbatch squeue sinfo; do
  command -v "$program" >/dev/null ||
    skip "$program is missing: Debian's slurm-wlm and munge (scripts/install-deps.sh) install it"
done
[ "$(id -u)" -eq 0 ] || skip "slurmd needs root to start jobs as their user; run the test as root"
# A test run inside a job of another Slurm would take its job's settings.
while read -r name; do unset "$name"; done < <(compgen -v SLURM_ || true)

# A short path: the socket of munged must fit in the 108 bytes of a Unix
# socket's name.
scratch=$(mktemp -d /tmp/zavoduzad-slurm.XXXXXX)
chmod 755 "$scratch"
daemons=()
stop_daemons() {
  local status=$?
  for pid in "${daemons[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${daemons[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ $status -ne 0 ] && [ $status -ne 77 ]; then
    for log in "$scratch"/log/*.log; do
      echo "== the end of $log ==" >&2
      tail -n 15 "$log" >&2
    done
  fi
  [ -n "${ZAVODUZAD_KEEP_SLURM:-}" ] || rm -rf "$scratch"
}
trap stop_daemons EXIT

# A free TCP port on localhost, none of those given.
free_port() {
  local port
  for _ in $(seq 100); do
    port=$((20000 + RANDOM % 40000))
    case " $* " in *" $port "*) continue ;; esac
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  fail "found no free TCP port on localhost"
}

# wait_for SECONDS WHAT COMMAND...: until COMMAND succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq $((seconds * 10))); do
    if "$@"; then return; fi
    sleep 0.1
  done
  fail "$what within $seconds s"
}

mkdir -p "$scratch"/{key,run,log,state,spool,out}
chmod 700 "$scratch/key"
mungekey --create --keyfile="$scratch/key/munge.key"
munged --foreground --socket="$scratch/run/munge.socket" --key-file="$scratch/key/munge.key" \
  --pid-file="$scratch/run/munged.pid" --seed-file="$scratch/key/munged.seed" \
  --log-file="$scratch/log/munged.log" 2>>"$scratch/log/munged.log" &
daemons+=($!)
wait_for 10 "munged did not make its socket" test -S "$scratch/run/munge.socket"

# The node as slurmd finds it: its CPUs, sockets, cores and memory.
node=$(slurmd -C | sed -n 's/^NodeName=[^ ]* //p')
[ -n "$node" ] || fail "slurmd -C does not describe the node"
controller_port=$(free_port)
node_port=$(free_port "$controller_port")
export SLURM_CONF=$scratch/slurm.conf
cat >"$SLURM_CONF" <<EOF
ClusterName=zavoduzad
SlurmctldHost=localhost
SlurmctldPort=$controller_port
SlurmdPort=$node_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$scratch/run/munge.socket
StateSaveLocation=$scratch/state
SlurmdSpoolDir=$scratch/spool
SlurmctldPidFile=$scratch/run/slurmctld.pid
SlurmdPidFile=$scratch/run/slurmd.pid
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SwitchType=switch/none
MpiDefault=none
SchedulerType=sched/backfill
SchedulerParameters=batch_sched_delay=0,sched_min_interval=0
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
NodeName=localhost NodeAddr=127.0.0.1 $node State=UNKNOWN
PartitionName=debug Nodes=localhost Default=YES MaxTime=INFINITE State=UP
EOF
slurmctld -D -i 2>>"$scratch/log/slurmctld.log" &
daemons+=($!)
slurmd -D -N localhost 2>>"$scratch/log/slurmd.log" &
daemons+=($!)
node_idle() { [ "$(sinfo -h -N -o %t 2>/dev/null)" = idle ]; }
wait_for 20 "the node did not become idle" node_idle

# The study: MP files whose names hold blanks, a comma and quotes, named by
# relative and absolute paths; the lists also hold an empty line and a line
# that ends with a carriage return.
study=$scratch/study
mkdir -p "$study/runs of 2026"
fixtures=$source_dir/tests/fixtures
cp "$source_dir/examples/twelve_patches.mp" "$study/runs of 2026/twelve patches.mp"
cp "$fixtures/range/outlier.mp" "$study/runs of 2026/outlier,north.mp"
cp "$fixtures/range/four_corners.mp" "$study/runs of 2026/say \"corners\".mp"
cp "$fixtures/range/moving_north.mp" "$study/moving_north.mp"
cp "$fixtures/range/decimal_hulls.mp" "$study/ decimal hulls .mp"
cp "$fixtures/range/edge_point.mp" "$study/runs of 2026/edge point.mp"
cp "$fixtures/broken/cut_inside_block.mp" "$study/runs of 2026/cut short.mp"
printf '%s\n' "runs of 2026/twelve patches.mp" "runs of 2026/outlier,north.mp" "" \
  "$study/runs of 2026/say \"corners\".mp" "moving_north.mp" >"$study/six.txt"
printf '%s\r\n' " decimal hulls .mp" >>"$study/six.txt"
printf '%s' "runs of 2026/edge point.mp" >>"$study/six.txt"
printf '%s\n' "runs of 2026/twelve patches.mp" "runs of 2026/cut short.mp" "moving_north.mp" \
  "runs of 2026/edge point.mp" >"$study/broken.txt"
printf '%s\n' "moving_north.mp" "runs of 2026/outlier,north.mp" >"$study/two.txt"

export ZAVODUZAD_RANGE=$range ZAVODUZAD_THREADS=1
options=(--edge "0.1,Y,high" --wkt)
# submit ARRAY PARTS LIST [OPTION...]: the array's job id.
submit() {
  local array=$1 parts=$2 list=$3
  shift 3
  sbatch --parsable --array="$array" --chdir="$study" --output="$scratch/out/$parts-%a.out" \
    "$array_script" "$list" "$scratch/$parts" "$@" 2000 | cut -d';' -f1
}
# Every array at once: they share the node's CPUs.
jobs=(
  "$(submit 0-3 six six.txt "${options[@]}")"
  "$(submit 1-3 broken broken.txt "${options[@]}")"
  "$(submit 1-3 kept broken.txt --keep-going "${options[@]}")"
  "$(submit 0-8:2%2 two two.txt "${options[@]}")"
  "$(submit 0,2 listed two.txt "${options[@]}")"
)
jobs_done() { [ -z "$(squeue -h -j "$(
  IFS=,
  echo "${jobs[*]}"
)" 2>&1)" ]; }
# Within CTest's limit of 120 s, so that the daemons are stopped here.
wait_for 60 "the arrays did not finish" jobs_done

# check_merge NAME EXPECTED_STATUS [MERGE_OPTION] -- [COMMAND_OPTION...] LIST:
# the merge of the parts of NAME prints what one call on LIST prints, with
# the same exit status.
check_merge() {
  local name=$1 expected=$2 merge_option=()
  shift 2
  if [ "$1" != -- ]; then
    merge_option=("$1")
    shift
  fi
  shift
  local list=${*: -1}
  local status=0
  (cd "$study" && "$range" "${@:1:$#-1}" "${options[@]}" --files-from "$list" 2000 \
    >"$scratch/$name.local" 2>/dev/null) || status=$?
  [ $status -eq "$expected" ] || fail "one call on $list exits $status, not $expected"
  status=0
  "$merge" "${merge_option[@]}" "$scratch/$name" >"$scratch/$name.merged" \
    2>"$scratch/$name.merge.err" || status=$?
  [ $status -eq "$expected" ] ||
    fail "the merge of $name exits $status, not $expected: $(cat "$scratch/$name.merge.err")"
  cmp "$scratch/$name.local" "$scratch/$name.merged" ||
    fail "the merge of $name differs from one call on $list:
$(diff "$scratch/$name.local" "$scratch/$name.merged" | head -n 20)"
}

# Six paths over four tasks: shares of one file and of two.
check_merge six 0 -- six.txt
[ ! -s "$scratch/six.merge.err" ] || fail "the merge of six says: $(cat "$scratch/six.merge.err")"
[ "$(wc -l <"$scratch/six/part-0.list")" -eq 1 ] || fail "the first share is not of one file"
grep -q '^"runs of 2026/outlier,north.mp",' "$scratch/six.merged" ||
  fail "the path with a comma is not quoted as the first cell"
# Two paths over five tasks of ids 0, 2, ... 8: three shares are empty.
check_merge two 0 -- two.txt

# A file that cannot be read fails its task and the merge, which prints no
# table; with --keep-going the rows of the others, as one call prints them.
check_merge broken 1 -- broken.txt
[ ! -s "$scratch/broken.merged" ] || fail "the failed merge printed a table"
# Four paths over three tasks: the second share is the broken file alone.
if ! grep -q "task 1 of 3 (array job ${jobs[1]}) failed with exit status 1" \
  "$scratch/broken.merge.err" || ! grep -q "cut short.mp" "$scratch/broken.merge.err"; then
  fail "the merge does not name the failed task and its file: $(cat "$scratch/broken.merge.err")"
fi
check_merge kept 1 --keep-going -- --keep-going broken.txt
grep -q "cut short.mp" "$scratch/kept.merge.err" ||
  fail "the merge with --keep-going does not name the failed file"

# A task that left no result (cancelled, out of time) fails the merge too.
cp -r "$scratch/six" "$scratch/lost"
rm "$scratch/lost/part-2.status"
if "$merge" --keep-going "$scratch/lost" >/dev/null 2>"$scratch/lost.err"; then
  fail "the merge of an array that lost a task succeeds"
fi
grep -q "task 2 of 4 (array job ${jobs[0]}) left no result" "$scratch/lost.err" ||
  fail "the merge does not name the lost task: $(cat "$scratch/lost.err")"

# Ids that are no range are refused by every task, in its Slurm output.
grep -q "the array's ids must form one range" "$scratch/out/listed-0.out" ||
  fail "a list of ids is not refused: $(cat "$scratch/out/listed-0.out")"
if "$merge" "$scratch/listed" >/dev/null 2>&1; then fail "the merge of refused tasks succeeds"; fi
echo "The merged tables of the Slurm arrays are those of one call"
