// What a run tells, without a browser: the page's modules that hold no DOM
// code (run.js, encodings.js, told.js), imported as they are, on the
// text.out that the program, word_splitter.js under node, writes.
//
//   PROGRAM=build-web/word_splitter.js node --test web/told.test.mjs

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { run, systems, textModeRead, textModeWrite } from './run.js';
import { decode, decodeShown, legacy, suggested, utf8 } from './encodings.js';
import { program } from './program.mjs';
import { count, describe, ended, group, plural } from './told.js';

const here = path.dirname(fileURLToPath(import.meta.url));

// What the page tells of a file holding bytes, read on system as the page
// reads it: only the bytes that can count.
function told(bytes, system, source = 'text.in') {
	const s = systems[system];
	const head = bytes.subarray(0, s.reach);
	const stream = s.read(head);
	const out = program(stream.text);
	// On Windows, what Linux makes of the text: its program's run.
	const linux = system === 'windows' ? program(bytes.subarray(0, systems.linux.reach)) : null;
	return describe(head, bytes.length, source, system, { stream, out, saved: s.write(out) }, linux);
}

const bin = (s) => new Uint8Array(Buffer.from(s, 'latin1'));

test('where the read ended, and whether the text is UTF-8', async (t) => {
	// text, system, end, why, UTF-8
	const cases = [
		['exactly_9999_bytes', 'a'.repeat(9999), 'linux', 9999, 'eof', true],
		['one_byte_more', 'a'.repeat(10000), 'linux', 9999, 'limit', true],
		['utf8_cut_inside_a_character', 'a'.repeat(9998) + '\xc3\xa9', 'linux', 9999, 'limit', true],
		['not_utf8', 'caf\xe9', 'linux', 4, 'eof', false],
		['crlf_counts_one_character', 'a\r\n'.repeat(5000), 'windows', 14998, 'limit', true],
		['crlf_9999_characters_exactly', 'a\r\n'.repeat(4999) + 'a', 'windows', 14998, 'eof', true],
		['crlf_9999_characters_then_more', '\r\n'.repeat(9999) + 'x', 'windows', 19998, 'limit', true],
		['ctrl_z', 'ab\x1acd', 'windows', 2, 'sub', true],
		['ctrl_z_is_a_byte_on_linux', 'ab\x1acd', 'linux', 5, 'eof', true],
		['ff_after_crlf', 'a\r\nb\xffc', 'windows', 4, 'ff', true],
		['a_lone_cr_is_a_character', 'a\rb'.repeat(4000), 'windows', 9999, 'limit', true],
	];
	for (const [name, text, system, end, why, utf8] of cases) {
		await t.test(name, () => {
			const r = told(bin(text), system);
			assert.deepEqual([r.end, r.why, r.utf8], [end, why, utf8]);
		});
	}
});

test('CR LF notices count the line ends that were read', async (t) => {
	// text, system, notice (empty: none about line ends)
	const cases = [
		['a_cr_last_is_no_line_end', 'word\r', 'linux', /^$/],
		['a_cr_last_on_windows', 'word\r', 'windows', /^$/],
		['a_lone_cr', 'a\rb c', 'linux', /^$/],
		['crlf_9999_characters_then_more', '\r\n'.repeat(9999) + 'x', 'windows', /each of its 9,999 was read/],
		['after_a_word_and_after_a_separator', 'one\r\ntwo.\r\n', 'linux',
			/1 word ends in a carriage return, .* and 1 word is a carriage return alone/],
		['read_as_line_feeds', 'one\r\ntwo.\r\nthree\r\n', 'windows',
			/each of its 3 was read as one line feed.*on the last word of 2 lines that end in a word, and as a word of its own, one byte long, after 1 line that ends in a separator\./],
		['past_the_limit_not_counted', 'a'.repeat(9998) + '\r\n', 'linux', /^$/],
	];
	for (const [name, text, system, want] of cases) {
		await t.test(name, () => {
			const notes = told(bin(text), system).notes.filter((n) => /CR LF/.test(n));
			assert.match(notes.join(' '), want);
		});
	}
});

