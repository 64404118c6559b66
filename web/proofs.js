// Why a text.out of someone's own differs from the program's, proved: each
// cause named is a mistake whose text.out the page has made, with the
// program itself where the mistake is in what a splitter reads, or by a
// transformation of the program's text.out, byte for byte, where it is in
// what it writes; and a cause is kept only when it brings that text.out
// closer to yours.  No guess from a pattern, and no list of separators: the
// program says which bytes split a text (rule.js, from its runs).  No DOM
// here.

import { bin, bytes, lines } from './bytes.js';
import { cause, ends, inOrder, lengths, named, texts, writes } from './causes.js';
import { decode } from './encodings.js';
import { inTurn, lineEnds, reach, search, tally } from './search.js';
import { limit, textModeRead, textModeWrite } from './run.js';

// The byte helpers, for modules that still take them from here.
export { bin, bound, bytes, hex, lines, most } from './bytes.js';

// How far a text.out is from b, as bags of lines: the lines of each that
// the other lacks (n), the lines they share (same), and the lines that
// stand at the same place in both (at), which only order changes.  Cheap
// enough to weigh every hypothesis, and it never gives up, however far
// apart the two are, as a diff must.  b's lines are counted once.
function from(b) {
	const { l, lf } = lines(b);
	// b's last line, where b's lines end in CR LF and it has no line end,
	// lacks that line end, or the line feed alone: the nearer holds.
	const ways = [l];
	if (!lf && ends(b) === '\r\n' && !l[l.length - 1].endsWith('\r'))
		ways.push([...l.slice(0, -1), l[l.length - 1] + '\r']);
	const bags = ways.map((y) => {
		const bag = new Map();
		for (const w of y)
			bag.set(w, (bag.get(w) || 0) + 1);
		return bag;
	});
	return (a) => {
		const x = lines(a).l;
		const far = (y, bag) => {
			const taken = new Map();
			let same = 0;
			for (const w of x) {
				const k = taken.get(w) || 0;
				if (k < (bag.get(w) || 0)) {
					taken.set(w, k + 1);
					same++;
				}
			}
			let n = x.length + y.length - 2 * same;
			// Two that differ only in a line end, or in order: less than a
			// line apart, and more than nothing.
			if (n === 0 && a !== b)
				n = 0.5;
			// Past y's end, no line of y: none the same.
			let at = 0;
			for (let i = 0; i < x.length; i++)
				at += x[i] === y[i];
			return { n, same, at };
		};
		return ways.map((y, i) => far(y, bags[i])).reduce((p, q) => q.same > p.same ? q : p);
	};
}

// A turn of the task queue, whichever of a message or a timer comes first:
// a timer nested deep is held 4 ms, a message may be held back in WebKit.
export const turn = () => new Promise((resolve) => {
	const c = new MessageChannel();
	c.port1.onmessage = () => {
		c.port1.close();
		resolve();
	};
	c.port2.postMessage(null);
	setTimeout(resolve, 0);
});

const encoding = writes.find((w) => w.name === 'encoding');

// ---- what a splitter reads: the program run on text.in changed

// Hypotheses are tried in one order, each kept when, with those kept
// before, it makes the lines that differ strictly fewer: the system, what
// a splitter writes, then what it reads.  The same two files always give
// the same causes.
//
// t: { bytes, size, system, saved, utf8, guess, open }: the text.in read
// (as much as a proof may need, up to 1 MiB), its size, the system shown,
// the program's text.out for it, whether it is UTF-8, the legacy encoding
// the page guessed for it, whether its last word has no separator after
// it.  program(chars) resolves to the text.out bytes of the program run on
// exactly those characters, or rejects.  Resolves to { causes, explained,
// made (the text.out that the causes make), runs }.  size: the size of
// the file yours is the first bytes of; where it is longer, its last line,
// cut by the page's own read, is no evidence, and is left out.  live()
// throws where no one asks for the proof any more: called at every await,
// it stops the proof there.
export async function prove(t, yours, program, size = yours.length, live = () => {}) {
	const whole = bin(yours);
	const y = size > yours.length ? whole.slice(0, whole.lastIndexOf('\n') + 1) : whole;
	const mine = bin(t.saved);
	const facts = { utf8: t.utf8, guess: t.guess, open: t.open, size: t.size };
	// Yours in another encoding than the text's (UTF-16, as PowerShell's
	// redirection writes): the rest proved on the bytes it encodes, so that
	// the mistakes it has besides show in their own terms.  Its bytes are
	// the text's as UTF-8 or in the legacy encoding (a UTF-8 text read on
	// past a 0xFF holds a byte that UTF-8 cannot), and UTF-16 in the wrong
	// byte order decodes as characters that UTF-8 can hold too: the
	// readings whose bytes are most those of the program's text.out first,
	// the first two tried, the first proved whole kept.
	const inMine = new Uint8Array(256);
	for (const b of t.saved)
		inMine[b] = 1;
	const readings = [];
	for (const v of encoding.values(mine, y, facts)) {
		for (const f of facts.utf8 ? [facts, { ...facts, utf8: false }] : [facts]) {
			// Each reading of 1 MiB in a task of its own.
			live();
			await turn();
			live();
			const back = unencoded(y, v, f);
			if (back === null)
				continue;
			let e = 0;
			for (let i = 0; i < back.length; i++)
				e += inMine[back.charCodeAt(i)];
			readings.push({ v, f, back, e: e / back.length });
		}
	}
	readings.sort((a, b) => b.e - a.e);
	const run = runner(program);
	run.live = live;
	let found = null;
	for (const { v, f, back } of readings.slice(0, 2)) {
		const p = await proof(t, back, run);
		const c = cause('encoding', v);
		const q = {
			...p, causes: inOrder([c, ...p.causes]), made: encoding.apply(p.made, v, f),
			changes: p.explained ? [{ causes: [c], made: encoding.apply(mine, v, f) }, ...p.changes || []] : [],
		};
		found ??= q;
		if (p.explained) {
			found = q;
			break;
		}
	}
	return found ? { ...found, runs: run.runs } : proof(t, y, run);
}

