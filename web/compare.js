// A text.out of someone's own held against the program's, line by line: the
// first line at which the two differ, the lines that differ (jsdiff), and
// the causes that proofs.js proved, said in the terms of the run (told.js).
// No DOM here.

import { diffArrays } from 'diff';
import { bin, bound, hex, lines, most } from './bytes.js';
import { named, names } from './causes.js';
import { limit } from './run.js';
import { group, plural } from './told.js';

// Each cause's values, short form and name=value, for the class table and
// check.csv: causes.js holds them.
export { pair, short, values } from './causes.js';

// The bytes of the longest text.out: a word of one byte and a separator,
// over and over, with CR LF line ends.
const manyWords = Math.ceil(limit / 2);
export const longest = 3 * manyWords;

// Run r's text.out as a string of bytes, made once: each file of a class
// is held against it.
const outs = new WeakMap();
export function saved(r) {
	if (!outs.has(r))
		outs.set(r, bin(r.saved));
	return outs.get(r);
}

// Whether yours, the first bytes of a file of size, is run r's text.out.
export const same = (r, yours, size) => size === yours.length && saved(r) === bin(yours);

// Where the strings of bytes ys first differ from ms, as lines: its line,
// from 1, and the line of each there (undefined past its last), before
// any proof and without the diff.
export function where(ms, ys) {
	let p = 0;
	while (p < ms.length && ms[p] === ys[p])
		p++;
	const start = ms.lastIndexOf('\n', p - 1) + 1;
	const at = (s) => {
		const e = s.indexOf('\n', start);
		return start < s.length ? s.slice(start, e < 0 ? s.length : e) : undefined;
	};
	return { line: ms.slice(0, start).split('\n').length, mine: at(ms), yours: at(ys) };
}

// Lines as the diff takes them: a last line with no line feed after it
// differs from the same line with one (no line holds a line feed).
const keyed = ({ l, lf }) => lf || !l.length ? l : [...l.slice(0, -1), `${l[l.length - 1]}\n`];
// A row of sign k for line n, s as keyed: open where no line feed follows.
const row = (k, n, s) => s.endsWith('\n') ? { k, n, s: s.slice(0, -1), open: true } : { k, n, s };

// The rows of the first lines that change, where the keyed lines ml
// become el: from the first that differs, within a few lines, with the
// line before and the line after.
function opening(ml, el) {
	let p = 0;
	while (p < ml.length && ml[p] === el[p])
		p++;
	if (p === ml.length && p === el.length)
		return [];
	const rows = p ? [row(' ', p, ml[p - 1])] : [];
	const d = diffArrays(ml.slice(p, p + 4), el.slice(p, p + 4));
	for (let x = 0, i = p, j = p; x < d.length; x++) {
		if (!d[x].added && !d[x].removed) {
			rows.push(row(' ', i + 1, d[x].value[0]));
			break;
		}
		for (const s of d[x].value)
			rows.push(d[x].removed ? row('-', ++i, s) : row('+', ++j, s));
	}
	return rows;
}

// The number of each line of ml (keyed) as the program's line it is, in
// the program's keyed lines pl: ml is pl, or what the causes made of it,
// where a line kept in its place is the program's, whatever its line end,
// and one the causes made (sorted, in pieces, changed) is none of its lines
// (null).
const body = (s) => s.replace(/\r(\n?)$/, '$1');
function ours(pl, ml) {
	if (pl === ml)
		return ml.map((_, i) => i + 1);
	const n = [];
	let i = 0;
	const d = Math.abs(pl.length - ml.length) > bound ? undefined :
		diffArrays(pl, ml, { maxEditLength: bound, comparator: (a, b) => body(a) === body(b) });
	for (const x of d || [{ added: true, value: ml }]) {
		if (x.removed)
			i += x.value.length;
		else
			n.push(...x.value.map(() => x.added ? null : ++i));
	}
	return n;
}

