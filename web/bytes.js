// Bytes as the page holds them: a string of one character a byte, and
// back; a byte in hex; a text.out's lines; and how much of a file a check
// reads.  No DOM here.

export const most = 1 << 20; // the bytes of a file, or of text.in, that a check reads
export const bound = 500; // lines the diff may remove and add before it gives up: 25 ms at most

// Bytes as a string of one character a byte, whose code is the byte, and
// back.  In pieces of 8 KiB, each within what a call may be given.
export const bin = (b) => Array.from({ length: Math.ceil(b.length / 8192) },
	(_, k) => String.fromCharCode.apply(null, b.subarray(k * 8192, (k + 1) * 8192))).join('');
// The other way: a string of bytes as bytes.
export const bytes = (s) => {
	const b = new Uint8Array(s.length);
	// From the end: the count is the bound.
	for (let i = s.length; i--;)
		b[i] = s.charCodeAt(i);
	return b;
};
export const hex = (s) => Array.from(s, (c) => '0x' + c.charCodeAt(0).toString(16).toUpperCase()
	.padStart(2, '0')).join(' ');

// The lines of a text.out as strings, split at each line feed, a CR before
// it kept; and whether the last ends in a line feed.
export function lines(s) {
	const l = s.split('\n');
	const last = l.pop();
	if (last !== '')
		l.push(last);
	return { l, lf: last === '' };
}

// Lines as a bag: how many times each stands.
export function bag(l) {
	const m = new Map();
	for (const w of l)
		m.set(w, (m.get(w) || 0) + 1);
	return m;
}
