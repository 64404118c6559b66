// A text.out of someone's own held against the program's, line by line: the
// first line at which the two differ, the lines that differ (jsdiff), and
// the causes named in the terms of the run (told.js).
// What lies inside a mark is a word's bytes and what lies between two marks
// is separators: no list of separators here.  No DOM here either.

import { diffArrays } from 'diff';
import { ended, group, plural } from './told.js';

export const most = 1 << 20; // the bytes of a file to check that are read
export const bound = 500; // lines the diff may remove and add before it gives up: 25 ms at most
export const longest = 15000; // bytes of the longest text.out: 5,000 words, CR LF

// Bytes as a string of one character a byte, whose code is the byte.
export function bin(b) {
	let s = '';
	for (let i = 0; i < b.length; i += 8192)
		s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
	return s;
}

export const hex = (s) => Array.from(s, (c) => '0x' + c.charCodeAt(0).toString(16).toUpperCase()
	.padStart(2, '0')).join(' ');

// The lines of a text.out, and whether its last ends in a line feed.
export function lines(s) {
	const l = s.split('\n');
	const last = l.pop();
	if (last !== '')
		l.push(last);
	return { l, lf: last === '' };
}

// Run r's saved text.out against yours, the first bytes of a file of size.
export function check(r, yours, size) {
	const ms = bin(r.saved);
	const ys = bin(yours);
	const c = { r, size, same: size === yours.length && ms === ys, facts: [] };
	if (c.same)
		return c;
	let p = 0;
	while (p < ms.length && p < ys.length && ms[p] === ys[p])
		p++;
	c.line = ms.slice(0, p).split('\n').length;
	c.mine = lines(ms);
	c.yours = lines(ys);
	const bom = hex(ys.slice(0, 2));
	c.utf16 = (bom === '0xFF 0xFE' || bom === '0xFE 0xFF') && bom;
	const cr = (l) => l.filter((x) => x.endsWith('\r')).length;
	const mcr = cr(c.mine.l);
	const ycr = cr(c.yours.l);
	// Line ends that differ throughout are one cause, and set aside for
	// the rest: a CR that ends a line on one side only is not compared, nor
	// the CR of the Windows program's CR LF.
	c.ends = ycr && !mcr ? ycr : mcr && !ycr ? -mcr : 0;
	const strip = (l) => c.ends || r.system === 'windows' ?
		l.map((x) => x.endsWith('\r') ? x.slice(0, -1) : x) : l;
	const ml = strip(c.mine.l);
	const yl = strip(c.yours.l);
	c.empty = yl.filter((x) => x === '').length;
	c.firstEmpty = yl.indexOf('') + 1;
	const d = diffArrays(ml, yl, { maxEditLength: bound });
	c.rows = [];
	if (!d) {
		// Too far apart to match up: the first difference alone.
		c.bounded = true;
		const k = c.line - 1;
		if (k < ml.length)
			c.rows.push({ k: '-', n: k + 1, s: ml[k] });
		if (k < yl.length)
			c.rows.push({ k: '+', n: k + 1, s: yl[k] });
		return c;
	}
	let i = 0;
	let j = 0;
	for (let x = 0; x < d.length; x++) {
		if (!d[x].added && !d[x].removed) {
			for (const s of d[x].value)
				c.rows.push({ k: ' ', n: ++i, s, m: ++j });
			continue;
		}
		const gone = [];
		const added = [];
		for (; x < d.length && (d[x].added || d[x].removed); x++)
			(d[x].removed ? gone : added).push(...d[x].value);
		x--;
		gone.forEach((s, t) => c.rows.push({ k: '-', n: i + t + 1, s }));
		added.forEach((s, t) => c.rows.push({ k: '+', n: j + t + 1, s }));
		explain(c, gone, i, added, j);
		i += gone.length;
		j += added.length;
	}
	return c;
}

