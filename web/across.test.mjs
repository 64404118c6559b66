// One answer for a program across a pack's cases (across.js): the causes
// each case's check proves, taken together, with the program's runs and
// proofs made as the page makes them (the page's build, PROGRAM beside it,
// run in this process).
//
//   PROGRAM=build-web/word_splitter.js node --test web/across.test.mjs

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { across, alternatives, could } from './across.js';
import { facts, prove } from './proofs.js';
import { inPage } from './program.mjs';
import { systems } from './run.js';
import { describe } from './told.js';

const bin = (s) => Buffer.from(s, 'latin1');

// The program's run on text (a string of bytes) under system, as the page
// knows it.
async function described(text, system = 'linux') {
	const s = systems[system];
	const head = new Uint8Array(bin(text).subarray(0, s.reach));
	const stream = s.read(head);
	const out = await inPage(stream.text);
	return describe(head, text.length, 'text.in', system, { stream, out, saved: s.write(out) });
}

// Case n, its text, and yours (a string of bytes; null: not compared), as
// a check gives it to across(): its run, its causes proved, whether it is
// the same; with also, its tie's other readings.
async function checked(n, text, yours, also = undefined) {
	const r = await described(text);
	if (yours === null)
		return { n, r, causes: null, same: false };
	if (bin(yours).equals(Buffer.from(r.saved)))
		return { n, r, causes: [], same: true, explained: true };
	const p = await prove(facts(r, new Uint8Array(bin(text)), ''), new Uint8Array(bin(yours)), inPage);
	return { n, r, causes: p.causes, same: false, explained: p.explained, also };
}

// A splitter of the kind people write: it reads n bytes, splits at seps.
const split = (text, { n = 9999, seps = '?:;!., \n' } = {}) => text.slice(0, n)
	.split(new RegExp(`[${seps.replace(/[\]\\^-]/g, '\\$&')}]`)).filter(Boolean).map((w) => `${w}\n`).join('');
const lastWordLost = (text) => split(text).split('\n').slice(0, -2).map((w) => `${w}\n`).join('');

// What across() answers, shortly: each cause as its name and values with
// its cases and those against it, then the cases unexplained, and of how
// many compared.
const answer = ({ causes, unexplained, of }) => [causes.map(({ k, cases, against }) =>
	[[k.name, k.byte ?? k.bytes ?? k.system ?? null], cases, against]), unexplained, of];

test('the causes across cases: where each is proved, where another case could show it and does not', async () => {
	const tab = 'one\ttwo three';
	const rows = [
		['a tab split at on two cases; a case with no tab, right, says nothing of it',
			[[15, tab, split(tab, { seps: '?:;!., \n\t' })], [16, '\tfirst word', split('\tfirst word', { seps: '?:;!., \n\t' })],
				[1, 'Hello, world!', split('Hello, world!')]],
			[[[['separator', '\t'], [15, 16], []]], [], 3]],
		['a limit proved on one case, contradicted on a longer one the program got right, not on a shorter one',
			[[30, 'one two three four five', split('one two three four five', { n: 13 })],
				[31, 'a text of more than thirteen bytes', split('a text of more than thirteen bytes')],
				[2, 'a b', split('a b')]],
			[[[['limit', 13], [30], [31]]], [], 3]],
		['a case not compared, and one the page cannot explain, apart',
			[[14, 'x y', null], [22, 'one two', bin('something else\nentirely\n').toString('latin1')],
				[18, 'well-known', split('well-known', { seps: '?:;!., \n-' })]],
			[[[['separator', '-'], [18], []]], [22], 2]],
	];
	for (const [name, cases, want] of rows) {
		const got = across(await Promise.all(cases.map(([n, text, yours]) => checked(n, text, yours))));
		assert.deepEqual(answer(got), want, name);
	}
});

