// Each cause the check can name, all of it in one place: its name and the
// data- values of its item; for a mistake in what a splitter writes, the
// values the evidence offers and what it does to the program's text.out;
// for one in what it reads, the candidates the evidence offers and what it
// does to what the program reads; its sentence, its words in the heading
// over what it changes, and its short form in the class table (check.csv
// writes name=value from the data- values).  search.js tries them, proofs.js proves them, compare.js says
// them.  Adding a cause is an entry here, and for a reading cause its
// name in search.js's order.  No DOM here.

import { bag, bin, bytes, hex, lines, most } from './bytes.js';
import { decode } from './encodings.js';
import { separators, ends as stops } from './rule.js';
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
	for (let i = 0; i !== s.length; i++)
		put(s.charCodeAt(i));
	return b;
};

// The values of a cause that takes none, where it may be: the one, true.
const when = (may) => [may].filter(Boolean);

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

// ---- what the evidence offers of a reading cause
//
// A candidate is { d, c }: d what it does to a hypothesis, { read: r }, with
// r what proofs.js reads the text with (the cause's name, its byte or
// bytes, or chars, many bytes at once; as, a byte the program keeps in
// words, which a byte read past or a separator kept in words is made), and
// c the causes it names.  A reading cause's offers(x, g, e) gives its
// candidates one more than hypothesis g, from x, the proof's context
// (search.js), and e, what one step of the search has made of g: c (its
// text.out), cwords (c's lines), have (the characters of c, counted),
// held (the reading causes g holds, as name and byte: one offered again
// reads the same) and as.
const reads = (r) => ({ d: { read: r }, c: [{ name: r.name, ...(r.bytes ? { bytes: r.bytes } : { byte: r.byte }) }] });
const many = (name, chars) => ({ d: { read: { name, chars } }, c: chars.map((ch) => ({ name, byte: ch })) });

// Writing causes done in their turn, whichever was found first: a last
// word dropped before the last line feed, never after.
export const inTurn = (ws) => [...ws].sort(([a], [b]) => writes.indexOf(a) - writes.indexOf(b));
// What yours writes, with g's writing causes, of a character s of the text
// read.
const writ = (x, g, s) => inTurn(g.writes).reduce((a, [w, v]) => w.apply(a, v, x.facts), s + '\n').replace(/\r?\n$/, '');

// Of the characters chs, those that stand on the evidence together: each
// word of the program's holding one, made into pieces by part(w, set),
// gives only lines of yours, or nothing.
function whole(x, e, chs, part) {
	let set = chs;
	for (let again = true; again && set.length;) {
		const bad = set.filter((ch) => e.cwords.some((w) => w.includes(ch) &&
			part(w.replace(/\r$/, ''), set).some((s) => s !== '' && !x.ylines.has(s))));
		again = bad.length > 0;
		set = set.filter((ch) => !bad.includes(ch));
	}
	return set;
}

