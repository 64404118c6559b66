// A text.out of one's own held against the program's, without a browser:
// the verdict, the causes' sentences and the lines that differ, as
// compare.js says them from a proof (proofs.js) made with the program,
// the page's build run in this process as the page runs it.
//
//   PROGRAM=build-web/word_splitter.js node --test web/compare.test.mjs

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { check, heading, pair, same, short, tell, values } from './compare.js';
import { counted } from './causes.js';
import { facts, prove } from './proofs.js';
import { systems } from './run.js';
import { inPage } from './program.mjs';
import { describe } from './told.js';

const bin = (s) => new Uint8Array(Buffer.from(s, 'latin1'));
// Text s in UTF-16, little-endian or big, as a string of bytes.
const u16 = (s, be = false) => {
	const b = Buffer.from(s, 'utf16le');
	return (be ? b.swap16() : b).toString('latin1');
};

// Yours checked against the program's text.out for text on system, bytes
// quoted in brackets: the verdict, each cause's name (or note's) and
// sentence, and the rows of the differences as [sign, line, text], a
// heading as ['@', its causes].
async function checked(text, system, yours) {
	const bytes = bin(text);
	const s = systems[system];
	const head = bytes.subarray(0, s.reach);
	const stream = s.read(head);
	const out = await inPage(stream.text);
	const linux = system === 'windows' ? await inPage(bytes.subarray(0, systems.linux.reach)) : null;
	const r = describe(head, bytes.length, 'text.in', system, { stream, out, saved: s.write(out) }, linux);
	const y = bin(yours);
	const p = await prove(facts(r, bytes, 'windows-1252'), y, inPage);
	const c = check(r, y, y.length, p.made, p.changes);
	const t = tell(c, (x) => `[${x}]`, p);
	return {
		same: same(r, y, y.length), verdict: t.verdict, causes: t.causes.map((k) => [k.name || k.note, k.html]),
		rows: (c.rows || []).map((w) => w.k === '@' ? ['@', heading(w.causes, (x) => x, system)] :
			[w.k, w.n, w.s, ...w.open ? ['open'] : []]),
	};
}