test('what the page tells of a text: every notice, the status line, and why the read ended', async (t) => {
	const utf16 = 'The text is UTF-16: it starts with the byte-order mark %s, as Notepad\'s "Unicode" saves it. ' +
		'The program reads bytes, so a text that starts FF FE ends at its first byte, 0xFF, and in any UTF-16 ' +
		'text the NUL half of each ASCII letter ends it. Save the text as UTF-8, or in a legacy encoding, instead.';
	// text, system, where it came from ('' for the box), then the notices,
	// the status line, and why the read ended
	const cases = [
		['words', 'one two', 'linux', 'text.in', [],
			'2 words, 2 different, the longest 3 bytes; 7 bytes read, from the file text.in', 'end of the file'],
		['typed_with_a_repeat', 'a a', 'linux', '', [],
			'2 words, 1 different, the longest 1 byte; 3 bytes read, from the text in the box', 'end of the text'],
		['empty', '', 'linux', 'text.in', [], '0 words; 0 bytes read, from the file text.in', 'end of the file'],
		['ff', 'ab\xffcd', 'linux', 'text.in',
			['A byte 0xFF at byte 2 of text.in ended the text: nothing after it was read.'],
			'1 word, 1 different, the longest 2 bytes; 2 bytes read of 5, from the file text.in',
			'a byte 0xFF ends the text here'],
		['nul', 'ab\0cd', 'windows', 'text.in',
			['A NUL byte at byte 2 of text.in ended the text: nothing after it was read.'],
			'1 word, 1 different, the longest 2 bytes; 2 bytes read of 5, from the file text.in',
			'a NUL byte ends the text here'],
		['ctrl_z', 'ab\x1acd', 'windows', 'text.in',
			['A byte 0x1A (Ctrl-Z) at byte 2 of text.in ended the text, as it ends a file that Windows reads ' +
				'as text: nothing after it was read.'],
			'1 word, 1 different, the longest 2 bytes; 2 bytes read of 5, from the file text.in',
			'a byte 0x1A (Ctrl-Z) ends the text here, as Windows reads it'],
		['ctrl_z_last', 'ab\x1a', 'windows', 'text.in',
			['A byte 0x1A (Ctrl-Z) at byte 2 of text.in ended the text, as it ends a file that Windows reads ' +
				'as text: nothing after it was read.'],
			'1 word, 1 different, the longest 2 bytes; 2 bytes read of 3, from the file text.in',
			'a byte 0x1A (Ctrl-Z) ends the text here, as Windows reads it'],
		['past_the_limit', 'a'.repeat(10000), 'linux', 'text.in',
			['The text is 10,000 bytes long; only the first 9,999 count, so nothing after them is split, and a ' +
				'word running across that point is cut there.'],
			'1 word, 1 different, the longest 9,999 bytes; 9,999 bytes read of 10,000, from the file text.in',
			'the 9,999 bytes that count end here; 1 byte more never read'],
		['ff_just_past_the_limit', 'a'.repeat(9999) + '\xff', 'linux', 'text.in',
			['The text is 10,000 bytes long; only the first 9,999 count, so nothing after them is split, and a ' +
				'word running across that point is cut there.'],
			'1 word, 1 different, the longest 9,999 bytes; 9,999 bytes read of 10,000, from the file text.in',
			'the 9,999 bytes that count end here; 1 byte more never read'],
		['past_the_limit_on_windows', 'a\r\n'.repeat(5000), 'windows', 'text.in',
			['The text is 15,000 bytes long; only the first 9,999 characters count, its first 14,998 bytes with ' +
				'each CR LF one character, so nothing after them is split, and a word running across that point ' +
				'is cut there.',
			'The text has Windows line ends, CR LF: each of its 4,999 was read as one line feed, as the Windows ' +
				'program reads it. On Linux and macOS the CR stays: on the last word of 3,333 lines that end in a word.'],
			'5,000 words, 1 different, the longest 1 byte; 14,998 bytes read of 15,000, from the file text.in',
			'the 9,999 characters that count, 14,998 bytes of the file, end here; 2 bytes more never read'],
		['utf16_le', '\xff\xfea\0', 'linux', 'text.in',
			['A byte 0xFF at byte 0 of text.in ended the text: nothing after it was read.', utf16.replace('%s', 'FF FE')],
			'0 words; 0 bytes read of 4, from the file text.in', 'a byte 0xFF ends the text here'],
		['utf16_be', '\xfe\xff\0a', 'windows', 'text.in',
			['A byte 0xFF at byte 1 of text.in ended the text: nothing after it was read.', utf16.replace('%s', 'FE FF')],
			'1 word, 1 different, the longest 1 byte; 1 byte read of 4, from the file text.in',
			'a byte 0xFF ends the text here'],
		['utf8_bom', '\xef\xbb\xbfone', 'linux', 'text.in',
			['The text starts with a UTF-8 byte-order mark, EF BB BF, shown BOM: the program reads bytes, so ' +
				'those three are part of the first word.'],
			'1 word, 1 different, the longest 6 bytes; 6 bytes read, from the file text.in', 'end of the file'],
		['two_bytes_of_a_bom', '\xef\xbb', 'linux', 'text.in', [],
			'1 word, 1 different, the longest 2 bytes; 2 bytes read, from the file text.in', 'end of the file'],
		['crlf_on_linux', 'one\r\ntwo.\r\n', 'linux', 'text.in',
			['The text has Windows line ends, CR LF, and here, as on Linux and macOS, the CR stays: 1 word ends ' +
				'in a carriage return, shown \u240d, and 1 word is a carriage return alone, after a separator. The ' +
				'Windows program reads CR LF as one line feed: choose Windows under System for its result.'],
			'3 words, 3 different, the longest 4 bytes; 11 bytes read, from the file text.in', 'end of the file'],
		['crlf_on_linux_twice_each', 'a\r\nb\r\n.\r\n,\r\n', 'linux', 'text.in',
			['The text has Windows line ends, CR LF, and here, as on Linux and macOS, the CR stays: 2 words end ' +
				'in a carriage return, shown \u240d, and 2 words are a carriage return alone, after a separator. The ' +
				'Windows program reads CR LF as one line feed: choose Windows under System for its result.'],
			'4 words, 3 different, the longest 2 bytes; 12 bytes read, from the file text.in', 'end of the file'],
		['crlf_on_windows', 'one\r\ntwo.\r\nthree\r\n', 'windows', 'text.in',
			['The text has Windows line ends, CR LF: each of its 3 was read as one line feed, as the Windows ' +
				'program reads it. On Linux and macOS the CR stays: on the last word of 2 lines that end in a word, ' +
				'and as a word of its own, one byte long, after 1 line that ends in a separator.'],
			'3 words, 3 different, the longest 5 bytes; 18 bytes read, from the file text.in', 'end of the file'],
		['crlf_on_windows_after_separators', 'a.\r\nb.\r\n', 'windows', 'text.in',
			['The text has Windows line ends, CR LF: each of its 2 was read as one line feed, as the Windows ' +
				'program reads it. On Linux and macOS the CR stays: as a word of its own, one byte long, after 2 ' +
				'lines that end in a separator.'],
			'2 words, 2 different, the longest 1 byte; 8 bytes read, from the file text.in', 'end of the file'],
		['ff_first_no_utf16', '\xffab', 'linux', 'text.in',
			['A byte 0xFF at byte 0 of text.in ended the text: nothing after it was read.'],
			'0 words; 0 bytes read of 3, from the file text.in', 'a byte 0xFF ends the text here'],
		['fe_first_no_utf16', '\xfeab', 'linux', 'text.in', [],
			'1 word, 1 different, the longest 3 bytes; 3 bytes read, from the file text.in', 'end of the file'],
		['fe_ff_late_no_utf16', 'a\xfe\xff', 'linux', 'text.in',
			['A byte 0xFF at byte 2 of text.in ended the text: nothing after it was read.'],
			'1 word, 1 different, the longest 2 bytes; 2 bytes read of 3, from the file text.in',
			'a byte 0xFF ends the text here'],
		['a_bom_alone', '\xef\xbb\xbf', 'linux', 'text.in',
			['The text starts with a UTF-8 byte-order mark, EF BB BF, shown BOM: the program reads bytes, so ' +
				'those three are part of the first word.'],
			'1 word, 1 different, the longest 3 bytes; 3 bytes read, from the file text.in', 'end of the file'],
		['no_bom_ef_bb_x', '\xef\xbbx', 'linux', 'text.in', [],
			'1 word, 1 different, the longest 3 bytes; 3 bytes read, from the file text.in', 'end of the file'],
		['no_bom_ef_x', '\xefxy', 'linux', 'text.in', [],
			'1 word, 1 different, the longest 3 bytes; 3 bytes read, from the file text.in', 'end of the file'],
		['no_bom_x_bb_bf', 'x\xbb\xbf', 'linux', 'text.in', [],
			'1 word, 1 different, the longest 3 bytes; 3 bytes read, from the file text.in', 'end of the file'],
		['line_feeds_alone', 'one\ntwo', 'linux', 'text.in', [],
			'2 words, 2 different, the longest 3 bytes; 7 bytes read, from the file text.in', 'end of the file'],
		['crlf_and_lf_on_linux', 'one\r\ntwo\nthree', 'linux', 'text.in',
			['The text has Windows line ends, CR LF, and here, as on Linux and macOS, the CR stays: 1 word ends ' +
				'in a carriage return, shown \u240d. The Windows program reads CR LF as one line feed: choose ' +
				'Windows under System for its result.'],
			'3 words, 3 different, the longest 5 bytes; 14 bytes read, from the file text.in', 'end of the file'],
		['one_crlf_on_windows', 'one\r\n', 'windows', 'text.in',
			['The text has Windows line ends, CR LF: each of its 1 was read as one line feed, as the Windows ' +
				'program reads it. On Linux and macOS the CR stays: on the last word of 1 line that ends in a word.'],
			'1 word, 1 different, the longest 3 bytes; 5 bytes read, from the file text.in', 'end of the file'],
		['ff_just_past_the_limit_on_windows', 'a'.repeat(9999) + '\xff', 'windows', 'text.in',
			['The text is 10,000 bytes long; only the first 9,999 characters count, its first 9,999 bytes with ' +
				'each CR LF one character, so nothing after them is split, and a word running across that point ' +
				'is cut there.'],
			'1 word, 1 different, the longest 9,999 bytes; 9,999 bytes read of 10,000, from the file text.in',
			'the 9,999 characters that count, 9,999 bytes of the file, end here; 1 byte more never read'],
		['fe_second_no_utf16', 'a\xfeb', 'linux', 'text.in', [],
			'1 word, 1 different, the longest 3 bytes; 3 bytes read, from the file text.in', 'end of the file'],
		['ff_second_no_utf16', 'a\xff', 'linux', 'text.in',
			['A byte 0xFF at byte 1 of text.in ended the text: nothing after it was read.'],
			'1 word, 1 different, the longest 1 byte; 1 byte read of 2, from the file text.in',
			'a byte 0xFF ends the text here'],
		['no_bom_ef_x_bf', '\xefx\xbf', 'linux', 'text.in', [],
			'1 word, 1 different, the longest 3 bytes; 3 bytes read, from the file text.in', 'end of the file'],
		['different_in_a_legacy_encoding', 'caf\xe9 caf\xe8', 'linux', 'text.in', [],
			'2 words, 2 different, the longest 4 bytes; 9 bytes read, from the file text.in', 'end of the file'],
	];
	for (const [name, text, system, source, notes, status, end] of cases) {
		await t.test(name, () => {
			const r = told(bin(text), system, source);
			assert.deepEqual([r.notes, count(r), ended(r)], [notes, status, end]);
		});
	}
});