// The program's runs, as strings of bytes, each text run once and counted:
// the proofs of one check share them.
function runner(program) {
	const memo = new Map();
	const run = (chars) => {
		const k = bin(chars);
		if (!memo.has(k)) {
			run.runs++;
			memo.set(k, program(chars).then(bin));
		}
		return memo.get(k);
	};
	run.runs = 0;
	run.live = () => {};
	return run;
}

// What yours in encoding v encodes, as bytes of the text's encoding (as
// f says it); null where no such bytes give yours, encoded.
function unencoded(y, v, f) {
	let s;
	if (v.startsWith('utf-16')) {
		s = decode(bytes(y), v.startsWith('utf-16be') ? 'utf-16be' : 'utf-16le');
		if (v.endsWith('-bom'))
			s = s.slice(1);
	} else if (v === 'utf-8') {
		s = decode(bytes(y), 'utf-8');
	} else {
		return null;
	}
	const b = f.utf8 ? bin(new TextEncoder().encode(s)) : inLegacy(s, f.guess || 'windows-1252');
	return b !== null && encoding.apply(b, v, f) === y ? b : null;
}
// A text in a legacy encoding of one byte a character; null for a
// character it lacks, or an encoding of more bytes a character.  Its table
// is made for each text: 256 bytes decoded, a few times a check.
function inLegacy(s, enc) {
	const all = decode(Uint8Array.from({ length: 256 }, (_, b) => b), enc);
	if (all.length !== 256)
		return null;
	const of = new Map();
	for (let b = 255; b >= 0; b--)
		of.set(all[b], String.fromCharCode(b));
	let out = '';
	for (const ch of s) {
		if (!of.has(ch))
			return null;
		out += of.get(ch);
	}
	return out;
}

// The text read, in pieces the program reads whole: each after the first
// starting where the word the last one cut starts.
async function chunks(c, runOn) {
	const parts = [];
	let p = 0;
	const n = c.length;
	while (n - p > limit) {
		const piece = c.slice(p, p + limit);
		const out = await runOn(bytes(piece));
		// Where the piece's last word starts: found as the view
		// finds words, each after the one before it.  A piece with no
		// word ends between words (q is 0).
		const ws = out.split('\n').slice(0, -1);
		let q = 0;
		let start = piece.length;
		for (const w of ws) {
			const at = piece.indexOf(w, q);
			start = at;
			q = at + w.length;
		}
		const cut = q === piece.length ? start : piece.length;
		if (cut === 0)
			break;
		parts.push(c.slice(p, p + cut));
		p += cut;
	}
	parts.push(c.slice(p, n));
	return parts;
}

// The text.out a hypothesis g makes, on the system of g, for text.in (t)
// as g's reading causes change it, then as its writing causes write it:
// made(g), each kept for the hypotheses that add a cause to it; and
// text.in's bytes (file) and their reading in Windows' text mode.
function maker(t, facts, runOn) {
	// Each text.out made is kept for the hypotheses that add a cause to
	// it: most candidates differ from the one before by a cause written.
	const kept = new Map();
	const made = async (g) => {
		let k = g.system + JSON.stringify(g.reads.map((r) => [r.name, r.byte, r.bytes, r.as, r.chars, r.line]));
		let c = kept.get(k) ?? kept.set(k, read(g)).get(k);
		for (const [w, v] of inTurn(g.writes)) {
			k += `|${w.name} ${key(v)}`;
			const x = c;
			c = kept.get(k) ?? kept.set(k, x.then((o) => w.apply(o, v, facts))).get(k);
		}
		return c;
	};
	const file = bin(t.bytes);
	const modes = new Map();
	const modeRead = (b) => modes.get(b) ?? modes.set(b, bin(textModeRead(bytes(b)).text)).get(b);
	// What the program writes, on the system of g, for text.in as g's
	// reading causes change it, each as its entry says.
	const read = async (g) => {
		const of = (r) => named.get(r.name);
		let b = file;
		for (const r of g.reads.filter((r) => of(r).before))
			b = of(r).before(b, r);
		// The characters read, counted in text.in as it is: a character of
		// several bytes split at or left out makes the text shorter, never
		// the read longer.
		const lim = g.reads.find((r) => of(r).upTo);
		let c = (g.system === 'windows' ? modeRead(b) : b).slice(0, lim ? of(lim).upTo(lim) : limit);
		// The bytes of each cause of a kind: its byte, or all the evidence
		// shows at once (chars).
		for (const k of texts) {
			for (const ch of g.reads.filter((r) => r.name === k.name).flatMap((r) => r.chars || [r.byte]))
				c = k.text(c, ch);
		}
		const bl = g.reads.find((r) => of(r).blocks);
		if (bl)
			c = of(bl).blocks(c, bl);
		let out = '';
		for (const part of await chunks(c, runOn))
			out += await runOn(bytes(part));
		for (const r of g.reads.filter((r) => of(r).after))
			out = of(r).after(out, r);
		return g.system === 'windows' ? bin(textModeWrite(bytes(out))) : out;
	};
	return { made, file, modeRead };
}