test('the verdict, the causes and the lines that differ, said whole', async (t) => {
	const cases = [
		// text, system, yours, then whether the same, the verdict, the
		// causes, the rows
		['the_same', 'one two', 'linux', 'one\ntwo\n', true,
			'Yours is the same as the program\'s text.out, byte for byte.', [], []],
		['a_word_changed', 'one two three', 'linux', 'one\nTWO\nthree\n', false,
			'Line 2 differs: the program wrote [two], yours has [TWO].',
			[['unexplained', '2 lines differ for no cause the page could prove.']],
			[[' ', 1, 'one'], ['-', 2, 'two'], ['+', 2, 'TWO'], [' ', 3, 'three']]],
		['no_last_line_feed', 'one two', 'linux', 'one\ntwo', false,
			'Line 2 differs: the program wrote [two] and a line feed, yours has [two] and no line feed after it.',
			[['last-line-feed', 'Yours has no line end after its last line, line 2: the program ends every line with one.']],
			[['@', 'What no last line end changes first:'], [' ', 1, 'one'], ['-', 2, 'two'], ['+', 2, 'two', 'open']]],
		['the_last_word_missing', 'one two', 'linux', 'one\n', false,
			'Line 2 differs: the program wrote [two], yours ends after line 1.',
			[['last-word', 'Yours lacks the last word, [two], which no separator follows in text.in: the program ' +
				'writes it all the same.'],
			['also', 'The same bytes would also come of 3 bytes read; the cause named above is the likelier.']],
			[['@', 'What no last word changes first:'], [' ', 1, 'one'], ['-', 2, 'two']]],
		['a_line_more', 'one', 'linux', 'one\nextra\n', false,
			'Line 2 differs: the program wrote 1 line and no more, yours has [extra].',
			[['unexplained', '1 line differs for no cause the page could prove.']], [[' ', 1, 'one'], ['+', 2, 'extra']]],
		// A text of no CR: the Linux program's bytes, its line ends the likelier.
		['lf_where_the_windows_program_writes_crlf_the_linux_program_said_too', 'one two', 'windows', 'one\ntwo\n', false,
			'Line 1 differs: the program wrote [one] and CR LF, yours has [one] and a line feed alone, LF.',
			[['line-ends', 'Yours ends its lines in a line feed alone, LF, where the program\'s end in CR LF, as the Windows C runtime writes a line feed.'],
				['also', 'The same bytes would also come of the Linux program; the cause named above is the likelier.']],
			[['@', 'What LF line ends changes first:'], ['-', 1, 'one\r'], ['-', 2, 'two\r'], ['+', 1, 'one'], ['+', 2, 'two']]],
		['a_hyphen_split_at', 'a-b c', 'linux', 'a\nb\nc\n', false,
			'Line 1 differs: the program wrote [a-b], yours has [a].',
			[['separator', 'Yours splits words at [-] (0x2D), the first [a-b] at line 1: the program keeps that byte ' +
				'in words, since only ! , . : ; ? space and line feed separate them.']],
			[['@', 'What a split at - (0x2D) changes first:'], ['-', 1, 'a-b'], ['+', 1, 'a'], ['+', 2, 'b'], [' ', 2, 'c']]],
		['empty', 'one two', 'linux', '', false, 'Line 1 differs: the program wrote [one], yours is empty.',
			[['empty', 'Yours is empty, where the program wrote 2 lines.']], [['-', 1, 'one'], ['-', 2, 'two']]],
		['too_far_apart', 'one two', 'linux', 'x\n'.repeat(5100), false, 'Line 1 differs: the program wrote [one], yours has [x].',
			[['unexplained', '5,102 lines differ for no cause the page could prove.'],
				['bound', 'More than 500 lines would have to be removed or added to make one the other: only the first ' +
					'difference is shown.']],
			[['-', 1, 'one'], ['+', 1, 'x']]],
		['longer_than_any', 'one two', 'linux', 'x\n'.repeat(8000), false, 'Line 1 differs: the program wrote [one], yours has [x].',
			[['unexplained', '8,002 lines differ for no cause the page could prove.'],
				['size', 'Yours is 16,000 bytes long, longer than any text.out of 9,999 bytes can be (15,000 bytes: ' +
					'5,000 words of one byte, with CR LF line ends).'],
				['bound', 'More than 500 lines would have to be removed or added to make one the other: only the first ' +
					'difference is shown.']],
			[['-', 1, 'one'], ['+', 1, 'x']]],
		// Each cause's sentence, every way it can be worded.
		['utf_16_le_with_its_mark', 'Ab cd', 'linux', '\xff\xfe' + u16('Ab\ncd\n'), false,
			'Line 1 differs: the program wrote [Ab], yours has [\xff\xfeA\x00b\x00].',
			[['encoding', 'Yours is the program\'s text.out in UTF-16 LE, with a byte-order mark: the program writes the bytes of the text\'s own words and line feeds, so write yours in the encoding of text.in.']],
			[['@', 'What another encoding changes first:'], ['-', 1, 'Ab'], ['-', 2, 'cd'], ['+', 1, '\xff\xfeA\x00b\x00'], ['+', 2, '\x00c\x00d\x00'], ['+', 3, '\x00', 'open']]],
		['utf_16_be_without', 'Ab cd', 'linux', u16('Ab\ncd\n', true), false,
			'Line 1 differs: the program wrote [Ab], yours has [\x00A\x00b\x00].',
			[['encoding', 'Yours is the program\'s text.out in UTF-16 BE, without a byte-order mark: the program writes the bytes of the text\'s own words and line feeds, so write yours in the encoding of text.in.']],
			[['@', 'What another encoding changes first:'], ['-', 1, 'Ab'], ['-', 2, 'cd'], ['+', 1, '\x00A\x00b\x00'], ['+', 2, '\x00c\x00d\x00']]],
		['bytes_not_utf_8_replaced', 'caf\xe9 ok', 'linux', 'caf\xef\xbf\xbd\nok\n', false,
			'Line 1 differs: the program wrote [caf\xe9], yours has [caf\xef\xbf\xbd].',
			[['encoding', 'Yours is the program\'s text.out read as UTF-8, each byte that is not UTF-8 replaced by U+FFFD (EF BF BD), as a program that decodes text.in with errors replaced writes it: the program writes the bytes as they are.']],
			[['@', 'What another encoding changes first:'], ['-', 1, 'caf\xe9'], ['+', 1, 'caf\xef\xbf\xbd'], [' ', 2, 'ok']]],
		['re_encoded_to_utf_8', 'caf\xe9 ok', 'linux', 'caf\xc3\xa9\nok\n', false,
			'Line 1 differs: the program wrote [caf\xe9], yours has [caf\xc3\xa9].',
			[['encoding', 'Yours is the program\'s text.out re-encoded to UTF-8 from the text\'s own encoding: the program writes the bytes of text.in as they are.']],
			[['@', 'What another encoding changes first:'], ['-', 1, 'caf\xe9'], ['+', 1, 'caf\xc3\xa9'], [' ', 2, 'ok']]],
		['lower_case_ascii', 'One TWO', 'linux', 'one\ntwo\n', false,
			'Line 1 differs: the program wrote [One], yours has [one].',
			[['case', 'Yours writes the program\'s words in lower case (ASCII letters): the program writes each word\'s bytes as they stand in text.in.']],
			[['@', 'What lower case changes first:'], ['-', 1, 'One'], ['-', 2, 'TWO'], ['+', 1, 'one'], ['+', 2, 'two']]],
		['upper_case_beyond_ascii', 'caf\xc3\xa9 ok', 'linux', 'CAF\xc3\x89\nOK\n', false,
			'Line 1 differs: the program wrote [caf\xc3\xa9], yours has [CAF\xc3\x89].',
			[['case', 'Yours writes the program\'s words in upper case: the program writes each word\'s bytes as they stand in text.in.']],
			[['@', 'What upper case changes first:'], ['-', 1, 'caf\xc3\xa9'], ['-', 2, 'ok'], ['+', 1, 'CAF\xc3\x89'], ['+', 2, 'OK']]],
		['cut_at_19_bytes', 'abcdefghijklmnopqrstuvwxyz ok', 'linux', 'abcdefghijklmnopqrs\nok\n', false,
			'Line 1 differs: the program wrote [abcdefghijklmnopqrstuvwxyz], yours has [abcdefghijklmnopqrs].',
			[['cut', 'Yours cuts every word longer than 19 bytes to its first 19, the first [abcdefghijklmnopqrstuvwxyz] at line 1: the program writes every word whole, however long; a buffer of 20 bytes cuts it so.']],
			[['@', 'What words cut at 19 bytes changes first:'], ['-', 1, 'abcdefghijklmnopqrstuvwxyz'], ['+', 1, 'abcdefghijklmnopqrs'], [' ', 2, 'ok']]],
		['in_pieces', 'abcdefghij ok', 'linux', 'abcd\nefgh\nij\nok\n', false,
			'Line 1 differs: the program wrote [abcdefghij], yours has [abcd].',
			[['pieces', 'Yours writes every word longer than 4 bytes in pieces of 4, a line each, the first [abcdefghij] at line 1: the program writes every word whole, on a line of its own.']],
			[['@', 'What words in pieces of 4 bytes changes first:'], ['-', 1, 'abcdefghij'], ['+', 1, 'abcd'], ['+', 2, 'efgh'], ['+', 3, 'ij'], [' ', 2, 'ok']]],
		['sorted', 'b c a', 'linux', 'a\nb\nc\n', false,
			'Line 1 differs: the program wrote [b], yours has [a].',
			[['sorted', 'Yours holds the program\'s words in sorted order: the program writes them in the order they stand in text.in.']],
			[['@', 'What the words sorted changes first:'], ['+', 1, 'a'], [' ', 1, 'b']]],
		['each_word_once', 'a b a c', 'linux', 'a\nb\nc\n', false,
			'Line 3 differs: the program wrote [a], yours has [c].',
			[['unique', 'Yours writes each word once: the program writes every one, as often as it stands in text.in.']],
			[['@', 'What each word once changes first:'], [' ', 2, 'b'], ['-', 3, 'a'], [' ', 4, 'c']]],
		['crlf_where_linux_the_windows_program_said_too', 'one two', 'linux', 'one\r\ntwo\r\n', false,
			'Line 1 differs: the program wrote [one], yours has [one\r].',
			[['line-ends', 'Yours ends its lines in CR LF, where the program\'s end in a line feed alone, LF.'],
				['also', 'The same bytes would also come of the Windows program; the cause named above is the likelier.']],
			[['@', 'What CR LF line ends changes first:'], ['-', 1, 'one'], ['-', 2, 'two'], ['+', 1, 'one\r'], ['+', 2, 'two\r']]],
		['lf_line_ends_and_more_on_windows', 'one two three', 'windows', 'one\ntwo\nthreeX\n', false,
			'Line 1 differs: the program wrote [one] and CR LF, yours has [one] and a line feed alone, LF.',
			[['line-ends', 'Yours ends its lines in a line feed alone, LF, where the program\'s end in CR LF, as the Windows C runtime writes a line feed.'], ['unexplained', '2 lines differ for no cause the page could prove: they are below.']],
			[[' ', 1, 'one'], [' ', 2, 'two'], ['-', 3, 'three'], ['+', 3, 'threeX']]],
		['no_last_line_end_on_windows', 'one two', 'windows', 'one\r\ntwo', false,
			'Line 2 differs: the program wrote [two] and a line end, yours has [two] and no line end after it.',
			[['last-line-feed', 'Yours has no line end after its last line, line 2: the program ends every line with one.']],
			[['@', 'What no last line end changes first:'], [' ', 1, 'one\r'], ['-', 2, 'two\r'], ['+', 2, 'two', 'open']]],
		// A CR alone at the end, as a writer that drops the last byte
		// leaves it: nothing proves it, and the last line is the one.
		['a_cr_alone_at_the_end_on_windows', 'one two', 'windows', 'one\r\ntwo\r', false,
			'Line 2 differs: the program wrote [two] and CR LF, yours has [two] and a CR alone, with no line feed after it.',
			[['unexplained', '2 lines differ for no cause the page could prove.']],
			[[' ', 1, 'one\r'], ['-', 2, 'two\r'], ['+', 2, 'two\r', 'open']]],
		// Where a line ends, on Windows: a line feed alone before the last
		// line, after it, and at a line further on; a line more.
		['lf_alone_and_no_last_line_end_on_windows', 'one two', 'windows', 'one\ntwo', false,
			'Line 1 differs: the program wrote [one] and CR LF, yours has [one] and a line feed alone, LF.',
			[['line-ends', 'Yours ends its lines in a line feed alone, LF, where the program\'s end in CR LF, as the Windows C runtime writes a line feed.'],
				['last-line-feed', 'Yours has no line end after its last line, line 2: the program ends every line with one.']],
			[['@', 'What LF line ends changes first:'], ['-', 1, 'one\r'], ['-', 2, 'two\r'], ['+', 1, 'one'], ['+', 2, 'two'],
				['@', 'What no last line end changes first:'], [' ', 1, 'one\r'], ['-', 2, 'two\r'], ['+', 2, 'two', 'open']]],
		['lf_alone_after_the_last_line_on_windows', 'one two', 'windows', 'one\r\ntwo\n', false,
			'Line 2 differs: the program wrote [two] and CR LF, yours has [two] and a line feed alone, LF.',
			[['unexplained', '2 lines differ for no cause the page could prove.']],
			[[' ', 1, 'one\r'], ['-', 2, 'two\r'], ['+', 2, 'two']]],
		// Its last line in CR LF contradicts LF line ends, and the Linux
		// program: no cause.
		['cr_lf_only_at_a_later_line_on_windows', 'a b a', 'windows', 'a\nb\na\r\n', false,
			'Line 1 differs: the program wrote [a] and CR LF, yours has [a] and a line feed alone, LF.',
			[['unexplained', '4 lines differ for no cause the page could prove.']],
			[['+', 1, 'a'], ['+', 2, 'b'], [' ', 1, 'a\r'], ['-', 2, 'b\r'], ['-', 3, 'a\r']]],
		['a_line_more_on_windows', 'one', 'windows', 'one\r\nextra\r\n', false,
			'Line 2 differs: the program wrote 1 line and no more, yours has [extra].',
			[['unexplained', '1 line differs for no cause the page could prove.']], [[' ', 1, 'one\r'], ['+', 2, 'extra\r']]],
		// A cause that alone changes nothing of the program's text.out (a
		// split at a byte that stands only past the limit) has no rows.
		['a_split_only_past_the_limit', 'a '.repeat(5000) + 'b c d e f x-y', 'linux', 'a\n'.repeat(5000) + 'b\nc\nd\ne\nf\nx\ny\n', false,
			'Line 5,001 differs: the program wrote 5,000 lines and no more, yours has [b].',
			[['limit', 'Yours read 10,013 bytes of text.in, where the program reads the first 9,999 bytes only, and cuts a word that runs across that point.'],
				['separator', 'Yours splits words at [-] (0x2D): the program keeps that byte in words, since only ! , . : ; ? space and line feed separate them.']],
			[['@', 'What 10,013 bytes read changes first:'], [' ', 5000, 'a'], ['+', 5001, 'b'], ['+', 5002, 'c'], ['+', 5003, 'd'], ['+', 5004, 'e']]],
		['empty_lines', 'one, two. three', 'linux', 'one\n\ntwo\n\nthree\n', false,
			'Line 2 differs: the program wrote [two], yours has [].',
			[['empty-lines', 'Yours has 2 empty lines, the first at line 2: the program never writes one, since a word holds one byte at least.']],
			[['@', 'What empty lines changes first:'], [' ', 1, 'one'], ['+', 2, ''], [' ', 2, 'two']]],
		['an_empty_line_at_the_end', 'one', 'linux', 'one\n\n', false,
			'Line 2 differs: the program wrote 1 line and no more, yours has [].',
			[['empty-lines', 'Yours has 1 empty line, the first at line 2: the program never writes one, since a word holds one byte at least.']],
			[['@', 'What empty lines changes first:'], [' ', 1, 'one'], ['+', 2, '']]],
		['read_short', 'one two three four', 'linux', 'one\ntwo\n', false,
			'Line 3 differs: the program wrote [three], yours ends after line 2.',
			[['limit', 'Yours read only the first 7 bytes of text.in, where the program reads all of it up to the first 9,999 bytes.']],
			[['@', 'What 7 bytes read changes first:'], [' ', 2, 'two'], ['-', 3, 'three'], ['-', 4, 'four']]],
		['read_past_the_limit', 'a '.repeat(4999) + 'bcd', 'linux', 'a\n'.repeat(4999) + 'bcd\n', false,
			'Line 5,000 differs: the program wrote [b], yours has [bcd].',
			[['limit', 'Yours read 10,001 bytes of text.in, where the program reads the first 9,999 bytes only, and cuts a word that runs across that point.']],
			[['@', 'What 10,001 bytes read changes first:'], [' ', 4999, 'a'], ['-', 5000, 'b'], ['+', 5000, 'bcd']]],
		['read_on_past_0xff', 'one two\xffthree', 'linux', 'one\ntwo\xffthree\n', false,
			'Line 2 differs: the program wrote [two], yours has [two\xffthree].',
			[['end-byte', 'Yours read on past a byte 0xFF, at byte 7 of text.in: it ends the program\'s text, and nothing after it counts.']],
			[['@', 'What read on past 0xFF changes first:'], [' ', 1, 'one'], ['-', 2, 'two'], ['+', 2, 'two\xffthree']]],
		['read_on_past_nul', 'one two\x00three', 'linux', 'one\ntwo\x00three\n', false,
			'Line 2 differs: the program wrote [two], yours has [two\x00three].',
			[['end-byte', 'Yours read on past a NUL byte, at byte 7 of text.in: it ends the program\'s text, and nothing after it counts.']],
			[['@', 'What read on past 0x00 changes first:'], [' ', 1, 'one'], ['-', 2, 'two'], ['+', 2, 'two\x00three']]],
		['read_on_past_ctrl_z', 'one two\x1athree', 'windows', 'one\r\ntwo\x1athree\r\n', false,
			'Line 2 differs: the program wrote [two], yours has [two\x1athree].',
			[['end-byte', 'Yours read on past a byte 0x1A (Ctrl-Z), at byte 7 of text.in: as Windows reads a text file, it ends the program\'s text, and nothing after it counts.']],
			[['@', 'What read on past 0x1A changes first:'], [' ', 1, 'one\r'], ['-', 2, 'two\r'], ['+', 2, 'two\x1athree\r']]],
		['no_split_at_a_space', 'one two', 'linux', 'one two\n', false,
			'Line 1 differs: the program wrote [one], yours has [one two].',
			[['not-separator', 'Yours does not split words at a space (0x20), one of the eight separators (! , . : ; ? space and line feed), as at byte 3 of text.in.']],
			[['@', 'What no split at   (0x20) changes first:'], ['-', 1, 'one'], ['-', 2, 'two'], ['+', 1, 'one two']]],
		['no_split_at_a_comma', 'one,two three', 'linux', 'one,two\nthree\n', false,
			'Line 1 differs: the program wrote [one], yours has [one,two].',
			[['not-separator', 'Yours does not split words at [,] (0x2C), one of the eight separators (! , . : ; ? space and line feed), as at byte 3 of text.in.']],
			[['@', 'What no split at , (0x2C) changes first:'], ['-', 1, 'one'], ['-', 2, 'two'], ['+', 1, 'one,two'], [' ', 3, 'three']]],
		['a_split_at_a_character', 'a\xe2\x80\x94b c', 'linux', 'a\nb\nc\n', false,
			'Line 1 differs: the program wrote [a\xe2\x80\x94b], yours has [a].',
			[['separator', 'Yours splits words at [\xe2\x80\x94] (0xE2 0x80 0x94), the first [a\xe2\x80\x94b] at line 1: the program keeps that character in words, since only ! , . : ; ? space and line feed separate them.']],
			[['@', 'What a split at \xe2\x80\x94 (0xE2 0x80 0x94) changes first:'], ['-', 1, 'a\xe2\x80\x94b'], ['+', 1, 'a'], ['+', 2, 'b'], [' ', 2, 'c']]],
		['a_cause_and_lines_unexplained', 'a-b c d', 'linux', 'a\nb\nc\nD\n', false,
			'Line 1 differs: the program wrote [a-b], yours has [a].',
			[['separator', 'Yours splits words at [-] (0x2D), the first [a-b] at line 1: the program keeps that byte in words, since only ! , . : ; ? space and line feed separate them.'], ['unexplained', '2 lines differ for no cause the page could prove: they are below.']],
			// a and b the cause made, no line of the program's; c and d its
			// lines 2 and 3.
			[[' ', null, 'a'], [' ', null, 'b'], [' ', 2, 'c'], ['-', 3, 'd'], ['+', 4, 'D']]],
		['nothing_written', '', 'linux', 'x\n', false,
			'Line 1 differs: the program wrote nothing, yours has [x].',
			[['unexplained', '1 line differs for no cause the page could prove.']],
			[['+', 1, 'x']]],
		['a_lone_cr_on_windows', 'a\rb c', 'windows', 'a\r\nb\r\nc\r\n', false,
			'Line 1 differs: the program wrote [a\rb], yours has [a].',
			[['separator', 'Yours splits words at [\r] (0x0D), the first [a\rb] at line 1: the program keeps that byte in words, since only ! , . : ; ? space and line feed separate them.']],
			[['@', 'What a split at \r (0x0D) changes first:'], ['-', 1, 'a\rb\r'], ['+', 1, 'a\r'], ['+', 2, 'b\r'], [' ', 2, 'c\r']]],
		['yours_ends_early_on_windows', 'one two three', 'windows', 'one\r\nTWO\r\n', false,
			'Line 2 differs: the program wrote [two], yours has [TWO].',
			[['unexplained', '3 lines differ for no cause the page could prove.']],
			[[' ', 1, 'one\r'], ['-', 2, 'two\r'], ['-', 3, 'three\r'], ['+', 2, 'TWO\r']]],
		['lf_line_ends_where_windows_reads_cr_lf', 'one\r\ntwo', 'windows', 'one\ntwo\n', false,
			'Line 1 differs: the program wrote [one] and CR LF, yours has [one] and a line feed alone, LF.',
			[['line-ends', 'Yours ends its lines in a line feed alone, LF, where the program\'s end in CR LF, as the Windows C runtime writes a line feed.']],
			[['@', 'What LF line ends changes first:'], ['-', 1, 'one\r'], ['-', 2, 'two\r'], ['+', 1, 'one'], ['+', 2, 'two']]],
		['cr_lf_line_ends_on_linux', 'one\x1atwo three', 'linux', 'one\x1atwo\r\nthree\r\n', false,
			'Line 1 differs: the program wrote [one\x1atwo], yours has [one\x1atwo\r].',
			[['line-ends', 'Yours ends its lines in CR LF, where the program\'s end in a line feed alone, LF.']],
			[['@', 'What CR LF line ends changes first:'], ['-', 1, 'one\x1atwo'], ['-', 2, 'three'], ['+', 1, 'one\x1atwo\r'], ['+', 2, 'three\r']]],
		['read_short_on_windows', 'one two three four', 'windows', 'one\r\ntwo\r\n', false,
			'Line 3 differs: the program wrote [three], yours ends after line 2.',
			[['limit', 'Yours read only the first 7 characters of text.in, where the program reads all of it up to the first 9,999 characters (each CR LF one).']],
			[['@', 'What 7 characters read changes first:'], [' ', 2, 'two\r'], ['-', 3, 'three\r'], ['-', 4, 'four\r']]],
		['read_past_the_limit_on_windows', 'a\r\n'.repeat(4999) + 'bcd', 'windows', 'a\r\n'.repeat(4999) + 'bcd\r\n', false,
			'Line 5,000 differs: the program wrote [b], yours has [bcd].',
			[['limit', 'Yours read 10,001 characters of text.in, where the program reads the first 9,999 characters (each CR LF one) only, and cuts a word that runs across that point.'], ['size', 'Yours is 15,002 bytes long, longer than any text.out of 9,999 bytes can be (15,000 bytes: 5,000 words of one byte, with CR LF line ends).']],
			[['@', 'What 10,001 characters read changes first:'], [' ', 4999, 'a\r'], ['-', 5000, 'b\r'], ['+', 5000, 'bcd\r']]],
		['read_one_byte_short_of_the_limit', 'abc '.repeat(2499) + 'abc', 'linux', 'abc\n'.repeat(2499) + 'ab\n', false,
			'Line 2,500 differs: the program wrote [abc], yours has [ab].',
			[['limit', 'Yours read only the first 9,998 bytes of text.in, where the program reads all of it up to the first 9,999 bytes.']],
			[['@', 'What 9,998 bytes read changes first:'], [' ', 2499, 'abc'], ['-', 2500, 'abc'], ['+', 2500, 'ab']]],
		['cut_past_a_word_of_19_bytes', 'abcdefghijklmnopqrs abcdefghijklmnopqrstuvwxyz', 'linux', 'abcdefghijklmnopqrs\nabcdefghijklmnopqrs\n', false,
			'Line 2 differs: the program wrote [abcdefghijklmnopqrstuvwxyz], yours has [abcdefghijklmnopqrs].',
			[['cut', 'Yours cuts every word longer than 19 bytes to its first 19, the first [abcdefghijklmnopqrstuvwxyz] at line 2: the program writes every word whole, however long; a buffer of 20 bytes cuts it so.']],
			[['@', 'What words cut at 19 bytes changes first:'], [' ', 1, 'abcdefghijklmnopqrs'], ['-', 2, 'abcdefghijklmnopqrstuvwxyz'], ['+', 2, 'abcdefghijklmnopqrs']]],
		['pieces_past_a_word_of_4_bytes', 'abcd abcdefghij', 'linux', 'abcd\nabcd\nefgh\nij\n', false,
			'Line 2 differs: the program wrote [abcdefghij], yours has [abcd].',
			[['pieces', 'Yours writes every word longer than 4 bytes in pieces of 4, a line each, the first [abcdefghij] at line 2: the program writes every word whole, on a line of its own.']],
			[['@', 'What words in pieces of 4 bytes changes first:'], [' ', 1, 'abcd'], ['-', 2, 'abcdefghij'], ['+', 2, 'abcd'], ['+', 3, 'efgh'], ['+', 4, 'ij']]],
		['a_cause_and_one_line_unexplained', 'a-b c', 'linux', 'a\nb\nC\n', false,
			'Line 1 differs: the program wrote [a-b], yours has [a].',
			[['separator', 'Yours splits words at [-] (0x2D), the first [a-b] at line 1: the program keeps that byte in words, since only ! , . : ; ? space and line feed separate them.'], ['unexplained', '2 lines differ for no cause the page could prove: they are below.']],
			[[' ', null, 'a'], [' ', null, 'b'], ['-', 2, 'c'], ['+', 3, 'C']]],
		['lf_line_ends_and_a_split_on_windows', 'a-b c', 'windows', 'a\nb\nc\n', false,
			'Line 1 differs: the program wrote [a-b], yours has [a].',
			[['line-ends', 'Yours ends its lines in a line feed alone, LF, where the program\'s end in CR LF, as the Windows C runtime writes a line feed.'], ['separator', 'Yours splits words at [-] (0x2D), the first [a-b] at line 1: the program keeps that byte in words, since only ! , . : ; ? space and line feed separate them.']],
			[['@', 'What LF line ends changes first:'], ['-', 1, 'a-b\r'], ['-', 2, 'c\r'], ['+', 1, 'a-b'], ['+', 2, 'c'], ['@', 'What a split at - (0x2D) changes first:'], ['-', 1, 'a-b\r'], ['+', 1, 'a\r'], ['+', 2, 'b\r'], [' ', 2, 'c\r']]],
		['changes_numbered_on_each_side', 'a b c d e', 'linux', 'a\nX\nY\nb\nc\nd\nZ\n', false,
			'Line 2 differs: the program wrote [b], yours has [X].',
			[['unexplained', '4 lines differ for no cause the page could prove.']],
			[[' ', 1, 'a'], ['+', 2, 'X'], ['+', 3, 'Y'], [' ', 2, 'b'], [' ', 3, 'c'], [' ', 4, 'd'], ['-', 5, 'e'], ['+', 7, 'Z']]],
		// The lines that differ, not both files': the one the two share
		// is none of them.
		['too_far_apart_past_the_last_line', 'one', 'linux', 'one\n' + 'x\n'.repeat(5100), false,
			'Line 2 differs: the program wrote 1 line and no more, yours has [x].',
			[['unexplained', '5,100 lines differ for no cause the page could prove.'], ['bound', 'More than 500 lines would have to be removed or added to make one the other: only the first difference is shown.']],
			[['+', 2, 'x']]],
		['as_long_as_any', 'one two', 'linux', 'x\n'.repeat(7500), false,
			'Line 1 differs: the program wrote [one], yours has [x].',
			[['unexplained', '7,502 lines differ for no cause the page could prove.'], ['bound', 'More than 500 lines would have to be removed or added to make one the other: only the first difference is shown.']],
			[['-', 1, 'one'], ['+', 1, 'x']]],
		['over_1_mib', 'one two', 'linux', 'x\n'.repeat(2 ** 19 + 1), false,
			'Line 1 differs: the program wrote [one], yours has [x].',
			[['unexplained', '524,291 lines differ for no cause the page could prove.'], ['size', 'Yours is 1,048,578 bytes long, longer than any text.out of 9,999 bytes can be (15,000 bytes: 5,000 words of one byte, with CR LF line ends); only its first 1,048,576 bytes were read.'], ['bound', 'More than 500 lines would have to be removed or added to make one the other: only the first difference is shown.']],
			[['-', 1, 'one'], ['+', 1, 'x']]],
		// The lines the cause made are none of the program's: no number.
		['upper_case_and_lines_unexplained', 'one two three', 'linux', 'THREE\nTWO\nONE\n', false,
			'Line 1 differs: the program wrote [one], yours has [THREE].',
			[['case', 'Yours writes the program\'s words in upper case (ASCII letters): the program writes each word\'s bytes as they stand in text.in.'],
				['unexplained', '4 lines differ for no cause the page could prove: they are below.']],
			[['-', null, 'ONE'], ['-', null, 'TWO'], [' ', null, 'THREE'], ['+', 2, 'TWO'], ['+', 3, 'ONE']]],
		// 600 lines between the two the files share.
		['too_far_apart_in_the_middle', 'one two', 'linux', `one\n${'x\n'.repeat(600)}two\n`, false,
			'Line 2 differs: the program wrote [two], yours has [x].',
			[['unexplained', '600 lines differ for no cause the page could prove.'], ['bound', 'More than 500 lines would have to be removed or added to make one the other: only the first difference is shown.']],
			[['-', 2, 'two'], ['+', 2, 'x']]],
		['a_cause_and_a_line_more_unexplained', 'a-b c', 'linux', 'a\nb\nc\nX\n', false,
			'Line 1 differs: the program wrote [a-b], yours has [a].',
			[['separator', 'Yours splits words at [-] (0x2D), the first [a-b] at line 1: the program keeps that byte in words, since only ! , . : ; ? space and line feed separate them.'], ['unexplained', '1 line differs for no cause the page could prove: they are below.']],
			[[' ', null, 'a'], [' ', null, 'b'], [' ', 2, 'c'], ['+', 4, 'X']]],
		['exactly_1_mib', 'one two', 'linux', 'x\n'.repeat(2 ** 19), false,
			'Line 1 differs: the program wrote [one], yours has [x].',
			[['unexplained', '524,290 lines differ for no cause the page could prove.'], ['size', 'Yours is 1,048,576 bytes long, longer than any text.out of 9,999 bytes can be (15,000 bytes: 5,000 words of one byte, with CR LF line ends).'], ['bound', 'More than 500 lines would have to be removed or added to make one the other: only the first difference is shown.']],
			[['-', 1, 'one'], ['+', 1, 'x']]],
	];
	for (const [name, text, system, yours, isSame, verdict, causes, rows] of cases) {
		await t.test(name, async () => {
			assert.deepEqual(await checked(text, system, yours), { same: isSame, verdict, causes, rows });
		});
	}
});

