#!/bin/sh
# Runs a splitter of your own once on every case of this folder, in a copy
# of the case's folder, and compares the text.out it writes, byte for
# byte, with the right one.  See README.txt.
#
#   sh run.sh [-t SECONDS] [--windows] PROGRAM [ARGUMENTS...]
LC_ALL=C
export LC_ALL
usage() {
	echo "usage: sh run.sh [-t SECONDS] [--windows | --linux] PROGRAM [ARGUMENTS...]" >&2
	exit 2
}
pack=$(cd "$(dirname "$0")" && pwd) || exit 2
system=linux
limit=5
while [ $# -gt 0 ]; do
	case $1 in
	-t)
		[ $# -ge 2 ] || usage
		case $2 in '' | *[!0-9]*) usage ;; esac
		limit=$2
		shift 2
		;;
	--windows | --linux) system=${1#--} && shift ;;
	--) shift && break ;;
	-*) usage ;;
	*) break ;;
	esac
done
[ $# -ge 1 ] || usage
program=$1
shift
# The program runs in another folder: a path is made absolute, a bare name
# is looked for on the PATH.
case $program in
*/*)
	if [ ! -f "$program" ] || [ ! -x "$program" ]; then
		echo "run.sh: $program: no such program" >&2
		exit 2
	fi
	program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
	;;
*)
	command -v "$program" >/dev/null 2>&1 || {
		echo "run.sh: $program: not found (a program here is ./$program)" >&2
		exit 2
	}
	;;
esac

scratch=$(mktemp -d) || exit 2
trap 'rm -rf "$scratch"' EXIT
trap 'exit 2' HUP INT TERM
rm -rf "$pack/results"
mkdir "$pack/results" || exit 2

# The first line where YOURS differs from RIGHT, and what each has there.
# od makes the bytes numbers, so that awk sees NUL bytes and invalid
# UTF-8 too.  With crlf=1 a line ends with CR LF, as on Windows.
difference() { # RIGHT YOURS
	{ od -An -v -tu1 "$1"; echo x; od -An -v -tu1 "$2"; } | awk -v crlf="$3" '
	function scan(x, len, p) {
		q = p
		while (q <= len && x[q] != 10)
			q++
		next_p = q + 1
		if (q > len) {
			end = "with no line end"
			size = q - p
		} else if (crlf && q > p && x[q - 1] == 13) {
			end = "ended by CR LF"
			size = q - 1 - p
		} else {
			end = "ended by LF"
			size = q - p
		}
	}
	function shown(x, p, size,   s, k, v) {
		s = "\""
		for (k = 0; k < size && k < 60; k++) {
			v = x[p + k] + 0
			if (v == 9) s = s "\\t"
			else if (v == 13) s = s "\\r"
			else if (v == 34) s = s "\\\""
			else if (v == 92) s = s "\\\\"
			else if (v < 32 || v == 127) s = s sprintf("\\x%02x", v)
			else s = s sprintf("%c", v)
		}
		s = s "\""
		if (size > 60)
			s = s "... (" size " bytes)"
		return s
	}
	$1 == "x" { yours = 1; next }
	{ for (i = 1; i <= NF; i++) if (yours) b[++m] = $i; else a[++n] = $i }
	END {
		pa = pb = line = 1
		for (;;) {
			if (pa > n && pb > m)
				exit
			if (pa > n) {
				scan(b, m, pb)
				print "differs at line " line ": the program wrote no line " line ", yours has " shown(b, pb, size)
				exit
			}
			if (pb > m) {
				scan(a, n, pa)
				print "differs at line " line ": the program wrote " shown(a, pa, size) ", yours has no line " line
				exit
			}
			scan(a, n, pa); sa = size; ea = end; na = next_p
			scan(b, m, pb); sb = size; eb = end; nb = next_p
			same = sa == sb
			for (k = 0; same && k < sa; k++)
				same = a[pa + k] == b[pb + k]
			if (!same) {
				print "differs at line " line ": the program wrote " shown(a, pa, sa) ", yours has " shown(b, pb, sb)
				exit
			}
			if (ea != eb) {
				print "differs at line " line ": the program wrote " shown(a, pa, sa) " " ea ", yours has " shown(b, pb, sb) " " eb
				exit
			}
			pa = na; pb = nb; line++
		}
	}'
}

right=0
cases=0
crlf=0
[ "$system" = windows ] && crlf=1
for folder in "$pack"/[0-9][0-9]-*/; do
	[ -d "$folder" ] || continue
	case=$(basename "$folder")
	if [ ! -f "$folder/$system/text.out" ]; then
		echo "run.sh: $case/$system/text.out: missing, so there is nothing to compare with" >&2
		exit 2
	fi
	cases=$((cases + 1))
	work=$scratch/$case
	mkdir "$work" || exit 2
	[ ! -f "$folder/text.in" ] || cp "$folder/text.in" "$work/" || exit 2
	(cd "$work" && exec "$program" "$@") </dev/null >/dev/null 2>&1 &
	pid=$!
	# The watchdog ends the program unless it is ended first; its sleep,
	# left alone, ends by itself.  (A trap in it would be surer, but dash
	# can miss a signal that comes as it starts to wait.)
	(
		sleep "$limit"
		: >"$work.timed-out"
		kill -KILL "$pid"
	) >/dev/null 2>&1 &
	dog=$!
	# A shell says "Killed" or "Segmentation fault" as it waits.
	wait "$pid" 2>/dev/null
	status=$?
	kill -KILL "$dog" 2>/dev/null
	wait "$dog" 2>/dev/null
	[ ! -f "$work/text.out" ] || cp "$work/text.out" "$pack/results/$case.out" || exit 2
	if [ -f "$work.timed-out" ] && [ "$status" -ne 0 ]; then
		said="timed out after $limit s"
	elif [ "$status" -gt 128 ] && [ "$status" -lt 192 ]; then
		said="exit status $status (killed by signal $((status - 128)))"
	elif [ "$status" -ne 0 ]; then
		said="exit status $status"
	elif [ ! -f "$work/text.out" ]; then
		said="no text.out"
	elif cmp -s "$folder/$system/text.out" "$work/text.out"; then
		said=ok
		right=$((right + 1))
	else
		said=$(difference "$folder/$system/text.out" "$work/text.out" "$crlf")
	fi
	printf "%s: %s\n" "$case" "$said"
	rm -rf "$work" "$work.timed-out"
done
echo "$right of $cases cases right"
[ "$right" -eq "$cases" ]
