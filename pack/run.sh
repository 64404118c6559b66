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
# Under Git Bash a program of one's own is a Windows program: its C
# runtime writes CR LF.
case $(uname -s) in MINGW* | MSYS*) system=windows ;; esac
limit=5
while [ $# -gt 0 ]; do
	case $1 in
	-t)
		[ $# -ge 2 ] || usage
		# A whole number of seconds, at least 1: with 0 a right program
		# would be killed as it starts, or not, at random.
		case $2 in '' | *[!0-9]*) limit=0 ;; *) limit=$2 ;; esac
		if [ ${#2} -gt 5 ] || [ "$limit" -lt 1 ] || [ "$limit" -gt 86400 ]; then
			echo "run.sh: -t $2: the time limit is a whole number of seconds, 1 to 86400" >&2
			exit 2
		fi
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
	if [ -d "$program" ]; then
		echo "run.sh: $program: a folder, not a program" >&2
		exit 2
	elif [ ! -f "$program" ]; then
		echo "run.sh: $program: no such program" >&2
		exit 2
	fi
	# A script says its interpreter on its first line (#!); without one
	# the system cannot run it, and a shell takes it for a shell script.
	magic=$(od -An -N4 -tx1 "$program" | tr -d ' \n')
	interpreter=
	case $magic in
	2321*)
		interpreter=$(sed -n '1{s/^#![ 	]*//;s/^[^ 	]*\/env[ 	][ 	]*//;s/[ 	].*//;s/.*\///;p;}' "$program") ;;
	7f454c46 | cafebabe | cefaedfe | cffaedfe | feedface | feedfacf | 4d5a*) ;;
	*)
		case $program in
		*.py) interpreter=python3 ;;
		*.sh) interpreter="sh" ;;
		*.pl) interpreter=perl ;;
		*.rb) interpreter=ruby ;;
		*.js | *.mjs) interpreter=node ;;
		*.php) interpreter=php ;;
		*) interpreter=INTERPRETER ;;
		esac
		;;
	esac
	if [ ! -x "$program" ]; then
		if [ -n "$interpreter" ]; then
			echo "run.sh: $program: not executable: chmod +x $program, or give its interpreter: sh run.sh $interpreter $program" >&2
		else
			echo "run.sh: $program: not executable: chmod +x $program" >&2
		fi
		exit 2
	fi
	case $magic in
	2321* | 7f454c46 | cafebabe | cefaedfe | cffaedfe | feedface | feedfacf | 4d5a*) ;;
	*) echo "run.sh: $program: no #! line, so it runs as a shell script; if it is not one, give its interpreter: sh run.sh $interpreter $program" >&2 ;;
	esac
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

# How a line is shown: a tab as \t, a CR \r, a quotation mark and a
# backslash escaped, any other control byte and any byte that is not part
# of a UTF-8 character as \xHH; its first 60 bytes, and its size if longer.
shown='
	function utf8(x, p, k, size,   v, n, lo, hi, j, w) {
		v = x[p + k] + 0
		if (v >= 194 && v <= 223) n = 2
		else if (v >= 224 && v <= 239) n = 3
		else if (v >= 240 && v <= 244) n = 4
		else return 0
		if (k + n > size) return 0
		lo = 128; hi = 191
		if (v == 224) lo = 160
		if (v == 237) hi = 159
		if (v == 240) lo = 144
		if (v == 244) hi = 143
		for (j = 1; j < n; j++) {
			w = x[p + k + j] + 0
			if (w < lo || w > hi) return 0
			lo = 128; hi = 191
		}
		return n
	}
	function shown(x, p, size,   s, k, v, u, j) {
		s = "\""
		for (k = 0; k < size && k < 60; k++) {
			v = x[p + k] + 0
			if (v == 9) s = s "\\t"
			else if (v == 13) s = s "\\r"
			else if (v == 34) s = s "\\\""
			else if (v == 92) s = s "\\\\"
			else if (v < 32 || v == 127) s = s sprintf("\\x%02x", v)
			else if (v < 128) s = s sprintf("%c", v)
			else if ((u = utf8(x, p, k, size)) > 0) {
				for (j = 0; j < u; j++) s = s sprintf("%c", x[p + k + j] + 0)
				k += u - 1
			} else s = s sprintf("\\x%02x", v)
		}
		s = s "\""
		if (size > 60)
			s = s "... (" size " bytes)"
		return s
	}'