test('a case whose answer is a tie: the other cases decide between its readings', async () => {
	// One case ties the last word lost with a limit that falls where it
	// begins; another, where no limit fits, proves the last word lost.
	const short = 'alpha beta gamma';
	const long = 'one two three four five six seven';
	const tie = await checked(30, short, lastWordLost(short));
	const limit = tie.causes.find((k) => k.name === 'limit') ? tie.causes : [{ name: 'limit', bytes: 11 }];
	const rows = [
		['the other case proves the other reading: it is taken',
			[{ ...tie, causes: limit, also: [[{ name: 'last-word' }]] }, await checked(34, long, lastWordLost(long))],
			[[[['last-word', null], [30, 34], []]], [], 2]],
		['no other case decides: the first reading stands',
			[{ ...tie, causes: limit, also: [[{ name: 'last-word' }]] }],
			[[[['limit', 11], [30], []]], [], 1]],
	];
	for (const [name, cases, want] of rows)
		assert.deepEqual(answer(across(cases)), want, name);
	// The check proves the last word lost on the long case alone.
	assert.deepEqual((await checked(34, long, lastWordLost(long))).causes.map((k) => k.name), ['last-word']);
});

test('a limit where the program\'s last word starts, whatever follows it: the last word lost, where the other cases bear it out', async () => {
	// A splitter that loses its last word even where separators follow
	// it: each case alone says a limit, where that word starts.
	const lost = (text, n) => split(text, { n }).split('\n').slice(0, -2).map((w) => `${w}\n`).join('');
	const a = 'alpha beta gamma.';
	const b = 'one two three four five six, ';
	// Over 1,000 bytes, read 1,000 at most: the limit falls where the last
	// word read starts, short of the program's last word.
	const long = `${'word '.repeat(199)}wordy more words.`;
	const right = 'Hi yo';
	const rows = [
		['two limits that contradict each other, each where the last word starts: the last word lost on both',
			[[30, a, lost(a)], [34, b, lost(b)]], [[[['last-word', null], [30, 34], []]], [], 2]],
		['a limit short of the last word stays a limit, not contradicted by the shorter cases',
			[[30, a, lost(a)], [34, b, lost(b)], [28, long, lost(long, 1000)]],
			[[[['last-word', null], [30, 34], []], [['limit', 994], [28], []]], [], 3]],
		['a case whose last word nothing follows, right and shorter than the limit, contradicts the last word lost: the limit stands',
			[[30, a, lost(a)], [1, right, split(right)]], [[[['limit', 10], [30], []]], [], 2]],
		['a limit inside the words before the last is no last word lost',
			[[30, b, split(b, { n: 13 })], [34, a, lost(a)]], [[[['last-word', null], [34], []], [['limit', 13], [30], [34]]], [], 2]],
	];
	for (const [name, cases, want] of rows) {
		const got = across(await Promise.all(cases.map(([n, text, yours]) => checked(n, text, yours))));
		assert.deepEqual(answer(got), want, name);
	}
});

