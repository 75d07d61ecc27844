#!/bin/sh
# SPDX-License-Identifier: MIT
# wine-run_test.sh RUNNER: checks the retry rule of the wine runner
# (cmake/wine-run.sh) against a stand-in for wine, so it needs no wine.
#
# Each case gives the stand-in a plan, one line per start: whether the
# program reaches main (writes the start marker) and the status it exits
# with. The runner must start again only when the marker never appeared, at
# most three starts in all, pass the last start's output and status through,
# and run wine without address-space randomisation.
set -u
runner=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/wine" <<'STANDIN'
#!/bin/sh
start=$(($(cat "$PLAN.count") + 1))
echo $start >"$PLAN.count"
set -- $(sed -n "${start}p" "$PLAN")
if [ "$1" = main ]; then
    : >"$(printf '%s' "${QV_TEST_STARTED_FILE#Z:}" | tr '\\' /)"
fi
echo "out $start"
echo "err $start" >&2
# Bit 0x0040000 of the personality: no address-space randomisation.
case $(cat /proc/self/personality) in
*[4567cdef]????) ;;
*) echo "randomised" >&2 ;;
esac
exit $2
STANDIN
chmod +x "$work/bin/wine"

failures=0
# check NAME FLAG PLAN STATUS STARTS: FLAG is --marks-start or -, PLAN the
# starts separated by commas.
check() {
    export PLAN="$work/$1.plan"
    printf '%s\n' "$3" | tr , '\n' >"$PLAN"
    echo 0 >"$PLAN.count"
    if [ "$2" = - ]; then set -- "$@" ""; else set -- "$@" "$2"; fi
    PATH="$work/bin:$PATH" sh "$runner" $6 program.exe >"$work/out" 2>"$work/err"
    status=$?
    starts=$(cat "$PLAN.count")
    retries=$(grep -c 'starting it again' "$work/err")
    problem=""
    [ "$status" = "$4" ] || problem="$problem status $status, not $4;"
    [ "$starts" = "$5" ] || problem="$problem $starts starts, not $5;"
    [ "$retries" = $(($5 - 1)) ] || problem="$problem $retries retries reported;"
    [ "$(cat "$work/out")" = "out $5" ] || problem="$problem stdout [$(cat "$work/out")];"
    grep -qx "err $5" "$work/err" || problem="$problem stderr lacks the last start's;"
    ! grep -q randomised "$work/err" || problem="$problem wine ran randomised;"
    if [ -n "$problem" ]; then
        echo "FAILED $1:$problem"
        failures=$((failures + 1))
    else
        echo "passed $1"
    fi
}

check passes --marks-start "main 0" 0 1
check failsItself --marks-start "main 1" 1 1
check crashesAfterMain --marks-start "main 3" 3 1
check startFailsOnce --marks-start "nomain 1,main 0" 0 2
check startFailsTwiceThenFailsItself --marks-start "nomain 1,nomain 1,main 1" 1 3
check neverStarts --marks-start "nomain 1,nomain 1,nomain 1,main 0" 1 3
check unmarkedProgramRunsOnce - "nomain 1,main 0" 1 1
[ $failures -eq 0 ]