test('on Windows, with no Linux run to read, the CR LF notice says only what Windows did', () => {
	const bytes = bin('one\r\ntwo.\r\n');
	const stream = systems.windows.read(bytes);
	const out = program(stream.text);
	const r = describe(bytes, bytes.length, 'text.in', 'windows', { stream, out, saved: systems.windows.write(out) }, null);
	assert.deepEqual(r.notes, ['The text has Windows line ends, CR LF: each of its 2 was read as one line feed, ' +
		'as the Windows program reads it.']);
});

test('numbers in the words of a sentence', () => {
	assert.deepEqual([0, 7, 999, 1000, 12345, 1234567, 1e9].map(group),
		['0', '7', '999', '1,000', '12,345', '1,234,567', '1,000,000,000']);
	assert.deepEqual([plural(0, 'byte'), plural(1, 'byte'), plural(2, 'word'), plural(1000, 'line')],
		['0 bytes', '1 byte', '2 words', '1,000 lines']);
});

test('the Windows C runtime\'s text mode: CR LF read as a line feed, a Ctrl-Z the end, LF written as CR LF', () => {
	const reads = [
		// bytes, then the characters read, where each stands (and where the
		// read ended), and whether a Ctrl-Z ended it
		['ab', 'ab', [0, 1, 2], false],
		['a\r\nb', 'a\nb', [0, 1, 3, 4], false],
		['a\nb', 'a\nb', [0, 1, 2, 3], false],
		['\r\n\r\n', '\n\n', [0, 2, 4], false],
		['a\rb', 'a\rb', [0, 1, 2, 3], false],
		['a\r', 'a\r', [0, 1, 2], false],
		['\r\r\n', '\r\n', [0, 1, 3], false],
		['ab\x1acd', 'ab', [0, 1, 2], true],
		['\x1a', '', [0], true],
		['', '', [0], false],
	];
	for (const [bytes, text, at, sub] of reads) {
		const r = textModeRead(bin(bytes));
		assert.deepEqual([Buffer.from(r.text).toString('latin1'), [...r.at], r.sub], [text, at, sub], JSON.stringify(bytes));
	}
	const writes = [['', ''], ['ab', 'ab'], ['a\n', 'a\r\n'], ['a\nb\n', 'a\r\nb\r\n'], ['\r\n', '\r\r\n'], ['\n\n', '\r\n\r\n']];
	for (const [out, file] of writes)
		assert.equal(Buffer.from(textModeWrite(bin(out))).toString('latin1'), file, JSON.stringify(out));
});

