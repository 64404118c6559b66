#!/bin/bash
# The runners' test.  Each row runs a runner, in a copy of the made pack,
# on a program: the real one, or a splitter with one mistake planted; and
# compares all the runner prints (every case's line and the count), its
# status, and the results it keeps, with what the row expects.
#
#   pack/test.sh PACK linux REAL PLANTED SHELL          run.sh under SHELL
#   pack/test.sh PACK windows REAL PLANTED WINE         run.exe under wine
set -uo pipefail
export LC_ALL=C
pack=$1 system=$2 real=$3 planted=$4
shift 4
runner=("$@")
failed=0

# What differs by platform, said once: how a program is named to the
# runner, its runner, how a crash ends, what wine says of one, and the
# other system's answers for the row that picks them.
if [ "$system" = windows ]; then
	name() { local p; p=$(realpath "$1"); echo "Z:${p//\//\\}"; }
	run() { "${runner[@]}" "$(name "$copy/run.exe")" "$@"; }
	other=--linux
	crashed='exit status 3221225477 (0xC0000005, an access violation)'
	noise='^wine: Unhandled page fault'
	# Wine's debugger writes its dump of a crash on the program's
	# standard output.
	dump=(14-no-text-in.stdout)
	other_answers() { sed 's/\r$//' "$1/windows/text.out" >"$1/linux/text.out"; }
	eol=$'\r\n' end='CR LF' other_eol=$'\n' other_end=LF
	me=windows
else
	name() { realpath "$1"; }
	run() { "${runner[@]}" "$copy/run.sh" "$@"; }
	other=--windows
	crashed='exit status 139 (killed by signal 11)'
	noise='^$'
	dump=()
	other_answers() { sed 's/$/\r/' "$1/linux/text.out" >"$1/windows/text.out"; }
	eol=$'\n' end=LF other_eol=$'\r\n' other_end='CR LF'
	me=linux
fi

# What the runner is to say on standard error, and the files it is to
# keep of what the program wrote (NN-name.stdout, NN-name.stderr), for the
# next row; check, if set, is run in the copy as the row's last check.
errors='' streams=() check=''

# A line of results/status.tsv for a case, from the line the runner
# printed for it; its seconds, a number, are matched by a pattern.
record() { # LINE
	local c=${1%%: *} said=${1#*: }
	case $said in
	ok) printf '%s\tok\t0' "$c" ;;
	differs*) printf '%s\tdiffers\t0' "$c" ;;
	"no text.out"*) printf '%s\tno-text.out\t0' "$c" ;;
	"timed out"*) printf '%s\ttimed-out\t' "$c" ;;
	"exit status "*) said=${said#exit status } && printf '%s\texit\t%s' "$c" "${said%%[!0-9]*}" ;;
	esac
	printf '\t[0-9.]*\t%s\n' "$system_compared"
}

