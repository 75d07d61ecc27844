#!/bin/sh
# wine-run.sh PROGRAM [ARGS...]: runs a Windows program under wine for ctest
# and exits with its status.
#
# Address-space randomisation is off for wine (setarch -R). With it on, the
# kernel may place the loader's heap anywhere in a 1 GiB range above the
# loader, and about one start in two thousand it covers the page that
# Windows programs expect at 0x7ffe0000: wine then exits with status 1
# before the program runs, and with WINEDEBUG=-all says nothing. Without
# randomisation the heap always lies far below that page. Processes that
# the program starts inherit the setting.
#
# The program's output goes to temporary files and is copied out once wine
# returns: a wine system process started on the way inherits those files,
# never the caller's pipes, so ctest cannot be left waiting on a pipe that a
# lingering process holds open.
out=$(mktemp) || exit 1
err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
setarch "$(uname -m)" -R wine "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
exit $status
