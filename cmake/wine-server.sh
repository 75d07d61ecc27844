#!/bin/sh
# SPDX-License-Identifier: MIT
# wine-server.sh start|stop: set-up and clean-up of the ctest wine fixture.
#
# start: launches a persistent wineserver for $WINEPREFIX, creates the prefix
# if it is new and starts wine's system processes (services.exe and the
# rest), all with their output detached. Every test then talks to this
# server and these processes, which live until stop, instead of starting
# its own: those would inherit the test's output pipe and hold it open for
# seconds after the test ends (ctest waits for it), or for good.
# A server left running by an interrupted run holds the prefix and would make
# the start fail, so start first shuts down whatever server the prefix has.
# stop: shuts that server down and waits for it to write the prefix.
# Wine runs with address-space randomisation off, as in cmake/wine-run.sh,
# which says why.
set -eu
: "${WINEPREFIX:?WINEPREFIX must be set}"
unrandomised() {
    setarch "$(uname -m)" -R "$@"
}
case "${1:-}" in
start)
    mkdir -p "$WINEPREFIX"
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    wineserver -p </dev/null >/dev/null 2>&1
    if [ ! -f "$WINEPREFIX/.qv-initialised" ]; then
        unrandomised wineboot -i </dev/null >/dev/null 2>&1
        touch "$WINEPREFIX/.qv-initialised"
    fi
    unrandomised wine cmd /c exit </dev/null >/dev/null 2>&1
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
