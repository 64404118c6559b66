// A text.out of one's own held against the program's, without a browser:
// the verdict, the causes' sentences and the lines that differ, as
// compare.js says them from a proof (proofs.js) made with the program,
// word_splitter.js under node.
//
//   PROGRAM=build-web/word_splitter.js node --test web/compare.test.mjs

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { check, heading, pair, same, short, tell } from './compare.js';
import { facts, prove } from './proofs.js';
import { systems } from './run.js';
import { program } from './program.mjs';
import { describe } from './told.js';

const bin = (s) => new Uint8Array(Buffer.from(s, 'latin1'));

// Yours checked against the program's text.out for text on system, bytes
// quoted in brackets: the verdict, each cause's name (or note's) and
// sentence, and the rows of the differences as [sign, line, text], a
// heading as ['@', its causes].
async function checked(text, system, yours) {
	const bytes = bin(text);
	const s = systems[system];
	const head = bytes.subarray(0, s.reach);
	const stream = s.read(head);
	const out = program(stream.text);
	const linux = system === 'windows' ? program(bytes.subarray(0, systems.linux.reach)) : null;
	const r = describe(head, bytes.length, 'text.in', system, { stream, out, saved: s.write(out) }, linux);
	const y = bin(yours);
	const p = await prove(facts(r, bytes, 'windows-1252'), y, async (chars) => program(chars));
	const c = check(r, y, y.length, p.made, p.changes);
	const t = tell(c, (x) => `[${x}]`, p);
	return {
		same: same(r, y, y.length), verdict: t.verdict, causes: t.causes.map((k) => [k.name || k.note, k.html]),
		rows: (c.rows || []).map((w) => w.k === '@' ? ['@', heading(w.causes, (x) => x)] : [w.k, w.n, w.s]),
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
			[['last-line-feed', 'Yours has no line end after its last line, line 2: the program ends every line with one.']], []],
		['the_last_word_missing', 'one two', 'linux', 'one\n', false,
			'Line 2 differs: the program wrote [two], yours ends after line 1.',
			[['last-word', 'Yours lacks the last word, [two], which no separator follows in text.in: the program ' +
				'writes it all the same.']],
			[['@', 'What no last word changes first:'], [' ', 1, 'one'], ['-', 2, 'two']]],
		['a_line_more', 'one', 'linux', 'one\nextra\n', false,
			'Line 2 differs: the program wrote 1 line and no more, yours has [extra].',
			[['unexplained', '1 line differs for no cause the page could prove.']], [[' ', 1, 'one'], ['+', 2, 'extra']]],
		['linux_where_windows', 'one two', 'windows', 'one\ntwo\n', false,
			'Line 1 differs: the program wrote [one] and CR LF, yours has [one] and a line feed alone, LF.',
			[['system', 'Yours is the Linux and macOS program\'s text.out: choose Linux, macOS, BSD under System.']],
			[['@', 'What the Linux program changes first:'], ['-', 1, 'one\r'], ['-', 2, 'two\r'], ['+', 1, 'one'], ['+', 2, 'two']]],
		['a_hyphen_split_at', 'a-b c', 'linux', 'a\nb\nc\n', false,
			'Line 1 differs: the program wrote [a-b], yours has [a].',
			[['separator', 'Yours splits words at [-] (0x2D), the first [a-b] at line 1: the program keeps that byte ' +
				'in words, since only ? : ; ! . , space and line feed separate them.']],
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
		[{ name: 'case', letters: 'lower' }, 'lower case', 'case', 'case'],
		[{ name: 'cut', bytes: 19 }, 'words cut at 19 bytes', 'cut at 19 bytes', 'cut=19'],
		[{ name: 'pieces', bytes: 1 }, 'words in pieces of 1 byte', 'pieces of 1 byte', 'pieces=1'],
		[{ name: 'sorted' }, 'the words sorted', 'sorted', 'sorted'],
		[{ name: 'unique' }, 'each word once', 'unique', 'unique'],
		[{ name: 'last-word' }, 'no last word', 'last word', 'last-word'],
		[{ name: 'line-ends', ends: 'lf' }, 'LF line ends', 'line ends', 'line-ends'],
		[{ name: 'line-ends', ends: 'crlf' }, 'CR LF line ends', 'line ends', 'line-ends'],
		[{ name: 'last-line-feed' }, 'no last line end', 'last line feed', 'last-line-feed'],
		[{ name: 'empty-lines', count: 3 }, 'empty lines', 'empty lines 3', 'empty-lines=3'],
		[{ name: 'limit', bytes: 10000 }, '10,000 bytes read', 'limit at 10,000 bytes', 'limit=10000'],
		[{ name: 'end-byte', byte: '\xff' }, 'read on past 0xFF', 'end byte 0xFF', 'end-byte=0xFF'],
		[{ name: 'not-separator', byte: ',' }, 'no split at , (0x2C)', 'not separator 0x2C', 'not-separator=0x2C'],
		[{ name: 'separator', byte: '\xe2\x80\x94' }, 'a split at \xe2\x80\x94 (0xE2 0x80 0x94)', 'separator 0xE2 0x80 0x94',
			'separator=0xE2 0x80 0x94'],
		[{ name: 'unexplained', lines: 1 }, null, '1 line unexplained', 'unexplained=1'],
	];
	for (const [k, words, s, p] of cases) {
		if (words !== null)
			assert.equal(heading([k], (x) => x), `What ${words} changes first:`, k.name);
		assert.deepEqual([short(k), pair(k)], [s, p], k.name);
	}
	assert.equal(heading([{ name: 'case', letters: 'lower' }, { name: 'cut', bytes: 3 }], (x) => x),
		'What lower case and words cut at 3 bytes changes first:');
});
