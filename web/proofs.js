// Why a text.out of someone's own differs from the program's, proved: each
// cause named is a mistake whose text.out the page has made, with the
// program itself where the mistake is in what a splitter reads, or by a
// transformation of the program's text.out, byte for byte, where it is in
// what it writes; and a cause is kept only when it brings that text.out
// closer to yours.  No guess from a pattern, and no list of separators: the
// program says which bytes split a text (rule.js, from its runs).  No DOM
// here.

import { bag, bin, bytes, lines, most } from './bytes.js';
import { cause, ends, inOrder, lengths, words, writes } from './causes.js';
import { decode } from './encodings.js';
import { ends as stops, separators } from './rule.js';
import { ctrlZ, limit, textModeRead, textModeWrite } from './run.js';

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
			let at = 0;
			// Stryker disable next-line ConditionalExpression,EqualityOperator,LogicalOperator: past either end a line is undefined, the same as no line of the other
			for (let i = 0; i < x.length && i < y.length; i++)
				at += x[i] === y[i];
			return { n, same, at };
		};
		// Stryker disable next-line EqualityOperator: the ways differ in one line, so as many shared is as far in all
		return ways.map((y, i) => far(y, bags[i])).reduce((p, q) => q.same > p.same ? q : p);
	};
}

// A turn of the task queue, whichever of a message or a timer comes first:
// a timer nested deep is held 4 ms, a message may be held back in WebKit.
// Stryker disable next-line ArrowFunction: a turn not taken makes a task longer, and changes nothing found
export const turn = () => new Promise((resolve) => {
	const c = new MessageChannel();
	c.port1.onmessage = () => {
		c.port1.close();
		resolve();
	};
	c.port2.postMessage(null);
	setTimeout(resolve, 0);
});

// Writing causes done in their turn (causes.js), whichever was found first: a
// last word dropped before the last line feed, never after.
const inTurn = (ws) => [...ws].sort(([a], [b]) => writes.indexOf(a) - writes.indexOf(b));
const lineEnds = writes.find((w) => w.name === 'line-ends');
const encoding = writes.find((w) => w.name === 'encoding');

// ---- what a splitter reads: the program run on text.in changed