// What turns the program's lines gone, from line i on, into yours added,
// from line j on: each a fact for tell().
function explain(c, gone, i, added, j) {
	const r = c.r;
	const fact = (kind, key, f) => c.facts.push({ kind, key, ...f });
	let q = 0;
	let t = 0;
	while (q < gone.length && t < added.length) {
		const w = gone[q];
		const y = added[t];
		if (y === '') {
			t++;
			continue;
		}
		// Pieces of yours that spell the word, with a byte between two
		// at most: where it was split, and the byte lost there.
		let p = 0;
		let n = 0;
		const at = [];
		while (t + n < added.length && added[t + n] !== '' && w.startsWith(added[t + n], p)) {
			p += added[t + n].length;
			n++;
			if (p === w.length || t + n === added.length || added[t + n] === '')
				break;
			if (!w.startsWith(added[t + n], p)) {
				at.push(p);
				p++;
			}
		}
		if (n > 1 && p === w.length) {
			const lost = at.length ? w[at[0]] : '';
			fact('split', lost, { n: i + q + 1, w, lost,
				sizes: added.slice(t, t + n).map((x) => x.length) });
			q++;
			t += n;
			continue;
		}
		// Two words of the program's in one line: what is between them
		// in the file is what the program took as separators.
		const v = gone[q + 1];
		const k = i + q;
		if (v !== undefined && y.length >= w.length + v.length && y.startsWith(w) && y.endsWith(v)) {
			const gap = bin(r.bytes.subarray(r.at[k] + r.len[k], r.at[k + 1]));
			fact('join', '', { n: k + 1, w, v, y, gap });
			q += 2;
			t++;
			continue;
		}
		if (y.length < w.length && w.startsWith(y)) {
			fact('cut', y.length, { n: i + q + 1, w, y });
			q++;
			t++;
			continue;
		}
		break;
	}
	if (q < gone.length)
		fact('missing', '', { n: i + q + 1, w: gone[q], count: gone.length - q });
	added = added.slice(t).filter((y) => y !== '');
	if (added.length) {
		// After the program's last line: words it never read.
		const after = i + gone.length === c.mine.l.length;
		fact(after ? 'after' : 'extra', '', { n: j + t + 1, y: added[0], count: added.length });
	}
}