test('whether a cause could show on a case, from its run alone', async () => {
	const r = await described('Hello, world-wide\tweb\xff after');
	const rows = [
		[{ name: 'separator', byte: '-' }, true], [{ name: 'separator', byte: '/' }, false],
		[{ name: 'not-separator', byte: ',' }, true], [{ name: 'not-separator', byte: '?' }, false],
		[{ name: 'end-byte', byte: '\xff' }, true], [{ name: 'end-byte', byte: '\0' }, false],
		[{ name: 'end-byte', byte: '\x1a' }, false],
		[{ name: 'limit', bytes: 10 }, true], [{ name: 'limit', bytes: 21 }, false], [{ name: 'limit', bytes: 9999 }, false],
		[{ name: 'cut', bytes: 13 }, true], [{ name: 'cut', bytes: 14 }, false], [{ name: 'pieces', bytes: 8 }, true],
		[{ name: 'last-word' }, true], [{ name: 'sorted' }, false], [{ name: 'unique' }, false], [{ name: 'case' }, true],
		[{ name: 'line-ends' }, true], [{ name: 'encoding', encoding: 'utf-16le' }, undefined],
	];
	assert.deepEqual(rows.map(([k]) => could(k, r)), rows.map(([, w]) => w));
	const ended = await described('one two.');
	const again = await described('b a b');
	assert.deepEqual([could({ name: 'last-word' }, ended), could({ name: 'unique' }, again), could({ name: 'sorted' }, again)],
		[false, true, true]);
	// On runs that show one thing each: nothing written, a Ctrl-Z on either
	// system, a word twice in a row, words in order, no letter.
	const runs = {
		empty: await described(' , '), ctrlZ: await described('one\x1atwo'), ctrlZw: await described('one\x1atwo', 'windows'),
		twice: await described('b b'), ordered: await described('a b c'), figures: await described('12 34'),
		lengths: await described('one two three'), long: await described('abc '.repeat(2510)),
	};
	const more = [
		// the cause, the run, whether it could show
		[{ name: 'system' }, 'empty', false], [{ name: 'line-ends' }, 'empty', false], [{ name: 'last-line-feed' }, 'empty', false],
		[{ name: 'empty' }, 'empty', false], [{ name: 'last-word' }, 'empty', false], [{ name: 'cut', bytes: 1 }, 'empty', false],
		[{ name: 'system' }, 'twice', true], [{ name: 'last-line-feed' }, 'twice', true], [{ name: 'empty' }, 'twice', true],
		[{ name: 'end-byte', byte: '\x1a' }, 'ctrlZ', false], [{ name: 'end-byte', byte: '\x1a' }, 'ctrlZw', true],
		[{ name: 'end-byte', byte: '\xff' }, 'ctrlZw', false],
		[{ name: 'sorted' }, 'twice', false], [{ name: 'unique' }, 'twice', true], [{ name: 'sorted' }, 'ordered', false],
		[{ name: 'unique' }, 'ordered', false], [{ name: 'case' }, 'figures', false], [{ name: 'case' }, 'ordered', true],
		[{ name: 'last-word' }, 'ordered', true], [{ name: 'last-word' }, 'twice', true], [{ name: 'last-word' }, 'lengths', true],
		// Past the limit: more read than the program reads could show.
		[{ name: 'limit', bytes: 10000 }, 'long', true], [{ name: 'limit', bytes: 10000 }, 'lengths', false],
	];
	assert.deepEqual(more.map(([k, r]) => [k.name, r, could(k, runs[r])]), more.map(([k, r, w]) => [k.name, r, w]));
});

test('the causes in order: those no case contradicts first, then those proved on most cases', async () => {
	const tab = 'a\tb c';
	const cases = await Promise.all([
		[1, 'one two three four five', split('one two three four five', { n: 13 })],
		[2, 'a text of more than thirteen bytes', split('a text of more than thirteen bytes')],
		[3, 'x-y', split('x-y', { seps: '?:;!., \n-' })],
		[4, tab, split(tab, { seps: '?:;!., \n\t' })],
		[5, '\tz', split('\tz', { seps: '?:;!., \n\t' })],
	].map(([n, text, yours]) => checked(n, text, yours)));
	assert.deepEqual(answer(across(cases)), [[[['separator', '\t'], [4, 5], []], [['separator', '-'], [3], []],
		[['limit', 13], [1], [2]]], [], 5]);
});

test('a case\'s reading contradicted by a case the program got right: the other is taken', async () => {
	// The last word lost could show on 'a b', right: against it; a limit of
	// 11 could not.  Case 1's readings, the last word first, or the limit.
	const one = await checked(1, 'alpha beta gamma', lastWordLost('alpha beta gamma'));
	const right = await checked(2, 'a b', split('a b'));
	const rows = [
		['the limit, no case against it, taken', [{ ...one, causes: [{ name: 'last-word' }], also: [[{ name: 'limit', bytes: 11 }]] }, right],
			[[[['limit', 11], [1], []]], [], 2]],
		['the last word, with the limit beside it on another case', [{ ...one, causes: [{ name: 'last-word' }], also: [[{ name: 'limit', bytes: 11 }]] },
			right, { ...await checked(3, 'one two three', lastWordLost('one two three')), causes: [{ name: 'last-word' }] }],
			[[[['last-word', null], [1, 3], [2]]], [], 3]],
		// What a case says of itself, a note or no explanation, is no cause.
		['a cause said twice in one reading: the case once', [{ ...one, causes: [{ name: 'separator', byte: '-' }, { name: 'separator', byte: '-' }] }],
			[[[['separator', '-'], [1], []]], [], 1]],
		['no cause of a note, nor of "unexplained"', [{ ...one, causes: [{ name: 'unexplained' }, { name: 'x', note: 'also' }, { name: 'last-word' }] }],
			[[[['last-word', null], [1], []]], [], 1]],
	];
	for (const [name, cases, want] of rows)
		assert.deepEqual(answer(across(cases)), want, name);
});