// Run r's saved text.out against yours, the first bytes of a file of size;
// the lines that differ are those between made (the text.out that the
// causes proved make, as a string of bytes) and yours, or, where made is
// yours, between the program's and yours.
// changes: what each proved cause alone makes of the program's text.out,
// as strings of bytes, with the causes; where together they make yours, the
// first lines each changes are the rows, each group after a row of its
// causes (k '@').
export function check(r, yours, size, made = null, changes = null) {
	const ms = saved(r);
	const ys = bin(yours);
	const c = { r, size, same: same(r, yours, size) };
	if (c.same)
		return c;
	c.line = where(ms, ys).line;
	c.mine = lines(ms);
	c.yours = lines(ys);
	c.rows = [];
	if (made === ys && changes?.length) {
		for (const { causes, made: e } of changes) {
			const rows = opening(keyed(c.mine), keyed(lines(e)));
			if (rows.length)
				c.rows.push({ k: '@', causes }, ...rows);
		}
		return c;
	}
	const pl = keyed(c.mine);
	const ml = made === null || made === ys ? pl : keyed(lines(made));
	const yl = keyed(c.yours);
	const n = ours(pl, ml);
	// Line counts further apart than the bound need more edits than it:
	// no diff is tried.
	const d = Math.abs(ml.length - yl.length) > bound ? undefined : diffArrays(ml, yl, { maxEditLength: bound });
	if (!d) {
		// Too far apart to match up: the first difference alone, and the
		// lines between the ends the two share counted.
		c.bounded = true;
		let a = 0;
		while (a < ml.length && a < yl.length && ml[a] === yl[a])
			a++;
		let z = 0;
		while (z < ml.length - a && z < yl.length - a && ml[ml.length - 1 - z] === yl[yl.length - 1 - z])
			z++;
		c.left = ml.length + yl.length - 2 * (a + z);
		const k = c.line - 1;
		if (k < ml.length)
			c.rows.push(row('-', n[k], ml[k]));
		if (k < yl.length)
			c.rows.push(row('+', k + 1, yl[k]));
		return c;
	}
	let i = 0;
	let j = 0;
	for (let x = 0; x < d.length; x++) {
		if (!d[x].added && !d[x].removed) {
			for (const s of d[x].value) {
				c.rows.push(row(' ', n[i++], s));
				j++;
			}
			continue;
		}
		const gone = [];
		const added = [];
		for (; x < d.length && (d[x].added || d[x].removed); x++)
			(d[x].removed ? gone : added).push(...d[x].value);
		x--;
		gone.forEach((s, t) => c.rows.push(row('-', n[i + t], s)));
		added.forEach((s, t) => c.rows.push(row('+', j + t + 1, s)));
		i += gone.length;
		j += added.length;
	}
	return c;
}

// What a group of the rows that check() found for causes is headed with:
// the causes, in a few words each, q(s) giving bytes s as the page shows
// them, in the terms of system.
export function heading(causes, q, system) {
	return `What ${names(causes, q, system)} changes first:`;
}

// Line s of a text.out (undefined: none) as the verdict says it: on
// Windows the CR of each CR LF is the line's end, as LF is.
export const said = (s, system) => s === undefined || system !== 'windows' ? s : s.replace(/\r$/, '');

// The first line of the program's text.out (as lines l) that holds s, and
// that line.
function first(l, s) {
	const i = l.findIndex((w) => w.includes(s));
	return i < 0 ? null : { n: i + 1, w: l[i] };
}

