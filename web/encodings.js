// The encodings a text is shown in: which one a text that is not UTF-8 is
// first shown in, and decoding.  An encoding changes only what is shown,
// never the bytes.  No DOM here.

// The code page that Windows uses for a language ("ANSI", as Notepad saves
// it), the likeliest encoding of a text made there that is not UTF-8; any
// other language's is windows-1252.
export const legacy = {
	'windows-1250': 'bs cs hr hu pl ro sk sl sq sr-latn',
	'windows-1251': 'ba be bg kk ky mk mn ru sah sr tg tt uk',
	'windows-1253': 'el',
	'windows-1254': 'az tr',
	'windows-1255': 'he',
	'windows-1256': 'ar fa ur',
	'windows-1257': 'et lt lv',
	'windows-1258': 'vi',
	'windows-874': 'th',
	'shift_jis': 'ja',
	'euc-kr': 'ko',
	'gbk': 'zh',
	'big5': 'zh-tw zh-hk zh-mo zh-hant',
};

// The code page of a language tag (BCP 47, as navigator.language gives
// it): its longest prefix in the table.
export function suggested(tag) {
	tag = tag.toLowerCase();
	let best = 'windows-1252';
	let len = 0;
	for (const [enc, tags] of Object.entries(legacy)) {
		for (const t of tags.split(' ')) {
			if (t.length > len && (tag === t || tag.startsWith(t + '-'))) {
				best = enc;
				len = t.length;
			}
		}
	}
	return best;
}

// Whether bytes are UTF-8; cut, the last character may be incomplete.
export function utf8(bytes, cut) {
	try {
		new TextDecoder('utf-8', { fatal: true }).decode(bytes, { stream: cut });
		return true;
	} catch (e) {
		return false;
	}
}

// A byte-order mark is part of the first word: shown, not dropped.
const decoders = {};
export const decode = (bytes, enc) =>
	(decoders[enc] ??= new TextDecoder(enc, { ignoreBOM: true })).decode(bytes);

// Bytes as the page shows them in enc: as decode() gives them, but each byte
// that enc makes no character of as U+DC00 plus its value, a lone surrogate,
// which no decoded text holds, for the page to draw as that byte.  cut: the
// bytes were cut short, and a character the cut left incomplete is left out.
export function decodeShown(bytes, enc, cut = false) {
	const s = whole(enc, bytes);
	if (s !== null)
		return s;
	// A line at a time, so that the lines that decode take the fast way: no
	// character of these encodings holds a line feed, so each line decodes
	// as it does in the whole.
	const lines = [];
	for (let p = 0; p <= bytes.length;) {
		let q = bytes.indexOf(0x0a, p);
		if (q < 0)
			q = bytes.length;
		lines.push(line(enc, bytes.subarray(p, q), cut && q === bytes.length));
		p = q + 1;
	}
	return lines.join('\n');
}

// Bytes decoded, or null where enc makes no characters of them all.  A
// decoder that has failed is not used again: WebKit's keeps what it held.
const fatal = {};
function whole(enc, b) {
	try {
		return (fatal[enc] ??= new TextDecoder(enc, { fatal: true, ignoreBOM: true })).decode(b);
	} catch (e) {
		delete fatal[enc];
		return null;
	}
}

// One line, whole where it decodes; else a character at a time, each the
// fewest bytes that decode alone: where none do, a byte that starts no
// character, and on from the next.
function line(enc, b, cut) {
	let s = whole(enc, b);
	if (s !== null)
		return s;
	s = '';
	for (let p = 0; p < b.length;) {
		let c = null;
		let n = starts(enc, b[p]) ? 1 : 5;
		// No character is longer than 4 bytes; past the end, the bytes tried are the same.
		for (; n <= 4 && p + n <= b.length && (c = whole(enc, b.subarray(p, p + n))) === null; n++)
			;
		if (c !== null) {
			s += c;
			p += n;
		} else if (
			cut && b.length - p < 4 && started(enc, b.subarray(p)))
			break;
		else
			s += String.fromCharCode(0xdc00 + b[p++]);
	}
	return s;
}

// Whether a byte alone can begin a character, of each encoding, as asked.
const first = {};
const starts = (enc, byte) => (first[enc] ??= {})[byte] ??= started(enc, Uint8Array.of(byte));

// Whether bytes begin a character, or are one, or more bytes could make one.
function started(enc, b) {
	let yes = true;
	try {
		new TextDecoder(enc, { fatal: true }).decode(b, { stream: true });
	} catch (e) {
		yes = false;
	}
	return yes;
}
