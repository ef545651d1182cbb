#!/usr/bin/env bash
# Usage: scripts/show-failed-tests.sh BUILD_DIR
# Prints, from the log of the last CTest run in BUILD_DIR, what each failed
# run of a test printed (its last 80 lines), so that a run that shows only
# its end still shows why: tests run several at a time print their failures
# in the middle of everything else. Where tests are run again when they fail
# (the Windows tests under Wine), this shows the first runs that failed too.
# Prints nothing when no run failed.
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || { echo "no test log in $1" >&2; exit 0; }
awk -v logFile="$log" '
  / Testing: / { name = $0; n = 0; inOutput = 0; next }
  /^Output:$/ { inOutput = 1; n = 0; getline; next }
  /^<end of output>$/ { inOutput = 0; next }
  inOutput { lines[n++] = $0; next }
  /^Test Failed\.$/ || /^Test Timeout\.$/ || /^Test Exception/ {
    if (!shown++) print "== What the failed test runs printed (from " logFile ") =="
    print "-- " name " --"
    for (k = (n > 80 ? n - 80 : 0); k < n; ++k) print lines[k]
  }
' "$log"