# The first line where YOURS differs from RIGHT, and what each has there.
# od makes the bytes numbers, so that awk sees NUL bytes and invalid
# UTF-8 too.  A line ends with LF, or with CR LF, said as such.
difference() { # RIGHT YOURS
	{ od -An -v -tu1 "$1"; echo x; od -An -v -tu1 "$2"; } | awk "$shown"'
	function scan(x, len, p) {
		q = p
		while (q <= len && x[q] != 10)
			q++
		next_p = q + 1
		if (q > len) {
			end = "with no line end"
			size = q - p
		} else if (q > p && x[q - 1] == 13) {
			end = "ended by CR LF"
			size = q - 1 - p
		} else {
			end = "ended by LF"
			size = q - p
		}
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

# The first line of FILE, its line end (LF or CR LF) left out, as a line
# is shown; nothing for an empty file.
first_line() { # FILE
	od -An -v -tu1 "$1" | awk "$shown"'
	{ for (i = 1; i <= NF; i++) a[++n] = $i }
	END {
		for (q = 1; q <= n && a[q] != 10; q++)
			;
		size = q - 1
		if (q <= n && size > 0 && a[size] == 13)
			size--
		if (n)
			print shown(a, 1, size)
	}'
}

# The seconds since 1970, as POSIX awk knows them: srand() gives back the
# seed the one before took from the clock.
now() {
	awk 'BEGIN { srand(); print srand() }'
}

# What comes in: its first 64 KiB kept as FILE, and how many bytes more
# in COUNT.  It is read to its end, so that a program's writes never fail,
# however much it writes.
keep() { # FILE COUNT
	dd bs=1 count=65536 of="$1" 2>/dev/null
	wc -c >"$2"
}

right=0
cases=0
record=$pack/results/status.tsv
printf 'case\tstatus\texit\tseconds\tsystem\n' >"$record" || exit 2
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
	# Standard output and error through pipes, each kept as it comes.
	mkfifo "$work.1" "$work.2" || exit 2
	keep "$work.stdout" "$work.more1" <"$work.1" &
	out=$!
	keep "$work.stderr" "$work.more2" <"$work.2" &
	err=$!
	start=$(now)
	(cd "$work" && exec "$program" "$@") </dev/null >"$work.1" 2>"$work.2" &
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
	seconds=$(($(now) - start))
	# A process the program started may hold its output open: what came
	# within 2 s more is kept.
	(
		sleep 2
		kill -KILL "$out" "$err"
	) >/dev/null 2>&1 &
	dog=$!
	wait "$out" "$err" 2>/dev/null
	kill -KILL "$dog" 2>/dev/null
	wait "$dog" 2>/dev/null
	[ ! -f "$work/text.out" ] || cp "$work/text.out" "$pack/results/$case.out" || exit 2
	for stream in stdout stderr; do
		[ ! -s "$work.$stream" ] || cp "$work.$stream" "$pack/results/$case.$stream" || exit 2
	done
	printed=0
	if [ -s "$work.stdout" ]; then
		read -r more <"$work.more1" || more=0
		printed=$(($(wc -c <"$work.stdout") + ${more:-0}))
	fi
	code=$status
	if [ -f "$work.timed-out" ] && [ "$status" -ne 0 ]; then
		said="timed out after $limit s"
		st=timed-out
		code=
	elif [ "$status" -gt 128 ] && [ "$status" -lt 192 ]; then
		said="exit status $status (killed by signal $((status - 128)))"
		st="exit"
	elif [ "$status" -ne 0 ]; then
		said="exit status $status"
		st="exit"
	elif [ ! -f "$work/text.out" ]; then
		said="no text.out"
		[ "$printed" -eq 0 ] || said="$said; it wrote $printed bytes to standard output"
		st=no-text.out
	elif cmp -s "$folder/$system/text.out" "$work/text.out"; then
		said=ok
		st=ok
		right=$((right + 1))
	else
		said=$(difference "$folder/$system/text.out" "$work/text.out")
		st=differs
	fi
	if [ "$st" != ok ] && [ -s "$work.stderr" ]; then
		said="$said; standard error: $(first_line "$work.stderr")"
	fi
	printf "%s: %s\n" "$case" "$said"
	printf '%s\t%s\t%s\t%s\t%s\n' "$case" "$st" "$code" "$seconds" "$system" >>"$record"
	rm -rf "$work" "$work.timed-out" "$work.1" "$work.2" "$work.stdout" "$work.stderr" "$work.more1" "$work.more2"
done
echo "$right of $cases cases right"
[ "$right" -eq "$cases" ]
