#!/usr/bin/env bash
# Keeps one wineserver for a Wine prefix while many Windows programs start
# and end, as the tests do four at a time. A server that leaves after its
# last program can drop a program starting in that instant ("wine client
# error:0: recvmsg: Connection reset by peer"), which fails a sound test.
#
#   scripts/wine-server.sh start|stop PREFIX [OWNER]
#
# start makes the server of PREFIX stay and notes OWNER as the one who
# started it, unless a server stays already; stop ends it only when OWNER
# started it, so that a test run inside a longer stage leaves the stage's
# server alone. OWNER defaults to "script".
set -euo pipefail
if [ $# -lt 2 ]; then
  sed -n '7p' "$0" >&2
  exit 2
fi
action=$1
# Wine takes only an absolute prefix.
case "$2" in
  /*) export WINEPREFIX=$2 ;;
  *) export WINEPREFIX="$PWD/$2" ;;
esac
owner=${3:-script}
marker="$WINEPREFIX/.zavoduzad-wineserver-owner"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
wine=$(command -v wine || echo /usr/lib/wine/wine64)

case "$action" in
  start)
    # 0: started and staying; 2: a server already runs for this prefix.
    # The server keeps no stream of its starter open: CTest waits for them.
    status=0
    "$wineserver" -p </dev/null >/dev/null 2>&1 || status=$?
    if [ "$status" -eq 2 ] && [ ! -e "$marker" ]; then
      # Most likely the server of a program that just ended, which leaves
      # within seconds: wait for that, then start one that stays. One that
      # someone else made stay is left as it is.
      timeout 30 "$wineserver" -w </dev/null >/dev/null 2>&1 || true
      status=0
      "$wineserver" -p </dev/null >/dev/null 2>&1 || status=$?
    fi
    case "$status" in
      0)
        echo "$owner" >"$marker"
        # Wine's own services start with the first program and live as long
        # as the server: started here, they hold no test's streams open.
        WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot </dev/null >/dev/null 2>&1
        ;;
      2) ;;
      *)
        echo "wineserver -p failed with status $status" >&2
        exit 1
        ;;
    esac
    ;;
  stop)
    if [ -e "$marker" ] && [ "$(cat "$marker")" = "$owner" ]; then
      rm -f "$marker"
      "$wineserver" -k || true
      "$wineserver" -w || true
    fi
    ;;
  *)
    sed -n '7p' "$0" >&2
    exit 2
    ;;
esac
