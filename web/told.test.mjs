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
import { systems, run } from './run.js';
import { legacy, suggested } from './encodings.js';
import { program } from './program.mjs';
import { describe } from './told.js';

const here = path.dirname(fileURLToPath(import.meta.url));

// What the page tells of a file holding bytes, read on system as the page
// reads it: only the bytes that can count.
function told(bytes, system) {
	const s = systems[system];
	const head = bytes.subarray(0, s.reach);
	const stream = s.read(head);
	const out = program(stream.text);
	// On Windows, what Linux makes of the text: its program's run.
	const linux = system === 'windows' ? program(bytes.subarray(0, systems.linux.reach)) : null;
	return describe(head, bytes.length, 'text.in', system, { stream, out, saved: s.write(out) }, linux);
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

test('each word is placed at its bytes in the file, or the page says it cannot', () => {
	const r = told(bin('x\r\r\ny, z\r\n'), 'windows');
	assert.deepEqual([[...r.at], [...r.len]], [[0, 4, 7], [2, 1, 1]]);
	const bytes = bin('one two');
	const stream = systems.linux.read(bytes);
	assert.throws(() => describe(bytes, bytes.length, '', 'linux',
		{ stream, out: bin('one\nthree\n'), saved: null }), /line 2 of text\.out is not in the text read/);
});

test('a text that is not UTF-8 is first shown in the code page of Windows for the language', async (t) => {
	const cases = {
		'windows-1250': ['cs', 'cs-CZ', 'hr', 'hu', 'pl', 'ro', 'sk', 'sl', 'sq'],
		'windows-1251': ['ru', 'uk-UA', 'bg', 'be', 'mk', 'sr', 'kk'],
		'windows-1253': ['el', 'el-GR'],
		'windows-1254': ['tr', 'az'],
		'windows-1255': ['he'],
		'windows-1256': ['ar', 'fa', 'ur'],
		'windows-1257': ['et', 'lt', 'lv'],
		'windows-1258': ['vi'],
		'windows-874': ['th'],
		'shift_jis': ['ja'],
		'euc-kr': ['ko'],
		'gbk': ['zh-CN', 'zh'],
		'big5': ['zh-TW', 'zh-HK'],
		'windows-1252': ['en', 'en-US', 'de', 'fr', 'es', 'pt-BR', '', 'x'],
	};
	for (const [enc, tags] of Object.entries(cases)) {
		await t.test(enc, () => {
			for (const tag of tags)
				assert.equal(suggested(tag), enc, tag || 'no language');
		});
	}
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