test('a run gives the program\'s status, its standard error and its text.out, as each system writes it', async () => {
	// A program of the test's: it reads text.in as given, says so on its
	// standard error, and exits with a status of the test's.
	const fake = (status, out) => (m) => new Promise((resolve) => {
		const files = {};
		for (const f of m.preRun)
			f({ put: (name, bytes) => { files[name] = Buffer.from(bytes).toString('latin1'); } });
		m.print('not kept');
		m.printErr(`read ${JSON.stringify(files)}`);
		m.printErr('done');
		m.onExit(status);
		resolve({ take: (name) => {
			if (name !== 'text.out' || out === null)
				throw new Error('no such file');
			return bin(out);
		} });
	});
	const win = await run(fake(0, 'a\nb\n'), bin('a\r\nb'), 'windows');
	assert.deepEqual([win.status, win.err, Buffer.from(win.out).toString('latin1'), Buffer.from(win.saved).toString('latin1')],
		[0, 'read {"text.in":"a\\nb"}\ndone\n', 'a\nb\n', 'a\r\nb\r\n']);
	const failed = await run(fake(1, null), bin('x'), 'linux');
	assert.deepEqual([failed.status, failed.err, failed.out.length, failed.saved],
		[1, 'read {"text.in":"x"}\ndone\n', 0, null]);
	const thrown = await run(() => { throw new Error('no memory'); }, bin('x'), 'linux');
	assert.deepEqual([thrown.status, thrown.err, thrown.saved], [-1, 'Error: no memory', null]);
});