// What check() found, and the causes of proof p, in sentences of HTML: q(s)
// gives line or bytes s as the page shows them.  Each cause's sentence,
// with its name and values for the page's data-cause.
export function tell(c, q, p) {
	const r = c.r;
	if (c.same)
		return { verdict: 'Yours is the same as the program\'s text.out, byte for byte.', causes: [] };
	const N = c.line;
	const win = r.system === 'windows';
	const cut = (s) => said(s, r.system);
	const m = cut(c.mine.l[N - 1]);
	const y = cut(c.yours.l[N - 1]);
	let v = `Line ${group(N)} differs: the program wrote `;
	// Whether a line feed follows yours: its last line may have none.
	const ended = N < c.yours.l.length || c.yours.lf;
	if (m !== undefined && y !== undefined && m !== y)
		v += `${q(m)}, yours has ${q(y)}.`;
	else if (m !== undefined && y !== undefined && ended && c.mine.l[N - 1] !== c.yours.l[N - 1])
		v += `${q(m)} and CR LF, yours has ${q(y)} and a line feed alone, LF.`;
	else if (m !== undefined && y !== undefined && y !== c.yours.l[N - 1])
		v += `${q(m)} and CR LF, yours has ${q(y)} and a CR alone, with no line feed after it.`;
	else if (m !== undefined && y !== undefined)
		v += `${q(m)} and a line ${win ? 'end' : 'feed'}, yours has ${q(y)} and no line ${win ? 'end' : 'feed'} after it.`;
	else if (m !== undefined)
		v += `${q(m)}, yours ${c.yours.l.length ? `ends after line ${group(c.yours.l.length)}` : 'is empty'}.`;
	else
		v += `${c.mine.l.length ? `${plural(c.mine.l.length, 'line')} and no more` : 'nothing'}, yours has ${q(y)}.`;
	if (p.otherFailed)
		v += ` Whether yours is the ${win ? 'Linux' : 'Windows'} program's could not be checked: its run failed.`;
	const say = [];
	const mine = c.mine.l.map(cut);
	const yl = c.yours.l;
	const ch = (s) => `${q(s)} (${hex(s)})`;
	const at = (s) => {
		const f = first(mine, s);
		return f ? `, the first ${q(f.w)} at line ${group(f.n)}` : '';
	};
	const text = bin(r.bytes);
	// The evidence a sentence cites is the proof's: the first word a cut or
	// pieces changes, in the lines it changes, and where a byte stands in
	// the bytes the proof read.  A sentence without it is not made.
	const none = () => {
		throw new Error('no evidence');
	};
	const cites = p.cites || {};
	const longer = (k) => {
		const f = mine.findIndex((w) => w.length > k.bytes);
		return cites[k.name] || (f < 0 ? none() : { n: f + 1, w: mine[f] });
	};
	const offset = (k) => {
		const i = cites[k.name + k.byte] ?? text.indexOf(k.byte);
		return i < 0 ? none() : i;
	};
	const x = { q, ch, mine, yl, win, at, longer, offset, p, c };
	// No sentence can take the check down: a cause whose sentence cannot
	// be made is not named.
	for (const k of p.causes) {
		try {
			say.push({ ...k, html: named.get(k.name).sentence(k, x) });
		} catch (e) {
			// not named: its evidence is not in what the proof read
		}
	}
	const left = c.bounded ? c.left : c.rows.filter((w) => w.k !== ' ').length;
	if (!p.explained && p.causes.length && left) {
		say.push({ name: 'unexplained', lines: left, html: `${plural(left, 'line')} ` +
			`differ${left === 1 ? 's' : ''} for no cause the page could prove: they are below.` });
	} else if (!p.explained && left) {
		say.push({ name: 'unexplained', lines: left, html: `${plural(left, 'line')} ` +
			`differ${left === 1 ? 's' : ''} for no cause the page could prove.` });
	}
	// The other answer of a tie, said beside the likelier.
	for (const other of p.explained && p.also || []) {
		say.push({ note: 'also', also: other, html: `The same bytes would also come of ${names(other, q, r.system)}; ` +
			'the cause named above is the likelier.' });
	}
	if (c.size > longest) {
		say.push({ note: 'size', html: `Yours is ${plural(c.size, 'byte')} long, longer than any text.out ` +
			`of ${group(limit)} bytes can be (${group(longest)} bytes: ${group(manyWords)} words of one byte, with CR LF line ends)` +
			(c.size > most ? `; only its first ${group(most)} bytes were read.` : '.') });
	}
	if (c.bounded) {
		say.push({ note: 'bound', html: `More than ${group(bound)} lines would have to be removed or added ` +
			'to make one the other: only the first difference is shown.' });
	}
	return { verdict: v, causes: say };
}