test('each cause in a few words, as a table and a file say it', () => {
	const cases = [
		// cause, its heading's words, short, name=value
		[{ name: 'system', system: 'windows' }, 'the Windows program', 'system windows', 'system=windows'],
		[{ name: 'system', system: 'linux' }, 'the Linux program', 'system linux', 'system=linux'],
		[{ name: 'encoding', encoding: 'utf-16le' }, 'another encoding', 'encoding utf-16le', 'encoding=utf-16le'],
		[{ name: 'case', letters: 'lower' }, 'lower case', 'case lower', 'case=lower'],
		[{ name: 'case', letters: 'upper', wide: true }, 'upper case', 'case upper', 'case=upper'],
		[{ name: 'cut', bytes: 19 }, 'words cut at 19 bytes', 'cut at 19 bytes', 'cut=19'],
		[{ name: 'pieces', bytes: 1 }, 'words in pieces of 1 byte', 'pieces of 1 byte', 'pieces=1'],
		[{ name: 'sorted' }, 'the words sorted', 'sorted', 'sorted'],
		[{ name: 'unique' }, 'each word once', 'unique', 'unique'],
		[{ name: 'last-word' }, 'no last word', 'last word', 'last-word'],
		[{ name: 'line-ends', ends: 'lf' }, 'LF line ends', 'line ends lf', 'line-ends=lf'],
		[{ name: 'line-ends', ends: 'crlf' }, 'CR LF line ends', 'line ends crlf', 'line-ends=crlf'],
		[{ name: 'last-line-feed' }, 'no last line end', 'last line feed', 'last-line-feed'],
		[{ name: 'empty-lines', count: 3 }, 'empty lines', 'empty lines 3', 'empty-lines=3'],
		[{ name: 'limit', bytes: 10000 }, '10,000 bytes read', 'limit at 10,000 bytes', 'limit=10000'],
		[{ name: 'limit', bytes: 15, stop: 'empty-line' }, '15 bytes read', 'limit at 15 bytes, empty line', 'limit=15 empty-line'],
		[{ name: 'end-byte', byte: '\xff' }, 'read on past 0xFF', 'end byte 0xFF', 'end-byte=0xFF'],
		[{ name: 'not-separator', byte: ',' }, 'no split at , (0x2C)', 'not separator 0x2C', 'not-separator=0x2C'],
		[{ name: 'separator', byte: '\xe2\x80\x94' }, 'a split at \xe2\x80\x94 (0xE2 0x80 0x94)', 'separator 0xE2 0x80 0x94',
			'separator=0xE2 0x80 0x94'],
		[{ name: 'unexplained', lines: 1 }, null, '1 line unexplained', 'unexplained=1'],
		[{ name: 'byte-order-mark' }, 'a byte-order mark', 'byte order mark', 'byte-order-mark'],
		[{ name: 'line-ends', ends: 'crcrlf' }, 'CR CR LF line ends', 'line ends crcrlf', 'line-ends=crcrlf'],
		[{ name: 'blocks', bytes: 1000 }, 'blocks of 1,000 bytes', 'blocks of 1,000 bytes', 'blocks=1000'],
		[{ name: 'blocks', bytes: 255, line: true }, 'blocks of 255 bytes', 'blocks of 255 bytes', 'blocks=255'],
		[{ name: 'dropped', byte: '\xc4\x83' }, '\xc4\x83 (0xC4 0x83) left out', 'dropped 0xC4 0x83', 'dropped=0xC4 0x83'],
		[{ name: 'empty' }, null, 'empty', 'empty'],
	];
	for (const [k, words, s, p] of cases) {
		if (words !== null)
			assert.equal(heading([k], (x) => x, 'linux'), `What ${words} changes first:`, k.name);
		assert.deepEqual([short(k), pair(k)], [s, p], k.name);
	}
	assert.equal(heading([{ name: 'case', letters: 'lower' }, { name: 'cut', bytes: 3 }], (x) => x, 'linux'),
		'What lower case and words cut at 3 bytes changes first:');
});