test('each run starts on memory as a new one is: one a run has ended with, zeroed, or one of its own while another runs', async () => {
	// A program of the test's, which makes its memory where it is given
	// none, as the real one does, and leaves a byte in it.
	const given = [];
	const program = (m) => new Promise((resolve) => {
		const memory = m.wasmMemory || new WebAssembly.Memory({ initial: 1, maximum: 1 });
		const b = new Uint8Array(memory.buffer);
		given.push([memory, b.every((x) => x === 0)]);
		m.wasmBytes = () => new Uint8Array([1]);
		m.instantiateWasm({ a: { b: () => {}, c: memory } }, () => {
			b[100] = 1;
			m.onExit(0);
			resolve({ take: () => new Uint8Array([104, 105, 10]) });
		});
	});
	const real = { compile: WebAssembly.compile, instantiate: WebAssembly.instantiate };
	WebAssembly.compile = async () => 'compiled';
	WebAssembly.instantiate = async () => ({});
	try {
		const hi = new Uint8Array([104, 105]);
		await run(program, hi, 'linux');
		await run(program, hi, 'linux');
		const both = await Promise.all([run(program, hi, 'linux'), run(program, hi, 'windows')]);
		assert.deepEqual(both.map((r) => [...r.saved]), [[104, 105, 10], [104, 105, 13, 10]]);
		const [first] = given[0];
		assert.deepEqual(given.map(([m, zero]) => [m === first, zero]), [[true, true], [true, true], [true, true], [false, true]]);
	} finally {
		Object.assign(WebAssembly, real);
	}
});