// A case's own readings, and the one taken: with 'alpha beta gamma' (its
// words at bytes 0, 6 and 11), a case of yours that loses its last word
// beside it, on 'one two three'.
test('of a case\'s readings, the one the other cases bear out; a limit where the last word starts is that word lost', async () => {
	const short = 'alpha beta gamma';
	const base = await checked(1, short, lastWordLost(short));
	const lost = await checked(2, 'one two three', lastWordLost('one two three'));
	const limit = (bytes, more = {}) => ({ name: 'limit', bytes, ...more });
	const lw = { name: 'last-word' };
	const one = (causes, also) => ({ ...base, causes, also });
	const rows = [
		// name, the cases, the answer
		['a limit exactly where the last word starts: the last word lost', [one([limit(11)]), lost],
			[[[['last-word', null], [1, 2], []]], [], 2]],
		// Case 1's last word runs to the end of its read: the last word
		// could show there, and a limit is not it.
		['a limit inside the last word: a limit', [one([limit(13)]), lost],
			[[[['limit', 13], [1], []], [['last-word', null], [2], [1]]], [], 2]],
		['a limit inside the word before the last: a limit', [one([limit(8)]), lost],
			[[[['limit', 8], [1], [2]], [['last-word', null], [2], [1]]], [], 2]],
		['a read that stops at its first line, where the last word starts: no last word lost', [one([limit(11, { stop: 'line' })]), lost],
			[[[['limit', 11], [1], [2]], [['last-word', null], [2], [1]]], [], 2]],
		['a split and a limit where the last word starts: the split kept, the last word lost', [one([{ name: 'separator', byte: '-' }, limit(11)]), lost],
			[[[['last-word', null], [1, 2], []], [['separator', '-'], [1], []]], [], 2]],
		['the last word lost and a limit where it starts: not lost twice', [one([lw, limit(11)]), lost],
			[[[['last-word', null], [1, 2], []], [['limit', 11], [1], [2]]], [], 2]],
		['one word, a limit before it: the last word lost', [{ n: 1, r: await described('  alpha'), causes: [limit(1)], same: false, explained: true }, lost],
			[[[['last-word', null], [1, 2], []]], [], 2]],
		// The other case holds the last word in one of its readings: it
		// bears it out, and nothing contradicts the limit of 11.
		['a tie borne out by another case\'s tie', [one([limit(11)], [[lw]]), { ...await checked(2, 'one two', 'one\n'), causes: [lw], also: [[limit(4)]] }],
			[[[['last-word', null], [1, 2], []]], [], 2]],
		// A cause proved on no other case adds nothing to its reading.
		['of two readings as well borne out, the first', [one([{ name: 'separator', byte: '-' }], [[{ name: 'separator', byte: '-' }, { name: 'sorted' }]])],
			[[[['separator', '-'], [1], []]], [], 1]],
	];
	for (const [name, cases, want] of rows)
		assert.deepEqual(answer(across(cases)), want, name);
});

test('a cause contradicted comes after one that is not, though it holds on more cases', async () => {
	const cases = [
		{ ...await checked(1, 'a-b', split('a-b', { seps: '?:;!., \n-' })) },
		{ ...await checked(2, 'c-d', split('c-d', { seps: '?:;!., \n-' })) },
		await checked(3, 'e-f', split('e-f')),
		{ ...await checked(4, 'g\th', split('g\th', { seps: '?:;!., \n\t' })) },
	];
	assert.deepEqual(answer(across(cases)), [[[['separator', '\t'], [4], []], [['separator', '-'], [1, 2], [3]]], [], 4]);
});

test('a proof\'s alternatives: the lists of causes it says also make yours', () => {
	const k = [{ name: 'last-word' }];
	assert.deepEqual([alternatives(null), alternatives({ causes: [] }), alternatives({ also: [k, 'not a list'] }),
		alternatives({ also: 'none' })], [[], [], [k], []]);
});
