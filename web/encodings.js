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
