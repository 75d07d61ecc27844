#!/bin/sh
# wine-server.sh start|stop: set-up and clean-up of the ctest wine fixture.
#
# start: launches a persistent wineserver for $WINEPREFIX with its output
# detached, then creates the prefix if it is new. Every test run under wine
# then talks to this server instead of starting its own, which would inherit
# and hold ctest's output pipe (seconds per test, or a hang).
# stop: shuts that server down and waits for it to write the prefix.
set -eu
: "${WINEPREFIX:?WINEPREFIX must be set}"
case "${1:-}" in
start)
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    if [ ! -f "$WINEPREFIX/.qv-initialised" ]; then
        wineboot -i </dev/null >/dev/null 2>&1
        touch "$WINEPREFIX/.qv-initialised"
    fi
    ;;
stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
