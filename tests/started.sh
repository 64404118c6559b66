#!/bin/sh
# Runs a test program under the emulator that runs it here, and where it
# failed having printed nothing at all, says in one line that the emulator
# did not start it: a test that fails with no output says nothing else.
#
#   started.sh EMULATOR [ITS OPTIONS...] PROGRAM [ARGUMENTS...]
emulator=$1
d=$(mktemp -d) || exit 1
"$@" >"$d/out" 2>"$d/err"
status=$?
cat "$d/out"
cat "$d/err" >&2
if [ "$status" -ne 0 ] && [ ! -s "$d/out" ] && [ ! -s "$d/err" ]; then
	program=
	shift
	for a; do
		[ -f "$a" ] && program=$(basename "$a") && break
	done
	echo "${program:-the test program}: $(basename "$emulator") did not start it (exit status $status)" >&2
fi
rm -rf "$d"
exit "$status"
