#!/bin/sh
# Runs a test program under the emulator that runs it here.  A test program
# always prints something (GoogleTest's first line, if nothing else), so one
# that failed having printed nothing at all was not started: that is said
# in one line, and the start tried again, twice at most, since wine, started
# many times at once, now and then fails to start one.
#
#   started.sh EMULATOR [ITS OPTIONS...] PROGRAM [ARGUMENTS...]
emulator=$1
program=
for a; do
	[ "$a" != "$emulator" ] && [ -f "$a" ] && program=$(basename "$a") && break
done
d=$(mktemp -d) || exit 1
for try in 1 2 3; do
	"$@" >"$d/out" 2>"$d/err"
	status=$?
	if [ "$status" -eq 0 ] || [ -s "$d/out" ] || [ -s "$d/err" ]; then
		break
	fi
	again=
	[ "$try" -lt 3 ] && again='; trying again'
	echo "${program:-the test program}: $(basename "$emulator") did not start it (exit status $status)$again" >&2
done
cat "$d/out"
cat "$d/err" >&2
rm -rf "$d"
exit "$status"