test('a language\'s code page is that of its longest tag in the table, never a tag it merely begins with', () => {
	const cases = [
		['sr', 'windows-1251'], ['sr-Cyrl', 'windows-1251'], ['sr-Latn', 'windows-1250'], ['sr-Latn-RS', 'windows-1250'],
		['ko', 'euc-kr'], ['ko-KR', 'euc-kr'], ['kok', 'windows-1252'], ['tr', 'windows-1254'], ['tt', 'windows-1251'],
		['zh', 'gbk'], ['zh-Hant', 'big5'], ['zh-Hant-CN', 'big5'], ['zh-Hans', 'gbk'], ['ZH-TW', 'big5'],
		['el', 'windows-1253'], ['elx', 'windows-1252'], ['', 'windows-1252'],
	];
	for (const [tag, enc] of cases)
		assert.equal(suggested(tag), enc, tag);
});

test('decoding keeps a byte-order mark, which is part of the first word; UTF-8 told from the rest', () => {
	assert.equal(decode(bin('\xef\xbb\xbfone'), 'utf-8'), '\ufeffone');
	assert.equal(decode(bin('\xff\xfea\0'), 'utf-16le'), '\ufeffa');
	assert.equal(decode(bin('caf\xe9'), 'windows-1252'), 'caf\u00e9');
	assert.equal(decode(bin('caf\xe9'), 'windows-1251'), 'caf\u0439');
	assert.deepEqual([utf8(bin('caf\xc3\xa9')), utf8(bin('caf\xe9')), utf8(bin('caf\xc3'), true), utf8(bin('caf\xc3'), false)],
		[true, false, true, false]);
});

// What f gives, and the decodes it makes, each by a decoder that fails on
// an error: counted on a second call, when whether each byte alone begins
// a character is known.
function tried(f) {
	f();
	const decode = TextDecoder.prototype.decode;
	let n = 0;
	TextDecoder.prototype.decode = function (...a) {
		n += this.fatal;
		return decode.apply(this, a);
	};
	try {
		return [f(), n];
	} finally {
		TextDecoder.prototype.decode = decode;
	}
}