test('a cause\'s values, as its item\'s data- attributes say them', () => {
	const cases = [
		// cause, its values
		[{ name: 'system', system: 'windows' }, { cause: 'system', system: 'windows' }],
		[{ name: 'empty-lines', count: 0, first: 2 }, { cause: 'empty-lines', count: 0 }],
		[{ name: 'cut', bytes: 0 }, { cause: 'cut', bytes: 0 }],
		[{ name: 'separator', byte: '\t' }, { cause: 'separator', byte: '0x09' }],
		[{ name: 'encoding', encoding: 'utf-16be', bom: false }, { cause: 'encoding', encoding: 'utf-16be' }],
		[{ name: 'unexplained', lines: 0 }, { cause: 'unexplained', lines: 0 }],
		[{ name: 'sorted' }, { cause: 'sorted' }],
		[{ name: 'limit', bytes: 8, stop: 'line' }, { cause: 'limit', bytes: 8, stop: 'line' }],
		[{ name: 'case', letters: 'upper', wide: false }, { cause: 'case', letters: 'upper' }],
		[{ name: 'line-ends', ends: 'crlf' }, { cause: 'line-ends', ends: 'crlf' }],
		[{ note: 'size' }, { note: 'size' }],
		// The other answer of a tie, its causes as a file says them.
		[{ note: 'also', also: [{ name: 'system', system: 'windows' }] }, { note: 'also', causes: 'system=windows' }],
		[{ note: 'also', also: [{ name: 'case', letters: 'lower' }, { name: 'limit', bytes: 3 }] }, { note: 'also', causes: 'case=lower;limit=3' }],
	];
	for (const [k, want] of cases)
		assert.deepEqual(values(k), want, JSON.stringify(k));
});

