// Random splitters, each a known mistake or a few, on a random text, on
// either system: case number i, and the text.out its splitter writes.  For
// mutation/differ.mjs and the proofs' invariants test (invariants.test.mjs).

import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const bin = (s) => Buffer.from(s, 'latin1');

// A splitter's text.out for case number i: its text.in, system, and the
// mistakes it makes, all from i.
export function random(i) {
	let x = (i * 7919 + 13) >>> 0;
	const r = () => {
		x ^= x << 13; x >>>= 0; x ^= x >>> 17; x ^= x << 5; x >>>= 0;
		return x / 4294967296;
	};
	const pick = (a) => a[Math.floor(r() * a.length)];
	const words = ['Ana', 'are', 'mere', 'well-known', 'WORDS', 'x', 'pere', 'tab\tbed', "don't", 'Zed',
		'abcdefghijklmnopqrstuvwxyz', '\xc8\x98ase', '\xc4\x83la', 'caf\xe9', 'a', 'b', 'Un', 'text-simplu', '12', 'ok'];
	const seps = [' ', ' ', ' ', ', ', '. ', '! ', '? ', ': ', '; ', '\n', '\r\n', '  ', ',', ' - '];
	const system = r() < 0.5 ? 'linux' : 'windows';
	const utf8 = r() < 0.5;
	const n = 2 + Math.floor(r() * 10);
	let text = '';
	for (let k = 0; k < n; k++) {
		let w = pick(words);
		// A text is UTF-8 or windows-1252, not both.
		if (utf8 && w === 'caf\xe9')
			w = 'cafe';
		if (!utf8 && /[\xc4\xc8]/.test(w))
			w = 'plain';
		text += w + (k < n - 1 || r() < 0.5 ? pick(seps) : '');
	}
	if (r() < 0.15) {
		const k = Math.floor(r() * text.length);
		text = text.slice(0, k) + pick(['\xff', '\0', '\x1a']) + text.slice(k);
	}
	if (r() < 0.05)
		text = 'abc '.repeat(2400 + Math.floor(r() * 200)) + text;
	const all = ['hyphen', 'tab', 'apostrophe', 'cr', 'comma', 'through', 'limit', 'lower', 'upper', 'cut', 'pieces',
		'sorted', 'unique', 'last word', 'no last line end', 'other line end', 'empty lines', 'utf-16', 'other system'];
	const m = new Set();
	for (let k = 1 + Math.floor(r() * 3); k > 0; k--)
		m.add(pick(all));
	return { text, system, utf8, mistakes: [...m], through: pick(['\xff', '\0', '\x1a']), at: r(), i };
}
export async function made({ text, system, utf8, mistakes, through, at, i }) {
	const { systems } = await import(pathToFileURL(path.join(root, 'web', 'run.js')));
	const m = new Set(mistakes);
	const sys = m.has('other system') ? { linux: 'windows', windows: 'linux' }[system] : system;
	let seps = '?:;!., \n' + (m.has('hyphen') ? '-' : '') + (m.has('tab') ? '\t' : '') + (m.has('apostrophe') ? "'" : '') +
		(m.has('cr') ? '\r' : '');
	if (m.has('comma'))
		seps = seps.replace(',', '');
	const past = m.has('through') ? through : '';
	let t = Buffer.from(systems[sys].read(new Uint8Array(bin(text))).text).toString('latin1');
	if (sys === 'windows' && past === '\x1a')
		t = text.replace(/\r\n/g, '\n');
	t = t.slice(0, m.has('limit') ? Math.max(1, Math.floor(at * text.length)) : 9999);
	for (const e of ['\xff', '\0']) {
		if (e !== past && t.includes(e))
			t = t.slice(0, t.indexOf(e));
	}
	const split = (s, cs) => s.split(new RegExp(`[${cs.replace(/[\]\\^-]/g, '\\$&')}]`));
	let w = m.has('empty lines') ? split(t, seps) : split(t, seps).filter(Boolean);
	while (w.at(-1) === '')
		w.pop();
	if (m.has('lower'))
		w = w.map((s) => s.replace(/[A-Z]/g, (c) => c.toLowerCase()));
	if (m.has('upper'))
		w = w.map((s) => s.replace(/[a-z]/g, (c) => c.toUpperCase()));
	if (m.has('cut'))
		w = w.map((s) => s.slice(0, 3 + i % 5));
	if (m.has('pieces'))
		w = w.flatMap((s) => s.match(new RegExp(`[^]{1,${3 + i % 4}}`, 'g')) || [s]);
	if (m.has('sorted'))
		w = [...w].sort();
	if (m.has('unique'))
		w = [...new Set(w)];
	if (m.has('last word'))
		w = w.slice(0, -1);
	let end = sys === 'windows' ? '\r\n' : '\n';
	if (m.has('other line end'))
		end = end === '\n' ? '\r\n' : '\n';
	let out = w.map((s) => s + end).join('');
	if (m.has('no last line end'))
		out = out.slice(0, -end.length);
	return new Uint8Array(m.has('utf-16') ? Buffer.from('\ufeff' + (utf8 ? bin(out).toString() : out), 'utf16le') : bin(out));
}