// Each byte an encoding makes no character of, as decodeShown() gives it
// for the page to draw: U+DC00 plus its value; the rest as decode() gives it.
test('a byte the encoding makes no character of is kept as its value, and decoding goes on at the next', async (t) => {
	const cases = [
		['utf8_valid_whole', 'utf-8', '\xef\xbb\xbfcaf\xc3\xa9\n', false, '\ufeffcaf\u00e9\n', 1],
		['a_0xff_in_a_word', 'utf-8', 'two\xffthree\n', false, 'two\udcffthree\n', 11],
		['a_character_cut_short_by_a_separator', 'utf-8', '\xe2\x82 \xe2\x82\xac\n', false, '\udce2\udc82 \u20ac\n', 11],
		['only_one_line_taken_apart', 'utf-8', '\xc3\xa9\n\x80\n\xc3\xa9', false, '\u00e9\n\udc80\n\u00e9', 4],
		['a_surrogate_encoded_is_three_bytes_of_none', 'utf-8', '\xed\xa0\x80a', false, '\udced\udca0\udc80a', 7],
		['a_last_character_incomplete', 'utf-8', 'a\xe2\x82', false, 'a\udce2\udc82', 5],
		['cut_short_leaves_it_out', 'utf-8', 'a\xe2\x82', true, 'a', 6],
		['cut_short_keeps_a_byte_before_it', 'utf-8', 'a\xff\xe2\x82', true, 'a\udcff', 7],
		['cut_short_only_at_the_end', 'utf-8', 'a\xe2\x82\nb\xe2\x82', true, 'a\udce2\udc82\nb', 10],
		['a_character_of_four_bytes_after_a_byte_of_none', 'utf-8', 'a\xff\xf0\x9f\x98\x80', false, 'a\udcff\u{1f600}', 7],
		['a_shift_jis_lead_before_a_space', 'shift_jis', '\x82\xa0\x82 ', false, '\u3042\udc82 ', 7],
		['gb18030_four_bytes_broken_at_the_last', 'gb18030', '\x81\x30\x81 ', false, '\udc810\udc81 ', 10],
		['euc_kr_at_the_end', 'euc-kr', '\xb0\xa1\xb0', false, '\uac00\udcb0', 5],
		['a_byte_windows_1253_leaves_undefined', 'windows-1253', 'a\xd2b', false, 'a\udcd2b', 4],
		['windows_1252_has_a_character_for_each', 'windows-1252', '\x81\x9d\xff', false, '\u0081\u009d\u00ff', 1],
		['a_line_feed_first', 'utf-8', '\nabc\n\xff', false, '\nabc\n\udcff', 4],
		['a_character_begun_and_broken_before_more_bytes', 'utf-8', '\xe2\x28\xa1abcd', false, '\udce2(\udca1abcd', 11],
		['cut_short_four_bytes_before_the_end_that_make_none', 'utf-8', 'a\xf0\x9f\x98\x28', true, 'a\udcf0\udc9f\udc98(', 10],
	];
	// Not cut unless told.  The work, as the decodes tried: the whole
	// first, then each line of a text that fails whole, then a character
	// at a time in a line that fails, each the fewest bytes that decode;
	// cut, whether the last few bytes begin a character.
	for (const [name, enc, bytes, cut, want, decodes] of cases) {
		await t.test(name, () => assert.deepEqual(tried(() => cut ? decodeShown(bin(bytes), enc, true) : decodeShown(bin(bytes), enc)),
			[want, decodes]));
	}
	// The decoder is left clean: the next text decodes as it would alone.
	decodeShown(bin('a\xe2\x82'), 'utf-8', true);
	assert.equal(decodeShown(bin('\xac'), 'utf-8'), '\udcac');
});

test('each word is placed at its bytes in the file, or the page says it cannot', () => {
	const r = told(bin('x\r\r\ny, z\r\n'), 'windows');
	assert.deepEqual([[...r.at], [...r.len]], [[0, 4, 7], [2, 1, 1]]);
	// A word that starts the one before it is found after it.
	const again = told(bin('aa a aaa'), 'linux');
	assert.deepEqual([[...again.at], [...again.len]], [[0, 3, 5], [2, 1, 3]]);
	const bytes = bin('one two');
	const stream = systems.linux.read(bytes);
	assert.throws(() => describe(bytes, bytes.length, '', 'linux',
		{ stream, out: bin('one\nthree\n'), saved: null }), /line 2 of text\.out is not in the text read/);
});