test('a file longer than the bytes read of it is not the program\'s, whatever they are', async () => {
	const r = { saved: bin('one\ntwo\n') };
	assert.deepEqual([same(r, bin('one\ntwo\n'), 8), same(r, bin('one\ntwo\n'), 9), same(r, bin('one\ntwo\r'), 8)],
		[true, false, false]);
});

// Each cause's sentence, on the program's words (r, the Linux program's
// text.out of 'Hello, world. This'), and on Windows where it differs.
test('each cause\'s sentence, whole', () => {
	const r = { saved: bin('Hello\nworld\nThis\n'), system: 'linux', bytes: bin('Hello, world. This') };
	const w = { saved: bin('Hello\r\nworld\r\nThis\r\n'), system: 'windows', bytes: bin('Hello, world. This') };
	const said = (run, k, p = {}) => {
		const y = bin('x\n');
		const t = tell(check(run, y, y.length), (s) => `[${s}]`, { causes: [k], explained: true, ...p });
		return t.causes.filter((c) => c.name === k.name).map((c) => c.html);
	};
	const rows = [
		[r, { name: 'system', system: 'windows' }, {}, 'Yours is the Windows program\'s text.out: choose Windows under System.'],
		[w, { name: 'system', system: 'linux' }, { causes: [{ name: 'system', system: 'linux' }, { name: 'sorted' }] },
			'Yours is the Linux and macOS program\'s text.out, with the differences named here: choose Linux, macOS, BSD under System.'],
		[r, { name: 'system', system: 'linux' }, { explained: false },
			'Yours is the Linux and macOS program\'s text.out, with the differences named here: choose Linux, macOS, BSD under System.'],
		[r, { name: 'byte-order-mark' }, {}, 'Yours starts with a UTF-8 byte-order mark, EF BB BF, before its first word: the program writes the bytes of the words alone, and a mark is no word.'],
		[w, { name: 'line-ends', ends: 'crcrlf' }, {}, 'Yours ends its lines in CR CR LF, as "\\r\\n" written to a file opened as text on Windows leaves them: the C runtime makes each line feed CR LF, so write "\\n" alone.'],
		[r, { name: 'limit', bytes: 15, stop: 'empty-line' }, {}, 'Yours read only up to the first empty line of text.in, its first 15 bytes, where the program reads all of it up to the first 9,999 bytes, line ends and all.'],
		[w, { name: 'limit', bytes: 8, stop: 'line' }, {}, 'Yours read only the first line of text.in, its first 8 characters, where the program reads all of it up to the first 9,999 characters (each CR LF one), line ends and all.'],
		[r, { name: 'limit', bytes: 9999 }, {}, 'Yours read 9,999 bytes of text.in, where the program reads the first 9,999 bytes only, and cuts a word that runs across that point.'],
		[r, { name: 'limit', bytes: 9998 }, {}, 'Yours read only the first 9,998 bytes of text.in, where the program reads all of it up to the first 9,999 bytes.'],
		[r, { name: 'blocks', bytes: 1000 }, {}, 'Yours reads text.in in blocks of 1,000 bytes and splits each on its own, so a word across a block\'s edge is written in two: the program reads the whole text as one.'],
		[w, { name: 'blocks', bytes: 255, line: true }, {}, 'Yours reads each line of text.in in blocks of 255 characters and splits each on its own, so a word across a block\'s edge is written in two, as fgets into a buffer of 256 bytes reads a longer line: the program reads the whole text as one.'],
		[r, { name: 'dropped', byte: 'o' }, {}, 'Yours leaves [o] (0x6F) out of words, the first [Hello] at line 1, joining what stands either side of it: the program keeps that byte in the word, as it keeps every byte but its separators.'],
		[r, { name: 'dropped', byte: 'xy' }, {}, 'Yours leaves [xy] (0x78 0x79) out of words, joining what stands either side of it: the program keeps that character in the word, as it keeps every byte but its separators.'],
		[r, { name: 'empty' }, {}, 'Yours is empty, where the program wrote 3 lines.'],
	];
	for (const [run, k, p, want] of rows)
		assert.deepEqual(said(run, k, p), [want], JSON.stringify(k));
});