// The proof of yours, y, a string of bytes, with the program's runs.
async function proof(t, y, run) {
	const mine = bin(t.saved);
	// A task every few milliseconds, so that no check holds the page for
	// long: a run of the program, awaited, does not end a task.
	// lasts, never what it finds; bench/page measures the tasks.
	let slice = performance.now();
	const due = async () => {
		if (performance.now() - slice > 8) {
			await turn();
			slice = performance.now();
		}
	};
	// A proof no one asks for any more stops at its next await.
	const tick = async () => {
		run.live();
		await due();
		run.live();
	};
	const runOn = async (chars) => {
		await tick();
		const out = await run(chars);
		run.live();
		return out;
	};
	if (y === mine)
		return { causes: [], explained: true, made: mine, runs: run.runs };
	if (y === '')
		return { causes: [{ name: 'empty' }], explained: true, made: '', runs: run.runs };
	await tick();

	// A hypothesis: the system, the reading causes, the writing causes.
	// Stryker disable next-line ArrayDeclaration: a string among the reading causes has no name and no byte, and is read as none
	const h = { system: t.system, reads: [], writes: [] };
	const facts = { utf8: t.utf8, guess: t.guess, open: t.open, size: t.size };
	const { made, file, modeRead } = maker(t, facts, runOn);
	const apart = from(y);
	await tick();
	const score = async (g) => {
		await tick();
		const c = await made(g);
		// Made and weighed in tasks of their own: each may be 1 MiB.
		await tick();
		return { ...apart(c), exact: c === y };
	};

	// The other system's program, always tried, and named alone when it
	// gives yours byte for byte.
	const other = t.system === 'windows' ? 'linux' : 'windows';
	let otherFailed = false;
	try {
		if (await made({ ...h, system: other }) === y) {
			const causes = [{ name: 'system', system: other }];
			// The same bytes as this system's program with the other's
			// line ends (a text with no CR LF and no Ctrl-Z): its line
			// ends are the mistake of a program graded here, and the
			// other system's program is said beside it.
			const v = other === 'windows' ? 'crlf' : 'lf';
			if (await made({ ...h, writes: [[lineEnds, v]] }) === y) {
				const ends = [cause('line-ends', v)];
				return { causes: ends, explained: true, made: y, runs: run.runs, changes: [{ causes: ends, made: y }], also: [causes] };
			}
			return { causes, explained: true, made: y, runs: run.runs, changes: [{ causes, made: y }] };
		}
	} catch (e) {
		otherFailed = true;
	}

	await tick();
	const text = t.system === 'windows' ? modeRead(file) : file;
	return search({ t, y, run, runOn, tick, made, score, file, text, modeRead, facts, other, otherFailed, h0: { ...h } });
}

// A writing cause's value as a key of the text.outs made: a list of line
// numbers (empty lines) by its length, ends and sum, made once, not a
// string of a million numbers for every hypothesis.
const keys = new WeakMap();
function key(v) {
	if (!Array.isArray(v) || typeof v[0] !== 'number')
		return String(v);
	return keys.get(v) ?? keys.set(v, `${v.length}:${v[0]}:${v[v.length - 1]}:${v.reduce((a, b) => a + b, 0)}`).get(v);
}

// What a proof needs of run r (told.js) of a text whose first bytes (up to
// 1 MiB) are text, shown in the legacy encoding guess where it is not
// UTF-8.
export function facts(r, text, guess) {
	return {
		bytes: text, size: r.size, system: r.system, saved: r.saved, utf8: r.utf8, guess,
		// Its last word runs to where the read ended, whatever ended it (the
		// end of the file, a byte that ends the text, the limit): no
		// separator after it.  With no word, its end is NaN: no end.
		open: r.at.at(-1) + r.len.at(-1) === r.end,
	};
}

// The parts a proof is made of, for their own tests.
export { from, inLegacy, inOrder, key, lengths, reach, tally, unencoded, writes };