# row NAME STATUS [CASES] -- RUNNER ARGUMENTS, the lines of the cases not
# right on standard input; every other case must be "ok".  With CASES, the
# copy holds those cases alone.
row() {
	local title=$1 status=$2 only=$3 c got want lines
	shift 4
	lines=$(cat)
	copy=$(mktemp -d)
	cp -r "$pack"/. "$copy/"
	if [ -n "$only" ]; then
		for c in "$copy"/[0-9][0-9]-*/; do
			case " $only " in *" $(basename "$c") "*) ;; *) rm -rf "$c" ;; esac
		done
		[ "$title" != "the other system's answers" ] || for c in "$copy"/[0-9][0-9]-*/; do
			mkdir -p "$c/${other#--}" && other_answers "$c"
		done
	fi
	local cases=() right=0 kept=() a
	system_compared=$me
	for a; do [ "$a" != "$other" ] || system_compared=${other#--}; done
	for c in "$copy"/[0-9][0-9]-*/; do cases+=("$(basename "$c")"); done
	want=$(for c in "${cases[@]}"; do
		if grep -q "^$c: " <<<"$lines"; then
			grep "^$c: " <<<"$lines"
		else
			echo "$c: ok"
		fi
	done)
	right=$(grep -c ': ok$' <<<"$want")
	want+=$'\n'"$right of ${#cases[@]} cases right"
	got=$(run "$@" 2>"$copy.err" | tr -d '\r')
	local s=${PIPESTATUS[0]}
	# Each text.out written is kept: a case that ran and wrote one is
	# "ok" or "differs".
	for c in "${cases[@]}"; do
		grep -q "^$c: \(ok\|differs\)" <<<"$want" && kept+=("$c.out")
	done
	kept+=("${streams[@]}" status.tsv)
	local problems=()
	[ "$got" = "$want" ] || problems+=("what it printed differs:"$'\n'"$(diff <(echo "$want") <(echo "$got"))")
	[ "$s" = "$status" ] || problems+=("exit status $s, not $status")
	grep -v "$noise" "$copy.err" | tr -d '\r' >"$copy.said"
	[ "$(cat "$copy.said")" = "$errors" ] || problems+=("it said on standard error: $(cat "$copy.said")")
	local results
	results=$(cd "$copy/results" 2>/dev/null && ls)
	[ "$results" = "$(printf '%s\n' "${kept[@]}" | sort)" ] ||
		problems+=("results/ holds: ${results//$'\n'/ }, not: ${kept[*]}")
	# The record: a header, and a line a case, in the order they ran.
	local pattern
	pattern=$(printf 'case\tstatus\texit\tseconds\tsystem\n'; while IFS= read -r l; do record "$l"; done <<<"${want%$'\n'*}")
	local lines_got lines_want
	lines_got=$(wc -l <"$copy/results/status.tsv" 2>/dev/null)
	lines_want=$(wc -l <<<"$pattern")
	if [ "$lines_got" != "$lines_want" ] || ! paste <(echo "$pattern") "$copy/results/status.tsv" |
		awk -F'\t' '{ p = $1 "\t" $2 "\t" $3 "\t" $4 "\t" $5; l = $6 "\t" $7 "\t" $8 "\t" $9 "\t" $10
			if (l !~ "^" p "$") exit 1 }'; then
		problems+=("results/status.tsv is not as its lines say:"$'\n'"$(cat "$copy/results/status.tsv" 2>/dev/null)")
	fi
	local more
	[ -z "$check" ] || more=$(cd "$copy" && "$check") || problems+=("$check: $more")
	if [ "$title" = "the real program" ]; then
		for c in "${cases[@]}"; do
			cmp -s "$copy/results/$c.out" "$copy/$c/$system/text.out" ||
				problems+=("results/$c.out is not its $system/text.out")
		done
	fi
	if [ ${#problems[@]} -eq 0 ]; then
		echo "ok: $title"
	else
		echo "FAILED: $title"
		printf '  %s\n' "${problems[@]}"
		failed=1
	fi
	rm -rf "$copy" "$copy.err" "$copy.said"
	errors='' streams=() check=''
}

program=$(name "$real")
mistaken=$(name "$planted")
# The time limit is not what most rows test: a long one, so that a start
# slowed by a busy machine (wine's, most of all) is not taken for a hang.
patient=(-t 60)

row "the real program" 0 "" -- "${patient[@]}" "$program" </dev/null

row "a hyphen taken for a separator" 1 "" -- "${patient[@]}" "$mistaken" hyphen <<'EOF'
18-hyphen-apostrophe: differs at line 1: the program wrote "well-known", yours has "well"
EOF

row "words cut at 19 bytes" 1 "" -- "${patient[@]}" "$mistaken" cut19 <<'EOF'
28-words-of-19-20-100-bytes: differs at line 2: the program wrote "abcdefghijklmnopqrst", yours has "abcdefghijklmnopqrs"
37-one-line-of-8400-bytes: differs at line 411: the program wrote "quick_brown_fox_jumps", yours has "quick_brown_fox_jum"
EOF

row "a line read 255 bytes at a time, a word ended where each piece ends" 1 "" -- "${patient[@]}" "$mistaken" line255 <<'EOF'
37-one-line-of-8400-bytes: differs at line 53: the program wrote "jumps_over", yours has "jum"
EOF

streams=("${dump[@]}")
row "a crash when there is no text.in" 1 "" -- "${patient[@]}" "$mistaken" crash <<EOF
14-no-text-in: $crashed
EOF

row "no text.out for a text with no word" 1 "" -- "${patient[@]}" "$mistaken" none <<'EOF'
12-only-separators: no text.out
13-empty: no text.out
14-no-text-in: no text.out
27-utf16le-byte-order-mark: no text.out
35-ff-first: no text.out
EOF

row "a program that never ends on one case, ended by the time limit" 1 "16-tab-first 17-form-feed" -- -t 3 "$mistaken" hang <<'EOF'
16-tab-first: timed out after 3 s
EOF

row "the other system's answers" 1 "01-example 13-empty" -- "${patient[@]}" "$other" "$program" <<EOF
01-example: differs at line 1: the program wrote "Hello" ended by $other_end, yours has "Hello" ended by $end
EOF

# What the program writes on standard output and error is kept, and said
# where it tells what went wrong.
streams=(14-no-text-in.stderr)
# shellcheck disable=SC2317 # the checks are run as $check
complained() { cmp results/14-no-text-in.stderr <(printf 'cannot open text.in: no such file%sthat is all%s' "$eol" "$eol") 2>&1; }
check=complained
row "standard error's first line beside a case that fails" 1 "" -- "${patient[@]}" "$mistaken" complain <<'EOF'
14-no-text-in: exit status 1; standard error: "cannot open text.in: no such file"
EOF

# A program that prints its words: where they went, and each kept.
printed=''
for c in "$pack"/[0-9][0-9]-*/; do
	c=$(basename "$c")
	n=$(wc -c <"$pack/$c/$system/text.out")
	if [ "$n" -gt 0 ]; then
		printed+="$c: no text.out; it wrote $n bytes to standard output"$'\n'
		streams+=("$c.stdout")
	else
		printed+="$c: no text.out"$'\n'
	fi
done
# shellcheck disable=SC2317
each_printed() {
	local c
	for c in [0-9][0-9]-*/; do
		c=${c%/}
		[ ! -f "results/$c.stdout" ] || cmp "results/$c.stdout" "$c/$system/text.out" 2>&1 || return 1
	done
}
check=each_printed
row "a program that prints its words" 1 "" -- "${patient[@]}" "$mistaken" print <<<"${printed%$'\n'}"

# 300,000 bytes on each: the first 64 KiB kept, and the program, right,
# is not made to fail by them.
streams=(01-example.stdout 01-example.stderr 13-empty.stdout 13-empty.stderr)
# shellcheck disable=SC2317
cut_short() {
	local f
	for f in results/*.stdout results/*.stderr; do
		cmp "$f" <(yes abcdefghijklmnopqrstuvwxyz | tr -d '\n' | head -c 65536) 2>&1 || return 1
	done
}
check=cut_short
row "standard output and error cut at 64 KiB" 0 "01-example 13-empty" -- "${patient[@]}" "$mistaken" flood </dev/null

# What the runner refuses, before any case: its word, status 2, and
# nothing run.
refused() { # NAME MESSAGE -- RUNNER ARGUMENTS
	local title=$1 message=$2 got s said
	shift 3
	copy=$(mktemp -d)
	cp -r "$pack"/. "$copy/"
	got=$(run "$@" 2>"$copy.err")
	s=$?
	said=$(grep -v "$noise" "$copy.err" | tr -d '\r')
	if [ -z "$got" ] && [ "$s" = 2 ] && [ "$said" = "$message" ]; then
		echo "ok: $title"
	else
		echo "FAILED: $title"
		echo "  printed: $got; status $s; said: $said, not: $message"
		failed=1
	fi
	rm -rf "$copy" "$copy.err"
}
runner_name=run.sh
[ "$system" != windows ] || runner_name=run.exe
for t in 0 00 -1 1.5 86401 ''; do
	refused "-t $t refused" "$runner_name: -t $t: the time limit is a whole number of seconds, 1 to 86400" \
		-- -t "$t" "$program"
done
scripts=$(mktemp -d)
if [ "$system" = windows ]; then
	printf 'print("hi")\n' >"$scripts/split.py"
	refused "a script given as the program" \
		"run.exe: $(name "$scripts/split.py"): not a program Windows can start; give its interpreter: run.exe python $(name "$scripts/split.py")" \
		-- "$(name "$scripts/split.py")"
else
	printf '#!/usr/bin/env python3\nprint("hi")\n' >"$scripts/split.py"
	cp "$planted" "$scripts/split"
	chmod -x "$scripts/split.py" "$scripts/split"
	refused "a script without its run bit" \
		"run.sh: $scripts/split.py: not executable: chmod +x $scripts/split.py, or give its interpreter: sh run.sh python3 $scripts/split.py" \
		-- "$scripts/split.py"
	refused "a program without its run bit" "run.sh: $scripts/split: not executable: chmod +x $scripts/split" \
		-- "$scripts/split"
	refused "a folder" "run.sh: $scripts: a folder, not a program" -- "$scripts"
	# A script with no #! line runs as a shell script: this one is one.
	printf 'exec %s "$@"\n' "$planted" >"$scripts/split.sh"
	chmod +x "$scripts/split.sh"
	errors="run.sh: $scripts/split.sh: no #! line, so it runs as a shell script; if it is not one, give its interpreter: sh run.sh sh $scripts/split.sh"
	row "a script with no #! line, said so, and run" 1 "01-example 18-hyphen-apostrophe" -- "${patient[@]}" "$scripts/split.sh" hyphen <<'EOF'
18-hyphen-apostrophe: differs at line 1: the program wrote "well-known", yours has "well"
EOF
fi
rm -rf "$scripts"

# How the first difference is told, for the README's example: its right
# text.out ("Hello", "world", "How", "are", "you") changed, given back by
# the planted program's copy mode.
lines=(Hello world How are you)
given=$(mktemp)
yours() { # LINES..., each ended as the system ends lines
	local l
	for l; do printf '%s%s' "$l" "$eol"; done >"$given"
}
said() { # WHAT THE RUNNER SAYS OF 01-example
	row "$1" 1 01-example -- "${patient[@]}" "$mistaken" copy "$(name "$given")" \
		<<<"01-example: differs at line $2"
}
yours "${lines[@]}" ""
said "an empty line more" '6: the program wrote no line 6, yours has ""'
yours "${lines[@]:0:4}"
said "the last line missing" '5: the program wrote "you", yours has no line 5'
yours "${lines[@]:0:4}"
printf you >>"$given"
said "the last line end missing" "5: the program wrote \"you\" ended by $end, yours has \"you\" with no line end"
yours Hello "$(printf 'x%.0s' {1..100})"
said "a long line, cut short where it is shown" "2: the program wrote \"world\", yours has \"$(printf 'x%.0s' {1..60})\"... (100 bytes)"
yours $'\t\x01\x1f"\\\x7f\xc8\x98'
said "control bytes, quotation marks and backslashes escaped; UTF-8 as it is" \
	'1: the program wrote "Hello", yours has "\t\x01\x1f\"\\\x7fȘ"'
yours $'caf\xe9 \xc3( \xed\xa0\x80 \xe2\x82 \xf0\x9f\x98\x80\xff'
said "bytes that are not UTF-8 as \\xHH: a lone one, a character cut short, a surrogate" \
	'1: the program wrote "Hello", yours has "caf\xe9 \xc3( \xed\xa0\x80 \xe2\x82 😀\xff"'
printf 'Hello%s' "$other_eol" >"$given"
said "the other system's line end, said as such" "1: the program wrote \"Hello\" ended by $end, yours has \"Hello\" ended by $other_end"
rm -f "$given"

exit $failed
