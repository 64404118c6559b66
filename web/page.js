// Splits a text with word_splitter itself, compiled to WebAssembly: each run
// starts a fresh instance of the program with the text as its "text.in", and
// shows and offers for saving the "text.out" it leaves.  The text is shown
// too, each word marked where text.out says it stands, in an encoding that
// changes only what is shown.
'use strict';

const limit = 9999; // the bytes of text.in that the program reads
const el = (id) => document.getElementById(id);
const result = el('result');
const view = el('view');
const list = el('text-out');
const encoding = el('encoding');
let compiled = null; // the program, compiled once a page load
let saved = null; // the blob: address of the last text.out
let queue = Promise.resolve(); // runs, one after another
let last = null; // the run shown (see show)
let shown = null; // the run as drawn: its text.out decoded, as lines of HTML
let chosen = ''; // the legacy encoding last chosen by hand
let cur = -1; // the word selected, from 0
const hint = el('at').textContent; // what the place line says with none

// Resolves to the status, text.out and standard error of one run of the
// program on bytes.
function start(bytes) {
	return new Promise((resolve) => {
		let status = 0;
		let err = '';
		word_splitter({
			// The program opens its files as it starts, so text.in
			// must be there first.
			preRun: [(m) => m.FS.writeFile('text.in', bytes)],
			print: () => {},
			printErr: (line) => {
				err += line + '\n';
			},
			onExit: (code) => {
				status = code;
			},
			instantiateWasm(imports, receive) {
				compiled ??= WebAssembly.compile(this.wasmBytes());
				compiled
					.then((m) => WebAssembly.instantiate(m, imports)
						.then((i) => receive(i, m)))
					.catch((e) => resolve({ status: -1, err: String(e) }));
				return {};
			},
		}).then((m) => {
			let out = new Uint8Array();
			try {
				out = m.FS.readFile('text.out');
			} catch (e) {
				// no text.out: status and err say why
			}
			resolve({ status, out, err });
		}, (e) => resolve({ status: -1, err: String(e) }));
	});
}

