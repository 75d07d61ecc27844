#!/bin/sh
# SPDX-License-Identifier: MIT
# wine-run.sh [--marks-start] PROGRAM [ARGS...]: runs a Windows program under
# wine for ctest and exits with its status.
#
# Address-space randomisation is off for wine (setarch -R). With it on, the
# kernel may place the loader's heap anywhere in a 1 GiB range above the
# loader, and once in a few thousand starts it covers the page that
# Windows programs expect at 0x7ffe0000: wine then exits with status 1
# before the program runs, and with WINEDEBUG=-all says nothing. Without
# randomisation the heap always lies far below that page. Processes that
# the program starts inherit the setting.
#
# --marks-start: PROGRAM writes the file named by QV_TEST_STARTED_FILE first
# thing in main (tests/support/TestMain.cpp). If wine returns and that file
# was never written, wine failed to start the program: the start is tried
# again, up to three times in all, and each retry is reported on stderr.
# Once the program has started, its status stands, whatever it is: a
# program's own failure is never run again.
#
# The program's output goes to temporary files and is copied out once wine
# returns: a wine system process started on the way inherits those files,
# never the caller's pipes, so ctest cannot be left waiting on a pipe that a
# lingering process holds open. The output of a start that is tried again is
# dropped.
marks_start=false
if [ "${1:-}" = --marks-start ]; then
    marks_start=true
    shift
fi
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
started=$dir/started
# The same file as the program sees it: drive Z: is the Unix root in every
# wine prefix.
QV_TEST_STARTED_FILE=Z:$(printf '%s' "$started" | tr / '\\')
export QV_TEST_STARTED_FILE

attempts=3
attempt=1
while :; do
    rm -f "$started"
    setarch "$(uname -m)" -R wine "$@" >"$dir/out" 2>"$dir/err"
    status=$?
    if ! $marks_start || [ -e "$started" ]; then
        break
    fi
    if [ $attempt -ge $attempts ]; then
        echo "wine-run.sh: wine did not start $1 in $attempts attempts (last exit status $status)" >&2
        break
    fi
    attempt=$((attempt + 1))
    echo "wine-run.sh: wine did not start $1 (exit status $status); starting it again, attempt $attempt of $attempts" >&2
done
cat "$dir/out"
cat "$dir/err" >&2
exit $status