// What check() found, in sentences of HTML: q(s) gives line or bytes s as
// the page shows them; twin is the other system's name, and whether its
// text.out is the same as yours, where line ends differ.
export function tell(c, q, twin) {
	const r = c.r;
	if (c.same)
		return { verdict: 'Yours is the same as the program\'s text.out, byte for byte.', causes: [] };
	const N = c.line;
	const m = c.mine.l[N - 1];
	const y = c.yours.l[N - 1];
	let v = `Line ${group(N)} differs: the program wrote `;
	if (m !== undefined && y !== undefined && m !== y)
		v += `${q(m)}, yours has ${q(y)}.`;
	else if (m !== undefined && y !== undefined)
		v += `${q(m)} and a line feed, yours has ${q(y)} and no line feed after it.`;
	else if (m !== undefined)
		v += `${q(m)}, yours ${c.yours.l.length ? `ends after line ${group(c.yours.l.length)}` : 'is empty'}.`;
	else
		v += `${c.mine.l.length ? `${plural(c.mine.l.length, 'line')} and no more` : 'nothing'}, yours has ${q(y)}.`;
	const say = [];
	if (c.size > longest) {
		say.push(`Yours is ${plural(c.size, 'byte')} long, longer than any text.out of 9,999 bytes ` +
			`can be (${group(longest)} bytes: 5,000 words of one byte, with CR LF line ends)` +
			(c.size > most ? `; only its first ${group(most)} bytes were read.` : '.'));
	}
	if (c.utf16) {
		say.push(`Yours is UTF-16: it starts with the byte-order mark ${c.utf16}. The program ` +
			'writes the bytes of the text\'s own words and line feeds, so save yours in the ' +
			'encoding of text.in.');
	}
	if (c.ends > 0) {
		say.push(`${plural(c.ends, 'line')} of yours end in CR LF, where the program's end in a ` +
			'line feed alone, LF.');
	} else if (c.ends < 0) {
		say.push(r.system === 'windows' ?
			'The program\'s lines end in CR LF, as the Windows program writes them; yours end in a line feed alone, LF.' :
			`${plural(-c.ends, 'line')} of the program's end in a carriage return, CR, and none of yours: ` +
			'on Linux and macOS the CR of a CR LF in text.in is a byte of the word before it.');
	}
	if (c.ends && twin) {
		say.push(twin.same ? `Choose ${twin.name} under System: its text.out is the same as yours.` :
			`Neither choice under System makes the two the same: with ${twin.name}, they still differ.`);
	}
	if (c.ends && !c.bounded && c.rows.every((w) => w.k === ' '))
		say.push('Apart from their line ends, the two are the same.');
	else if (c.ends)
		say.push('The differences below set line ends aside.');
	if (c.yours.l.length && !c.yours.lf && c.mine.lf) {
		say.push(`Yours has no line feed after its last line, line ${group(c.yours.l.length)}: ` +
			'the program ends every line with one.');
	}
	if (c.empty) {
		say.push(`Yours has ${plural(c.empty, 'empty line')}, the first at line ${group(c.firstEmpty)}: ` +
			'the program never writes one, since a word holds one byte at least.');
	}
	if (c.bounded) {
		say.push(`More than ${group(bound)} lines would have to be removed or added to make one ` +
			'the other: only the first difference is shown.');
	}
	// One sentence a kind of fault and key, from its first fact.
	const seen = new Map();
	for (const f of c.facts) {
		const id = f.kind + '\n' + f.key;
		if (seen.has(id))
			seen.get(id).count += f.count || 1;
		else
			seen.set(id, { ...f, count: f.count || 1 });
	}
	const line = (n) => `line ${group(n)}`;
	for (const f of seen.values()) {
		const words = f.kind === 'join' ? plural(f.count, 'pair') + ' of words' : plural(f.count, 'word');
		say.push({
			cut: () => `Yours cuts ${words} of the program's short at ${plural(f.key, 'byte')}, ` +
				`the first at ${line(f.n)}: ${q(f.y)} for ${q(f.w)}, ${plural(f.w.length, 'byte')}. ` +
				`The program writes every word whole, however long; a buffer of ${group(f.key + 1)} ` +
				'bytes cuts it so.',
			split: () => (f.lost ? `Yours splits ${words} of the program's in two at ${q(f.lost)} ` +
				`(${hex(f.lost)}), the first ${q(f.w)} at ${line(f.n)}: that byte stands inside a ` +
				'word of text.in, so it is no separator.' :
				`Yours writes ${words} of the program's in pieces, the first ${q(f.w)} at ` +
				`${line(f.n)}, in pieces of ${f.sizes.join(', ')} bytes: the program writes every ` +
				'word whole, on a line of its own.'),
			join: () => `Yours joins ${words} of the program's into one line, the first ` +
				`${q(f.w)} and ${q(f.v)}, lines ${group(f.n)} and ${group(f.n + 1)}, as ${q(f.y)}: ` +
				`between them in text.in stand ${q(f.gap)} (${hex(f.gap)}), which are separators.`,
			missing: () => `Yours leaves out ${words} that the program wrote, the first ${q(f.w)} ` +
				`at ${line(f.n)}.`,
			after: () => `Yours has ${plural(f.count, 'line')} after the program's last word, from ` +
				`${q(f.y)} at ${line(f.n)} of yours: the program stopped reading text.in at byte ` +
				`${group(r.end)} (${ended(r)}).`,
			extra: () => `Yours has ${plural(f.count, 'line')} that the program did not write, the ` +
				`first ${q(f.y)} at ${line(f.n)} of yours.`,
		}[f.kind]());
	}
	return { verdict: v, causes: say };
}
