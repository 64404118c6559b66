// rule.js against the program: what the build wrote from the program's runs
// is what the program does now, and the probes tell a change of the rule.
//
//   PROGRAM=build-web/word_splitter.js node --test web/rule.test.mjs

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { inPage } from './program.mjs';
import * as rule from './rule.js';
import { longest, probe, source } from './rule.mjs';

test('rule.js says what the program does, probed afresh', async () => {
	const r = await probe(inPage);
	assert.deepEqual({ ...rule }, { ...r });
	assert.equal(source(r).includes(`limit = ${rule.limit};`), true);
});

// Splitters of another rule, to see the probes tell each apart.
const splitter = ({ seps, ends, n }) => async (b) => {
	let s = Buffer.from(b).toString('latin1').slice(0, n);
	for (const e of ends) {
		if (s.includes(e))
			s = s.slice(0, s.indexOf(e));
	}
	const words = s.split(new RegExp(`[${seps.replace(/[\]\\^-]/g, '\\$&')}]`)).filter(Boolean);
	return Buffer.from(words.map((w) => w + '\n').join(''), 'latin1');
};

test('the probes find each rule as it is', async (t) => {
	const rows = [
		['the program\'s own', { seps: '\n !,.:;?', ends: '\0\xff', n: 9999 }, { separators: '\n !,.:;?', ends: '\x00\xff', limit: 9999 }],
		['a hyphen more, a tab, a 0x80', { seps: '\t\n !,-.:;?\x80', ends: '\0\xff', n: 9999 },
			{ separators: '\t\n !,-.:;?\x80', ends: '\x00\xff', limit: 9999 }],
		['a Ctrl-Z ends it, a NUL does not', { seps: ' \n', ends: '\x1a', n: 100 }, { separators: '\n ', ends: '\x1a', limit: 100 }],
		['no limit within what a check reads', { seps: '\n ', ends: '', n: Infinity }, { separators: '\n ', ends: '', limit: null }],
		['a limit just below it', { seps: '\n ', ends: '', n: longest }, { separators: '\n ', ends: '', limit: longest }],
		// The first byte a word keeps, 0x00 here, is the one put between.
		['even a NUL kept in words', { seps: '\na', ends: '', n: 5 }, { separators: '\na', ends: '', limit: 5 }],
		// A line feed kept in a word is written as a split at it: the
		// same bytes.
		['a line feed kept in words writes as one split at', { seps: ' ', ends: '', n: 9 }, { separators: '\n ', ends: '', limit: 9 }],
	];
	for (const [name, s, want] of rows)
		await t.test(name, async () => assert.deepEqual(await probe(splitter(s)), want));
	await t.test('a byte that neither stays, splits nor ends', async () => {
		const odd = async (b) => Buffer.from(b[1] === 0x41 ? 'x\n' : Buffer.from([...b, 10]));
		await assert.rejects(probe(odd), /byte 0x41/);
	});
	await t.test('no word byte at all', async () => {
		await assert.rejects(probe(async () => Buffer.from('')), /keeps no byte/);
	});
});
