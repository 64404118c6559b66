// Each cause the check can name, all of it in one place: its name and the
// data- values of its item; for a mistake in what a splitter writes, the
// values the evidence offers and what it does to the program's text.out;
// its sentence, its words in the heading over what it changes, and its
// short form in the class table (check.csv writes name=value from the
// data- values).  proofs.js proves them, compare.js says them.  Adding a
// cause is an entry here.  No DOM here.

import { bag, bin, bytes, hex, lines } from './bytes.js';
import { decode } from './encodings.js';
import { separators } from './rule.js';
import { ctrlZ, limit } from './run.js';
import { group, plural, stopped } from './told.js';

// ---- the program's text.out as lines, and back

// A text.out's line end: CR LF when every line ends so.
export const ends = (s) => /\n/.test(s) && !/(^|[^\r])\n/.test(s) ? '\r\n' : '\n';
export const words = (s) => {
	const e = ends(s);
	const l = s.split(e);
	if (l[l.length - 1] === '')
		l.pop();
	return { l, e };
};
// Yours as lines, split once, for every cause's values (yours may be 1 MiB
// of lines, and each step of the search asks again); never changed.
let held = null;
export const yours = (y) => {
	if (held?.y !== y)
		held = { y, w: words(y) };
	return held.w;
};
const unwords = (l, e) => l.map((w) => w + e).join('');
const bom = '\xef\xbb\xbf';
const lower = (s) => s.replace(/[A-Z]/g, (ch) => ch.toLowerCase());
const upper = (s) => s.replace(/[a-z]/g, (ch) => ch.toUpperCase());
const asUtf8 = (f) => (s) => bin(new TextEncoder().encode(f(decode(bytes(s), 'utf-8'))));
const utf16 = (s, be, bom) => {
	const b = new Uint8Array(2 * s.length + (bom ? 2 : 0));
	let n = 0;
	const put = (c) => {
		b[n++] = be ? c >> 8 : c & 0xff;
		b[n++] = be ? c & 0xff : c >> 8;
	};
	if (bom)
		put(0xfeff);
	// Stryker disable next-line EqualityOperator: as in bytes()
	for (let i = 0; i < s.length; i++)
		put(s.charCodeAt(i));
	return b;
};

// The length at which yours cuts the program's words, or writes them in
// pieces: a splitter that does so writes no line longer, and where the
// program's words are longer, some as long.
export function lengths(c, y) {
	const strip = (s) => s.replace(/\r$/, '');
	// Not Math.max(...): yours may have half a million lines; found once.
	const w = yours(y);
	w.longest ??= w.l.reduce((m, s) => Math.max(m, s.length - s.endsWith('\r')), 0);
	return w.longest > 0 && words(c).l.some((s) => strip(s).length > w.longest) ? [w.longest] : [];
}

