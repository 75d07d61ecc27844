#!/bin/sh
# wine-run.sh PROGRAM [ARGS...]: runs a Windows program under wine for ctest
# and exits with its status.
#
# The program's output goes to temporary files and is copied out once wine
# returns: a wine system process started on the way inherits those files,
# never the caller's pipes, so ctest cannot be left waiting on a pipe that a
# lingering process holds open.
out=$(mktemp) || exit 1
err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
wine "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
exit $status