// The characters yours may have read: the text up to where yours' words
// end in it, found in order; and 9,999 characters and one either side.
export function reach(text, y) {
	const yl = yours(y).l;
	// Where yours' words end in the text, each found after the one before
	// it, in either case.
	const folded = text.toLowerCase();
	let p = 0;
	let end = 0;
	for (const w of yl) {
		// An empty line stands where the last word ended (yours may be a
		// million of them).
		if (w === '')
			continue;
		// A CR alone, after a separator before a CR LF, is a word too.
		const v = (w.endsWith('\r') ? w.slice(0, -1) : w) || w;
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

// What a sentence cites, from the proof's own evidence: the first line
// longer than k.bytes (a cut or pieces changes it) in made, the text.out
// the other causes make; where byte k.byte first stands in the bytes read.
// Null where there is none.
const longer = (k, made) => {
	const l = lines(made).l.map((w) => w.replace(/\r$/, ''));
	const i = l.findIndex((w) => w.length > k.bytes);
	return i >= 0 ? { n: i + 1, w: l[i] } : null;
};
const first = (x, k) => {
	const i = x.file.indexOf(k.byte);
	return i >= 0 ? i : null;
};

// ---- the causes, in the order the page names them
//
// Each: name; data (the cause's fields its item shows as data-, a byte in
// hex); make(v), the cause of a writing value v; for a writing cause, turn
// (the order in which what is written is done, whichever was found
// first), values(c, y, f) (the values to try, from the text.out made so
// far, c, yours, y, and the facts of the text, f) and apply(c, v, f); for
// a reading cause, offers(x, g, e) (above), said(x, r, h), the cause of
// reading r as said once hypothesis h is proved, where it says more, and
// what it does to what the program reads, one of: before(b, r) to the
// file's bytes and after(out, r) to what is written; upTo(r), the
// characters read; text(c, ch), in the order of step, to the characters
// read, for each of its bytes; blocks(c, r), the characters read as the
// program is given them;
// cites(x, k, without), what its sentence cites of the proof's evidence
// (without(), the text.out the other causes make); words(k, x) in a
// heading; short(k), where not its name and values; and
// sentence(k, x), with x what compare.js knows of the check: q (bytes as
// the page shows them), ch (a byte and its hex), mine (the program's
// lines), yl (yours), win, at(s) (where s first stands in the program's
// lines), longer(k) and offset(k) (the proof's evidence, or a throw), p
// (the proof), c (the check).
export const causes = [
	{
		name: 'system',
		data: ['system'],
		// The other system; and its reading with this one's line ends, as
		// a program that reads CR LF as a line feed and writes LF does,
		// where yours has those line ends and kept has none written.
		offers: (x, g, kept) => {
			const v = x.other === 'windows' ? 'lf' : 'crlf';
			const sys = { name: 'system', system: x.other };
			return [{ d: { system: x.other }, c: [sys] },
				...!kept.has('line-ends') && ends(x.y) === (v === 'lf' ? '\n' : '\r\n') ?
					[{ d: { system: x.other, write: [named.get('line-ends'), v] }, c: [sys, cause('line-ends', v)] }] : []];
		},
		words: (k) => `the ${k.system === 'windows' ? 'Windows' : 'Linux'} program`,
		sentence: (k, x) => `Yours is the ${k.system === 'windows' ? 'Windows' : 'Linux and macOS'} program's ` +
			`text.out${x.p.explained && x.p.causes.length === 1 ? '' : ', with the differences named here'}: choose ` +
			`${k.system === 'windows' ? 'Windows' : 'Linux, macOS, BSD'} under System.`,
	},
	{
		name: 'encoding',
		data: ['encoding'],
		make: (v) => {
			const bom = v.endsWith('-bom');
			return { name: 'encoding', encoding: bom ? v.slice(0, -4) : v, bom };
		},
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
		values: (c, y) => when(y.startsWith(bom) && !c.startsWith(bom)),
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
			const wide = decode(bytes(y), 'utf-8');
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
		cites: async (x, k, without) => longer(k, await without()),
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
		cites: async (x, k, without) => longer(k, await without()),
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
		values: (c, y) => when(yours(y).l.every((w, i, l) => i === 0 || l[i - 1] <= w)),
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
			return when(new Set(yl).size === yl.length && yl.length < words(c).l.length && yl.some((w) => mine.get(strip(w)) > 1));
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
		values: (c, y, f) => when(f.open && yours(y).l.length < words(c).l.length),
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
		values: (c, y) => when(c.endsWith('\n') && !y.endsWith('\n') && y !== ''),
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
		// The characters read, where the program reads up to its limit.
		upTo: (r) => r.bytes,
		// More or fewer characters read show at the end of yours.
		offers: (x, g, e) => {
			const cl = lines(e.c).l;
			const yll = x.yll ??= lines(x.y).l;
			return !e.held.has('limit') && (cl.length !== yll.length || cl.at(-1) !== yll.at(-1)) ?
				reach(x.text, x.y).map((n) => reads({ name: 'limit', bytes: n })) : [];
		},
		// A read that stops where the first line ends, or at the first
		// empty line: the same words as a limit there, when the text
		// between holds no word (the program asked); said so, with the
		// characters read up to that line feed.  Null where it is no such
		// read.
		said: async (x, r, h) => {
			const read = h.system === 'windows' ? x.modeRead(x.file) : x.file;
			const line = read.indexOf('\n');
			const empty = read.search(/\n\r?\n/);
			const stop = line >= r.bytes && line < limit && line !== empty ? ['line', line + 1] :
				empty >= r.bytes - 1 && empty < limit ? ['empty-line', read.indexOf('\n', empty + 1) + 1] : null;
			return stop && await x.runOn(bytes(read.slice(r.bytes, stop[1]))) === '' ?
				{ name: 'limit', bytes: stop[1], stop: stop[0] } : null;
		},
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
		// The text read as the program reads it (to its limit, or a byte
		// that ends it), then each block of it, or of each line of it,
		// split on its own: a separator (the program's) between blocks.
		// (With no such byte, the least of none is Infinity: all of it.)
		blocks: (c, r) => {
			const read = c.slice(0, Math.min(...[...stops].map((e) => c.indexOf(e)).filter((i) => i >= 0)));
			const n = r.bytes;
			const parts = r.line ? read.split(/(?<=\n)/).flatMap((l) => l.match(new RegExp(`[^]{1,${n}}`, 'g'))) :
				read.match(new RegExp(`[^]{1,${n}}`, 'g')) || [];
			return parts.join(separators[0]);
		},
		// A text read in blocks: where yours first writes one of the
		// program's words in two lines, found in the text, is a block's
		// edge, counted from the start of the text (fread into a buffer) or
		// of its line (fgets); the edges before it fell between words, so a
		// block may be a half, a third or a quarter of that.
		offers: (x, g, e) => {
			const all = [];
			const edge = !e.held.has('blocks') && split(x.text, e.cwords, x.ywords);
			if (edge) {
				const start = x.text.lastIndexOf('\n', edge - 1) + 1;
				for (const [at, line] of [[edge, false], ...start > 0 ? [[edge - start, true]] : []]) {
					for (let k = 1; k <= 4; k++) {
						if (at % k === 0) {
							const r = { name: 'blocks', bytes: at / k, ...line ? { line } : {} };
							all.push({ d: { read: r }, c: [{ ...r }] });
						}
					}
				}
			}
			return all;
		},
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
		// Its byte made one the program keeps (r.as, which the text
		// lacks), before the text mode reads the file (a Ctrl-Z read past
		// is no end then, and the text mode changes no other), and made
		// itself again in what the program writes.
		before: (b, r) => b.split(r.byte).join(r.as),
		after: (out, r) => out.split(r.as).join(r.byte),
		// The bytes that end the program's text, and on Windows the Ctrl-Z
		// that ends the C runtime's read of a text file.
		offers: (x, g, e) => {
			const all = [];
			const sub = String.fromCharCode(ctrlZ);
			for (const b of [...stops, sub]) {
				if (e.as && !e.held.has('end-byte' + b) && x.file.includes(b) && (b !== sub || g.system === 'windows'))
					all.push(reads({ name: 'end-byte', byte: b, as: e.as }));
			}
			return all;
		},
		cites: first,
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
		// As an end byte's, above.
		before: (b, r) => b.split(r.byte).join(r.as),
		after: (out, r) => out.split(r.as).join(r.byte),
		// Each separator but the line feed, which every splitter splits at,
		// that yours holds more of than the text.out made.
		offers: (x, g, e) => [...separators.replace('\n', '')].filter((s) => e.as && !e.held.has('not-separator' + s) &&
			x.text.includes(s) && (x.got.get(s) || 0) > (e.have.get(s) || 0)).map((s) => reads({ name: 'not-separator', byte: s, as: e.as })),
		cites: first,
		words: (k, x) => `no split at ${x.ch(k.byte)}`,
		sentence: (k, x) => `Yours does not split words at ${k.byte === ' ' ? 'a space (0x20)' : x.ch(k.byte)}, ` +
			`one of the ${eight} separators (${sep}), as at byte ${group(x.offset(k))} of text.in.`,
	},
	{
		name: 'separator',
		data: ['byte'],
		// Each byte split at made a space in what is read, after the
		// bytes left out (step).
		step: 2,
		text: (c, ch) => c.split(ch).join(' '),
		offers: (x, g, e) => {
			const lack = (ch) => (e.have.get(ch) || 0) - (x.got.get(ch) || 0);
			// A byte where yours breaks one of the program's words: one it
			// stands inside, a piece of which is a line of yours; in the
			// text, each character that yours writes as that one (a letter
			// of either case, where yours writes one case).
			const breaks = (ch) => e.cwords.some((w) => w.includes(ch) &&
				w.replace(/\r$/, '').split(ch).some((piece) => piece !== '' && x.ylines.has(piece)));
			// Or one that stands alone as a word, as a CR does after a
			// separator or a hyphen between spaces, where yours has fewer
			// such lines.
			x.ybag ??= bag(x.ywords);
			const alone = (ch) => e.cwords.filter((w) => w === ch).length > (x.ybag.get(ch) || 0);
			const found = [...e.have.keys()].filter((ch) => lack(ch) > 0 && (breaks(ch) || alone(ch)))
				.sort((a, b) => lack(b) - lack(a) || (a < b ? -1 : 1));
			const kindsOf = (chs) => chs.flatMap((ch) => x.kinds.filter((k) => (k === ch || writ(x, g, k) === ch) &&
				!e.held.has('separator' + k)).sort());
			const all = kindsOf(found).slice(0, 12).map((ch) => reads({ name: 'separator', byte: ch }));
			// Every one the evidence shows, in one step, however many (a
			// splitter that splits at every byte but letters and digits): of
			// those yours has fewer of, those whose every word, split at all
			// of them, gives lines of yours (letters and digits aside: a
			// splitter does not split at them all).
			const every = kindsOf(whole(x, e, [...e.have.keys()].filter((ch) => lack(ch) > 0 && !/^[A-Za-z0-9]$/.test(ch)).sort(),
				(w, set) => set.reduce((ps, ch) => ps.flatMap((s) => s.split(ch)), [w])));
			if (every.length > 1)
				all.push(many('separator', every));
			return all;
		},
		words: (k, x) => `a split at ${x.ch(k.byte)}`,
		sentence: (k, x) => `Yours splits words at ${x.ch(k.byte)}${x.at(k.byte)}: the program keeps that ` +
			`${k.byte.length > 1 ? 'character' : 'byte'} in words, since only ${sep} separate them.`,
	},
	{
		name: 'dropped',
		data: ['byte'],
		// Left out of what is read, before the bytes split at.
		step: 1,
		text: (c, ch) => c.split(ch).join(''),
		// Characters of the program's words that yours never writes, nor
		// anything it writes of them, left out of words rather than split
		// at: all at once, those whose every word, without them, is a line
		// of yours (letters and digits aside, which a splitter drops only
		// by another mistake, of case or reading).
		offers: (x, g, e) => {
			const gone = whole(x, e, [...e.have.keys()].filter((ch) => !(x.got.get(ch) > 0) && !/^[A-Za-z0-9]$/.test(ch) &&
				!e.held.has('dropped' + ch) && !e.held.has('separator' + ch) && !x.ylines.has(writ(x, g, ch))),
			(w, set) => [set.reduce((s, ch) => s.split(ch).join(''), w)]);
			return gone.length ? [many('dropped', gone.sort())] : [];
		},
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
// The reading causes that change the characters read, in their order.
export const texts = causes.filter((k) => k.text).sort((a, b) => a.step - b.step);
// What is written, in the order it is done.
export const writes = causes.filter((k) => k.values).sort((a, b) => a.turn - b.turn);

// The cause of writing cause w with value v.
export const cause = (w, v) => named.get(w).make?.(v) || { name: w };

// Causes in the order the page names them: the kind, then the byte.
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