// The program's separators as a sentence says them, from its runs: those
// that show first, then space and line feed by name ("! , . : ; ? space
// and line feed"), and how many.
const numbers = ['no', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven', 'twelve'];
const seps = [...separators].filter((s) => s > ' ' && s < '\x7f')
	.concat([...separators].filter((s) => s < ' ' && s !== '\n' || s >= '\x7f').map(hex))
	.concat(separators.includes(' ') ? ['space'] : [], separators.includes('\n') ? ['line feed'] : []);
const sep = seps.length > 1 ? `${seps.slice(0, -1).join(' ')} and ${seps[seps.length - 1]}` : seps.join('');
// A count as a sentence says it: in words up to twelve, past that in figures.
export const counted = (n) => numbers[n] || group(n);
const eight = counted(seps.length);

// ---- the causes, in the order the page names them
//
// Each: name; data (the cause's fields its item shows as data-, a byte in
// hex); make(v), the cause of a writing value v; for a writing cause, turn
// (the order in which what is written is done, whichever was found
// first), values(c, y, f) (the values to try, from the text.out made so
// far, c, yours, y, and the facts of the text, f) and apply(c, v, f);
// words(k, x) in a heading; short(k), where not its name and values; and
// sentence(k, x), with x what compare.js knows of the check: q (bytes as
// the page shows them), ch (a byte and its hex), mine (the program's
// lines), yl (yours), win, at(s) (where s first stands in the program's
// lines), longer(k) and offset(k) (the proof's evidence, or a throw), p
// (the proof), c (the check).
export const causes = [
	{
		name: 'system',
		data: ['system'],
		words: (k) => `the ${k.system === 'windows' ? 'Windows' : 'Linux'} program`,
		sentence: (k, x) => `Yours is the ${k.system === 'windows' ? 'Windows' : 'Linux and macOS'} program's ` +
			`text.out${x.p.explained && x.p.causes.length === 1 ? '' : ', with the differences named here'}: choose ` +
			`${k.system === 'windows' ? 'Windows' : 'Linux, macOS, BSD'} under System.`,
	},
	{
		name: 'encoding',
		data: ['encoding'],
		// Stryker disable next-line Regex: "-bom" stands only at the end of an encoding's value
		make: (v) => ({ name: 'encoding', encoding: String(v).replace(/-bom$/, ''), bom: String(v).endsWith('-bom') }),
		turn: 9,
		values: (c, y, f) => {
			const v = [];
			const b0 = y.charCodeAt(0);
			const b1 = y.charCodeAt(1);
			const nuls = (y.match(/\0/g) || []).length;
			if ((b0 === 0xff && b1 === 0xfe) || (b0 === 0xfe && b1 === 0xff) || nuls * 3 > y.length)
				v.push('utf-16le', 'utf-16le-bom', 'utf-16be', 'utf-16be-bom');
			if (/\xef\xbf\xbd/.test(y))
				v.push('utf-8-replaced');
			if (!f.utf8 && f.guess && /[\xc2-\xf4][\x80-\xbf]/.test(y))
				v.push('utf-8');
			return v;
		},
		apply: (c, v, f) => {
			if (v === 'utf-8-replaced')
				return bin(new TextEncoder().encode(decode(bytes(c), 'utf-8')));
			const text = decode(bytes(c), f.utf8 ? 'utf-8' : f.guess || 'windows-1252');
			if (v === 'utf-8')
				return bin(new TextEncoder().encode(text));
			return bin(utf16(text, v.startsWith('utf-16be'), v.endsWith('-bom')));
		},
		words: () => 'another encoding',
		sentence: (k) => k.encoding.startsWith('utf-16') ?
			`Yours is the program's text.out in ${k.encoding === 'utf-16le' ? 'UTF-16 LE' : 'UTF-16 BE'}, ` +
				`${k.bom ? 'with' : 'without'} a byte-order mark: the program writes the bytes of the ` +
				'text\'s own words and line feeds, so write yours in the encoding of text.in.' :
			k.encoding === 'utf-8-replaced' ? 'Yours is the program\'s text.out read as UTF-8, each byte ' +
				'that is not UTF-8 replaced by U+FFFD (EF BF BD), as a program that decodes text.in with ' +
				'errors replaced writes it: the program writes the bytes as they are.' :
				'Yours is the program\'s text.out re-encoded to UTF-8 from the text\'s own encoding: the ' +
				'program writes the bytes of text.in as they are.',
	},
	{
		name: 'byte-order-mark',
		data: [],
		turn: 10,
		// A UTF-8 byte-order mark before the words, as Notepad's UTF-8 or
		// Python's utf-8-sig writes it.
		// Stryker disable next-line BooleanLiteral: the cause takes no value, and any one stands for it
		values: (c, y) => y.startsWith(bom) && !c.startsWith(bom) ? [true] : [],
		apply: (c) => bom + c,
		words: () => 'a byte-order mark',
		sentence: () => 'Yours starts with a UTF-8 byte-order mark, EF BB BF, before its first word: the program ' +
			'writes the bytes of the words alone, and a mark is no word.',
	},
	{
		name: 'case',
		data: ['letters'],
		make: (v) => ({ name: 'case', letters: v[0], wide: v[1] }),
		turn: 0,
		// A splitter that writes one case writes no letter of the other.
		values: (c, y, f) => {
			// Stryker disable next-line StringLiteral: read only where the text is UTF-8
			const wide = f.utf8 ? decode(bytes(y), 'utf-8') : '';
			return [['lower', false, !/[A-Z]/.test(y)], ['upper', false, !/[a-z]/.test(y)],
				['lower', true, f.utf8 && wide.toLowerCase() === wide], ['upper', true, f.utf8 && wide.toUpperCase() === wide]]
				.filter(([, , may]) => may).map(([k, w]) => [k, w]);
		},
		apply: (c, [k, wide]) => wide ? asUtf8((s) => k === 'lower' ? s.toLowerCase() : s.toUpperCase())(c) :
			k === 'lower' ? lower(c) : upper(c),
		words: (k) => `${k.letters} case`,
		sentence: (k) => `Yours writes the program's words in ${k.letters} case${k.wide ? '' : ' (ASCII letters)'}: ` +
			'the program writes each word\'s bytes as they stand in text.in.',
	},
	{
		name: 'cut',
		data: ['bytes'],
		make: (v) => ({ name: 'cut', bytes: v }),
		turn: 1,
		values: (c, y) => lengths(c, y),
		apply: (c, k) => {
			const { l, e } = words(c);
			return unwords(l.map((w) => w.slice(0, k)), e);
		},
		words: (k) => `words cut at ${plural(k.bytes, 'byte')}`,
		short: (k) => `cut at ${plural(k.bytes, 'byte')}`,
		// A cut or pieces is proved only where a word is longer.
		sentence: (k, x) => {
			const f = x.longer(k);
			return `Yours cuts every word longer than ${plural(k.bytes, 'byte')} to its first ` +
				`${group(k.bytes)}, the first ${x.q(f.w)} at line ${group(f.n)}: the program ` +
				`writes every word whole, however long; a buffer of ${group(k.bytes + 1)} bytes cuts it so.`;
		},
	},
	{
		name: 'pieces',
		data: ['bytes'],
		make: (v) => ({ name: 'pieces', bytes: v }),
		turn: 2,
		values: (c, y) => lengths(c, y),
		apply: (c, k) => {
			const { l, e } = words(c);
			return unwords(l.flatMap((w) => w.match(new RegExp(`[^]{1,${k}}`, 'g'))), e);
		},
		words: (k) => `words in pieces of ${plural(k.bytes, 'byte')}`,
		short: (k) => `pieces of ${plural(k.bytes, 'byte')}`,
		sentence: (k, x) => {
			const f = x.longer(k);
			return `Yours writes every word longer than ${plural(k.bytes, 'byte')} in pieces of ` +
				`${group(k.bytes)}, a line each, the first ${x.q(f.w)} at line ${group(f.n)}: ` +
				'the program writes every word whole, on a line of its own.';
		},
	},
	{
		name: 'sorted',
		data: [],
		turn: 3,
		// A sorting splitter's lines are in order.
		// Stryker disable next-line BooleanLiteral: the cause takes no value, and any one stands for it
		values: (c, y) => yours(y).l.every((w, i, l) => i === 0 || l[i - 1] <= w) ? [true] : [],
		apply: (c) => {
			const { l, e } = words(c);
			return unwords(l.sort(), e);
		},
		words: () => 'the words sorted',
		sentence: () => 'Yours holds the program\'s words in sorted order: the program writes them in ' +
			'the order they stand in text.in.',
	},
	{
		name: 'unique',
		data: [],
		turn: 4,
		// One that writes each word once writes no line twice, fewer lines
		// than the program, and once a line the program writes more than
		// once (a CR before its end aside, as the other system's program
		// may write it).
		values: (c, y) => {
			const strip = (w) => w.replace(/\r$/, '');
			const yl = yours(y).l;
			const mine = bag(words(c).l.map(strip));
			// Stryker disable next-line BooleanLiteral: the cause takes no value, and any one stands for it
			return new Set(yl).size === yl.length && yl.length < words(c).l.length && yl.some((w) => mine.get(strip(w)) > 1) ? [true] : [];
		},
		apply: (c) => {
			const { l, e } = words(c);
			return unwords([...new Set(l)], e);
		},
		words: () => 'each word once',
		sentence: () => 'Yours writes each word once: the program writes every one, as often as it stands ' +
			'in text.in.',
	},
	{
		name: 'last-word',
		data: [],
		turn: 5,
		// Stryker disable next-line BooleanLiteral: the cause takes no value, and any one stands for it
		values: (c, y, f) => f.open && yours(y).l.length < words(c).l.length ? [true] : [],
		apply: (c) => {
			const { l, e } = words(c);
			return unwords(l.slice(0, -1), e);
		},
		words: () => 'no last word',
		sentence: (k, x) => `Yours lacks the last word, ${x.q(x.mine[x.mine.length - 1])}, which no separator ` +
			'follows in text.in: the program writes it all the same.',
	},
	{
		name: 'line-ends',
		data: ['ends'],
		make: (v) => ({ name: 'line-ends', ends: v }),
		turn: 6,
		// CR CR LF: every line of yours ends so, as "\r\n" written to a
		// Windows text-mode stream leaves it.
		values: (c, y) => /\n/.test(y) && !/(^|[^\r]\r?)\n/.test(y) && !/(^|[^\r])\r\r\n/.test(c) ? ['crcrlf'] :
			ends(c) !== ends(y) ? [ends(y) === '\r\n' ? 'crlf' : 'lf'] : [],
		// CR LF written after each word: a CR a word ends in stays before it.
		apply: (c, v) => v === 'crcrlf' ? c.replace(ends(c) === '\r\n' ? /\r\n/g : /\n/g, '\r\r\n') :
			v === 'crlf' ? c.replace(/\n/g, '\r\n') : c.replace(/\r\n/g, '\n'),
		words: (k) => ({ lf: 'LF line ends', crlf: 'CR LF line ends', crcrlf: 'CR CR LF line ends' }[k.ends]),
		sentence: (k) => ({
			lf: 'Yours ends its lines in a line feed alone, LF, where the program\'s end in CR LF, as the ' +
				'Windows C runtime writes a line feed.',
			crlf: 'Yours ends its lines in CR LF, where the program\'s end in a line feed alone, LF.',
			crcrlf: 'Yours ends its lines in CR CR LF, as "\\r\\n" written to a file opened as text on Windows ' +
				'leaves them: the C runtime makes each line feed CR LF, so write "\\n" alone.',
		}[k.ends]),
	},
	{
		name: 'last-line-feed',
		data: [],
		turn: 8,
		// Stryker disable next-line BooleanLiteral: the cause takes no value, and any one stands for it
		values: (c, y) => c.endsWith('\n') && !y.endsWith('\n') && y !== '' ? [true] : [],
		// The line end taken: CR LF where the lines end so, else the line
		// feed alone, a CR the last word ends in (on Linux, before a CR LF)
		// kept.
		apply: (c) => c.slice(0, c.length - (ends(c) === '\r\n' ? 2 : 1)),
		words: () => 'no last line end',
		sentence: (k, x) => `Yours has no line end after its last line, line ${group(x.yl.length)}: ` +
			'the program ends every line with one.',
	},
	{
		name: 'empty-lines',
		data: ['count'],
		make: (v) => ({ name: 'empty-lines', count: v.length, first: v[0] + 1 }),
		turn: 7,
		// Where yours has them, by its line numbers: a line of nothing
		// (with CR LF line ends, a line of a CR alone); no more than one a
		// byte of text.in, as a splitter that writes a line at every
		// separator writes them.
		values: (c, y, f) => {
			const e = ends(y);
			const at = [];
			yours(y).l.forEach((w, i) => {
				if (w === '' || (e === '\n' && w === '\r' && ends(c) === '\r\n'))
					at.push(i);
			});
			return at.length && !(at.length > f.size + 1) ? [at] : [];
		},
		// Each at its line of yours, in one pass: a million empty lines are
		// a million splices otherwise.
		apply: (c, at) => {
			const { l, e } = words(c);
			const out = [];
			let k = 0;
			for (const i of at) {
				while (out.length < i && k < l.length)
					out.push(l[k++]);
				out.push('');
			}
			while (k < l.length)
				out.push(l[k++]);
			return unwords(out, e);
		},
		words: () => 'empty lines',
		sentence: (k) => `Yours has ${plural(k.count, 'empty line')}, the first at line ${group(k.first)}: ` +
			'the program never writes one, since a word holds one byte at least.',
	},
	{
		name: 'limit',
		data: ['bytes', 'stop'],
		words: (k, x) => `${plural(k.bytes, x.system === 'windows' ? 'character' : 'byte')} read`,
		short: (k) => `limit at ${plural(k.bytes, 'byte')}${k.stop ? `, ${k.stop.replace('-', ' ')}` : ''}`,
		sentence: (k, x) => k.stop ? `Yours read only ${k.stop === 'line' ? 'the first line' : 'up to the first empty line'} ` +
			`of text.in, its first ${plural(k.bytes, x.win ? 'character' : 'byte')}, where the program reads all of it ` +
			`up to the first ${group(limit)} ${x.win ? 'characters (each CR LF one)' : 'bytes'}, line ends and all.` :
			k.bytes < limit ?
			`Yours read only the first ${plural(k.bytes, x.win ? 'character' : 'byte')} of text.in, where the ` +
				`program reads all of it up to the first ${group(limit)} ${x.win ? 'characters (each CR LF one)' : 'bytes'}.` :
			`Yours read ${plural(k.bytes, x.win ? 'character' : 'byte')} of text.in, where the ` +
				`program reads the first ${group(limit)} ${x.win ? 'characters (each CR LF one)' : 'bytes'} only, and cuts a ` +
				'word that runs across that point.',
	},
	{
		name: 'blocks',
		data: ['bytes'],
		words: (k) => `blocks of ${plural(k.bytes, 'byte')}`,
		short: (k) => `blocks of ${plural(k.bytes, 'byte')}`,
		sentence: (k, x) => `Yours reads ${k.line ? 'each line of text.in' : 'text.in'} in blocks of ` +
			`${plural(k.bytes, x.win ? 'character' : 'byte')} and splits each on its own, so a word across a ` +
			`block's edge is written in two${k.line ? `, as fgets into a buffer of ${group(k.bytes + 1)} bytes reads a longer line` : ''}: ` +
			'the program reads the whole text as one.',
	},
	{
		name: 'end-byte',
		data: ['byte'],
		words: (k) => `read on past ${hex(k.byte)}`,
		sentence: (k, x) => {
			const b = k.byte.charCodeAt(0);
			const name = stopped(b === ctrlZ ? 'sub' : b ? b.toString(16) : 'nul');
			return `Yours read on past ${name}, at byte ${group(x.offset(k))} of text.in: ` +
				`${k.byte.charCodeAt(0) === ctrlZ ? 'as Windows reads a text file, it' : 'it'} ends the program's text, and ` +
				'nothing after it counts.';
		},
	},
	{
		name: 'not-separator',
		data: ['byte'],
		words: (k, x) => `no split at ${x.ch(k.byte)}`,
		sentence: (k, x) => `Yours does not split words at ${k.byte === ' ' ? 'a space (0x20)' : x.ch(k.byte)}, ` +
			`one of the ${eight} separators (${sep}), as at byte ${group(x.offset(k))} of text.in.`,
	},
	{
		name: 'separator',
		data: ['byte'],
		words: (k, x) => `a split at ${x.ch(k.byte)}`,
		sentence: (k, x) => `Yours splits words at ${x.ch(k.byte)}${x.at(k.byte)}: the program keeps that ` +
			`${k.byte.length > 1 ? 'character' : 'byte'} in words, since only ${sep} separate them.`,
	},
	{
		name: 'dropped',
		data: ['byte'],
		words: (k, x) => `${x.ch(k.byte)} left out`,
		sentence: (k, x) => `Yours leaves ${x.ch(k.byte)} out of words${x.at(k.byte)}, joining what stands either ` +
			`side of it: the program keeps that ${k.byte.length > 1 ? 'character' : 'byte'} in the word, as it ` +
			'keeps every byte but its separators.',
	},
	// Named alone, never in the order of the others.
	{
		name: 'empty',
		data: [],
		alone: true,
		sentence: (k, x) => `Yours is empty, where the program wrote ${plural(x.c.mine.l.length, 'line')}.`,
	},
	{
		name: 'unexplained',
		data: ['lines'],
		alone: true,
		short: (k) => `${plural(k.lines, 'line')} unexplained`,
	},
];

export const named = new Map(causes.map((k) => [k.name, k]));
// What is written, in the order it is done.
export const writes = causes.filter((k) => k.values).sort((a, b) => a.turn - b.turn);

// The cause of writing cause w with value v.
export const cause = (w, v) => named.get(w).make?.(v) || { name: w };

// Causes in the order the page names them: the kind, then the byte.
// Stryker disable next-line StringLiteral: the system is named first, as a kind not listed would be
const order = causes.filter((k) => !k.alone).map((k) => k.name);
export const inOrder = (ks) => ks.sort((a, b) => order.indexOf(a.name) - order.indexOf(b.name) ||
	// Stryker disable next-line EqualityOperator,ConditionalExpression: no two causes of one kind name one byte; V8's sort reads only "below zero"
	(a.byte < b.byte ? -1 : a.byte > b.byte ? 1 : 0));

// Causes that explain yours, by the first line each changes of the
// program's text.out, mine (changes: what each does alone, as check()
// takes them); two that first change one line, in the order above.  A last
// line end is a change after the last line.
export function byFirstLine(ks, changes, mine) {
	const ml = lines(mine).l;
	const first = new Map();
	for (const { causes: cs, made } of changes) {
		const l = lines(made).l;
		let i = 0;
		while (i < ml.length && i < l.length && ml[i] === l[i])
			i++;
		for (const k of cs)
			first.set(k, i);
	}
	return inOrder(ks).sort((a, b) => (first.get(a) ?? Infinity) - (first.get(b) ?? Infinity));
}

// A cause's values, as its item's data- attributes say them.
export function values(k) {
	if (k.note)
		return k.also ? { note: k.note, causes: k.also.map(pair).join(';') } : { note: k.note };
	const a = { cause: k.name };
	for (const d of named.get(k.name)?.data || []) {
		if (k[d] !== undefined)
			a[d] = d === 'byte' ? hex(k[d]) : k[d];
	}
	return a;
}

// A cause in a few words and its value, for a table: "separator 0x2D",
// "cut at 19 bytes", "line ends"; and as name=value, for a file.
export function short(k) {
	const s = named.get(k.name)?.short;
	if (s)
		return s(k);
	const v = values(k);
	return [k.name.replace(/-/g, ' '), ...Object.keys(v).filter((a) => a !== 'cause').map((a) => v[a])].join(' ');
}
export function pair(k) {
	const v = values(k);
	const value = Object.keys(v).filter((a) => a !== 'cause').map((a) => v[a]);
	return value.length ? `${k.name}=${value.join(' ')}` : k.name;
}

// The causes in a few words each, joined: "lower case and CR LF line
// ends"; q(s) gives bytes s as the page shows them, in the terms of system.
export function names(ks, q, system) {
	const ch = (b) => `${q(b)} (${hex(b)})`;
	return ks.map((k) => named.get(k.name).words(k, { ch, system })).join(' and ');
}