// What a sentence cites is the proof's evidence, never a guess from the
// program's lines: the word a cut changes in the lines the reading causes
// made, where a byte stands in the bytes the proof read; a cause whose
// sentence has no evidence is not named, and no sentence throws.
test('each sentence from the proof\'s own evidence, or the cause not named', () => {
	const r = { saved: bin('Hello\nworld\nThis\n'), system: 'linux', bytes: bin('Hello, world. This') };
	const y = bin('Hello\nworld\nThis\n.\n');
	const c = check(r, y, y.length);
	const said = (p) => tell(c, (x) => `[${x}]`, { explained: false, ...p }).causes.map((k) => [k.name || k.note, k.html]);
	const rows = [
		['a cut, the word it changes in the lines a reading cause made', { causes: [{ name: 'cut', bytes: 5 }], cites: { cut: { n: 2, w: 'world.' } } },
			[['cut', 'Yours cuts every word longer than 5 bytes to its first 5, the first [world.] at line 2: the program writes every word whole, however long; a buffer of 6 bytes cuts it so.'],
				['unexplained', '1 line differs for no cause the page could prove: they are below.']]],
		['a cut with no word longer among the program\'s and none cited: not named', { causes: [{ name: 'cut', bytes: 5 }] },
			[['unexplained', '1 line differs for no cause the page could prove: they are below.']]],
		['pieces, likewise', { causes: [{ name: 'pieces', bytes: 4 }, { name: 'pieces', bytes: 9 }] },
			[['pieces', 'Yours writes every word longer than 4 bytes in pieces of 4, a line each, the first [Hello] at line 1: the program writes every word whole, on a line of its own.'],
				['unexplained', '1 line differs for no cause the page could prove: they are below.']]],
		['a comma and a 0xFF past the bytes shown, where the proof read them', {
			causes: [{ name: 'end-byte', byte: '\xff' }, { name: 'not-separator', byte: ',' }],
			cites: { 'end-byte\xff': 10012, 'not-separator,': 10010 } },
		[['end-byte', 'Yours read on past a byte 0xFF, at byte 10,012 of text.in: it ends the program\'s text, and nothing after it counts.'],
			['not-separator', 'Yours does not split words at [,] (0x2C), one of the eight separators (! , . : ; ? space and line feed), as at byte 10,010 of text.in.'],
			['unexplained', '1 line differs for no cause the page could prove: they are below.']]],
		['the same bytes nowhere in what was read: not named, never "byte -1"', {
			causes: [{ name: 'end-byte', byte: '\0' }, { name: 'not-separator', byte: '?' }, { name: 'not-separator', byte: ',' }] },
		[['not-separator', 'Yours does not split words at [,] (0x2C), one of the eight separators (! , . : ; ? space and line feed), as at byte 5 of text.in.'],
			['unexplained', '1 line differs for no cause the page could prove: they are below.']]],
		['a read that stops after the first line', { causes: [{ name: 'limit', bytes: 8, stop: 'line' }] },
			[['limit', 'Yours read only the first line of text.in, its first 8 bytes, where the program reads all of it up to the first 9,999 bytes, line ends and all.'],
				['unexplained', '1 line differs for no cause the page could prove: they are below.']]],
		['the other answer of a tie, said only where the causes make yours', { causes: [], also: [[{ name: 'limit', bytes: 3 }]] },
			[['unexplained', '1 line differs for no cause the page could prove.']]],
	];
	for (const [name, p, want] of rows)
		assert.deepEqual(said(p), want, name);
	const same = tell(c, (x) => x, { causes: [{ name: 'last-word' }], explained: true, also: [[{ name: 'limit', bytes: 3 }]] });
	assert.deepEqual(same.causes.map((k) => [k.name || k.note, k.html]), [
		['last-word', 'Yours lacks the last word, This, which no separator follows in text.in: the program writes it all the same.'],
		['also', 'The same bytes would also come of 3 bytes read; the cause named above is the likelier.']]);
});

test('the other system\'s run failed: the verdict says so, in the other system\'s name', () => {
	for (const [system, other] of [['linux', 'Windows'], ['windows', 'Linux']]) {
		const r = { saved: bin('one\n'), system, bytes: bin('one') };
		const c = check(r, bin('two\n'), 4);
		assert.equal(tell(c, (x) => `[${x}]`, { causes: [], explained: false, otherFailed: true }).verdict,
			`Line 1 differs: the program wrote [one], yours has [two]. Whether yours is the ${other} program's could ` +
			'not be checked: its run failed.');
	}
});

// The separators' sentence says how many the program has, whatever that
// is: in words up to twelve, past that in figures.
test('a count as a sentence says it', () => {
	const cases = [[0, 'no'], [1, 'one'], [2, 'two'], [3, 'three'], [4, 'four'], [5, 'five'], [6, 'six'], [7, 'seven'],
		[8, 'eight'], [9, 'nine'], [10, 'ten'], [11, 'eleven'], [12, 'twelve'], [13, '13'], [1234, '1,234']];
	assert.deepEqual(cases.map(([n]) => [n, counted(n)]), cases);
});