// 12345 as "12,345": the browser's number formatting costs tens of
// milliseconds the first time it is used, on the first run.
function group(n) {
	return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

function plural(n, one) {
	return group(n) + ' ' + one + (n === 1 ? '' : 's');
}

// Where the program stopped reading: the first 0xFF or NUL, else the limit
// or the end of the text.
function ending(bytes, size) {
	const at = bytes.findIndex((c) => c === 0xff || c === 0);
	if (at >= 0)
		return { end: at, why: bytes[at] ? 'ff' : 'nul' };
	return size > limit ? { end: limit, why: 'limit' } : { end: bytes.length, why: 'eof' };
}

// Where each word of out stands in bytes: the first place after the word
// before, since what lies between two words is separators, none of which a
// word starts with.
function place(bytes, end, out) {
	const at = [];
	const len = [];
	let p = 0;
	for (let q = 0, e; (e = out.indexOf(10, q)) >= 0; q = e + 1) {
		const n = e - q;
		find: for (; p < end; p++) {
			if (bytes[p] !== out[q])
				continue;
			for (let k = 1; k < n; k++) {
				if (bytes[p + k] !== out[q + k])
					continue find;
			}
			break;
		}
		at.push(p);
		len.push(n);
		p += n;
	}
	return { at, len };
}

// The legacy encoding that the browser's language suggests for a text
// that is not UTF-8, as browsers guess one for a page that names none.
const legacy = {
	'windows-1250': 'cs hr hu pl ro sk sl',
	'windows-1251': 'ba be bg kk ky mk ru sah sr tg tt uk',
	'windows-1254': 'az ku tr',
	'windows-1255': 'he',
	'windows-1256': 'ar fa',
	'windows-1257': 'et lt lv',
	'windows-1258': 'vi',
	'windows-874': 'th',
	'iso-8859-7': 'el',
	'shift_jis': 'ja',
	'euc-kr': 'ko',
	'gbk': 'zh',
	'big5': 'zh-tw zh-hk zh-mo zh-hant',
};

function suggested() {
	const tag = (navigator.languages?.[0] || navigator.language || '').toLowerCase();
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

function utf8(bytes, cut) {
	try {
		// Cut at the limit, a last character may be incomplete.
		new TextDecoder('utf-8', { fatal: true }).decode(bytes, { stream: cut });
		return true;
	} catch (e) {
		return false;
	}
}

// A byte-order mark is part of the first word: shown, not dropped.
const decoders = {};
const decode = (bytes, enc) =>
	(decoders[enc] ??= new TextDecoder(enc, { ignoreBOM: true })).decode(bytes);

// Control characters as their pictures, which no text holds, and the
// characters HTML gives a meaning to.
const special = /[\x01-\x09\x0b-\x1f\x7f&<>]/g;
const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
const picture = (c) => escapes[c] || '<span class="c">' +
	String.fromCharCode(c === '\x7f' ? 0x2421 : 0x2400 + c.charCodeAt(0)) + '</span>';
const html = (s) => s.replace(special, picture);

// The words of text.out, shown as blocks of this many lines of plain text:
// an element a word would double the time to lay the list out, and a word
// selected redraws its block alone.
const block = 64;

// The words of run r, decoded as enc, and the text with each word marked,
// as HTML, in one pass.
function render(r, enc) {
	const text = decode(r.out, enc);
	const lines = html(text).split('\n');
	lines.pop();
	let v = '';
	let p = 0;
	for (let i = 0; i < r.at.length; i++) {
		const a = r.at[i];
		v += html(r.read.slice(p, a)) + `<mark data-at="${a}" data-bytes="${r.len[i]}">${lines[i]}</mark>`;
		p = a + r.len[i];
	}
	v += html(r.read.slice(p));
	const why = {
		eof: r.source ? 'end of the file' : 'end of the text',
		ff: 'a byte 0xFF ends the text here',
		nul: 'a NUL byte ends the text here',
		limit: `the 9,999 bytes that count end here; ${plural(r.size - limit, 'byte')} more never read`,
	}[r.why];
	v += `<span class="end" data-end="${r.end}">${why}</span>`;
	let l = '';
	for (let k = 0; k * block < lines.length; k++)
		l += `<div>${listBlock(lines, k, -1)}</div>`;
	return { text, lines, view: v, list: l };
}

// Block k of the list's lines, with word sel in it marked.
function listBlock(lines, k, sel) {
	const l = lines.slice(k * block, k * block + block);
	if (sel >= 0)
		l[sel % block] = `<span class="at">${l[sel % block]}</span>`;
	return l.join('\n') + '\n';
}

function say(id, text) {
	el(id).hidden = !text;
	el(id).textContent = text;
}

// The encoding's name as its option gives it.
const named = (enc) => encoding.querySelector(`option[value="${enc}"]`).textContent;

// Draws the last run in the encoding chosen, keeping the word selected.
function draw() {
	const r = last;
	const enc = encoding.value;
	shown = render(r, enc);
	// Parsed apart from the page, then swapped in whole, which engines
	// do faster than replacing what is laid out in place.
	const text = document.createElement('div');
	text.innerHTML = shown.view;
	view.replaceChildren(text);
	list.innerHTML = shown.list;
	const notes = [...r.notes];
	if (!r.utf8 || enc !== 'utf-8') {
		notes.push(`The text is ${r.utf8 ? '' : 'not '}UTF-8; it is shown as ${named(enc)}` +
			(!r.utf8 && enc === r.guess ? ', the encoding your browser\'s language suggests' : '') +
			'. The encoding changes only what is shown: Save gives the program\'s bytes.');
	}
	const n = el('notice');
	n.hidden = notes.length === 0;
	n.replaceChildren(...notes.map((t) => {
		const p = document.createElement('p');
		p.textContent = t;
		return p;
	}));
	if (cur >= 0)
		select(cur);
	// For scripts that drive the page: the words drawn once more.
	result.dataset.draws = Number(result.dataset.draws) + 1;
}

// Scrolls box, not the page, to show e.
function reveal(box, e) {
	if (e.offsetTop < box.scrollTop || e.offsetTop + e.offsetHeight > box.scrollTop + box.clientHeight)
		box.scrollTop = e.offsetTop - (box.clientHeight - e.offsetHeight) / 2;
	if (e.offsetLeft < box.scrollLeft || e.offsetLeft + e.offsetWidth > box.scrollLeft + box.clientWidth)
		box.scrollLeft = e.offsetLeft - 16;
}

// Marks word i in both boxes and says where it stands.
function select(i) {
	view.querySelector('.at')?.classList.remove('at');
	const k = Math.floor(i / block);
	const old = Math.floor(cur / block);
	if (cur >= 0 && old !== k)
		list.children[old].innerHTML = listBlock(shown.lines, old, -1);
	cur = i;
	const m = view.firstChild.children[i];
	m.classList.add('at');
	const b = list.children[k];
	b.innerHTML = listBlock(shown.lines, k, i);
	reveal(view, m);
	reveal(list, b.querySelector('.at'));
	const at = el('at');
	at.innerHTML = `<code>${shown.lines[i]}</code>`;
	at.append(`: line ${group(i + 1)} of text.out; at byte ${group(last.at[i])} of text.in, ` +
		plural(last.len[i], 'byte') + ' long.');
}

// Notices that stay while the encoding changes: why words the user expects
// may be missing, or end in a byte they do not see.
function notices(r) {
	const n = [];
	if (r.why === 'ff' || r.why === 'nul') {
		n.push(`A byte ${r.why === 'ff' ? '0xFF' : 'NUL'} at position ` +
			`${group(r.end + 1)} ended the text: nothing after it was read.`);
	} else if (r.why === 'limit') {
		n.push(`The text is ${plural(r.size, 'byte')} long; only the first ` +
			'9,999 count, so nothing after them is split, and a word ' +
			'running across that point is cut there.');
	}
	const b = r.bytes;
	if ((b[0] === 0xff && b[1] === 0xfe) || (b[0] === 0xfe && b[1] === 0xff)) {
		n.push('The text is UTF-16: it starts with the byte-order mark ' +
			`${b[0] === 0xff ? 'FF FE' : 'FE FF'}, as Notepad's "Unicode" saves it. ` +
			'The program reads bytes, so a text that starts FF FE ends at its ' +
			'first byte, 0xFF, and in any UTF-16 text the NUL half of each ' +
			'ASCII letter ends it. Save the text as UTF-8, or in a legacy ' +
			'encoding, instead.');
	}
	let cr = 0;
	for (let i = 0; i < r.at.length; i++) {
		const e = r.at[i] + r.len[i];
		if (b[e - 1] === 13 && b[e] === 10)
			cr++;
	}
	if (cr) {
		n.push(`${plural(cr, 'word')} end${cr === 1 ? 's' : ''} in a carriage return, ` +
			'shown \u240d: the text has Windows line ends, CR LF. Here, as on ' +
			'Linux, the CR stays on the last word of each line; the program ' +
			'on Windows reads CR LF as one line feed.');
	}
	return n;
}

// The words, how many differ, the longest, and how much was read.
function count(r) {
	const n = r.at.length;
	let c = plural(n, 'word');
	if (n) {
		// windows-1252 gives every byte a character of its own.
		const seen = new Set(decode(r.out, 'windows-1252').split('\n'));
		c += `, ${group(seen.size - 1)} different, the longest ` +
			plural(Math.max(...r.len), 'byte');
	}
	c += `; ${plural(r.end, 'byte')} read` + (r.size > r.end ? ` of ${group(r.size)}` : '');
	return c + (r.source ? `, from ${r.source}` : '');
}

// A run of the program on bytes, the first of size, from source (a file's
// name, or ''), with what the page tells of it: where the program stopped,
// where each word stands, whether the text is UTF-8, and the notices.
function describe(bytes, out, size, source) {
	const { end, why } = ending(bytes, size);
	const r = { bytes, out, size, source, end, why, ...place(bytes, end, out) };
	r.utf8 = utf8(bytes.subarray(0, end), why === 'limit');
	r.notes = notices(r);
	// The bytes read, one character each, for the separators between the
	// words: they are ASCII, and so the same in every encoding offered.
	r.read = decode(bytes.subarray(0, end), 'windows-1252');
	return r;
}

// Shows run r of bytes, the first of size, from source (a file's name, or
// '').
function show(r, bytes, size, source) {
	const ok = r.status === 0;
	if (saved)
		URL.revokeObjectURL(saved);
	saved = null;
	say('error', ok ? '' : (r.err.trim() || `word_splitter: exit status ${r.status}`));
	say('copied', '');
	el('shown').hidden = !ok;
	cur = -1;
	el('at').textContent = hint;
	if (!ok) {
		last = null;
		shown = null;
		el('count').textContent = '';
		say('notice', '');
		view.textContent = '';
		list.textContent = '';
		el('download').removeAttribute('href');
		return;
	}
	last = describe(bytes, r.out, size, source);
	last.guess = chosen || suggested();
	encoding.value = last.utf8 ? 'utf-8' : last.guess;
	el('count').textContent = count(last);
	el('copy').hidden = last.at.length === 0;
	draw();
	saved = URL.createObjectURL(new Blob([r.out], { type: 'application/octet-stream' }));
	el('download').href = saved;
}

// Queues a run on the bytes that get() gives, size being the whole text's.
function split(get, size, source) {
	queue = queue.then(async () => {
		result.setAttribute('aria-busy', 'true');
		try {
			const bytes = await get();
			show(await start(bytes), bytes, size, source);
		} catch (e) {
			show({ status: -1, err: e.message });
		}
		result.setAttribute('aria-busy', 'false');
		// For scripts that drive the page: one more run is shown.
		result.dataset.runs = Number(result.dataset.runs) + 1;
	});
}

// Only the bytes the program can read are read: a huge file answers as fast
// as a small one.
function splitFile(file) {
	split(async () => {
		try {
			return new Uint8Array(await file.slice(0, limit).arrayBuffer());
		} catch (e) {
			throw new Error(`text.in: cannot read ${file.name}: ` +
				'it is a folder, or it cannot be read.');
		}
	}, file.size, file.name);
}

el('text-in').addEventListener('change', (e) => {
	const file = e.target.files[0];
	// Emptied, so that picking the same file again, edited, is a change:
	// the words shown name their file instead.
	e.target.value = '';
	if (file)
		splitFile(file);
});

el('split').addEventListener('click', () => {
	// A text area's line ends are line feeds already.
	const bytes = new TextEncoder().encode(el('text').value);
	split(async () => bytes.subarray(0, limit), bytes.length, '');
});

encoding.addEventListener('change', () => {
	if (encoding.value !== 'utf-8')
		chosen = encoding.value;
	if (last)
		draw();
});

// A word picked with the pointer: in the text, its mark; in the list, the
// line under the pointer, counted from the start of its block.
view.addEventListener('click', (e) => {
	const m = e.target.closest('mark');
	if (m)
		select(Array.prototype.indexOf.call(view.firstChild.children, m));
});
list.addEventListener('click', (e) => {
	const c = document.caretPositionFromPoint ?
		document.caretPositionFromPoint(e.clientX, e.clientY) :
		document.caretRangeFromPoint(e.clientX, e.clientY);
	const node = c && (c.offsetNode || c.startContainer);
	const b = node && (node.nodeType === 1 ? node : node.parentNode).closest('#text-out > div');
	if (!b)
		return;
	const r = document.createRange();
	r.setStart(b, 0);
	r.setEnd(node, c.offsetNode ? c.offset : c.startOffset);
	const k = Array.prototype.indexOf.call(list.children, b) * block;
	const line = r.toString().split('\n').length - 1;
	select(Math.min(k + line, k + block - 1, last.at.length - 1));
});

// Either box, from the keyboard: the arrows move from word to word.
for (const box of [view, list]) {
	box.addEventListener('keydown', (e) => {
		const n = last ? last.at.length : 0;
		const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[e.key];
		const to = e.key === 'Home' ? 0 : e.key === 'End' ? n - 1 :
			step && (cur < 0 ? (step > 0 ? 0 : n - 1) : cur + step);
		if (!n || to === undefined || e.altKey || e.ctrlKey || e.metaKey)
			return;
		e.preventDefault();
		select(Math.min(n - 1, Math.max(0, to)));
	});
}

el('copy').addEventListener('click', async () => {
	try {
		await navigator.clipboard.writeText(shown.text);
		say('copied', 'The words are on the clipboard.');
	} catch (e) {
		say('copied', 'The browser did not let the page use the clipboard: ' +
			'select the words below and copy them, or save text.out.');
	}
});

const dragging = (on) => document.body.classList.toggle('dragging', on);
document.addEventListener('dragover', (e) => {
	if (e.dataTransfer.types.includes('Files')) {
		e.preventDefault();
		dragging(true);
	}
});
document.addEventListener('dragleave', (e) => {
	if (e.relatedTarget === null)
		dragging(false);
});
document.addEventListener('drop', (e) => {
	if (!e.dataTransfer.types.includes('Files'))
		return;
	e.preventDefault();
	dragging(false);
	el('text-in').value = '';
	const item = e.dataTransfer.items[0];
	const entry = item && item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
	const file = e.dataTransfer.files[0];
	if (entry && entry.isDirectory) {
		split(async () => {
			throw new Error(`text.in: ${entry.name} is a folder; drop a file.`);
		}, 0, '');
	} else if (file)
		splitFile(file);
});

// The first run compiles the program, and the first file read, decoding,
// drawing and saving link cost more than later ones: pay for them with a
// run while the page is idle after loading, not when the first file is
// picked.
addEventListener('load', () => {
	// An engine may go on without an idle moment for as long as it likes
	// (headless Chromium does): each step waits for one, but not for long.
	const idle = window.requestIdleCallback ?
		(f) => requestIdleCallback(f, { timeout: 300 }) : (f) => setTimeout(f, 0);
	idle(async () => {
		// A whole text of words, for the engine to optimize the code
		// each run goes through, as it does after a few runs.
		const blob = new Blob(['ab\t, '.repeat(limit / 5)]);
		const bytes = new Uint8Array(await blob.slice(0, limit).arrayBuffer());
		// Only the run takes its turn among a person's; the rest
		// is out of their way.
		const r = await (queue = queue.then(() => start(bytes)));
		// Each step a task of its own, none long enough to keep the
		// page from answering a person.
		await new Promise(idle);
		const w = describe(bytes, r.out, bytes.length, '');
		count(w);
		const d = render(w, 'utf-8');
		await new Promise(idle);
		// The parser's first marks, not all 2,000.
		const scratch = document.createElement('div');
		scratch.innerHTML = d.view.slice(0, 2000) + d.list.slice(0, 2000);
		URL.revokeObjectURL(URL.createObjectURL(blob));
	});
});

// Installable, and kept for use with no network, once loaded from a web
// host.  From a file there is nothing to install or keep: the browser would
// refuse to read the manifest and to register the worker, and say so.
if (/^https?:$/.test(location.protocol)) {
	const manifest = document.createElement('link');
	manifest.rel = 'manifest';
	manifest.href = 'manifest.webmanifest';
	document.head.append(manifest);
	if ('serviceWorker' in navigator)
		navigator.serviceWorker.register('sw.js').catch(() => {});
}
