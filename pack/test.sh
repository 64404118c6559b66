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
	other_answers() { sed 's/\r$//' "$1/windows/text.out" >"$1/linux/text.out"; }
	other_line='01-example: differs at line 1: the program wrote "Hello", yours has "Hello\r"'
	eol=$'\r\n' end='CR LF'
else
	name() { realpath "$1"; }
	run() { "${runner[@]}" "$copy/run.sh" "$@"; }
	other=--windows
	crashed='exit status 139 (killed by signal 11)'
	noise='^$'
	other_answers() { sed 's/$/\r/' "$1/linux/text.out" >"$1/windows/text.out"; }
	other_line='01-example: differs at line 1: the program wrote "Hello" ended by CR LF, yours has "Hello" ended by LF'
	eol=$'\n' end=LF
fi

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
	local cases=() right=0 kept=()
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
	local problems=()
	[ "$got" = "$want" ] || problems+=("what it printed differs:"$'\n'"$(diff <(echo "$want") <(echo "$got"))")
	[ "$s" = "$status" ] || problems+=("exit status $s, not $status")
	grep -v "$noise" "$copy.err" >"$copy.said"
	[ ! -s "$copy.said" ] || problems+=("it said on standard error: $(cat "$copy.said")")
	local results
	results=$(cd "$copy/results" 2>/dev/null && ls)
	[ "$results" = "$(printf '%s\n' "${kept[@]}")" ] ||
		problems+=("results/ holds: ${results//$'\n'/ }, not: ${kept[*]}")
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
EOF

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
$other_line
EOF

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
rm -f "$given"

exit $failed