// How many times each character of s stands in it, in the order they first
// come.  A character is as a person reads it: one byte each, or in a UTF-8
// text (wide), each character's bytes.
// A byte is counted in an array, a longer character in a map.
function tally(s, wide) {
	const bytes = new Uint32Array(256);
	const more = new Map();
	const order = [];
	// Stryker disable next-line EqualityOperator: past the end a byte is NaN, which a typed array never counts
	for (let i = 0, j; i < s.length; i = j) {
		const b = s.charCodeAt(i);
		j = i + 1;
		// Stryker disable next-line EqualityOperator: 0xC0 begins no character of a UTF-8 text, and only the program's characters are looked up
		if (wide && b >= 0xc0) {
			// Stryker disable next-line ConditionalExpression,EqualityOperator: past the end a byte is NaN, no continuation byte
			while (j < s.length && (s.charCodeAt(j) & 0xc0) === 0x80)
				j++;
		}
		if (j === i + 1) {
			if (bytes[b]++ === 0)
				order.push(s[i]);
		} else {
			const ch = s.slice(i, j);
			const k = more.get(ch) || 0;
			// Stryker disable next-line ConditionalExpression: a character pushed again is one key of the map made of them
			if (k === 0)
				order.push(ch);
			more.set(ch, k + 1);
		}
	}
	return new Map(order.map((ch) => [ch, ch.length === 1 ? bytes[ch.charCodeAt(0)] : more.get(ch)]));
}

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
// made (the text.out that the causes make), runs }.
export async function prove(t, yours, program) {
	const y = bin(yours);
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
	const inMine = new Set(mine);
	const readings = [];
	for (const v of encoding.values(mine, y, facts)) {
		for (const f of facts.utf8 ? [facts, { ...facts, utf8: false }] : [facts]) {
			const back = unencoded(y, v, f);
			if (back !== null)
				readings.push({ v, f, back, e: [...back].filter((ch) => inMine.has(ch)).length / back.length });
		}
	}
	readings.sort((a, b) => b.e - a.e);
	const run = runner(program);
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
// character it lacks, or an encoding of more bytes a character.
const legacy = new Map();
function inLegacy(s, enc) {
	// Stryker disable next-line ConditionalExpression: made again, the table is the same
	if (!legacy.has(enc)) {
		const all = decode(Uint8Array.from({ length: 256 }, (_, b) => b), enc);
		const of = new Map();
		for (let b = 255; b >= 0; b--)
			of.set(all[b], String.fromCharCode(b));
		legacy.set(enc, all.length === 256 ? of : null);
	}
	const of = legacy.get(enc);
	if (!of)
		return null;
	let out = '';
	for (const ch of s) {
		// Stryker disable next-line ConditionalExpression: "undefined" in its place would not encode as yours
		if (!of.has(ch))
			return null;
		out += of.get(ch);
	}
	return out;
}

// The proof of yours, y, a string of bytes, with the program's runs.
async function proof(t, y, run) {
	const mine = bin(t.saved);
	// A task every few milliseconds, so that no check holds the page for
	// long: a run of the program, awaited, does not end a task.
	// Stryker disable all: when the proof yields changes how long a task
	// lasts, never what it finds; bench/page measures the tasks.
	let slice = performance.now();
	const tick = async () => {
		if (performance.now() - slice > 8) {
			await turn();
			slice = performance.now();
		}
	};
	// Stryker restore all
	const runOn = async (chars) => {
		await tick();
		return run(chars);
	};
	if (y === mine)
		return { causes: [], explained: true, made: mine, runs: run.runs };
	if (y === '')
		return { causes: [{ name: 'empty' }], explained: true, made: '', runs: run.runs };
	await tick();

	// A hypothesis: the system, the reading causes, the writing causes.
	// Stryker disable next-line ArrayDeclaration: a string among the reading causes is no cause read
	const h = { system: t.system, reads: [], writes: [] };
	const facts = { utf8: t.utf8, guess: t.guess, open: t.open, size: t.size };
	// Each text.out made is kept for the hypotheses that add a cause to
	// it: most candidates differ from the one before by a cause written.
	const kept = new Map();
	const made = async (g) => {
		// Stryker disable next-line StringLiteral,LogicalOperator: a value a cause lacks may stand as any one string
		let k = g.system + g.reads.map((r) => `|${r.name} ${r.byte ?? ''} ${r.bytes ?? ''} ${r.as ?? ''} ${r.chars?.join('|') ?? ''} ${r.line ?? ''}`).join('');
		// Stryker disable next-line ConditionalExpression: made again, a text.out is the same (the program's runs are held apart)
		if (!kept.has(k))
			kept.set(k, read(g));
		let c = kept.get(k);
		for (const [w, v] of inTurn(g.writes)) {
			k += `|${w.name} ${key(v)}`;
			// Stryker disable next-line ConditionalExpression: as above
			if (!kept.has(k))
				kept.set(k, c.then((x) => w.apply(x, v, facts)));
			c = kept.get(k);
		}
		return c;
	};
	const file = bin(t.bytes);
	const modes = new Map();
	const modeRead = (b) => {
		// Stryker disable next-line ConditionalExpression: read again, the same
		if (!modes.has(b))
			modes.set(b, bin(textModeRead(bytes(b)).text));
		return modes.get(b);
	};
	// What the program writes, on the system of g, for text.in as g's
	// reading causes change it.
	const read = async (g) => {
		const subs = g.reads.filter((r) => r.name === 'end-byte' || r.name === 'not-separator');
		// Stryker disable next-line MethodExpression,ConditionalExpression: a reading cause of another kind has no byte, or none left, to split at
		const seps = g.reads.filter((r) => r.name === 'separator');
		const drops = g.reads.filter((r) => r.name === 'dropped');
		const lim = g.reads.find((r) => r.name === 'limit');
		// Each byte yours read past, or kept in words, made one the program
		// keeps, before the text mode reads the file: a Ctrl-Z read past is
		// no end then, and the text mode changes no other.
		let b = file;
		for (const r of subs)
			b = b.split(r.byte).join(r.as);
		let c = g.system === 'windows' ? modeRead(b) : b;
		// Bytes left out of words, then those split at (one cause, or all
		// the evidence shows at once, chars).
		for (const r of drops) {
			for (const ch of r.chars || [r.byte])
				c = c.split(ch).join('');
		}
		for (const r of seps) {
			for (const ch of r.chars || [r.byte])
				c = c.split(ch).join(' ');
		}
		let out = '';
		const blocks = g.reads.find((r) => r.name === 'blocks');
		if (blocks) {
			// The text read as the program reads it (to its limit, or a
			// byte that ends it), then each block of it, or of each line of
			// it, split on its own: a separator (the program's) between
			// blocks, and one run.
			let read = c.slice(0, lim ? lim.bytes : limit);
			const stop = [...stops].map((e) => read.indexOf(e)).filter((i) => i >= 0);
			if (stop.length)
				read = read.slice(0, Math.min(...stop));
			const n = blocks.bytes;
			const parts = blocks.line ? read.split(/(?<=\n)/).flatMap((l) => l.match(new RegExp(`[^]{1,${n}}`, 'g'))) :
				read.match(new RegExp(`[^]{1,${n}}`, 'g')) || [];
			const joined = parts.join(separators[0]);
			for (const part of await chunks(joined, joined.length))
				out += await runOn(bytes(part));
		} else {
			for (const part of await chunks(c, lim ? lim.bytes : limit))
				out += await runOn(bytes(part));
		}
		for (const r of subs)
			out = out.split(r.as).join(r.byte);
		return g.system === 'windows' ? bin(textModeWrite(bytes(out))) : out;
	};
	// The text read up to n characters, in pieces the program reads whole:
	// each after the first starting where the word the last one cut starts.
	const chunks = async (c, n) => {
		const parts = [];
		let p = 0;
		n = Math.min(n, c.length);
		// Stryker disable next-line EqualityOperator: a piece of exactly the limit, and an empty one after it, read the same
		while (n - p > limit) {
			const piece = c.slice(p, p + limit);
			const out = await runOn(bytes(piece));
			// Where the piece's last word starts: found as the view
			// finds words, each after the one before it.
			const ws = out.split('\n').slice(0, -1);
			let q = 0;
			let start = piece.length;
			for (const w of ws) {
				const at = piece.indexOf(w, q);
				start = at;
				q = at + w.length;
			}
			// Stryker disable next-line ConditionalExpression,LogicalOperator: cut at the last word's start, a piece still ends between words
			const cut = ws.length && q === piece.length ? start : piece.length;
			if (cut === 0)
				break;
			parts.push(c.slice(p, p + cut));
			p += cut;
		}
		parts.push(c.slice(p, n));
		return parts;
	};
	const apart = from(y);
	const score = async (g) => {
		await tick();
		const c = await made(g);
		return { ...apart(c), exact: c === y };
	};

	// The other system's program, always tried, and named alone when it
	// gives yours byte for byte.
	const other = t.system === 'windows' ? 'linux' : 'windows';
	// Stryker disable BlockStatement,ConditionalExpression,BooleanLiteral: the search tries the other system first too, and
	// keeps it alone where it gives yours, or learns that its run fails: this spares it the work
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
	// Stryker restore all

	await tick();
	const text = t.system === 'windows' ? modeRead(file) : file;
	const wide = t.utf8;
	// Yours, as its lines, each without a CR before its line feed, and as
	// the characters it holds; and the characters of the text.
	const ywords = words(y).l;
	const ylines = new Set(ywords.map((w) => w.replace(/\r$/, '')));
	const got = tally(y, wide);
	await tick();
	const kinds = [...tally(text, wide).keys()];
	// What one cause more does to a hypothesis g.
	const plus = (g, d) => ({
		system: d.system || g.system,
		writes: d.write ? [...g.writes, d.write] : g.writes,
		reads: d.read ? [...g.reads, d.read] : g.reads,
	});
	// The causes one more than g holds: each writing cause not yet kept,
	// with the values the facts suggest; the other system; and what yours
	// may have read.
	const next = async (g, noSystem) => {
		// Stryker disable next-line ArrayDeclaration: a string among the candidates adds no cause, and is never closer
		const all = [];
		const kept = new Set(g.writes.map(([w]) => w.name));
		const c = await made(g);
		await tick();
		if (!noSystem && g.system === t.system && !otherFailed) {
			all.push([{ system: other }, [{ name: 'system', system: other }]]);
			// The other system's reading with this one's line ends, as a
			// program that reads CR LF as a line feed and writes LF does.
			const v = other === 'windows' ? 'lf' : 'crlf';
			if (!kept.has('line-ends') && ends(y) === (v === 'lf' ? '\n' : '\r\n'))
				all.push([{ system: other, write: [lineEnds, v] }, [{ name: 'system', system: other }, cause('line-ends', v)]]);
		}
		for (const w of writes) {
			if (kept.has(w.name))
				continue;
			for (const v of w.values(c, y, facts))
				all.push([{ write: [w, v] }, [cause(w.name, v)]]);
			await tick();
		}
		const reads = (r) => [{ read: r }, [{ name: r.name, ...(r.bytes ? { bytes: r.bytes } : { byte: r.byte }) }]];
		const many = (name, chars) => [{ read: { name, chars } }, chars.map((ch) => ({ name, byte: ch }))];
		// Stryker disable next-line ArrowFunction,ArithmeticOperator,ConditionalExpression,LogicalOperator,StringLiteral: a reading cause offered again reads the same, and is never closer
		const named = new Set(g.reads.flatMap((r) => (r.chars || [r.byte || '']).map((ch) => r.name + ch)));
		// More or fewer characters read show at the end of yours.
		const cl = lines(c).l;
		const yll = lines(y).l;
		if (!named.has('limit') && (cl.length !== yll.length || cl.at(-1) !== yll.at(-1))) {
			for (const n of reach(text, y))
				all.push(reads({ name: 'limit', bytes: n }));
		}
		// Stryker disable next-line StringLiteral: the bytes a word byte is looked for among are from 0x80
		const used = text + g.reads.map((r) => r.as || '').join('');
		const as = await wordByte(used, runOn);
		// The bytes that end the program's text, and on Windows the Ctrl-Z
		// that ends the C runtime's read of a text file.
		const sub = String.fromCharCode(ctrlZ);
		for (const e of [...stops, sub]) {
			// Stryker disable next-line ConditionalExpression,StringLiteral: a byte the file lacks, one named, a Ctrl-Z on Linux (a word's byte there) change nothing read
			if (as && !named.has('end-byte' + e) && file.includes(e) && (e !== sub || g.system === 'windows'))
				all.push(reads({ name: 'end-byte', byte: e, as }));
		}
		await tick();
		const have = tally(c, wide);
		// What yours writes of a character of the text read.
		const writ = (s) => inTurn(g.writes).reduce((a, [w, v]) => w.apply(a, v, facts), s + '\n').replace(/\r?\n$/, '');
		// Each separator but the line feed, which every splitter splits at.
		for (const s of separators.replace('\n', '')) {
			if (as && !named.has('not-separator' + s) && text.includes(s) && (got.get(s) || 0) > (have.get(s) || 0))
				all.push(reads({ name: 'not-separator', byte: s, as }));
		}
		// A byte where yours breaks one of the program's words: one it
		// stands inside, a piece of which is a line of yours; in the text,
		// each character that yours writes as that one (a letter of either
		// case, where yours writes one case).
		const cwords = words(c).l;
		const breaks = (ch) => cwords.some((w) => w.includes(ch) &&
			w.replace(/\r$/, '').split(ch).some((piece) => piece !== '' && ylines.has(piece)));
		const lack = (ch) => (have.get(ch) || 0) - (got.get(ch) || 0);
		// Of the characters chs, those that stand on the evidence together:
		// each word of the program's holding one, made into pieces by
		// part(w, set), gives only lines of yours, or nothing.
		const whole = (chs, part) => {
			let set = chs;
			for (let again = true; again && set.length;) {
				const bad = set.filter((ch) => cwords.some((w) => w.includes(ch) &&
					part(w.replace(/\r$/, ''), set).some((s) => s !== '' && !ylines.has(s))));
				again = bad.length > 0;
				set = set.filter((ch) => !bad.includes(ch));
			}
			return set;
		};
		// Or one that stands alone as a word, as a CR does after a
		// separator or a hyphen between spaces, where yours has fewer such
		// lines.
		const alone = (ch) => cwords.filter((w) => w === ch).length >
			ywords.filter((w) => w === ch).length;
		const found = [...have.keys()].filter((ch) => lack(ch) > 0 && (breaks(ch) || alone(ch)))
			.sort((a, b) => lack(b) - lack(a) || (a < b ? -1 : 1));
		const kindsOf = (chs) => chs.flatMap((ch) => kinds.filter((k) => (k === ch || writ(k) === ch) &&
			!named.has('separator' + k)).sort());
		const fewer = kindsOf(found);
		for (const ch of fewer.slice(0, 12))
			all.push(reads({ name: 'separator', byte: ch }));
		// Every one the evidence shows, in one step, however many (a
		// splitter that splits at every byte but letters and digits): of
		// those yours has fewer of, those whose every word, split at all
		// of them, gives lines of yours (letters and digits aside: a
		// splitter does not split at them all).
		const every = kindsOf(whole([...have.keys()].filter((ch) => lack(ch) > 0 && !/^[A-Za-z0-9]$/.test(ch)).sort(),
			(w, set) => set.reduce((ps, ch) => ps.flatMap((s) => s.split(ch)), [w])));
		if (every.length > 1)
			all.push(many('separator', every));
		// Characters of the program's words that yours never writes, nor
		// anything it writes of them, left out of words rather than split
		// at: all at once, those whose every word, without them, is a line
		// of yours (letters and digits aside, which a splitter drops only
		// by another mistake, of case or reading).
		const gone = whole([...have.keys()].filter((ch) => !(got.get(ch) > 0) && !/^[A-Za-z0-9]$/.test(ch) &&
			!named.has('dropped' + ch) && !named.has('separator' + ch) && !ylines.has(writ(ch))),
		(w, set) => [set.reduce((s, ch) => s.split(ch).join(''), w)]);
		if (gone.length)
			all.push(many('dropped', gone.sort()));
		// A text read in blocks: where yours first writes one of the
		// program's words in two lines, found in the text, is a block's
		// edge, counted from the start of the text (fread into a buffer)
		// or of its line (fgets); the edges before it fell between words,
		// so a block may be a half, a third or a quarter of that.
		const edge = !named.has('blocks') && split(text, words(c).l, ywords);
		if (edge) {
			const start = text.lastIndexOf('\n', edge - 1) + 1;
			for (const [e, line] of [[edge, false], ...start > 0 ? [[edge - start, true]] : []]) {
				for (let k = 1; k <= 4; k++) {
					if (e % k === 0) {
						const r = { name: 'blocks', bytes: e / k, ...line ? { line } : {} };
						all.push([{ read: r }, [{ ...r }]]);
					}
				}
			}
		}
		return all;
	};

	// One cause at a time, the one that brings the text.out made closest
	// to yours: byte for byte, or with fewer lines that differ and none
	// fewer the same; the first of those in the order above if two do as
	// well.
	const h0 = { ...h };
	// Of two as close, the one of fewer causes.
	// Exact is n 0, and only exact is.
	const better = (a, b, ka, kb) => a.n < b.n || a.n === b.n &&
		(a.same > b.same || a.same === b.same && (a.at > b.at || a.at === b.at && ka < kb));
	// Of two that make yours alike, the likelier: the first of a pair of
	// ties (web/README.md), whose mistake takes no number fitted to yours
	// or is the one of a program graded on the system chosen.
	const likelier = (c, d) => {
		const [x, z] = [c, d].map((k) => k.map((q) => q.name).sort());
		return x.length === z.length && ties.some(([f, s]) => {
			const i = x.indexOf(f);
			const j = z.indexOf(s);
			return i >= 0 && j >= 0 && !x.includes(s) && !z.includes(f) &&
				x.filter((_, k) => k !== i).join() === z.filter((_, k) => k !== j).join();
		});
	};
	const same = (a, b) => a.n === b.n && a.same === b.same && a.at === b.at;
	const search = async (noSystem, start = null) => {
		const g = { ...h0, system: start || h0.system };
		const steps = start ? [{ d: { system: start }, c: [{ name: 'system', system: start }] }] : [];
		let now = await score(g);
		// Fewer lines that differ and as many the same counts only where
		// some are the same already: a cause that only takes lines away
		// from nothing in common proves nothing.  Or only order: more lines
		// in their place, nothing else.
		const closer = (e) => (e.n < now.n && (e.same > now.same || (e.same === now.same && now.same > 0))) ||
			(e.n === now.n && e.same === now.same && e.at > now.at && now.same > 0);
		for (let step = 0; step < 12 && !now.exact; step++) {
			let best = null;
			const alts = [];
			const all = await next(g, noSystem);
			for (const [d, c] of all) {
				const k = plus(g, d);
				let e;
				try {
					e = await score(k);
				} catch (err) {
					// Stryker disable next-line ConditionalExpression,BooleanLiteral: a system whose run failed, offered again, fails again, held
					if (d.system)
						otherFailed = true;
					continue;
				}
				if (!(e.exact || closer(e)))
					continue;
				if (!best || better(e, best.e, c.length, best.c.length) ||
					same(e, best.e) && likelier(c, best.c)) {
					if (best && same(e, best.e) && likelier(c, best.c) && e.exact)
						alts.push(best);
					best = { g: k, d, c, e };
				} else if (e.exact && same(e, best.e) && likelier(best.c, c)) {
					alts.push({ g: k, d, c, e });
				}
			}
			if (best && !best.pair)
				best.alt = alts.find((a) => likelier(best.c, a.c)) || null;
			// Two mistakes that each leave no line the same (upper case
			// and CR LF line ends): what is written, two causes at once.
			// No run more: the other system's is made already.
			// Stryker disable next-line ArrayDeclaration: one alone makes no pair
			const written = best ? [] : all.filter(([d]) => !d.read);
			// Stryker disable next-line EqualityOperator: past the last, no second one
			for (let i = 0; i < written.length; i++) {
				for (let j = i + 1; j < written.length; j++) {
					const [[d1, c1], [d2, c2]] = [written[i], written[j]];
					// Stryker disable next-line OptionalChaining: the system alone is offered first, never the second of a pair
					if (d1.system && d2.system || d1.write?.[0] === d2.write?.[0])
						continue;
					const k = plus(plus(g, d1), d2);
					let e;
					try {
						e = await score(k);
					} catch (err) {
						continue;
					}
					if ((e.exact || closer(e)) && (!best || better(e, best.e, c1.length + c2.length, best.c.length) ||
						same(e, best.e) && likelier([...c1, ...c2], best.c)))
						best = { g: k, pair: [[d1, c1], [d2, c2]], c: [...c1, ...c2], e };
				}
			}
			if (!best)
				break;
			Object.assign(g, best.g);
			if (best.pair)
				steps.push(...best.pair.map(([d, c]) => ({ d, c })));
			else
				steps.push(best);
			now = best.e;
		}
		return { g, steps, now };
	};
	let { g: found, steps, now } = await search(false);
	// The other system found first may stand for what its reading of a
	// CR LF is with fewer causes of what yours read (a CR split at): the
	// fewer causes that make yours byte for byte, whichever.
	const causesIn = (s) => s.reduce((k, x) => k + x.c.length, 0);
	if (now.exact && steps.some((s) => s.d.system) && causesIn(steps) > 1) {
		const alt = await search(true);
		if (alt.now.exact && causesIn(alt.steps) < causesIn(steps))
			({ g: found, steps, now } = alt);
	}
	// Short of yours, one cause at a time may have gone the wrong way
	// first (LF line ends, where it was the other system's program that
	// writes them, and one mistake more): from the other system, then.
	if (!now.exact && !otherFailed && steps.some((s) => s.d.write?.[0] === lineEnds && !s.d.system)) {
		// Stryker disable next-line BooleanLiteral: from the other system, the system is offered no more
		const alt = await search(false, other);
		if (alt.now.exact)
			({ g: found, steps, now } = alt);
	}
	Object.assign(h, found);
	// A step of many bytes at once, one cause a byte: each stays or goes
	// on its own below.
	steps = steps.flatMap((s) => s.d.read?.chars ? s.d.read.chars.map((ch) => {
		const read = { name: s.d.read.name, byte: ch };
		return { d: { read }, c: [{ ...read }] };
	}) : [s]);
	// A cause kept stays only if yours owes something to it: byte for
	// byte, yours is not made without it; short of that, the lines that
	// are the same are fewer without it.
	// Stryker disable next-line ArithmeticOperator: past the last step, what leaves none out is all of them, as near
	for (let i = steps.length - 1; i >= 0; i--) {
		const rest = steps.filter((_, k) => k !== i);
		const g = rest.reduce((a, s) => plus(a, s.d), { ...h0 });
		let e;
		try {
			e = await score(g);
		} catch (err) {
			continue;
		}
		if (now.exact && e.exact) {
			steps = rest;
			Object.assign(h, g);
			now = e;
		}
	}
	// Short of yours, a cause stays only on whole evidence: with the
	// others, it brings the two closer and nothing in yours contradicts
	// it.  Each left out in turn, from the last, until all that are left
	// stand.
	for (let again = !now.exact; again;) {
		again = false;
		for (let i = steps.length - 1; i >= 0; i--) {
			const rest = steps.filter((_, k) => k !== i);
			const g = rest.reduce((a, s) => plus(a, s.d), { ...h0 });
			let a;
			try {
				a = await made(g);
			} catch (err) {
				continue;
			}
			const b = await made(h);
			if (!owes(a, b, y, steps[i].c.every((k) => k.name === 'line-ends' || k.name === 'system')) ||
				!shows(steps[i].c, a, b, y)) {
				steps = rest;
				Object.assign(h, g);
				now = await score(h);
				again = true;
			}
		}
	}
	// The other answer of a tie, where it still makes yours with the rest.
	const also = [];
	for (const s of now.exact ? steps : []) {
		if (!s.alt)
			continue;
		const g = steps.reduce((a, x) => plus(a, x === s ? s.alt.d : x.d), { ...h0 });
		if (await made(g).catch(() => null) === y)
			also.push(inOrder(steps.flatMap((x) => x === s ? s.alt.c : x.c)));
	}
	// A read that stops where the first line ends, or at the first empty
	// line: the same words as a limit there, when the text between holds
	// no word (the program asked); said so, with the characters read up to
	// that line feed.
	for (const s of steps) {
		const r = s.d.read;
		if (r?.name !== 'limit' || s.c.length !== 1)
			continue;
		const read = h.system === 'windows' ? modeRead(file) : file;
		const line = read.indexOf('\n');
		const empty = read.search(/\n\r?\n/);
		const stop = line >= r.bytes && line < limit && line !== empty ? ['line', line + 1] :
			empty >= r.bytes - 1 && empty < limit ? ['empty-line', read.indexOf('\n', empty + 1) + 1] : null;
		if (stop && await runOn(bytes(read.slice(r.bytes, stop[1]))) === '')
			s.c = [{ name: 'limit', bytes: stop[1], stop: stop[0] }];
	}
	// What the sentences cite, from the proof's own evidence: the first
	// line a cut or pieces changes, in the text.out the other causes make;
	// where a byte yours read past or kept in words first stands in the
	// bytes read.
	const cites = {};
	for (const s of steps) {
		for (const k of s.c) {
			if (k.name === 'cut' || k.name === 'pieces') {
				const g = steps.reduce((a, x) => x === s ? a : plus(a, x.d), { ...h0 });
				const l = lines(await made(g).catch(() => '')).l.map((w) => w.replace(/\r$/, ''));
				const i = l.findIndex((w) => w.length > k.bytes);
				if (i >= 0)
					cites[k.name] = { n: i + 1, w: l[i] };
			} else if (k.name === 'end-byte' || k.name === 'not-separator') {
				const i = file.indexOf(k.byte);
				if (i >= 0)
					cites[k.name + k.byte] = i;
			}
		}
	}
	const causes = inOrder(steps.flatMap((s) => s.c));
	// What each cause does alone to the program's text.out, to show the
	// first lines it changes when together they make yours.
	const changes = [];
	for (const st of now.exact ? steps : [])
		changes.push({ causes: st.c, made: await made(plus(h0, st.d)) });
	const m = await made(h);
	return { causes, explained: now.exact, made: m, runs: run.runs, otherFailed, changes, cites, ...(also.length ? { also } : {}) };
}

// A writing cause's value as a key of the text.outs made: a list of line
// numbers (empty lines) by its length, ends and sum, made once, not a
// string of a million numbers for every hypothesis.
const keys = new WeakMap();
function key(v) {
	if (!Array.isArray(v) || typeof v[0] !== 'number')
		return String(v);
	if (!keys.has(v))
		keys.set(v, `${v.length}:${v[0]}:${v[v.length - 1]}:${v.reduce((a, b) => a + b, 0)}`);
	return keys.get(v);
}

// The pairs of causes that can make the same file, the likelier first.
const ties = [['line-ends', 'system'], ['last-word', 'limit'], ['separator', 'pieces'], ['separator', 'cut'],
	['not-separator', 'limit']];

// Short of yours, what a cause more (in c) must also show, from a to b: a
// read that stops short, or a last word lost, ends b where yours ends; a
// split makes pieces, lines of yours, not only takes away a word of the
// byte alone.
function shows(c, a, b, y) {
	const la = lines(a).l;
	const lb = lines(b).l;
	if (c.some((k) => k.name === 'limit' || k.name === 'last-word') && lb.at(-1) !== lines(y).l.at(-1))
		return false;
	const ba = bag(la);
	return !c.every((k) => k.name === 'separator') || lb.some((w) => !(ba.get(w) > 0));
}

// Whether b, a text.out made with one cause more than a, owes all it
// changes to y: every line it adds is one y has and a lacks, every one it
// removes one y lacks, counted as bags; a last line end taken or put only
// as y has it; and something moved, or only order, more lines in y's
// places.  Every line's end changed (ends), a line added that y lacks is
// one that differs besides, as it did before; only a line of y's taken
// away contradicts.
function owes(a, b, y, ends = false) {
	const [la, lb, ly] = [lines(a), lines(b), lines(y)];
	const [ba, bb, by] = [bag(la.l), bag(lb.l), bag(ly.l)];
	let moved = false;
	for (const w of new Set([...ba.keys(), ...bb.keys()])) {
		const x = ba.get(w) || 0;
		const z = bb.get(w) || 0;
		const t = by.get(w) || 0;
		if (z > x ? z > t && !ends : z < x && z < t)
			return false;
		moved ||= z !== x;
	}
	if (la.lf !== lb.lf) {
		if (lb.lf !== ly.lf)
			return false;
		moved = true;
	}
	const at = (l) => l.reduce((k, w, i) => k + (w === ly.l[i]), 0);
	return moved || at(lb.l) > at(la.l);
}

// The characters yours may have read: the text up to where yours' words
// end in it, found in order; and 9,999 characters and one either side.
function reach(text, y) {
	const yl = words(y).l;
	// Where yours' words end in the text, each found after the one before
	// it, in either case.
	const folded = text.toLowerCase();
	let p = 0;
	let end = 0;
	for (const w of yl) {
		// A CR alone, after a separator before a CR LF, is a word too.
		const v = w.replace(/\r$/, '') || w;
		const at = folded.indexOf(v.toLowerCase(), p);
		if (at < 0)
			break;
		p = at + v.length;
		end = p;
	}
	// A text shorter than the limit: only where yours stopped short.
	if (text.length < limit - 1)
		return end && end < text.length ? [end] : [];
	const n = new Set();
	// The whole text first: of two that give yours, the likelier.
	n.add(Math.min(text.length, most));
	if (end)
		n.add(Math.min(end, most));
	n.add(limit - 1);
	n.add(limit + 1);
	n.delete(limit);
	return [...n];
}

// Where in text yours (its lines yl) first writes a word of the program's
// (of its lines ml) as two lines, the first a piece of it, the second the
// rest of it or its start: the offset of that edge, or 0.
function split(text, ml, yl) {
	const strip = (w) => w.replace(/\r$/, '');
	let p = 0;
	for (let i = 0, j = 0; i < ml.length && j < yl.length; i++, j++) {
		const m = strip(ml[i]);
		const at = text.indexOf(m, p);
		if (at < 0)
			return 0;
		p = at + m.length;
		const a = strip(yl[j]);
		if (a === m)
			continue;
		const b = j + 1 < yl.length ? strip(yl[j + 1]) : '';
		return a && a.length < m.length && m.startsWith(a) && b && m.slice(a.length).startsWith(b) ? at + a.length : 0;
	}
	return 0;
}

// A byte that the program keeps in words and that s does not hold: the
// program asked, a run on a text of that one byte.
async function wordByte(s, runOn) {
	// Stryker disable next-line EqualityOperator,UpdateOperator: any byte the program keeps in words and the text lacks serves
	for (let b = 0x80; b < 0xff; b++) {
		const ch = String.fromCharCode(b);
		if (s.includes(ch))
			continue;
		// Stryker disable next-line ConditionalExpression: the program keeps every byte from 0x80 in words; the page asks it, not assumes it
		if (await runOn(Uint8Array.of(b)) === ch + '\n')
			return ch;
	}
	return null;
}

// What a proof needs of run r (told.js) of a text whose first bytes (up to
// 1 MiB) are text, shown in the legacy encoding guess where it is not
// UTF-8.
export function facts(r, text, guess) {
	const n = r.at.length;
	return {
		bytes: text, size: r.size, system: r.system, saved: r.saved, utf8: r.utf8, guess,
		// Its last word runs to where the read ended, whatever ended it (the
		// end of the file, a byte that ends the text, the limit): no
		// separator after it.
		// Stryker disable next-line ConditionalExpression,EqualityOperator: with no word, the last word's end is NaN, no end
		open: n > 0 && r.at[n - 1] + r.len[n - 1] === r.end,
	};
}

// The parts a proof is made of, for their own tests.
export { from, inOrder, lengths, reach, tally, unencoded, writes };