test('a text that is not UTF-8, saved by Windows in a language\'s code page, reads right in the encoding the page picks for that language', () => {
	// A word as Notepad saves it (ANSI) under that language, and the word.
	const cases = [
		['cs', 'p\xf8\xedli\x9a', 'p\u0159\u00edli\u0161'], ['pl-PL', 'za\xbf\xf3\xb3\xe6', 'za\u017c\u00f3\u0142\u0107'],
		['sr-Latn', '\xe8a\x9aa', '\u010da\u0161a'], ['sr', '\xf7\xe0\xf8\xe0', '\u0447\u0430\u0448\u0430'],
		['ru', '\xef\xf0\xe8\xe2\xe5\xf2', '\u043f\u0440\u0438\u0432\u0435\u0442'], ['uk-UA', '\xbf\xe6\xe0\xea', '\u0457\u0436\u0430\u043a'],
		['el', '\xea\xe1\xeb\xdc', '\u03ba\u03b1\u03bb\u03ac'], ['tr', '\xfei\xfee', '\u015fi\u015fe'],
		['he', '\xf9\xec\xe5\xed', '\u05e9\u05dc\u05d5\u05dd'], ['ar', '\xd3\xe1\xc7\xe3', '\u0633\u0644\u0627\u0645'],
		['lt', 'a\xe8i\xfb', 'a\u010di\u016b'], ['vi', '\xf0i', '\u0111i'], ['th', '\xe4\xb7\xc2', '\u0e44\u0e17\u0e22'],
		['ja', '\x93\xfa\x96\x7b', '\u65e5\u672c'], ['ko', '\xc7\xd1\xb1\xb9', '\ud55c\uad6d'],
		['zh-CN', '\xd6\xd0\xce\xc4', '\u4e2d\u6587'], ['zh-TW', '\xa4\xa4\xa4\xe5', '\u4e2d\u6587'],
		['de', 'gr\xf6\xdfe', 'gr\u00f6\u00dfe'], ['', 'caf\xe9', 'caf\u00e9'],
	];
	for (const [tag, saved, word] of cases)
		assert.equal(decode(bin(saved), suggested(tag)), word, tag || 'no language');
	// Each one is offered, so that naming it cannot fail.
	const html = fs.readFileSync(path.join(here, 'index.html'), 'utf8');
	const select = html.slice(html.indexOf('<select id="encoding">'));
	const offered = [...select.slice(0, select.indexOf('</select>')).matchAll(/value="([^"]+)"/g)]
		.map((m) => m[1]);
	for (const enc of [...Object.keys(legacy), 'windows-1252'])
		assert.ok(offered.includes(enc), `${enc} is not offered`);
});

test('a run whose program could not be compiled fails, and the next run compiles it again', async () => {
	// A program and a WebAssembly of the test's: the first compile fails,
	// as it may when memory runs short.
	const compiles = [];
	const real = { compile: WebAssembly.compile, instantiate: WebAssembly.instantiate };
	const program = (m) => new Promise((resolve) => {
		m.wasmBytes = () => new Uint8Array([1]);
		m.instantiateWasm({}, (i, compiled) => {
			if (i.m !== 'compiled' || compiled !== 'compiled')
				throw new Error('not the module compiled');
			m.onExit(0);
			resolve({ take: () => new Uint8Array([104, 105, 10]) });
		});
	});
	WebAssembly.compile = async (bytes) => {
		compiles.push(bytes);
		if (compiles.length === 1)
			throw new Error('out of memory');
		return 'compiled';
	};
	WebAssembly.instantiate = async (m) => ({ m });
	try {
		const first = await run(program, new Uint8Array([104, 105]), 'linux');
		assert.deepEqual([first.status, first.err, first.saved], [-1, 'Error: out of memory', null]);
		const second = await run(program, new Uint8Array([104, 105]), 'linux');
		assert.deepEqual([second.status, [...second.saved], compiles.length], [0, [104, 105, 10], 2]);
		// Compiled once it has been: kept.
		await run(program, new Uint8Array([104, 105]), 'windows');
		assert.equal(compiles.length, 2);
	} finally {
		Object.assign(WebAssembly, real);
	}
});
