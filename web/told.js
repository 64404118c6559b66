// What a run of the program tells, from the bytes of the file and the
// text.out it wrote: where its read stopped and why, where in the file each
// word stands, the notices and the counts.  Every word comes from text.out;
// what the page knows of the program is only where its read stops (the
// characters that count and the bytes that end its text, as rule.js has
// them from its runs, and on Windows a 0x1A).  No DOM here.

import { decode, utf8 } from './encodings.js';
import { ends } from './rule.js';
import { limit } from './run.js';

// 12345 as "12,345": the browser's number formatting costs tens of
// milliseconds the first time it is used, on the first run.
export function group(n) {
	return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

export function plural(n, one) {
	return group(n) + ' ' + one + (n === 1 ? '' : 's');
}

// The bytes that end the program's text, each true in a table.
const stops = new Uint8Array(256);
for (const e of ends)
	stops[e.charCodeAt(0)] = 1;

// Where the program stopped reading the characters of text: the first byte
// that ends its text (0xFF or NUL: 'ff', 'nul', as rule.js says) among
// those that count, else the limit if the text goes on past it (more:
// beyond what text holds), else its end.
export function ending(text, more, sub) {
	const n = Math.min(text.length, limit);
	for (let i = 0; i < n; i++) {
		if (stops[text[i]])
			return { end: i, why: text[i] ? text[i].toString(16) : 'nul' };
	}
	if (text.length > limit || more)
		return { end: limit, why: 'limit' };
	return { end: text.length, why: sub ? 'sub' : 'eof' };
}

// Where each word of out stands in text: the first place after the word
// before, since what lies between two words is separators, none of which a
// word starts with.  A word not there means the page and the program
// disagree, which must not pass unseen.
export function place(text, end, out) {
	const at = [];
	const len = [];
	let p = 0;
	for (let q = 0, e; (e = out.indexOf(10, q)) >= 0; q = e + 1) {
		const n = e - q;
		find: for (; p + n <= end; p++) {
			for (let k = 0; k < n; k++) {
				if (text[p + k] !== out[q + k])
					continue find;
			}
			break;
		}
		if (p + n > end)
			throw new Error(`line ${group(at.length + 1)} of text.out is not in the text read`);
		at.push(p);
		len.push(n);
		p += n;
	}
	return { at, len };
}

// A byte that ended the text, as ending() names it: 'nul', 'sub' (a
// Ctrl-Z on Windows), or the byte in hex.
export const stopped = (why) => ({ nul: 'a NUL byte', sub: 'a byte 0x1A (Ctrl-Z)' }[why] ||
	`a byte 0x${why.toUpperCase().padStart(2, '0')}`);
const capital = (s) => s[0].toUpperCase() + s.slice(1);

// Why the program read no further than r.end.
export function ended(r) {
	if (r.why === 'eof')
		return r.source ? 'end of the file' : 'end of the text';
	if (r.why === 'limit') {
		return (r.system === 'windows' ?
			`the ${group(limit)} characters that count, ${plural(r.end, 'byte')} of the file, end here; ` :
			`the ${group(limit)} bytes that count end here; `) + `${plural(r.size - r.end, 'byte')} more never read`;
	}
	return `${stopped(r.why)} ends the text here${r.why === 'sub' ? ', as Windows reads it' : ''}`;
}

// Notices that stay while the encoding changes: why words the user expects
// may be missing, or hold a byte they do not see.  On Windows, linux is the
// Linux program's text.out for the same text, where it has CR LF.
export function notices(r, linux = null) {
	const n = [];
	const b = r.bytes;
	const byte = (i) => `at byte ${group(i)} of text.in`;
	if (r.why === 'limit') {
		n.push(`The text is ${plural(r.size, 'byte')} long; only the first ${group(limit)} ` +
			(r.system === 'windows' ? `characters count, its first ${plural(r.end, 'byte')} ` +
				'with each CR LF one character,' : 'count,') +
			' so nothing after them is split, and a word running across that point is cut there.');
	} else if (r.why !== 'eof') {
		n.push(`${capital(stopped(r.why))} ${byte(r.end)} ` +
			'ended the text' + (r.why === 'sub' ? ', as it ends a file that Windows reads as text' : '') +
			': nothing after it was read.');
	}
	if ((b[0] === 0xff && b[1] === 0xfe) || (b[0] === 0xfe && b[1] === 0xff)) {
		n.push('The text is UTF-16: it starts with the byte-order mark ' +
			`${b[0] === 0xff ? 'FF FE' : 'FE FF'}, as Notepad's "Unicode" saves it. ` +
			'The program reads bytes, so a text that starts FF FE ends at its ' +
			'first byte, 0xFF, and in any UTF-16 text the NUL half of each ' +
			'ASCII letter ends it. Save the text as UTF-8, or in a legacy ' +
			'encoding, instead.');
	}
	if (r.end >= 3 && b[0] === 0xef && b[1] === 0xbb && b[2] === 0xbf) {
		n.push('The text starts with a UTF-8 byte-order mark, EF BB BF, shown BOM: ' +
			'the program reads bytes, so those three are part of the first word.');
	}
	// Each CR LF read, and what Linux and macOS make of its CR, as their
	// program's run says (on Linux, the run shown; on Windows, linux, the
	// Linux program's text.out): the last byte of the line's last word, or
	// a word of its own after a separator.
	let crlf = 0;
	for (let i = 0; i + 1 < r.end; i++)
		crlf += b[i] === 13 && b[i + 1] === 10;
	let inword = 0;
	let alone = 0;
	const out = r.system === 'windows' ? linux : r.out;
	for (let q = 0, e; out && (e = out.indexOf(10, q)) >= 0; q = e + 1) {
		if (out[e - 1] === 13 && e > q)
			e - q > 1 ? inword++ : alone++;
	}
	// Only what there is: "2 words end in ..., and 1 word is ...".
	const both = (x, y) => [x, y].filter(Boolean).join(', and ');
	if (crlf && r.system === 'windows' && !linux) {
		// What Linux makes of it is not known: its run failed.
		n.push(`The text has Windows line ends, CR LF: each of its ${group(crlf)} was read ` +
			'as one line feed, as the Windows program reads it.');
	} else if (crlf && r.system === 'windows') {
		n.push(`The text has Windows line ends, CR LF: each of its ${group(crlf)} was read ` +
			'as one line feed, as the Windows program reads it. On Linux and macOS the CR ' +
			'stays: ' + both(inword && `on the last word of ${plural(inword, 'line')} that ` +
				`end${inword === 1 ? 's' : ''} in a word`,
			alone && `as a word of its own, one byte long, after ${plural(alone, 'line')} ` +
				`that end${alone === 1 ? 's' : ''} in a separator`) + '.');
	} else if (crlf) {
		n.push('The text has Windows line ends, CR LF, and here, as on Linux and macOS, the CR ' +
			'stays: ' + both(inword && `${plural(inword, 'word')} end${inword === 1 ? 's' : ''} ` +
				'in a carriage return, shown \u240d',
			alone && `${plural(alone, 'word')} ${alone === 1 ? 'is' : 'are'} a carriage return ` +
				'alone, after a separator') +
			'. The Windows program reads CR LF as one line feed: choose Windows under System ' +
			'for its result.');
	}
	return n;
}

// The words, how many differ, the longest, and how much was read.
export function count(r) {
	const n = r.at.length;
	let c = plural(n, 'word');
	if (n) {
		// windows-1252 gives every byte a character of its own.
		const seen = new Set(decode(r.out, 'windows-1252').split('\n'));
		c += `, ${group(seen.size - 1)} different, the longest ` +
			plural(Math.max(...r.len), 'byte');
	}
	c += `; ${plural(r.end, 'byte')} read` + (r.size > r.end ? ` of ${group(r.size)}` : '');
	return c + (r.source ? `, from the file ${r.source}` : ', from the text in the box');
}

// A run of the program on the first bytes of a file of size, from source
// (its name, or '' for a typed text), on system, with what the page tells
// of it; every offset and length in the file's bytes.  On Windows, linux is
// the Linux program's text.out for the text, for what the notices say of
// CR LF there.
export function describe(bytes, size, source, system, run, linux = null) {
	const s = run.stream;
	const { end, why } = ending(s.text, !s.sub && size > bytes.length, s.sub);
	const { at, len } = place(s.text, end, run.out);
	// Word bytes are the file's own: no CR LF in a word, so the
	// translation never changes what a word holds.
	const file = s.at ? (k) => s.at[k] : (k) => k;
	const r = { bytes, size, source, system, out: run.out, saved: run.saved, why,
		end: file(end), at: at.map(file), len };
	r.utf8 = utf8(bytes.subarray(0, r.end), why === 'limit');
	r.notes = notices(r, linux);
	// The bytes read, one character each, for the separators between the
	// words: they are ASCII, and so the same in every encoding offered.
	r.read = decode(bytes.subarray(0, r.end), 'windows-1252');
	return r;
}
