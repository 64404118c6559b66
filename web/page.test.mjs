// The page in a real browser engine, ENGINE (chromium, firefox or webkit; see
// browsers.mjs), opened from file:// as a user double-clicking it would.
// Every text.out it saves must hold the bytes that word_splitter.js, the same
// program on node and checked by the test suite against its table, writes
// for the same text.in, and every word it marks in the text must stand
// there, on Linux and on Windows.  In Chromium the page is also served from
// 127.0.0.1, to install it, use it offline, and copy.
//
//   ENGINE=firefox PAGE=build-web/page/index.html \
//   PROGRAM=build-web/word_splitter.js node --test web/page.test.mjs
//
// With WINDOWS_PROGRAM=path/to/word_splitter.exe (and WINE, where wine is
// not on PATH), its Windows results are checked against that program's.
//
// What it covers, in its tests' order: texts saved, shown and marked on each
// system, with every way a text ends; the system the page starts as, and a
// run that fails; control pictures, byte-order marks, the notices; the
// encodings, by hand and by the browser's language; the status line; picks,
// pastes and drops, files that cannot be read and a 1 GiB file; narrow
// screens, contrast, the live regions and axe-core's WCAG rules in each
// state, light and dark; the keys and the pointer linking the boxes; long
// texts drawn in slices, and requests that supersede one another while they
// are drawn; a text.out of one's own checked (verdicts, causes, rows, a line
// picked), a class's folder and a pack of cases, each way they come in, a
// pack's runner's record on a fresh page and the answer across its cases; a
// check that no request asks for any more stopped while its proof runs;
// and, in Chromium, the page installed, offline and updated, and Copy.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, beforeEach, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launch, serve } from './browsers.mjs';

const engine = process.env.ENGINE || 'chromium';
const pageFile = path.resolve(process.env.PAGE);
const pageUrl = pathToFileURL(pageFile).href;
const here = path.dirname(fileURLToPath(import.meta.url));
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), `word_splitter_page_${engine}.`));
const downloads = fs.mkdtempSync(path.join(tmp, 'downloads.'));
const limit = 9999;
const chromiumOnly = engine !== 'chromium' &&
	'needs the DevTools protocol: installability, going offline, permissions';

let b; // the browser, from browsers.mjs

// What a program writes for text.in holding bytes, run in a folder of its
// own by start(folder): word_splitter.js unless another is given.
function expected(bytes, start = (d) => execFileSync(process.execPath,
	[path.resolve(process.env.PROGRAM)], { cwd: d, stdio: 'ignore' })) {
	const d = fs.mkdtempSync(path.join(tmp, 'want.'));
	fs.writeFileSync(path.join(d, 'text.in'), bytes);
	start(d);
	return fs.readFileSync(path.join(d, 'text.out'));
}

function word(n) {
	const abc = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789';
	let w = '';
	for (let i = 0; i < n; i++)
		w += abc[i % abc.length];
	return w;
}

const bin = (s) => Buffer.from(s, 'latin1');
const high = [];
for (let b = 0x80; b <= 0xfe; b++)
	high.push(b, b % 7 ? b : 0x20);

const texts = {
	words_and_separators: bin('Hello, world!\nHow are you?\n'),
	separator_runs: bin(' ,.\none,,  two!? \n\n;three'),
	tab_and_carriage_return: bin('left\tright one\r\ntwo\r three'),
	bytes_0x80_to_0xfe: Buffer.from(high),
	invalid_utf8: bin('caf\xc3 \xe2\x82 ok \xa0x\xc3\xa9'),
	ff_in_the_middle: bin('one two\xffthree four'),
	nul_in_the_middle: bin('one two\0three four'),
	word_of_19: bin(word(19)),
	word_of_20: bin(word(20)),
	word_of_100: bin('a ' + word(100) + ' b'),
	longer_than_the_limit: bin('ab '.repeat(4000)),
	word_across_the_limit: bin(' '.repeat(9997) + 'okay'),
	empty: bin(''),
	no_words: bin('?:;!., \n \n..'),
	word_of_9999: bin(word(9999)),
	one_byte_words_5000: bin('a '.repeat(4999) + 'a'),
};

// Texts that Linux and Windows read otherwise: text.in; text.out on Linux;
// the words on Windows (its text.out with LF for CR LF), their marks in
// text.in as [offset, length], and where the read ended there, and why.
const onEachSystem = [
	['crlf_lines', 'one two\r\nthree\r\n', 'one\ntwo\r\nthree\r\n',
		'one\ntwo\nthree\n', [[0, 3], [4, 3], [9, 5]], 16, /end of the file/],
	['crlf_after_a_separator', 'end.\r\nnext!\r\n', 'end\n\r\nnext\n\r\n',
		'end\nnext\n', [[0, 3], [6, 4]], 13, /end of the file/],
	['lone_cr_and_cr_last', 'a\rb c\r', 'a\rb\nc\r\n',
		'a\rb\nc\r\n', [[0, 3], [4, 2]], 6, /end of the file/],
	['cr_cr_lf', 'x\r\r\ny', 'x\r\r\ny\n',
		'x\r\ny\n', [[0, 2], [4, 1]], 5, /end of the file/],
	['ctrl_z_inside', 'one\x1atwo three', 'one\x1atwo\nthree\n',
		'one\n', [[0, 3]], 3, /0x1A \(Ctrl-Z\) ends the text here/],
	['ctrl_z_first', '\x1aword', '\x1aword\n', '', [], 0, /0x1A \(Ctrl-Z\) ends the text here/],
	['ff_after_crlf', 'a\r\nb\xffc', 'a\r\nb\n', 'a\nb\n', [[0, 1], [3, 1]], 4, /0xFF ends the text here/],
	['nul_after_crlf', 'a\r\nb\0c', 'a\r\nb\n', 'a\nb\n', [[0, 1], [3, 1]], 4, /NUL byte ends the text here/],
	['empty', '', '', '', [], 0, /end of the file/],
	['only_crlf', '\r\n'.repeat(100), '\r\n'.repeat(100), '', [], 200, /end of the file/],
	// 9,999 characters of 3 bytes in 4; on Linux, 9,999 bytes.
	['crlf_past_the_limit', 'ab\r\n'.repeat(5000), 'ab\r\n'.repeat(2500), 'ab\n'.repeat(3333),
		Array.from({ length: 3333 }, (_, i) => [4 * i, 2]), 13332,
		/9,999 characters that count, 13,332 bytes of the file, end here; 6,668 bytes more never read/],
	// 19,998 bytes: the 10,000th character is the b.
	['crlf_19998_bytes', 'a' + '\r\n'.repeat(9998) + 'b', null, 'a\n', [[0, 1]], 19997,
		/9,999 characters that count, 19,997 bytes of the file, end here; 1 byte more never read/],
];

// The encodings a text can be shown in: every one that all three engines
// decode and that keeps the separators' ASCII bytes.  WebKit decodes no
// ISO-8859-16 (its TextDecoder gives an empty string).
const encodings = ['utf-8', 'ibm866', 'iso-8859-2', 'iso-8859-3', 'iso-8859-4',
	'iso-8859-5', 'iso-8859-6', 'iso-8859-7', 'iso-8859-8', 'iso-8859-8-i', 'iso-8859-10',
	'iso-8859-13', 'iso-8859-14', 'iso-8859-15', 'koi8-r', 'koi8-u',
	'macintosh', 'windows-874', 'windows-1250', 'windows-1251', 'windows-1252',
	'windows-1253', 'windows-1254', 'windows-1255', 'windows-1256', 'windows-1257',
	'windows-1258', 'x-mac-cyrillic', 'gbk', 'gb18030', 'big5', 'euc-jp', 'shift_jis', 'euc-kr'];

// What the page shows of a control character and a byte-order mark: its
// picture.
const pictured = (s) => s.replace(/[\x01-\x09\x0b-\x1f\x7f]/g,
	(c) => String.fromCharCode(c === '\x7f' ? 0x2421 : 0x2400 + c.charCodeAt(0))).replace(/\ufeff/g, 'BOM');

const runs = () => b.eval(() => Number(document.getElementById('result').dataset.runs));
const latest = () => b.eval(() => Number(document.getElementById('result').dataset.request ?? 0));

// Does action, then waits for the request it makes (the last, where it
// makes several) to be done: all it started painted whole, aria-busy false;
// or, with first, for its first paint.  Never a state that a request made
// before can satisfy.  Gives the request's number.
async function settled(action, first = false) {
	const n = await latest();
	await action();
	return b.waitFor((k, signal) => {
		const r = document.getElementById('result');
		const q = Number(r.dataset.request);
		return q > k && Number(r.dataset[signal]) === q &&
			(signal === 'painted' || r.getAttribute('aria-busy') === 'false') && q;
	}, n, first ? 'painted' : 'done');
}
const run = (action) => settled(action);

// A file of its own holding bytes, as "text.in", picked with the file button.
let picks = 0;
function pickBytes(bytes) {
	const d = path.join(tmp, `pick-${picks++}`);
	fs.mkdirSync(d);
	fs.writeFileSync(path.join(d, 'text.in'), bytes);
	return run(() => b.pick('#text-in', path.join(d, 'text.in')));
}

const shown = () => b.eval(() => {
	const $ = (id) => document.getElementById(id);
	// Null-safe, so that a page without the text view fails on what it
	// shows, not on a missing element.
	const v = $('view');
	const end = v?.querySelector('[data-end]');
	return {
		words: $('text-out').textContent,
		view: v ? v.textContent : '',
		marks: v ? [...v.querySelectorAll('mark')].map((m) =>
			[Number(m.dataset.at), Number(m.dataset.bytes)]) : [],
		end: end ? [Number(end.dataset.end), end.textContent] : null,
		encoding: $('encoding')?.value ?? 'utf-8',
		count: $('count').textContent,
		notice: $('notice').hidden ? '' : $('notice').textContent,
		error: $('error').hidden ? '' : $('error').textContent,
		saveable: !($('shown') ?? $('download')).hidden,
		picked: $('text-in').value,
	};
});

// The page shows what it saves, want: the words, the lines of text.out as
// the program wrote them (on Windows, before each line feed became CR LF),
// readable in the encoding it shows, each marked where it stands in bytes,
// and their number.
async function expectShown(want, source = '', bytes = null, words = want) {
	const got = await b.download(want.length);
	assert.deepEqual(got, want, `text.out: ${got.toString('latin1')}`);
	const s = await shown();
	// Decoded by the engine, whose decoders the page uses: node's
	// windows-1252 is ISO-8859-1.
	const decoded = await b.eval((data, enc) => new TextDecoder(enc, { ignoreBOM: true })
		.decode(Uint8Array.from(atob(data), (c) => c.charCodeAt(0))), words.toString('base64'), s.encoding);
	// A byte the encoding makes no character of is shown as its value,
	// where the engine's decoder gives U+FFFD for one or more of them.
	const hidden = /(?:\u27e8[0-9A-F]{2}\u27e9)+/g;
	assert.equal(s.words.replace(hidden, '\ufffd'), pictured(decoded).replace(/\ufffd+/g, '\ufffd'));
	const lines = [];
	for (let q = 0, e; (e = words.indexOf(10, q)) >= 0; q = e + 1)
		lines.push(words.subarray(q, e));
	assert.equal(s.marks.length, lines.length, 'one mark a line of text.out');
	if (bytes) {
		s.marks.forEach(([at, n], i) => assert.deepEqual(bytes.subarray(at, at + n), lines[i],
			`mark ${i + 1}, at ${at}, is not word ${i + 1}`));
		for (let i = 1; i < s.marks.length; i++)
			assert.ok(s.marks[i][0] > s.marks[i - 1][0] + s.marks[i - 1][1], 'marks out of order');
	}
	const n = lines.length;
	assert.ok(s.count.startsWith(`${n.toLocaleString('en')} word${n === 1 ? '' : 's'}`), s.count);
	assert.ok(s.count.endsWith(source ? `, from the file ${source}` : ', from the text in the box'), s.count);
	assert.equal(s.error, '');
	return s;
}

// Where the page's own handlers see it: a choice of a list, the encodings
// or the systems; set() makes it, choose() waits for what it asked to be
// done.
const set = (v, id = 'encoding') => b.eval((value, i) => {
	const e = document.getElementById(i);
	e.value = value;
	e.dispatchEvent(new Event('change', { bubbles: true }));
	return e.value;
}, v, id);
async function choose(v, id) {
	let got;
	await settled(async () => { got = await set(v, id); });
	return got;
}

// The system the page reads texts as: a change runs the program again on
// the text shown, if any is.
async function setSystem(system) {
	if (await b.eval(() => document.getElementById('platform').value) !== system)
		await choose(system, 'platform');
}

// A text.out as the Windows program writes it.
const crlf = (s) => s.replace(/\n/g, '\r\n');

// What Copy hands the clipboard, seen in any engine: the page's call.
async function copied() {
	await b.eval(() => {
		window.copies = [];
		Object.defineProperty(navigator, 'clipboard', {
			configurable: true,
			value: { writeText: async (t) => { window.copies.push(t); } },
		});
	});
	await b.click('#copy');
	await b.waitFor(() => window.copies.length > 0);
	return b.eval(() => window.copies[0]);
}

// A drop of files made in the page, for the drivers that cannot drag from
// outside the browser; the page's handler sees what a real drop gives.
function dropInPage(name, bytes) {
	return b.eval((n, data) => {
		const dt = new DataTransfer();
		dt.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], n));
		for (const type of ['dragenter', 'dragover', 'drop'])
			document.body.dispatchEvent(new DragEvent(type, { dataTransfer: dt, bubbles: true, cancelable: true }));
	}, name, bytes.toString('base64'));
}

// A folder dropped: a real drag where the driver can; elsewhere the event a
// browser makes of it, which no script can build with a real folder in it.
async function dropFolder(name) {
	const d = path.join(tmp, name);
	fs.mkdirSync(d, { recursive: true });
	if (await b.dropPaths([d]))
		return;
	await b.eval((n) => {
		const e = new Event('drop', { bubbles: true, cancelable: true });
		Object.defineProperty(e, 'dataTransfer', {
			value: {
				types: ['Files'],
				files: [],
				items: [{ webkitGetAsEntry: () => ({ isDirectory: true, name: n }) }],
			},
		});
		document.body.dispatchEvent(e);
	}, name);
}

// The page's dark scheme, whatever the system's: its own rules for it,
// unconditional, and dark form controls.  The engines start in light.
const darkCss = (() => {
	const css = fs.readFileSync(path.join(here, 'style.css'), 'utf8');
	const m = css.match(/@media \(prefers-color-scheme: dark\) \{([\s\S]*?\n)\}/);
	assert.ok(m, 'style.css has no dark scheme');
	return m[1];
})();

async function scheme(dark) {
	assert.equal(await b.eval(() => matchMedia('(prefers-color-scheme: dark)').matches), false,
		'the engine does not start in the light scheme');
	if (dark) {
		await b.eval((css) => {
			const s = new CSSStyleSheet();
			s.replaceSync(css);
			document.adoptedStyleSheets = [s];
			document.documentElement.style.colorScheme = 'dark';
		}, darkCss);
	}
}

before(async () => {
	b = await launch(engine, { downloads });
	console.log(`# ${engine}: ${b.version}`);
	for (const s of b.cannotSee)
		console.log(`# ${engine} cannot show this test: ${s}`);
	await b.load(pageUrl);
});

// A problem the page reports is said with the tests it came during.
beforeEach((t) => b?.during.push(t.name));

after(async () => {
	await b?.close();
	fs.rmSync(tmp, { recursive: true, force: true });
});

test('a file picked gives the program\'s text.out, each word marked where it stands', async (t) => {
	for (const [name, bytes] of Object.entries(texts)) {
		await t.test(name, async () => {
			await pickBytes(bytes);
			await expectShown(expected(bytes), 'text.in', bytes);
		});
	}
});

test('the text is shown as the program read it: marks, separators, where it ended', async (t) => {
	// text, marks as [offset, length], where the end stands and what it says
	const cases = [
		['two_lines', 'Hello, world!\nHow are you?\n', [[0, 5], [7, 5], [14, 3], [18, 3], [22, 3]],
			27, /end of the file/],
		['separators_first_and_last', ' ,.one,,  two!? \n', [[3, 3], [10, 3]], 17, /end of the file/],
		['only_separators', '?:;!., \n', [], 8, /end of the file/],
		['empty', '', [], 0, /end of the file/],
		['one_word', 'well-known', [[0, 10]], 10, /end of the file/],
		['ff_ends_it', 'one two\xffthree', [[0, 3], [4, 3]], 7, /0xFF ends the text here/],
		['nul_ends_it', 'one\0two three', [[0, 3]], 3, /NUL byte ends the text here/],
		['ff_first', '\xff\xfeh\0i\0', [], 0, /0xFF ends the text here/],
		['limit_cuts_a_word', ' '.repeat(9997) + 'okay', [[9997, 2]], 9999,
			/9,999 bytes that count end here; 2 bytes more never read/],
		['markup_and_entities', '<b>a</b> &amp; & "q" \'s\' <!-- x -->', [[0, 8], [9, 4], [15, 1], [17, 3], [21, 3], [25, 1], [27, 2], [30, 1], [32, 3]],
			35, /end of the file/],
	];
	for (const [name, text, marks, end, why] of cases) {
		await t.test(name, async () => {
			await pickBytes(bin(text));
			const s = await shown();
			assert.deepEqual(s.marks, marks);
			assert.equal(s.end[0], end);
			assert.match(s.end[1], why);
			// Everything read, and nothing more, is there, as it is, in
			// the text's box and the words'.
			assert.equal(s.view.slice(0, -s.end[1].length), text.slice(0, end));
			assert.equal(s.words, marks.map(([at, n]) => text.slice(at, at + n) + '\n').join(''));
		});
	}
});

test('each system reads the text as its program does, and Save gives its bytes', async (t) => {
	for (const [name, text, linux, windows, marks, end, why] of onEachSystem) {
		await t.test(name, async () => {
			const bytes = bin(text);
			await setSystem('linux');
			await pickBytes(bytes);
			const want = expected(bytes);
			if (linux !== null)
				assert.equal(want.toString('latin1'), linux, 'the row is not what the program writes');
			await expectShown(want, 'text.in', bytes);
			// Another system: the program runs again on the same text.
			await setSystem('windows');
			const s = await expectShown(bin(crlf(windows)), 'text.in', bytes, bin(windows));
			assert.deepEqual(s.marks, marks);
			assert.equal(s.end[0], end);
			assert.match(s.end[1], why);
			// The text up to where it ended; each CR LF a line end, as
			// the separators are drawn.
			assert.equal(s.view.slice(0, -s.end[1].length), pictured(text.slice(0, end).replace(/\r\n/g, '\n')));
		});
	}
	await setSystem('linux');
});

test('the system is at first the browser\'s own, and one chosen holds for the next texts', async () => {
	await b.load(pageUrl);
	const system = () => b.eval(() => document.getElementById('platform').value);
	// These tests run on Linux.
	assert.equal(await system(), 'linux');
	if (await b.platform('Windows')) {
		await b.load(pageUrl);
		assert.equal(await system(), 'windows');
		await b.platform(null);
		await b.load(pageUrl);
		assert.equal(await system(), 'linux');
	}
	// As Firefox and Safari say Windows: navigator.platform alone, no
	// userAgentData.
	if (b.page) {
		const { identifier } = await b.page.evaluateOnNewDocument(() => {
			Object.defineProperty(Navigator.prototype, 'platform', { get: () => 'Win32', configurable: true });
			Object.defineProperty(Navigator.prototype, 'userAgentData', { get: () => undefined, configurable: true });
		});
		await b.load(pageUrl);
		assert.deepEqual([await system(), await b.eval(() => [navigator.platform, navigator.userAgentData ?? null])],
			['windows', ['Win32', null]]);
		await b.page.removeScriptToEvaluateOnNewDocument(identifier);
		await b.load(pageUrl);
		assert.equal(await system(), 'linux');
	}
	await pickBytes(bin('one\r\ntwo'));
	assert.deepEqual(await b.download(9), bin('one\r\ntwo\n'));
	await choose('windows', 'platform');
	assert.deepEqual(await b.download(10), bin('one\r\ntwo\r\n'));
	await pickBytes(bin('three\r\nfour'));
	assert.equal(await system(), 'windows');
	await expectShown(bin('three\r\nfour\r\n'), 'text.in', null, bin('three\nfour\n'));
	// A typed text is run again as well.
	await b.eval(() => { document.getElementById('text').value = 'typed\x1a, not read'; });
	await run(() => b.click('#split'));
	assert.equal((await shown()).words, 'typed\n');
	await choose('linux', 'platform');
	await expectShown(expected(bin('typed\x1a, not read')));
	await b.eval(() => { document.getElementById('text').value = ''; });
});

test('a run that fails says so, leaves nothing of the text before, and the next one runs', async () => {
	await b.load(pageUrl);
	await pickBytes(bin('earlier words'));
	// Anything at all thrown, not only an Error.
	await b.eval(() => {
		window.instantiate = WebAssembly.instantiate;
		WebAssembly.instantiate = () => Promise.reject('out of memory');
	});
	await pickBytes(bin('some words'));
	let s = await shown();
	assert.equal(s.error, 'out of memory');
	assert.deepEqual([s.saveable, s.words, s.count, s.marks], [false, '', '', []]);
	assert.deepEqual(await b.eval(() => [document.getElementById('view').childElementCount,
		document.getElementById('result').getAttribute('aria-busy')]), [0, 'false']);
	await b.eval(() => { WebAssembly.instantiate = window.instantiate; });
	await pickBytes(bin('some words'));
	s = await expectShown(expected(bin('some words')), 'text.in');
	assert.equal(s.error, '');
	await b.load(pageUrl);
});

test('a file that cannot be read is said so, in the browser\'s words', async (t) => {
	const cases = [
		['text.in', '#text-in', () => shown().then((s) => s.error)],
		['your text.out', '#check-in', () => verdict().then((v) => v.text)],
	];
	const why = 'A requested file or directory could not be found at the time an operation was processed';
	for (const [name, input, said] of cases) {
		await t.test(name, async () => {
			await b.load(pageUrl);
			await pickBytes(bin('one two'));
			await b.eval((w) => {
				File.prototype.slice = () => ({ arrayBuffer: () => Promise.reject(new DOMException(w, 'NotFoundError')) });
			}, why);
			const f = path.join(tmp, `unread-${picks++}`, 'gone.txt');
			fs.mkdirSync(path.dirname(f));
			fs.writeFileSync(f, 'x');
			await settled(() => b.pick(input, f));
			assert.equal(await said(), `${input === '#text-in' ? 'text.in' : 'Your text.out'}: cannot read gone.txt: ${why}.`);
		});
	}
	await b.load(pageUrl);
});

test('a UTF-8 byte-order mark is drawn, as part of the first word', async () => {
	const text = bin('\xef\xbb\xbfword, next');
	await pickBytes(text);
	const s = await expectShown(expected(text), 'text.in', text);
	assert.equal(s.words, 'BOMword\nnext\n');
	assert.deepEqual(s.marks, [[0, 7], [9, 4]]);
	assert.equal(await b.eval(() => document.querySelector('#view mark .c').textContent), 'BOM');
});

test('control bytes are drawn as their pictures, and saved and copied as they are', async () => {
	const text = bin('tab\there cr\r\n\x01start end\x7f\x1b');
	await pickBytes(text);
	const s = await expectShown(expected(text), 'text.in', text);
	assert.equal(s.words, 'tab\u2409here\ncr\u240d\n\u2401start\nend\u2421\u241b\n');
	assert.equal(s.view, 'tab\u2409here cr\u240d\n\u2401start end\u2421\u241b' + s.end[1]);
	// Styled apart from the text: each picture is an element of its own.
	assert.equal(await b.eval(() => [...document.querySelectorAll('#view .c, #text-out .c')]
		.filter((e) => getComputedStyle(e).borderTopStyle !== 'none').length), 10);
	assert.equal(await copied(), 'tab\there\ncr\r\n\x01start\nend\x7f\x1b\n');
});

test('notices: CR LF line ends, Ctrl-Z, byte-order marks, on each system', async (t) => {
	const cases = [
		['crlf', 'linux', 'first line\r\nsecond.\r\n',
			/CR LF.*1 word ends in a carriage return.*1 word is a carriage return alone.*choose Windows/],
		['crlf_once', 'linux', 'only\r\n', /the CR stays: 1 word ends in a carriage return, shown \u240d\. The Windows/],
		['lone_cr_is_no_crlf', 'linux', 'a\rb c', /^$/],
		['crlf_read_as_line_feeds', 'windows', 'first line\r\nsecond.\r\n',
			/each of its 2 was read as one line feed, as the Windows program reads it.*on the last word of 1 line that ends in a word, and as a word of its own, one byte long, after 1 line that ends in a separator\./],
		['lone_cr_on_windows', 'windows', 'a\rb c', /^$/],
		['ctrl_z_ends_it_on_windows', 'windows', 'ab\x1acd', /0x1A \(Ctrl-Z\) at byte 2 of text\.in ended the text/],
		['ctrl_z_is_a_word_byte_on_linux', 'linux', 'ab\x1acd', /^$/],
		['utf16_le', 'linux', '\xff\xfeH\0i\0', /UTF-16.*FF FE.*Save the text as UTF-8/],
		['utf16_be', 'linux', '\xfe\xff\0H\0i', /UTF-16.*FE FF.*Save the text as UTF-8/],
		['utf16_on_windows', 'windows', '\xff\xfeH\0i\0', /UTF-16.*FF FE.*Save the text as UTF-8/],
		['utf8_bom', 'linux', '\xef\xbb\xbfword', /UTF-8 byte-order mark, EF BB BF, shown BOM.*part of the first word/],
	];
	for (const [name, system, text, want] of cases) {
		await t.test(name, async () => {
			await setSystem(system);
			await pickBytes(bin(text));
			const notes = (await shown()).notice.replace(/(A byte 0xFF|A NUL byte) at byte \d of text\.in ended the text[^.]*\./, '');
			assert.match(notes, want);
		});
	}
	await setSystem('linux');
});

test('an encoding changes what is shown, never what is saved', async () => {
	// Iaşi, Braşov in windows-1250: 0xBA is ş there, є in windows-1251.
	const text = bin('Ia\xbai, Bra\xbaov\n');
	const want = expected(text);
	await pickBytes(text);
	let s = await shown();
	assert.notEqual(s.encoding, 'utf-8', 'the text is not UTF-8');
	assert.match(s.notice, /not UTF-8; it is shown as/);
	const before = await runs();
	assert.equal(await choose('windows-1250'), 'windows-1250');
	assert.equal(await runs(), before, 'the program ran again');
	s = await shown();
	assert.equal(s.words, 'Iaşi\nBraşov\n');
	assert.equal(s.view.slice(0, 13), 'Iaşi, Braşov\n');
	assert.match(s.notice, /shown as Central European \(windows-1250\)/);
	assert.deepEqual(await b.download(want.length), want);
	assert.equal(await copied(), 'Iaşi\nBraşov\n');
	await choose('windows-1251');
	s = await shown();
	assert.equal(s.words, 'Iaєi\nBraєov\n');
	assert.deepEqual(s.marks, [[0, 4], [6, 6]]);
	assert.deepEqual(await b.download(want.length), want);
	// A byte the encoding makes no character of shows as its value, drawn
	// as the control pictures are, not as U+FFFD, and is saved.
	await choose('utf-8');
	s = await shown();
	assert.equal(s.words, 'Ia\u27e8BA\u27e9i\nBra\u27e8BA\u27e9ov\n');
	assert.deepEqual(await b.eval(() => ['#view mark', '#text-out div'].map((q) => document.querySelector(q).innerHTML)),
		['Ia<span class="c">\u27e8BA\u27e9</span>i', 'Ia<span class="c">\u27e8BA\u27e9</span>i\nBra<span class="c">\u27e8BA\u27e9</span>ov\n']);
	assert.match(s.notice, /not UTF-8; it is shown as UTF-8/);
	assert.deepEqual(await b.download(want.length), want);
	// The next text that is not UTF-8 is shown in the encoding chosen,
	// and the page says whose choice it was.
	await choose('windows-1251');
	await pickBytes(text);
	s = await shown();
	assert.equal(s.encoding, 'windows-1251');
	assert.match(s.notice, /shown as Cyrillic \(windows-1251\), the encoding you chose last\./);
	await choose('utf-8');
	// UTF-8 chosen by hand is for this text: the next that is not UTF-8
	// is shown in the legacy encoding chosen last.
	await pickBytes(text);
	s = await shown();
	assert.deepEqual([s.encoding, s.words], ['windows-1251', 'Iaєi\nBraєov\n']);
	// A UTF-8 text is shown as UTF-8, whatever was chosen before.
	await pickBytes(Buffer.from('Grüße, ş\n'));
	s = await shown();
	assert.deepEqual([s.encoding, s.words, s.notice], ['utf-8', 'Grüße\nş\n', '']);
	// Shown by hand in another, it says so.
	await choose('windows-1252');
	assert.equal((await shown()).notice, 'The text is UTF-8; it is shown as Western (windows-1252, ISO-8859-1). ' +
		'The encoding changes only what is shown: Save gives the program\'s bytes.');
	await choose('utf-8');
	let draws = await b.eval(() => Number(document.getElementById('result').dataset.draws));
	await choose('utf-8');
	assert.equal(await b.eval(() => Number(document.getElementById('result').dataset.draws)), draws,
		'the encoding shown is drawn again');
	// Every encoding offered decodes in this engine, and keeps the
	// separators as the ASCII bytes they are.
	const offered = await b.eval(() => [...document.querySelectorAll('#encoding option')].map((o) => o.value));
	assert.deepEqual([...offered].sort(), [...encodings].sort());
	// The one shown already is not drawn again.
	for (const enc of offered.slice(1).concat(offered[0])) {
		draws = await b.eval(() => Number(document.getElementById('result').dataset.draws));
		assert.equal(await choose(enc), enc);
		s = await shown();
		assert.equal(await b.eval(() => Number(document.getElementById('result').dataset.draws)),
			draws + 1, `${enc} is not drawn`);
		assert.equal(s.words.split('\n').length, 3, enc);
		assert.match(s.view, /^Gr[^,\n]+, [^\n]+\n/, enc);
	}
	await b.load(pageUrl);
});

test('a text that is not UTF-8 is shown in the encoding the browser\'s language suggests', async (t) => {
	const cases = [
		['cs-CZ,cs', 'windows-1250'],
		['pl', 'windows-1250'],
		['ru-RU', 'windows-1251'],
		['ja', 'shift_jis'],
		['zh-TW', 'big5'],
		['zh-CN', 'gbk'],
		['el', 'windows-1253'],
		['en-GB,en', 'windows-1252'],
	];
	for (const [tags, want] of cases) {
		await t.test(tags, async (tt) => {
			if (!await b.language(tags)) {
				tt.skip('the driver cannot set the browser\'s language');
				return;
			}
			await b.load(pageUrl);
			await pickBytes(bin('Bra\xbaov'));
			const s = await shown();
			assert.equal(s.encoding, want);
			assert.match(s.notice, /the encoding Windows uses for your browser's language/);
		});
	}
	if (await b.language('en-US,en'))
		await b.load(pageUrl);
});

test('the status line: words, how many differ, the longest, what was read', async (t) => {
	const cases = [
		['words', 'to be, or not to be', '6 words, 4 different, the longest 3 bytes; 19 bytes read, from the file text.in'],
		['one', 'one', '1 word, 1 different, the longest 3 bytes; 3 bytes read, from the file text.in'],
		['none', ' ,. ', '0 words; 4 bytes read, from the file text.in'],
		['empty', '', '0 words; 0 bytes read, from the file text.in'],
		['ff', 'ab ab\xffcd', '2 words, 1 different, the longest 2 bytes; 5 bytes read of 8, from the file text.in'],
		['limit', 'abc '.repeat(3000), '2,500 words, 1 different, the longest 3 bytes; 9,999 bytes read of 12,000, from the file text.in'],
	];
	for (const [name, text, want] of cases) {
		await t.test(name, async () => {
			await pickBytes(bin(text));
			assert.equal((await shown()).count, want);
		});
	}
});

test('the same file picked again, edited, shows its new words', async () => {
	const f = path.join(tmp, 'edited', 'text.in');
	fs.mkdirSync(path.dirname(f));
	fs.writeFileSync(f, 'first version');
	await run(() => b.pick('#text-in', f));
	await expectShown(expected(bin('first version')), 'text.in');
	fs.writeFileSync(f, 'second, edited version');
	await run(() => b.pick('#text-in', f));
	await expectShown(expected(bin('second, edited version')), 'text.in');
	// The words name their file; the button does not keep a stale one.
	assert.equal((await shown()).picked, '');
});

test('notices say why words are missing', async (t) => {
	const cases = [
		['ff_in_the_middle', /0xFF at byte 7 of text\.in ended the text/],
		['nul_in_the_middle', /A NUL byte at byte 7 of text\.in ended the text/],
		['longer_than_the_limit', /12,000 bytes long; only the first 9,999 count/],
		['word_across_the_limit', /10,001 bytes long; only the first 9,999 count/],
		['words_and_separators', /^$/],
		['empty', /^$/],
	];
	for (const [name, want] of cases) {
		await t.test(name, async () => {
			await pickBytes(texts[name]);
			assert.match((await shown()).notice, want);
		});
	}
});

test('a pasted text is split as UTF-8 with line feeds', async () => {
	const text = 'Grüße, naïve café!\nline two\ttab';
	await b.eval((v) => {
		const t = document.getElementById('text');
		t.value = v;
		t.dispatchEvent(new Event('input', { bubbles: true }));
	}, text);
	await run(() => b.click('#split'));
	await expectShown(expected(Buffer.from(text, 'utf8')));
	await b.eval(() => { document.getElementById('text').value = ''; });
});

test('a file dropped on the page is split', async () => {
	const f = path.join(tmp, 'dropped.txt');
	fs.writeFileSync(f, texts.separator_runs);
	await run(async () => {
		if (!await b.dropPaths([f]))
			await dropInPage('dropped.txt', texts.separator_runs);
	});
	await expectShown(expected(texts.separator_runs), 'dropped.txt');
});

test('a folder dropped is refused in a sentence, leaving nothing of before', async (t) => {
	for (const system of ['linux', 'windows']) {
		await t.test(system, async () => {
			await setSystem(system);
			await pickBytes(bin('earlier words'));
			await run(() => dropFolder('a-folder'));
			const s = await shown();
			assert.match(s.error, /text\.in: a-folder is a folder; drop a file\./);
			assert.deepEqual([s.words, s.count, s.saveable, s.picked], ['', '', false, '']);
		});
	}
	await setSystem('linux');
});

test('a 1 GiB file is read only as far as the program reads', async (t) => {
	const head = Buffer.from('Only these words count. ');
	const f = path.join(tmp, 'huge.in');
	fs.writeFileSync(f, head);
	fs.truncateSync(f, 1 << 30); // sparse: the rest is NUL bytes on paper
	// On Windows 9,999 characters may take twice the bytes.
	for (const [system, reach] of [['linux', limit], ['windows', 2 * limit]]) {
		await t.test(system, async () => {
			await setSystem(system);
			await b.eval(() => { window.readSizes = []; });
			await run(() => b.pick('#text-in', f));
			// No CR and no 0x1A in it: the words are the same on both.
			const words = expected(fs.readFileSync(f).subarray(0, limit));
			const s = await expectShown(system === 'windows' ? bin(crlf(words.toString('latin1'))) : words,
				'huge.in', null, words);
			assert.deepEqual(await b.eval(() => window.readSizes), [reach],
				'the page read more than can count');
			assert.match(s.notice, /A NUL byte at byte 24 of text\.in/);
			assert.match(s.count, /; 24 bytes read of 1,073,741,824, from the file huge\.in$/);
		});
	}
	await setSystem('linux');
});

test('narrow screens: no sideways scrolling, even with a long folder name', async (t) => {
	const long = 'a-folder-with-a-name-far-longer-than-any-narrow-screen-is-wide-' + word(60);
	for (const width of [360, 320]) {
		await t.test(`${width} px`, async () => {
			await b.load(pageUrl, { width, height: 640 });
			await pickBytes(bin('some words ' + word(100)));
			const [view, box] = await b.eval(() => {
				const v = document.getElementById('view');
				return [v.scrollWidth, v.clientWidth];
			});
			assert.ok(view <= box, `a long word does not wrap in the text: ${view} px in ${box}`);
			// A check whose verdict, causes and differences hold the long word.
			await checkBytes(bin('some\nwords\n' + word(99) + '\n'));
			const [page, diff, diffBox] = await b.eval(() => {
				const d = document.getElementById('diff');
				return [document.documentElement.scrollWidth, d.scrollWidth, d.clientWidth];
			});
			assert.ok(page <= width, `with a check drawn the page is ${page} px wide`);
			assert.ok(diff <= diffBox, `a long line does not wrap in the differences: ${diff} px in ${diffBox}`);
			// A class's table, a long name and a long line in it.
			await checking(() => dropOnCheck([{ folder: long, files: [
				{ name: 'text.out', data: b64(bin('some\nwords\n' + word(99) + '\n')) },
				{ name: `${word(80)}.out`, data: b64(bin('some\n')) }] }]));
			assert.equal(await b.eval(() => document.querySelectorAll('#class tbody tr').length), 2);
			const [wide, table, tableBox] = await b.eval(() => {
				const s = document.querySelector('#class-box .scroll');
				return [document.documentElement.scrollWidth, s.scrollWidth, s.clientWidth];
			});
			assert.ok(wide <= width, `with a class's table the page is ${wide} px wide`);
			// Wider than the phone, the table scrolls sideways in its box,
			// and no word in it is broken: each run of letters and digits on
			// one line (a path may wrap after a / or a hyphen).
			assert.ok(table > tableBox, `the table scrolls in its box: ${table} px in ${tableBox}`);
			assert.deepEqual(await b.eval(() => {
				const broken = [];
				const w = document.createTreeWalker(document.getElementById('class'), NodeFilter.SHOW_TEXT);
				for (let n = w.nextNode(); n; n = w.nextNode()) {
					for (const m of n.data.matchAll(/[\p{L}\p{N}]+/gu)) {
						const r = document.createRange();
						r.setStart(n, m.index);
						r.setEnd(n, m.index + m[0].length);
						// A box of no width where a line ends before it is none.
						if (new Set([...r.getClientRects()].filter((x) => x.width > 0).map((x) => Math.round(x.top))).size > 1)
							broken.push(m[0]);
					}
				}
				return broken;
			}), []);
			await run(() => dropFolder(long));
			const [inner, scroll] = await b.eval(() =>
				[window.innerWidth, document.documentElement.scrollWidth]);
			assert.equal(inner, width);
			assert.ok(scroll <= inner, `the page is ${scroll} px wide in a ${inner} px view`);
		});
	}
	await b.load(pageUrl);
});

test('on a phone a pick brings the status line and the first words into view, the focus left where it is', async (t) => {
	for (const [width, height] of [[360, 640], [1280, 800]]) {
		await t.test(`${width} px`, async () => {
			await b.load(pageUrl, { width, height });
			// (WebKit's driver at 360 px leaves the focus on the page.)
			const focus = await b.eval(() => {
				document.getElementById('text-in').focus();
				return document.activeElement.id;
			});
			await pickBytes(bin('some words ' + 'and more '.repeat(400)));
			const seen = await b.eval(() => {
				const status = document.getElementById('count').getBoundingClientRect();
				const first = document.querySelector('#view mark').getBoundingClientRect();
				// The list of separators in the opening sentence, as lines.
				const lines = new Set([...document.querySelector('.whole').getClientRects()].map((r) => r.top)).size;
				// (Scrolled to a whole pixel, the status line may stand half a
				// pixel above the top.)
				return { status: status.top >= -1 && status.bottom <= innerHeight, first: first.bottom <= innerHeight,
					focus: document.activeElement.id, lines, scrolled: scrollY > 0 };
			});
			assert.deepEqual(seen, { status: true, first: true, focus, lines: 1, scrolled: width === 360 });
		});
	}
	await b.load(pageUrl);
});

test('borders stand out from the background by 3:1 in both schemes', async (t) => {
	for (const dark of [false, true]) {
		await t.test(dark ? 'dark' : 'light', async () => {
			await b.load(pageUrl);
			await scheme(dark);
			const ratios = await b.eval(() => {
				const rgb = (c) => c.match(/[\d.]+/g).slice(0, 3).map(Number);
				const lum = (c) => {
					const [r, g, bl] = rgb(c).map((v) => {
						v /= 255;
						return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
					});
					return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
				};
				const bg = lum(getComputedStyle(document.body).backgroundColor);
				return ['text', 'view', 'text-out'].map((id) => {
					const l = lum(getComputedStyle(document.getElementById(id)).borderTopColor);
					return [id, (Math.max(l, bg) + 0.05) / (Math.min(l, bg) + 0.05)];
				});
			});
			for (const [id, r] of ratios)
				assert.ok(r >= 3, `#${id}'s border is ${r.toFixed(2)}:1`);
		});
	}
	await b.load(pageUrl);
});

test('a screen reader hears the count and the notices, not every word', async () => {
	await pickBytes(texts.longer_than_the_limit);
	const live = await b.eval(() => {
		const region = (id) => document.getElementById(id).closest('[aria-live], [role="alert"]');
		return ['count', 'notice', 'error', 'view', 'text-out'].map((id) => {
			const r = region(id);
			return r && (r.getAttribute('aria-live') || r.getAttribute('role'));
		});
	});
	assert.deepEqual(live, ['polite', 'polite', 'alert', null, null]);
});

test('usable from the keyboard alone', async () => {
	await b.load(pageUrl);
	// Tab from the top to the text area, type, Tab to the button, press it.
	const focused = () => b.eval(() => document.activeElement.id);
	const order = [];
	for (let i = 0; i < 4 && order.at(-1) !== 'text'; i++) {
		await b.press('Tab');
		order.push(await focused());
	}
	assert.deepEqual(order.filter((id) => id), ['text-in', 'text']);
	for (const id of ['text-in', 'text'])
		assert.equal(await b.eval((i) => document.getElementById(i).labels.length, id), 1,
			`#${id} has no label`);
	await b.type('typed, by hand');
	await b.press('Tab');
	assert.equal(await focused(), 'split');
	// Where the driver's Enter presses no button (see above), a click.
	await run(() => b.keyActivates ? b.press('Enter') : b.click('#split'));
	assert.equal((await shown()).words, 'typed\nby\nhand\n');
	const after = [];
	for (let i = 0; i < 4; i++) {
		await b.press('Tab');
		after.push(await focused());
	}
	assert.deepEqual(after.slice(0, 4), ['download', 'copy', 'platform', 'encoding']);
	for (let i = 0; i < 2; i++) {
		await b.press('Tab');
		after.push(await focused());
	}
	assert.deepEqual(after.slice(4), ['view', 'text-out']);
	for (const id of ['platform', 'encoding'])
		assert.equal(await b.eval((i) => document.getElementById(i).labels.length, id), 1,
			`#${id} has no label`);
});

test('the words and the text are linked, by pointer and from the keyboard', async () => {
	await b.load(pageUrl);
	// The tab's picture in the list: a place under the pointer on line 2.
	await pickBytes(bin('one, t\two\nthree'));
	const state = () => b.eval(() => {
		const $ = (id) => document.getElementById(id);
		const sel = (box) => [...$(box).querySelectorAll('.at')].map((e) => e.textContent);
		return { focus: document.activeElement.id, view: sel('view'), list: sel('text-out'), at: $('at').textContent };
	});
	// Each box is one stop of the Tab key; the arrows move word to word.
	await b.eval(() => document.getElementById('encoding').focus());
	await b.press('Tab');
	assert.equal((await state()).focus, 'view');
	await b.press('Tab');
	assert.equal((await state()).focus, 'text-out');
	await b.press('ArrowDown');
	await b.press('ArrowDown');
	let s = await state();
	assert.deepEqual([s.view, s.list], [['t\u2409wo'], ['t\u2409wo']]);
	assert.match(s.at, /^t\u2409wo: line 2 of text\.out; at byte 5 of text\.in, 4 bytes long\.$/);
	await b.press('ArrowDown');
	await b.press('ArrowDown');
	assert.deepEqual((await state()).view, ['three'], 'past the last word');
	await b.eval(() => document.getElementById('view').focus());
	await b.press('Home');
	s = await state();
	assert.deepEqual([s.focus, s.list], ['view', ['one']]);
	await b.press('ArrowRight');
	assert.deepEqual((await state()).list, ['t\u2409wo']);
	await b.press('ArrowLeft');
	assert.deepEqual((await state()).list, ['one']);
	await b.press('End');
	assert.match((await state()).at, /^three: line 3 of text\.out; at byte 10 of text\.in/);
	// A screen reader hears the word and its line, not every word.
	assert.deepEqual(await b.eval(() => ['at', 'view', 'text-out'].map((id) =>
		document.getElementById(id).closest('[aria-live]')?.getAttribute('aria-live') ?? null)),
	['polite', null, null]);
	// The pointer: a place in the list's second line; a mark.
	await b.click('#text-out .c');
	s = await state();
	assert.deepEqual([s.focus, s.view], ['text-out', ['t\u2409wo']]);
	await b.click('#view mark');
	s = await state();
	assert.deepEqual([s.focus, s.list], ['view', ['one']]);
	// The word stays selected while the encoding changes.
	await choose('windows-1252');
	assert.deepEqual((await state()).list, ['one']);
	// With nothing selected, ArrowUp goes to the last word; a click in the
	// text between words leaves the selection as it is.
	await b.load(pageUrl);
	await pickBytes(bin('one, t\two\nthree'));
	await b.eval(() => document.getElementById('view').focus());
	await b.press('ArrowUp');
	assert.deepEqual((await state()).view, ['three']);
	await b.eval(() => document.querySelector('#view mark').parentElement.dispatchEvent(new MouseEvent('click', { bubbles: true })));
	assert.deepEqual((await state()).view, ['three']);
});

test('a text with no word has nothing to copy', async () => {
	await pickBytes(bin('. , ; !'));
	assert.equal(await b.eval(() => document.getElementById('copy').hidden), true);
	await pickBytes(bin('one'));
	assert.equal(await b.eval(() => document.getElementById('copy').hidden), false);
});

test('a word far down either box is scrolled into view in the other', async () => {
	await b.load(pageUrl);
	await pickBytes(bin(Array.from({ length: 3000 }, (_, i) => `w${i}`).join(' ')));
	await b.eval(() => document.getElementById('text-out').focus());
	await b.press('End');
	const seen = await b.eval(() => ['view', 'text-out'].map((id) => {
		const box = document.getElementById(id).getBoundingClientRect();
		const w = document.getElementById(id).querySelector('.at').getBoundingClientRect();
		return w.top >= box.top && w.bottom <= box.bottom && w.height > 0;
	}));
	assert.deepEqual(seen, [true, true]);
	// From the last block of the list to the first and back: one word
	// marked in each box, the one selected.
	const marked = () => b.eval(() => ['view', 'text-out'].map((id) =>
		[...document.getElementById(id).querySelectorAll('.at')].map((e) => e.textContent)));
	await b.press('Home');
	assert.deepEqual(await marked(), [['w0'], ['w0']]);
	// The last word, w1851, cut to w18 by the limit.
	await b.press('End');
	assert.deepEqual(await marked(), [['w18'], ['w18']]);
	await b.press('ArrowUp');
	assert.deepEqual(await marked(), [['w1850'], ['w1850']]);
});

// In the page, for requests that must land at a given moment: give(id,
// name, data) picks a file of those bytes (base64) with the file button id,
// at once, as the browser's own pick would; at(signal, n, f) runs f the
// moment #result's data-painted or data-done takes request n's number;
// watch() records from then on each word that the boxes get (the marks'
// and the list's) and each status line shown; slow(k) makes the page's
// clock run k times as fast, so that its drawing takes k times as many
// slices, as on a slow machine.
const inPage = () => b.eval(() => {
	const $ = (id) => document.getElementById(id);
	window.give = (id, name, data) => {
		const dt = new DataTransfer();
		dt.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name));
		$(id).files = dt.files;
		$(id).dispatchEvent(new Event('change', { bubbles: true }));
	};
	window.at = (signal, n, f) => new MutationObserver((_, o) => {
		if (Number($('result').dataset[signal]) === n) {
			o.disconnect();
			f();
		}
	}).observe($('result'), { attributeFilter: [`data-${signal}`] });
	window.watch = () => {
		window.seen = { marks: [], lines: [], counts: [], signals: [] };
		new MutationObserver((records) => {
			for (const r of records) {
				for (const e of r.addedNodes) {
					if (e.nodeType !== 1)
						continue;
					if (e.closest('#view'))
						seen.marks.push(...[...e.querySelectorAll('mark')].map((m) => m.textContent));
					else if (e.closest('#text-out'))
						seen.lines.push(...e.textContent.split('\n').filter(Boolean));
				}
				if (r.target.closest?.('#count') || r.target.parentNode?.closest?.('#count'))
					seen.counts.push($('count').textContent);
				if (r.target === $('result') && r.type === 'attributes')
					seen.signals.push(`${r.attributeName}=${$('result').getAttribute(r.attributeName)}`);
			}
		}).observe($('result'), { childList: true, subtree: true, characterData: true,
			attributeFilter: ['data-request', 'data-painted', 'data-done'] });
	};
	window.slow = (k) => {
		const real = performance.now.bind(performance);
		const t0 = real();
		performance.now = () => t0 + (real() - t0) * k;
	};
});

// Waits for request n to be done.
const done = (n) => b.waitFor((k) => {
	const r = document.getElementById('result');
	return Number(r.dataset.done) === k && r.getAttribute('aria-busy') === 'false';
}, n);

const b64 = (bytes) => bytes.toString('base64');
// Folder dir's files, at any depth, as dropOnCheck takes them: each cut to
// its first cap bytes.
const treeOf = (dir, cap = Infinity) => fs.readdirSync(dir, { withFileTypes: true }).map((e) => e.isDirectory() ?
	{ folder: e.name, files: treeOf(path.join(dir, e.name), cap) } :
	{ name: e.name, data: b64(fs.readFileSync(path.join(dir, e.name)).subarray(0, cap)) });

// Long enough for a request superseded to have shown something, had it
// gone on.
const afterwards = () => new Promise((r) => setTimeout(r, 300));

test('a request that comes while one is under way supersedes it cleanly', async (t) => {
	// 5,000 words between every separator in turn, a line feed in each 8.
	const many = bin(Array.from({ length: 5000 }, (_, i) => `w${i % 97}` + '?:;!., \n'[i % 8]).join(''));
	const fresh = async () => {
		await b.load(pageUrl);
		await inPage();
		await b.eval(() => slow(50));
		return await latest() + 1;
	};
	// The first pick's moment for the second: its status line shown, its
	// first part not yet painted; or painted, the rest still to draw.
	for (const moment of ['shown', 'painted']) {
		await t.test(`a second pick once the first is ${moment}: nothing of the first shown after it`, async () => {
			const other = bin('only these words\n');
			const n = await fresh();
			const then = await b.eval((a, o, k, m) => new Promise((resolve) => {
				const second = () => {
					const drawn = document.querySelectorAll('#view mark').length;
					watch();
					give('text-in', 'text.in', o);
					resolve(drawn);
				};
				if (m === 'painted')
					at('painted', k, second);
				else {
					new MutationObserver((_, ob) => {
						if (document.getElementById('count').textContent !== '') {
							ob.disconnect();
							second();
						}
					}).observe(document.getElementById('count'), { childList: true });
				}
				give('text-in', 'text.in', a);
			}), b64(many), b64(other), n, moment);
			assert.ok(then > 0 && then < 2568, `the first was not being drawn: ${then} marks`);
			await done(n + 1);
			await afterwards();
			const seen = await b.eval(() => window.seen);
			// Set as the second is made, then for it alone.
			assert.deepEqual(seen.signals, [`data-request=${n + 1}`, `data-painted=${n + 1}`, `data-done=${n + 1}`]);
			assert.deepEqual([...new Set(seen.marks)].sort(), ['only', 'these', 'words']);
			assert.deepEqual(seen.lines, ['only', 'these', 'words']);
			assert.deepEqual([...new Set(seen.counts.filter(Boolean))],
				['3 words, 3 different, the longest 5 bytes; 17 bytes read, from the file text.in']);
			const s = await expectShown(expected(other), 'text.in', other);
			assert.deepEqual(s.marks, [[0, 4], [5, 5], [11, 5]]);
		});
	}
	await t.test('a change of System right after a pick: only that system\'s run shown', async () => {
		const text = bin('ab\r\n'.repeat(5000));
		const n = await fresh();
		await b.eval((a) => {
			watch();
			give('text-in', 'text.in', a);
			const s = document.getElementById('platform');
			s.value = 'windows';
			s.dispatchEvent(new Event('change', { bubbles: true }));
		}, b64(text));
		await done(n + 1);
		await afterwards();
		const want = '3,333 words, 1 different, the longest 2 bytes; 13,332 bytes read of 20,000, from the file text.in';
		assert.deepEqual([...new Set((await b.eval(() => window.seen.counts)).filter(Boolean))], [want]);
		const s = await expectShown(bin(crlf('ab\n'.repeat(3333))), 'text.in', text, bin('ab\n'.repeat(3333)));
		assert.equal(s.count, want);
		assert.equal(await runs(), 1);
	});
	await t.test('at a new pick\'s first paint, nothing of the old text is left in either box', async () => {
		const n = await fresh();
		// Words that neither the new text nor what the page says of it holds.
		await b.eval((a) => give('text-in', 'text.in', a), b64(bin('zebra quagga okapi')));
		await done(n);
		const boxes = await b.eval((a, k) => new Promise((resolve) => {
			at('painted', k, () => resolve([document.getElementById('view').textContent, document.getElementById('text-out').textContent]));
			give('text-in', 'text.in', a);
		}), b64(many), n + 1);
		assert.deepEqual(boxes.map((x) => /zebra|quagga|okapi/.test(x)), [false, false]);
		assert.ok(boxes[0].startsWith('w0?w1:w2;'), boxes[0].slice(0, 20));
	});
	await t.test('at a new pick\'s first paint, nothing of a one-block old text is left, on a clock that ticks at every look', async () => {
		const n = await fresh();
		await b.eval((a) => give('text-in', 'text.in', a), b64(bin('zebra quagga okapi')));
		await done(n);
		const view = await b.eval((a, k) => new Promise((resolve) => {
			// No time left in any slice, as a coarse clock may tick between two
			// looks: what is taken down is what is taken whatever the clock.
			let t = performance.now();
			performance.now = () => t += 1000;
			at('painted', k, () => resolve(document.getElementById('view').textContent));
			give('text-in', 'text.in', a);
		}), b64(many), n + 1);
		assert.deepEqual([/zebra|quagga|okapi/.test(view), view.startsWith('w0?w1:w2;')], [false, true]);
	});
	await t.test('at a new pick\'s first paint, a long old text still being taken down is out of reach: not read out, found or selected', async () => {
		const n = await fresh();
		await b.eval((a) => give('text-in', 'text.in', a), b64(many));
		await done(n);
		// As the new text's box is put in, before the old one's blocks are
		// taken down in the slices after its first paint.
		const boxes = await b.eval((a) => new Promise((resolve) => {
			const view = document.getElementById('view');
			const old = view.firstElementChild;
			new MutationObserver((_, ob) => {
				if (view.firstElementChild !== old) {
					ob.disconnect();
					resolve([...view.children].map((e) => [e.className, e.inert]));
				}
			}).observe(view, { childList: true });
			give('text-in', 'text.in', a);
		}), b64(bin('zebra quagga okapi '.repeat(400))));
		// The new text's box first, then the old one, gone and inert.
		assert.deepEqual([boxes[0][1], boxes.slice(1)], [false, [['gone', true]]]);
	});
	await t.test('a run whose drawing a change of Shown as takes over is counted among the runs shown', async () => {
		const n = await fresh();
		// At the pick's first paint, the rest still to draw.
		const drawing = await b.eval((a, k) => new Promise((resolve) => {
			at('painted', k, () => {
				const draws = document.getElementById('result').dataset.draws;
				const e = document.getElementById('encoding');
				e.value = 'windows-1252';
				e.dispatchEvent(new Event('change', { bubbles: true }));
				resolve(draws);
			});
			give('text-in', 'text.in', a);
		}), b64(many), n);
		await done(n + 1);
		assert.deepEqual([drawing, await runs(), await b.eval(() => document.getElementById('encoding').value)], ['0', 1, 'windows-1252']);
	});
	for (const moment of ['before its run is done', 'while its text is drawn']) {
		await t.test(`a text.out to check picked ${moment}: checked`, async () => {
			const n = await fresh();
			await b.eval((a, y, k, m) => {
				const check = () => give('check-in', 'text.out', y);
				if (m.startsWith('while'))
					at('painted', k, check);
				give('text-in', 'text.in', a);
				if (m.startsWith('before'))
					check();
			}, b64(many), b64(expected(many)), n, moment);
			await done(n + 1);
			const v = await verdict();
			assert.deepEqual([v.same, v.text, await checks()],
				['yes', 'Yours is the same as the program\'s text.out, byte for byte.', 1]);
			assert.equal(await b.eval(() => document.getElementById('verdict').getAttribute('aria-busy')), 'false');
			await expectShown(expected(many), 'text.in', many);
		});
	}
	await t.test('a check held across a pick: checked again once the new text is drawn', async () => {
		const n = await fresh();
		await b.eval((a, k) => give('text-in', 'text.in', a), b64(bin('w0 w1')), n);
		await done(n);
		await b.eval((y) => give('check-in', 'text.out', y), b64(bin('w0\nw1\n')));
		await done(n + 1);
		assert.equal((await verdict()).same, 'yes');
		// At the first paint of the new text, the verdict of before is
		// still to be redone; at its end, it is redone, once.
		const [busy, same] = await b.eval((a, k) => new Promise((resolve) => {
			const v = document.getElementById('verdict');
			new MutationObserver((_, o) => {
				o.disconnect();
				window.marksAtCheck = document.querySelectorAll('#view mark').length;
			}).observe(v, { attributeFilter: ['data-checks'] });
			at('painted', k, () => resolve([v.getAttribute('aria-busy'), v.dataset.same]));
			give('text-in', 'text.in', a);
		}), b64(many), n + 2);
		assert.deepEqual([busy, same], ['true', 'yes']);
		await done(n + 2);
		const v = await verdict();
		assert.deepEqual([v.same, v.line, v.text, await checks(), await b.eval(() => window.marksAtCheck)],
			['no', 3, 'Line 3 differs: the program wrote w2, yours ends after line 2.', 2,
				expected(many).toString('latin1').split('\n').length - 1]);
	});
	await t.test('an encoding chosen while a text is drawn: done only once it is all drawn in it', async () => {
		const legacy = bin('Bra\xbaov\n'.repeat(1100));
		const n = await fresh();
		const [marks, words, view] = await b.eval((a, k) => new Promise((resolve) => {
			at('painted', k, () => {
				at('done', k + 1, () => resolve([document.querySelectorAll('#view mark').length,
					document.getElementById('text-out').textContent,
					document.getElementById('view').textContent.slice(0, 7)]));
				const e = document.getElementById('encoding');
				e.value = 'windows-1251';
				e.dispatchEvent(new Event('change', { bubbles: true }));
			});
			give('text-in', 'text.in', a);
		}), b64(legacy), n);
		assert.deepEqual([marks, words, view], [1100, 'Bra\u0454ov\n'.repeat(1100), 'Bra\u0454ov\n']);
		const s = await expectShown(expected(legacy), 'text.in', legacy);
		assert.equal(s.encoding, 'windows-1251');
	});
	await t.test('the last word selected right after the first paint: marked and in view', async () => {
		await fresh();
		const f = path.join(tmp, 'steps-select', 'text.in');
		fs.mkdirSync(path.dirname(f), { recursive: true });
		fs.writeFileSync(f, many);
		const n = await settled(() => b.pick('#text-in', f), true);
		await b.eval(() => document.getElementById('text-out').focus());
		await b.press('End');
		await done(n);
		// Seen before a save, whose bar shrinks WebKit's window.
		const seen = await b.eval(() => ['view', 'text-out'].map((id) => {
			const box = document.getElementById(id).getBoundingClientRect();
			const w = document.getElementById(id).querySelectorAll('.at');
			const r = w[0]?.getBoundingClientRect();
			return [w.length, w[0]?.textContent, r && r.top >= box.top && r.bottom <= box.bottom && r.height > 0];
		}));
		const s = await expectShown(expected(many), 'text.in', many);
		const lastWord = s.words.split('\n').at(-2);
		assert.deepEqual(seen, [[1, lastWord, true], [1, lastWord, true]]);
	});
	await b.load(pageUrl);
});

// Where each word of the text stands in its box: its left edge, its width,
// whether it begins a line; and the same with the text's blocks drawn as
// one, as a browser lays out a text not drawn in steps.
const layouts = () => b.eval(() => {
	const box = document.querySelector('#view > div');
	const of = (m) => m.parentElement.closest('#view > div > div');
	const lay = (marks, within) => Array.from(marks, (m, i) => {
		const r = m.getClientRects()[0];
		const q = i && marks[i - 1].getClientRects();
		const first = !i || within(m) !== within(marks[i - 1]) || q[q.length - 1].top < r.top - r.height / 2;
		return `${Math.round(r.left - within(m).getBoundingClientRect().left)} ${Math.round(r.width)}${first ? ' first' : ''}`;
	});
	const drawn = lay(box.getElementsByTagName('mark'), of);
	const one = document.createElement('div');
	one.innerHTML = Array.from(box.children, (c) => c.innerHTML).join('');
	box.after(one);
	const whole = lay(one.getElementsByTagName('mark'), () => one);
	one.remove();
	return { blocks: box.children.length, drawn, whole };
});

// What a copy of the text drawn puts on the clipboard, if the page takes
// the copy over from the browser.
const copiedText = () => b.eval(() => {
	getSelection().selectAllChildren(document.querySelector('#view > div'));
	const e = new ClipboardEvent('copy', { clipboardData: new DataTransfer(), bubbles: true, cancelable: true });
	const taken = !document.querySelector('#view mark').dispatchEvent(e);
	getSelection().removeAllRanges();
	return taken ? e.clipboardData.getData('text/plain') : null;
});

test('a long line is drawn in blocks cut where it wraps, and shows and copies as one', async (t) => {
	const utf8 = (s) => Buffer.from(s, 'utf8');
	let seed = 7;
	const random = (n) => (seed = (seed * 16807) % 2147483647) % n;
	const lines = [
		['one-byte words', bin('a '.repeat(5000)), true],
		['words of 1 to 60 bytes, some wrapped inside', bin(Array.from({ length: 400 },
			() => word(1 + random(60)) + '  ,.'[random(4)] + ' ').join('')), true],
		['words after commas, where no line breaks but inside them', bin('ab,'.repeat(3333)), true],
		['Hebrew among Latin, whose lines depend on the words after them', utf8(Array.from({ length: 1400 },
			() => (random(2) ? '\u05e9\u05dc\u05d5\u05dd' : word(1 + random(8))) + ['  ', ' ', ', ', '. ', '? '][random(5)]).join('')), false],
	];
	for (const width of [360, 1280]) {
		await b.load(pageUrl, { width, height: 800 });
		for (const [name, bytes, cut] of lines) {
			await t.test(`${name}, ${width} px`, async () => {
				await pickBytes(bytes);
				const s = await expectShown(expected(bytes), 'text.in', bytes);
				const l = await layouts();
				assert.deepEqual(l.drawn, l.whole);
				if (cut)
					assert.ok(l.blocks > 1, 'drawn as one block');
				assert.equal(await copiedText(), s.view);
			});
		}
	}
	await t.test('the box made narrower: drawn again, cut where it now wraps', async () => {
		await pickBytes(lines[0][1]);
		const draws = () => b.eval(() => Number(document.getElementById('result').dataset.draws));
		const before = await draws();
		await settled(() => b.eval(() => { document.getElementById('view').style.width = '200px'; }));
		assert.equal(await draws(), before + 1);
		const l = await layouts();
		assert.deepEqual(l.drawn, l.whole);
		assert.equal(await copiedText(), (await shown()).view);
		// What comes next, a check, draws nothing again.
		await checkBytes(expected(lines[0][1]));
		assert.deepEqual([(await verdict()).same, await draws()], ['yes', before + 1]);
	});
	await b.load(pageUrl);
});

// In the page: hold() keeps every timer and frame callback the page asks
// for from then on, so that its drawing stops where it is, between two
// slices; step() lets those kept run, and keeps the next; release() lets
// them run, and keeps no more.
const holding = () => b.eval(() => {
	window.hold = () => {
		const [raf, timer] = [window.requestAnimationFrame, window.setTimeout];
		const kept = [];
		window.requestAnimationFrame = (f) => kept.push(() => raf(f));
		window.setTimeout = (f, ms, ...a) => kept.push(() => timer(f, ms, ...a));
		window.step = () => kept.splice(0).forEach((k) => k());
		window.release = () => {
			[window.requestAnimationFrame, window.setTimeout] = [raf, timer];
			kept.splice(0).forEach((k) => k());
		};
	};
});

test('a line of 5,000 words, held while its marks are put in, behaves as drawn whole', async (t) => {
	const line = bin('a '.repeat(4999) + 'a');
	const want = expected(line);
	await b.load(pageUrl, { width: 1280, height: 800 });
	await inPage();
	await holding();
	await b.eval(() => slow(50));
	// The line picked, held at its first paint, once the slice under way is
	// done: the words in view marked, the others not yet, the whole text
	// there.
	// Its request's number.
	const pickHeld = async () => {
		const k = await latest() + 1;
		await b.eval((a, q) => new Promise((resolve) => {
			at('painted', q, () => {
				hold();
				resolve();
			});
			give('text-in', 'text.in', a);
		}), b64(line), k);
		await afterwards();
		return k;
	};
	const n = await pickHeld();
	// The marks of the text shown, not of one taken down.
	const held = () => b.eval(() => {
		const m = document.querySelectorAll('#view > div:first-child mark');
		return [m.length, Number(m[m.length - 1]?.dataset.at), document.getElementById('result').dataset.done];
	});
	const [marks, lastAt, doneThen] = await held();
	assert.ok(marks > 0 && marks < 5000 && lastAt === 2 * (marks - 1), `${marks} marks when held, the last at ${lastAt}`);
	assert.notEqual(doneThen, String(n));
	const view = await b.eval(() => document.getElementById('view').textContent);
	assert.equal(view, `${'a '.repeat(4999)}aend of the file`, 'the whole text, marked or not');
	// The word selected in each box: how many are, what it is, whether in view.
	const selectedSeen = () => b.eval(() => ['view', 'text-out'].map((id) => {
		const box = document.getElementById(id).getBoundingClientRect();
		const w = document.querySelectorAll(id === 'view' ? '#view > div:first-child .at' : '#text-out .at');
		const r = w[0]?.getBoundingClientRect();
		return [w.length, w[0]?.dataset.at ?? w[0]?.textContent,
			Boolean(r && r.top >= box.top && r.bottom <= box.bottom && r.height > 0)];
	}));
	await t.test('Copy, and a copy of the text, during the slices', async () => {
		assert.equal(await copiedText(), view);
		assert.equal(await copied(), want.toString('latin1'));
	});
	await t.test('the word at the end of the line, selected before its mark is in, is marked and scrolled to', async () => {
		assert.deepEqual(await held(), [marks, lastAt, doneThen], 'held: no mark put in since');
		await b.eval(() => document.getElementById('view').focus());
		await b.press('End');
		assert.deepEqual(await selectedSeen(), [[1, '9998', true], [1, 'a', true]]);
		assert.equal(await b.eval(() => document.getElementById('at').textContent),
			'a: line 5,000 of text.out; at byte 9,998 of text.in, 1 byte long.');
	});
	await t.test('released: drawn whole, each mark where it stands, the word still selected and in view', async () => {
		await b.eval(() => release());
		await done(n);
		// Seen before a save, whose bar shrinks WebKit's window.
		assert.deepEqual(await selectedSeen(), [[1, '9998', true], [1, 'a', true]]);
		const s = await expectShown(want, 'text.in', line);
		assert.equal(s.view, view);
		const l = await layouts();
		assert.deepEqual(l.drawn, l.whole);
		assert.ok(l.blocks > 1, 'drawn as one block');
		assert.equal(await copiedText(), view);
	});
	await t.test('the last word marked in view, picked before its block is put in, stays selected once it is', async () => {
		const k = await pickHeld();
		const before = await held();
		assert.ok(before[0] < 5000, `${before[0]} marks when held`);
		await b.eval(() => {
			window.picked = [...document.querySelectorAll('#view > div:first-child mark')].at(-1);
			window.picked.click();
		});
		assert.deepEqual(await held(), before, 'selected without a mark put in');
		const last = [[1, String(before[1]), true], [1, 'a', true]];
		assert.deepEqual(await selectedSeen(), last);
		// A slice at a time, until its mark is drawn again, in the draft or
		// in a block: the word is still selected there.
		const redrawn = () => b.eval(() => !document.contains(window.picked));
		for (let j = 0; j < 100 && !await redrawn(); j++) {
			await b.eval(() => step());
			await new Promise((r) => setTimeout(r, 50));
		}
		assert.ok(await redrawn(), 'never drawn again');
		assert.ok((await held())[0] < 5000, 'all marks put in at once');
		assert.deepEqual(await selectedSeen(), last);
		// And on, a slice at a time: at each, the whole text there once.
		for (let j = 0; j < 100 && (await held())[2] !== String(k); j++) {
			assert.equal(await b.eval(() => document.querySelector('#view > div').textContent), view,
				`slice ${j}: not the text`);
			await b.eval(() => step());
			await new Promise((r) => setTimeout(r, 50));
		}
		await b.eval(() => release());
		await done(k);
		assert.deepEqual(await selectedSeen(), last);
		await expectShown(want, 'text.in', line);
	});
	// Past where the plain text is laid apart, its lines may wrap otherwise
	// until its blocks are in: the word, marked, may move, and is brought
	// back into view once the text is drawn whole.
	for (const [where, screens, stays] of [['in the text drawn whole, still plain', 1.5, true],
		['past where it is laid apart', 2.5, false]]) {
		await t.test(`a word not marked yet, ${where}, scrolled to and clicked, is selected`, async () => {
			const k = await pickHeld();
			const before = await held();
			// So many screens down, the first word in view, plain text
			// still, clicked where it is drawn; its byte, counted in the
			// text before it.
			// Scrolled, then a frame or two to draw what comes in view.
			await b.eval((n) => {
				const v = document.getElementById('view');
				v.scrollTop = n * v.clientHeight;
			}, screens);
			await afterwards();
			const word = await b.eval(() => {
				const v = document.getElementById('view');
				const box = document.querySelector('#view > div');
				const seen = v.getBoundingClientRect();
				const walk = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
				let before = 0;
				for (let t; (t = walk.nextNode());) {
					for (let o = t.data.indexOf('a'); !t.parentElement.closest('mark') && o >= 0; o = t.data.indexOf('a', o + 1)) {
						const r = document.createRange();
						r.setStart(t, o);
						r.setEnd(t, o + 1);
						const q = r.getBoundingClientRect();
						if (q.top > seen.top + 40 && q.bottom < Math.min(innerHeight, seen.bottom) - 10) {
							t.parentElement.dispatchEvent(new MouseEvent('click', { bubbles: true,
								clientX: q.left + q.width / 4, clientY: q.top + q.height / 2 }));
							return before + o;
						}
					}
					before += t.data.length;
				}
				return -1;
			});
			assert.ok(word > before[1], `no word past the marks in view: ${word}`);
			const picked = [[1, String(word), true], [1, 'a', true]];
			assert.deepEqual((await selectedSeen()).map((w) => stays ? w : w.slice(0, 2)),
				picked.map((w) => stays ? w : w.slice(0, 2)));
			assert.equal(await b.eval(() => document.getElementById('at').textContent),
				`a: line ${(word / 2 + 1).toLocaleString('en')} of text.out; at byte ${word.toLocaleString('en')} of text.in, 1 byte long.`);
			assert.ok((await held())[0] < 5000, 'all marks put in at once');
			assert.equal(await b.eval(() => document.querySelector('#view > div').textContent), view);
			await b.eval(() => release());
			await done(k);
			assert.deepEqual(await selectedSeen(), picked);
			await expectShown(want, 'text.in', line);
		});
	}
	await b.load(pageUrl);
});

// In the page: placed() gives the marks of the text shown, each as its
// byte, its left and its top against the text's box, with where the box's
// view ends below its top, and the blocks the unmarked part begins with.
const placing = () => b.eval(() => {
	window.placed = () => {
		const box = document.querySelector('#view > div');
		const view = document.getElementById('view');
		const o = box.getBoundingClientRect();
		return {
			marks: Array.from(box.getElementsByTagName('mark'), (m) => {
				const r = m.getClientRects()[0];
				return [Number(m.dataset.at), Math.round(r.left - o.left), Math.round(r.top - o.top)];
			}),
			bottom: view.getBoundingClientRect().top + view.clientTop + view.clientHeight - o.top,
			rows: box.lastElementChild.previousElementSibling?.querySelectorAll(':scope > div').length ?? 0,
		};
	};
});

test('the words in view marked at the first paint, every one, where they stand drawn whole; in rows where the text wraps only at spaces', async (t) => {
	// Words longer than a row, runs of spaces, empty lines, a line that
	// begins with spaces.
	const prose = Array.from({ length: 1400 }, (_, i) => (i % 97 === 5 ? 'x'.repeat(150 + i % 7) : 'word'.slice(0, 1 + i % 4)) +
		(i % 13 === 0 ? ',' : i % 29 === 0 ? '.' : '') + (i % 31 === 0 ? '\n' : i % 53 === 0 ? '\n\n  ' : i % 17 === 0 ? '   ' : ' ')).join('');
	// A hyphen or a ? may end a line in one engine or another: counted
	// otherwise, no rows.
	const hyphens = prose.replace(/rd/g, 'r-d').replace(/wo/g, 'w?o');
	for (const [name, text, width, rows] of [['a line of 5,000 one-byte words', 'a '.repeat(4999) + 'a', 1280, true],
		['prose with line feeds, runs of spaces and words longer than a row', prose, 1280, true],
		['the same prose at 360 px', prose, 360, true],
		['the same prose with hyphens and question marks', hyphens, 1280, false]]) {
		await t.test(name, async () => {
			await b.load(pageUrl, { width, height: width === 360 ? 740 : 800 });
			await inPage();
			await placing();
			const n = await latest() + 1;
			// The text as the first frame with its words paints it, its
			// drawing under way.
			const first = await b.eval((a) => new Promise((resolve) => {
				const seen = new MutationObserver(() => {
					seen.disconnect();
					requestAnimationFrame(() => resolve(placed()));
				});
				seen.observe(document.getElementById('count'), { childList: true, characterData: true, subtree: true });
				give('text-in', 'text.in', a);
			}), b64(bin(text.slice(0, 9999))));
			await done(n);
			const whole = await b.eval(() => placed());
			assert.equal(first.rows > 1, rows, `${first.rows} rows as blocks`);
			assert.ok(first.marks.length > 0 && first.marks.length < whole.marks.length, `${first.marks.length} marks first`);
			assert.deepEqual(first.marks, whole.marks.slice(0, first.marks.length));
			// The first word not marked then is out of view.
			assert.ok(whole.marks[first.marks.length][2] >= whole.bottom,
				`word ${first.marks.length} at ${whole.marks[first.marks.length][2]}, in view to ${whole.bottom}`);
			await expectShown(expected(bin(text.slice(0, 9999))), 'text.in', bin(text.slice(0, 9999)));
		});
	}
	await t.test('the box made narrower at the first paint, its rows counted for the width before: drawn whole as it wraps now', async () => {
		const line = bin('a '.repeat(4999) + 'a');
		await b.load(pageUrl, { width: 1280, height: 800 });
		await inPage();
		await holding();
		await placing();
		const n = await latest() + 1;
		// Held from the pick on: the drawing stops at its first paint, the
		// rows in the draft.
		const first = await b.eval((a) => new Promise((resolve) => {
			hold();
			const seen = new MutationObserver(() => {
				seen.disconnect();
				resolve(placed());
			});
			seen.observe(document.getElementById('count'), { childList: true, characterData: true, subtree: true });
			give('text-in', 'text.in', a);
		}), b64(line));
		assert.ok(first.rows > 1, `${first.rows} rows as blocks`);
		await b.eval(() => { document.getElementById('view').style.width = '300px'; });
		await afterwards();
		await b.eval(() => release());
		await done(n);
		const l = await layouts();
		assert.deepEqual(l.drawn, l.whole);
		assert.ok(l.blocks > 1, 'drawn as one block');
		const s = await expectShown(expected(line), 'text.in', line);
		assert.equal(await copiedText(), s.view);
	});
	await b.load(pageUrl);
});

// ---- a text.out of the user's own, checked --------------------------------

const checks = () => b.eval(() => Number(document.getElementById('verdict').dataset.checks));

// Waits for the check that an action starts to be drawn, and asserts that
// it was.
async function checking(action) {
	const n = await checks();
	await settled(action);
	assert.equal(await checks(), n + 1, 'no check drawn');
}

// A file of its own holding bytes, picked as the text.out to check.
function checkBytes(bytes, name = 'text.out') {
	const d = path.join(tmp, `check-${picks++}`);
	fs.mkdirSync(d);
	fs.writeFileSync(path.join(d, name), bytes);
	return checking(() => b.pick('#check-in', path.join(d, name)));
}

// What the check says: the verdict, its causes, the lines of the differences
// as [sign, line, text], and the word selected, as its line of text.out.
const verdict = () => b.eval(() => {
	const v = document.getElementById('verdict');
	const marks = [...document.querySelectorAll('#view mark')];
	return {
		same: v.dataset.same ?? null,
		line: v.dataset.line ? Number(v.dataset.line) : null,
		text: v.hidden ? '' : v.textContent,
		causes: [...document.querySelectorAll('#causes li')].map((l) => l.textContent),
		// Each cause's name and values, as its item's data- attributes.
		named: [...document.querySelectorAll('#causes li[data-cause]')].map((l) =>
			Object.entries(l.dataset).map(([k, x]) => `${k}=${x}`).join(' ')),
		notes: [...document.querySelectorAll('#causes li[data-note]')].map((l) =>
			Object.entries(l.dataset).map(([k, x]) => `${k}=${x}`).join(' ')),
		explained: v.dataset.explained ?? null,
		// The lines that differ, each group of the lines a cause changes
		// after its heading (@).
		rows: document.getElementById('diff').hidden ? [] :
			[...document.querySelectorAll('#diff del, #diff ins, #diff .by')].map((e) => e.localName === 'p' ?
				['@', e.textContent] :
				[e.localName === 'del' ? '-' : '+', e.dataset.line ? Number(e.dataset.line) : null, e.querySelector('code').textContent,
					...e.querySelector('small') ? [e.querySelector('small').textContent] : []]),
		selected: marks.findIndex((m) => m.classList.contains('at')) + 1,
	};
});

// Items dropped on the check, as a browser gives them: folders, { folder,
// files }, and files, { name, data } (base64), or { name, unreadable },
// whose read fails.  Where the driver cannot drag a real folder in.  A
// folder { held: true } gives its entries only once window.release() is
// called, and counts in window.walked the files then read from it; a file
// { name, data, held: true }, its bytes.
// Each way folder dir comes in, where the engine's driver can bring it:
// dropped in the page (each file cut to its first cap bytes, which keeps
// what is sent to the browser small), and in Chromium picked and dragged.
function folderWays(dir, cap = Infinity) {
	const ways = { dropped_in_the_page: () => dropOnCheck([{ folder: path.basename(dir), files: treeOf(dir, cap) }]) };
	if (engine === 'chromium') {
		ways.picked = () => b.pick('#check-folder', dir);
		ways.dragged = () => b.dropPaths([dir], '#check');
	}
	return ways;
}

function dropOnCheck(list, on = 'check') {
	return b.eval((l, id) => {
		const file = (f) => f.unreadable ? { name: f.name, size: 4, slice: () => ({
			arrayBuffer: () => Promise.reject(new DOMException('The file could not be read.', 'NotReadableError')),
		}) } : f.held ? { name: f.name, size: atob(f.data).length, slice: () => ({
			arrayBuffer: () => window.hold.then(() => Uint8Array.from(atob(f.data), (c) => c.charCodeAt(0)).buffer),
		}) } : new File([Uint8Array.from(atob(f.data), (c) => c.charCodeAt(0))], f.name);
		const entry = (x, held) => x.folder === undefined ? { isDirectory: false, name: x.name, file: (ok) => {
			if (held)
				window.walked++;
			ok(file(x));
		} } : {
			isDirectory: true, name: x.folder,
			createReader: () => {
				let read = false;
				return { readEntries: async (ok) => {
					if (x.held)
						await window.hold;
					ok(read ? [] : x.files.map((y) => entry(y, held || x.held)));
					read = true;
				} };
			},
		};
		if (l.some((x) => x.held)) {
			window.walked = 0;
			window.hold = new Promise((r) => { window.release = r; });
		}
		const e = new Event('drop', { bubbles: true, cancelable: true });
		Object.defineProperty(e, 'dataTransfer', { value: { types: ['Files'], files: [],
			items: l.map((x) => ({ kind: 'file', getAsFile: () => x.folder === undefined ? file(x) : null,
				webkitGetAsEntry: () => entry(x) })) } });
		(id ? document.getElementById(id) : document.body).dispatchEvent(e);
	}, list, on);
}

// The class's table: its summary; each row as [file, verdict, data-same,
// data-system, data-line, causes]; the rows marked current; the file whose
// check is shown.
const classTable = () => b.eval(() => ({
	summary: document.getElementById('class-summary').textContent,
	rows: [...document.querySelectorAll('#class tbody tr')].map((tr) => {
		const [, v, l, c] = tr.cells;
		return [tr.dataset.file, v.textContent, v.dataset.same ?? null, v.dataset.system ?? null,
			l.dataset.line ? Number(l.dataset.line) : null, [...c.querySelectorAll('li')].map((li) => li.textContent)];
	}),
	current: [...document.querySelectorAll('#class tbody tr[aria-current="true"]')].map((tr) => tr.dataset.file),
	shown: document.getElementById('check-file').hidden ? null : document.getElementById('check-file').textContent,
}));

// A CSV's records, as RFC 4180 has them.
function parseCsv(s) {
	const out = [];
	let rec = [];
	let f = '';
	for (let i = 0; i < s.length; i++) {
		const c = s[i];
		if (c === '"' && f === '') {
			for (i++; i < s.length; i++) {
				if (s[i] === '"' && s[i + 1] === '"')
					f += s[i++];
				else if (s[i] === '"')
					break;
				else
					f += s[i];
			}
		} else if (c === ',') {
			rec.push(f);
			f = '';
		} else if (c === '\r' && s[i + 1] === '\n') {
			rec.push(f);
			out.push(rec);
			rec = [];
			f = '';
			i++;
		} else
			f += c;
	}
	assert.equal(rec.length + f.length, 0, 'the last record ends in CR LF');
	return out;
}

test('a class\'s files are checked at once, in a table saved as CSV', async (t) => {
	await setSystem('linux');
	const text = bin('Un text-simplu si bun.');
	await pickBytes(text);
	const linux = expected(text);
	const windows = bin(linux.toString('latin1').replace(/\n/g, '\r\n'));
	const files = {
		'ana/text.out': linux,
		'bob/text.out': windows,
		'cy/text.out': bin('Un\ntext\nsimplu\nsi\nbun\n'),
		'dan/out.txt': Buffer.alloc(0),
		'\u00e9l\u00e8ve/text.out': bin('Un\ntext-simplu\nsi\n'),
		'gil/text.out': bin('=1+1,"x"\n'),
		'fay/main.c': bin('int main(void) { return 0; }\n'),
		// Compiled, it matches *.out: a program, not checked.
		'fay/a.out': Buffer.concat([bin('\x7fELF\x02\x01\x01'), Buffer.alloc(1000, 1)]),
		'.git/x.out': bin('x\n'),
	};
	const dir = path.join(tmp, 'class');
	for (const [f, bytes] of Object.entries(files)) {
		fs.mkdirSync(path.dirname(path.join(dir, f)), { recursive: true });
		fs.writeFileSync(path.join(dir, f), bytes);
	}
	const big = path.join(dir, 'hal', 'text.out');
	fs.mkdirSync(path.dirname(big));
	// Over 1 MiB: its verdict from its first 1 MiB, 524,277 lines of x.
	fs.writeFileSync(big, Buffer.concat([linux, bin('x\n'.repeat(2 ** 19))]).subarray(0, 2 ** 20 + 1));
	const rows = [
		['class/.git/x.out', 'Not checked: a hidden file', null, null, null, []],
		['class/ana/text.out', 'The same', 'yes', 'linux', null, []],
		// A text of no CR: the Windows program's bytes, as the row says,
		// and the likelier cause, CR LF line ends.
		['class/bob/text.out', 'The Windows program\'s', 'no', 'windows', 1, ['line ends crlf']],
		['class/cy/text.out', 'Differs', 'no', null, 2, ['separator 0x2D']],
		['class/dan/out.txt', 'Differs', 'no', null, 1, ['empty']],
		['class/fay/a.out', 'Not checked: a program', null, null, null, []],
		['class/gil/text.out', 'Differs', 'no', null, 1, ['5 lines unexplained']],
		['class/hal/text.out', 'Differs: longer than any text.out can be', 'no', null, 5, ['524,277 lines unexplained']],
		['class/\u00e9l\u00e8ve/text.out', 'Differs', 'no', null, 4, ['limit at 17 bytes']],
	];
	const summary = '9 files: 1 the same as the Linux program\'s, 1 as the Windows program\'s, 5 differ, ' +
		'2 not checked. 1 other file in the folder left out, as the pattern does not match its name. ' +
		'Pick a row to see its check.';
	for (const [way, action] of Object.entries(folderWays(dir, 2 ** 20 + 1))) {
		await t.test(way, async () => {
			await checking(action);
			assert.deepEqual(await classTable(), { summary, rows, current: [], shown: null });
			assert.equal(await b.eval(() => document.getElementById('check-folder-name').textContent),
				'class, 10 files in all');
		});
	}
	await t.test('a row opened by pointer and by keys', async () => {
		await settled(() => b.click('#class tbody tr:nth-child(4) th'));
		let c = await classTable();
		assert.deepEqual([c.current, c.shown], [['class/cy/text.out'], 'The check of class/cy/text.out:']);
		assert.deepEqual((await verdict()).named, ['cause=separator byte=0x2D']);
		assert.equal((await verdict()).selected, 2);
		// One row in the Tab order, the one opened; a key that means
		// nothing to the table is left to the browser.
		assert.deepEqual(await b.eval(() => [...document.querySelectorAll('#class tbody tr')].map((tr) => tr.tabIndex)),
			[-1, -1, -1, 0, -1, -1, -1, -1, -1]);
		assert.equal(await b.eval(() => {
			const e = new KeyboardEvent('keydown', { key: 'x', bubbles: true, cancelable: true });
			document.activeElement.dispatchEvent(e);
			return e.defaultPrevented;
		}), false);
		await settled(() => b.press('ArrowDown'));
		c = await classTable();
		assert.deepEqual([c.current, c.shown], [['class/dan/out.txt'], 'The check of class/dan/out.txt:']);
		assert.deepEqual((await verdict()).named, ['cause=empty']);
		await settled(() => b.press('Home'));
		await settled(() => b.press('ArrowDown'));
		c = await classTable();
		assert.deepEqual([c.current, c.shown], [['class/ana/text.out'], 'The check of class/ana/text.out:']);
		assert.equal((await verdict()).same, 'yes');
		// A row opened again is drawn again, not checked again.
		const n = await checks();
		await settled(() => b.press('ArrowUp'));
		await settled(() => b.press('Enter'));
		assert.equal((await classTable()).current[0], 'class/.git/x.out');
		assert.equal((await verdict()).text, '');
		assert.equal(await checks(), n);
		// End, the last row; Space opens the row focused; Tab from the
		// table's box goes to the row opened, the table's one stop.
		await settled(() => b.press('End'));
		assert.equal((await classTable()).current[0], 'class/\u00e9l\u00e8ve/text.out');
		await settled(() => b.press('ArrowUp'));
		await settled(() => b.press(' '));
		assert.equal((await classTable()).current[0], 'class/hal/text.out');
		await b.eval(() => document.querySelector('#class-box .scroll').focus());
		await b.press('Tab');
		assert.equal(await b.eval(() => document.activeElement.dataset.file), 'class/hal/text.out');
	});
	await t.test('saved as CSV', async () => {
		const s = (await b.download(undefined, 'save-table', 'check.csv')).toString('utf8');
		assert.equal(s[0], '\ufeff', 'a byte-order mark');
		assert.deepEqual(parseCsv(s.slice(1)), [
			['file', 'same under linux', 'same under windows', 'first line', 'the program\'s line', 'yours', 'causes'],
			['class/.git/x.out', '', '', '', '', '', 'not checked: hidden'],
			['class/ana/text.out', 'yes', 'no', '', '', '', ''],
			['class/bob/text.out', 'no', 'yes', '1', 'Un', 'Un\u240d', 'line-ends=crlf'],
			['class/cy/text.out', 'no', 'no', '2', 'text-simplu', 'text', 'separator=0x2D'],
			['class/dan/out.txt', 'no', 'no', '1', 'Un', '', 'empty'],
			['class/fay/a.out', '', '', '', '', '', 'not checked: a program'],
			['class/gil/text.out', 'no', 'no', '1', 'Un', '\'=1+1,"x"', 'unexplained=5'],
			['class/hal/text.out', 'no', 'no', '5', '', 'x', 'unexplained=524277'],
			['class/\u00e9l\u00e8ve/text.out', 'no', 'no', '4', 'bun', '', 'limit=17'],
		]);
	});
	await t.test('a new text checks them again', async () => {
		await checking(() => pickBytes(bin('Un text-simplu si bun. Gata')));
		const c = await classTable();
		assert.deepEqual(c.rows[1].slice(0, 5), ['class/ana/text.out', 'Differs', 'no', null, 5]);
		assert.match(c.summary, /^9 files: 0 the same as the Linux program's, 0 as the Windows program's, 7 differ, 2 not checked\./);
	});
	await t.test('files picked at once, a single file, and a text.in among them', async () => {
		await pickBytes(text);
		// Named beside its button, which the page empties.
		assert.equal(await b.eval(() => document.getElementById('text-in-name').textContent), 'text.in');
		await checking(() => b.pick('#check-in', path.join(dir, 'ana', 'text.out'), path.join(dir, 'bob', 'text.out')));
		assert.deepEqual(await classTable(), {
			summary: '2 files: 1 the same as the Linux program\'s, 1 as the Windows program\'s, 0 differ. ' +
				'Pick a row to see its check.',
			rows: [rows[1].with(0, 'text.out'), rows[2].with(0, 'text.out (2)')], current: [], shown: null });
		assert.equal(await b.eval(() => document.getElementById('check-in-name').textContent), '2 files');
		// A single file's check, and no table of one row above it.
		const table = () => b.eval(() => document.getElementById('class-box').hidden);
		await checking(() => b.pick('#check-in', path.join(dir, 'cy', 'text.out')));
		assert.deepEqual([await table(), (await classTable()).shown], [true, 'The check of text.out:']);
		assert.deepEqual((await verdict()).named, ['cause=separator byte=0x2D']);
		await checking(() => dropOnCheck([{ name: 'text.in', data: b64(bin('Un text')) },
			{ name: 'mine.out', data: b64(bin('Un\ntext\n')) }]));
		assert.equal((await shown()).words, 'Un\ntext\n');
		assert.deepEqual([await table(), (await classTable()).shown, (await verdict()).same], [true, 'The check of mine.out:', 'yes']);
		assert.deepEqual(await b.eval(() => ['text-in-name', 'check-in-name', 'check-folder-name']
			.map((id) => document.getElementById(id).textContent)), ['text.in', 'mine.out', '']);
	});
	await t.test('a file that cannot be read, lines unexplained among others, and the summary as the table fills', async () => {
		await pickBytes(text);
		// Every summary the table shows, from the drop to the last row: the
		// live region's, and the progress no one hears.
		await b.eval(() => {
			for (const [id, list] of [['class-summary', 'summaries'], ['class-progress', 'progress']]) {
				window[list] = [];
				new MutationObserver(() => window[list].push(document.getElementById(id).textContent))
					.observe(document.getElementById(id), { childList: true, characterData: true, subtree: true });
			}
		});
		await checking(() => dropOnCheck([{ folder: 'set', files: [
			{ folder: 'a', files: [{ name: 'text.out', unreadable: true }] },
			{ folder: 'b', files: [{ name: 'text.out', data: b64(bin('Un\ntext-simplu\nSI\nbun\n')) }] },
			{ folder: 'c', files: [{ name: 'text.out', data: b64(bin('Un\n\ntext-simplu\nsi\nbun\n')) }] },
			{ folder: 'd', files: [{ name: 'text.out', data: b64(bin(`Un\n${'Z'.repeat(600)}\n`)) }] }] }]));
		// A drop on the check ends the page's dragging state; files dragged
		// over it mark it as where they would go, taken by the check.
		assert.equal(await b.eval(() => document.body.classList.contains('dragging')), false);
		assert.deepEqual(await b.eval(() => {
			const zone = document.getElementById('check');
			const dt = new DataTransfer();
			dt.items.add(new File(['x'], 'text.out'));
			const e = new DragEvent('dragover', { bubbles: true, cancelable: true, dataTransfer: dt });
			zone.dispatchEvent(e);
			const over = [e.defaultPrevented, zone.classList.contains('over'), document.body.classList.contains('dragging')];
			zone.dispatchEvent(new DragEvent('dragleave', { bubbles: true, dataTransfer: dt }));
			return [...over, zone.classList.contains('over')];
		}), [true, true, false, false]);
		const last = '4 files: 0 the same as the Linux program\'s, 0 as the Windows program\'s, 3 differ, ' +
			'1 could not be read. Pick a row to see its check.';
		const c = await classTable();
		assert.deepEqual([c.summary, c.rows.map((r) => [r[0], r[1], r[4], r[5]])], [last, [
			['set/a/text.out', 'Cannot be read: The file could not be read.', null, []],
			['set/b/text.out', 'Differs', 3, ['2 lines unexplained']],
			['set/c/text.out', 'Differs', 2, ['empty lines 1']],
			['set/d/text.out', 'Differs', 2, ['4 lines unexplained']]]]);
		// Where each first differs, the program's line and yours.
		assert.deepEqual(await b.eval(() => [...document.querySelectorAll('#class tbody tr')].map((tr) => tr.cells[2].textContent)),
			['', 'line 3: the program\'s si, yours SI', 'line 2: the program\'s text-simplu, yours an empty line',
				// No cell over 80 characters: the rest in the row's check.
				`line 2: the program's text-simplu, yours ${'Z'.repeat(20)}\u2026`]);
		// The live region speaks when the set starts and when it is whole.
		assert.deepEqual(await b.eval(() => window.summaries), ['4 files to check.', last]);
		const seen = await b.eval(() => window.progress);
		assert.equal(seen[0], '4 files: 0 the same as the Linux program\'s, 0 as the Windows program\'s, 0 differ. ' +
			'0 of 4 checked.');
		assert.equal(seen.at(-1), '');
		for (const x of seen.slice(0, -1))
			assert.match(x, / \d of 4 checked\.$/);
		const csvRows = parseCsv((await b.download(undefined, 'save-table', 'check.csv')).toString('utf8').slice(1));
		assert.deepEqual(csvRows.slice(1), [
			['set/a/text.out', '', '', '', '', '', 'Your text.out: cannot read set/a/text.out: The file could not be read.'],
			['set/b/text.out', 'no', 'no', '3', 'si', 'SI', 'unexplained=2'],
			['set/c/text.out', 'no', 'no', '2', 'text-simplu', '', 'empty-lines=1'],
			['set/d/text.out', 'no', 'no', '2', 'text-simplu', `${'Z'.repeat(500)} \u2026 100 bytes more`, 'unexplained=4']]);
	});
	// Two files, the same as each system's: the Windows program's bytes, on a
	// text with no CR, named by their line ends (the system in a note).
	const small = { folder: 'small', files: [{ name: 'a.out', data: b64(linux) }, { name: 'b.out', data: b64(windows) }] };
	const smallRows = [['small/a.out', 'The same', 'yes', 'linux', null, []],
		['small/b.out', 'The Windows program\'s', 'no', 'windows', 1, ['line ends crlf']]];
	await t.test('a big folder then a small one dropped while the first is being walked: the small one alone', async () => {
		await pickBytes(text);
		// The big folder's walk held at its first step, until the small
		// one is checked.
		await dropOnCheck([{ folder: 'big', held: true, files: Array.from({ length: 300 },
			(_, i) => ({ name: `s${i}.out`, data: b64(linux) })) }]);
		await checking(() => dropOnCheck([small]));
		const want = await classTable();
		assert.deepEqual(want.rows, smallRows);
		const n = await latest();
		// Let go on, the walk stops where it is: no file of it read, no
		// request, the table and its label the small folder's.
		await b.eval(() => window.release());
		await afterwards();
		assert.equal(await b.eval(() => window.walked), 0);
		assert.equal(await latest(), n);
		assert.deepEqual(await classTable(), want);
		assert.equal(await b.eval(() => document.getElementById('check-folder-name').textContent), 'small, 2 files in all');
	});
	await t.test('Save the table during a new set: offered only for the table shown, once whole', async () => {
		const save = () => b.eval(() => document.getElementById('save-table').hidden);
		assert.equal(await save(), false);
		// Whether Save is offered at each change of the table's box.
		await b.eval(() => {
			window.offered = [];
			const a = document.getElementById('save-table');
			new MutationObserver(() => window.offered.push(!a.hidden && a.hasAttribute('href')))
				.observe(document.getElementById('class-box'), { childList: true, characterData: true, subtree: true, attributes: true });
		});
		// A new set, then the same checked again for a new text: neither
		// offers the table before it, nor its own until it is whole.
		const sets = [[() => dropOnCheck([{ folder: 'three', files: [{ name: 'c.out', data: b64(linux) }, ...small.files] }]), 'yes'],
			[() => pickBytes(bin('Un text')), 'no']];
		for (const [action, same] of sets) {
			await b.eval(() => { window.offered = []; });
			await checking(action);
			const seen = await b.eval(() => window.offered);
			assert.deepEqual([seen.slice(0, -1).filter(Boolean), seen.at(-1)], [[], true]);
			const csvRows = parseCsv((await b.download(undefined, 'save-table', 'check.csv')).toString('utf8').slice(1));
			assert.deepEqual(csvRows.slice(1).map((r) => r.slice(0, 2)), [['three/a.out', same], ['three/b.out', 'no'], ['three/c.out', same]]);
		}
	});
	await t.test('a text.in among the files is the text, however they come', async () => {
		const d = path.join(tmp, 'with-text');
		fs.mkdirSync(d);
		fs.writeFileSync(path.join(d, 'text.in'), bin('Alt text'));
		fs.writeFileSync(path.join(d, 'a.out'), bin('Alt\ntext\n'));
		fs.writeFileSync(path.join(d, 'b.out'), linux);
		const inFolder = ['with-text/a.out', 'with-text/b.out'];
		const ways = { ...Object.fromEntries(Object.entries(folderWays(d)).map(([w, f]) => [`a folder ${w}`, [f, inFolder]])),
			'files picked': [() => b.pick('#check-in', ...['text.in', 'a.out', 'b.out'].map((f) => path.join(d, f))), ['a.out', 'b.out']],
			'files dropped': [() => dropOnCheck(['text.in', 'a.out', 'b.out'].map((name) =>
				({ name, data: b64(fs.readFileSync(path.join(d, name))) }))), ['a.out', 'b.out']] };
		for (const [way, [action, names]] of Object.entries(ways)) {
			await pickBytes(text);
			await checking(action);
			const c = await classTable();
			const textIn = names[0].includes('/') ? 'with-text/text.in' : 'text.in';
			assert.deepEqual([c.rows.map((r) => r.slice(0, 3)), c.summary], [[[names[0], 'The same', 'yes'], [names[1], 'Differs', 'no']],
				`2 files: 1 the same as the Linux program's, 0 as the Windows program's, 1 differs. They are checked against ${textIn}, ` +
				'taken as the text. Pick a row to see its check.'], way);
			assert.deepEqual([(await shown()).words, await b.eval(() => document.getElementById('text-in-name').textContent)],
				['Alt\ntext\n', textIn], way);
		}
		// Alone, on the check: the text, the set shown checked against it,
		// and named beside the text's button, not the files'.
		await checking(() => pickBytes(text));
		await checking(() => b.pick('#check-in', path.join(d, 'text.in')));
		assert.deepEqual([(await shown()).words, (await classTable()).rows.map((r) => r.slice(0, 3)),
			await b.eval(() => ['text-in-name', 'check-in-name'].map((id) => document.getElementById(id).textContent))],
		['Alt\ntext\n', [['a.out', 'The same', 'yes'], ['b.out', 'Differs', 'no']], ['text.in', '2 files']]);
	});
	await t.test('several text.in in folders: each checks the text.out beside it, the others the text shown', async () => {
		await pickBytes(text);
		await checking(() => dropOnCheck([{ folder: 'texts', files: [
			{ folder: 's10', files: [{ name: 'text.out', data: b64(linux) }] },
			{ folder: 's2', files: [{ name: 'text.in', data: b64(bin('doi doi')) }, { name: 'text.out', data: b64(bin('doi\ndoi\n')) }] },
			{ folder: 's1', files: [{ name: 'text.in', data: b64(bin('unu')) }, { name: 'text.out', data: b64(bin('unu\n')) }] }] }]));
		assert.deepEqual((await classTable()).rows.map((r) => r.slice(0, 2)),
			[['texts/s1/text.out', 'The same'], ['texts/s2/text.out', 'The same'], ['texts/s10/text.out', 'The same']]);
		assert.deepEqual(await b.eval(() => [...document.querySelectorAll('#class tbody th')].map((th) => th.textContent)),
			['texts/s1/text.out against texts/s1/text.in', 'texts/s2/text.out against texts/s2/text.in', 'texts/s10/text.out against text.in']);
		// A row opened shows the text it was checked against.
		await settled(() => b.click('#class tbody tr:nth-child(2) th'));
		assert.deepEqual([(await shown()).words, (await verdict()).same, await b.eval(() => document.getElementById('text-in-name').textContent)],
			['doi\ndoi\n', 'yes', 'texts/s2/text.in']);
		// Gathered again for a new pattern, s10 against the text shown when
		// the set came, not the row's opened since.
		await checking(() => b.eval(() => {
			const p = document.getElementById('check-pattern');
			p.value = 'text.out';
			p.dispatchEvent(new Event('change', { bubbles: true }));
		}));
		assert.deepEqual(await b.eval(() => [...document.querySelectorAll('#class tbody tr')].map((tr) =>
			[tr.dataset.text, tr.cells[1].textContent])), [['texts/s1/text.in', 'The same'], ['texts/s2/text.in', 'The same'], ['text.in', 'The same']]);
		await b.eval(() => { document.getElementById('check-pattern').value = 'text.out *.out *.txt'; });
	});
	await t.test('any name matched and pictured, a line feed in it too; rows in natural order', async () => {
		await pickBytes(text);
		const long = `${'x'.repeat(100)}.out`;
		await checking(() => dropOnCheck([{ folder: 'names', files: ['student10.out', 'a\nb.out', 'student2.out', '<i>&amp;.out', 'q"\'.out', long]
			.map((name) => ({ name, data: b64(linux) })) }]));
		const c = await classTable();
		const names = ['names/<i>&amp;.out', 'names/a\nb.out', 'names/q"\'.out', 'names/student2.out', 'names/student10.out', `names/${long}`];
		assert.deepEqual([c.rows.map((r) => r[0]), c.summary], [names,
			'6 files: 6 the same as the Linux program\'s, 0 as the Windows program\'s, 0 differ. Pick a row to see its check.']);
		// A path of more than 80 characters by its last 79.
		const drawn = names.map((x) => x.replace('\n', '\u240a')).with(5, `\u2026${long.slice(-79)}`);
		assert.deepEqual(await b.eval(() => [...document.querySelectorAll('#class tbody th')].map((th) => th.textContent)), drawn);
		for (const [i, name] of drawn.slice(0, 3).entries()) {
			await settled(() => b.eval((k) => document.querySelectorAll('#class tbody th')[k].click(), i));
			assert.equal((await classTable()).shown, `The check of ${name}:`);
		}
	});
	await t.test('the live region speaks twice for 200 files: when they start, when the table is whole', async () => {
		await b.eval(() => {
			window.spoken = 0;
			new MutationObserver(() => window.spoken++).observe(document.getElementById('class-summary'),
				{ childList: true, characterData: true, subtree: true });
		});
		await checking(() => dropOnCheck([{ folder: 'many', files: Array.from({ length: 200 }, (_, i) => ({ name: `${i}.out`, data: b64(linux) })) }]));
		assert.equal(await b.eval(() => window.spoken), 2);
		assert.match((await classTable()).summary, /^200 files: 200 the same/);
	});
	await t.test('a thousand files at most', async () => {
		// Hidden, so that none is checked: only how many are listed counts.
		try {
			await checking(() => dropOnCheck([{ folder: 'many', files: Array.from({ length: 1001 },
				(_, i) => ({ name: `.${String(i).padStart(4, '0')}.out`, data: b64(bin('Un\ntext\n')) })) }]));
			const c = await classTable();
			assert.equal(c.rows.length, 1000);
			assert.equal(c.summary, '1,000 files: 0 the same as the Linux program\'s, 0 as the Windows program\'s, ' +
				'0 differ, 1,000 not checked. Only the first 1,000 are checked; 1 more file left out. ' +
				'Pick a row to see its check.');
		} finally {
			// One file again, for the tests after, which pick new texts.
			await checkBytes(bin('Un\ntext\n'));
		}
	});

});

test('files to check picked or dropped bring their answer into view, the focus left where it is; a check made again does not scroll', async (t) => {
	// Where the page stands: scrolled or not, what is all in the window,
	// the focus, and whether the class's table is shown.
	const where = () => b.eval(() => {
		const seen = (e) => {
			const r = e.getBoundingClientRect();
			// (Scrolled to a whole pixel, it may stand half a pixel above.)
			return r.height > 0 && r.top >= -1 && r.bottom <= innerHeight;
		};
		return { scrolled: scrollY > 0, verdict: seen(document.getElementById('verdict')),
			first: !document.getElementById('class-box').hidden && seen(document.querySelector('#class tbody tr')),
			focus: document.activeElement.id };
	});
	const top = () => b.eval(() => scrollTo(0, 0));
	for (const [width, height] of [[1280, 800], [360, 740]]) {
		await t.test(`${width} \u00d7 ${height}`, async () => {
			await b.load(pageUrl, { width, height });
			await setSystem('linux');
			await pickBytes(bin('Un text-simplu si bun.'));
			const focus = await b.eval(() => {
				document.getElementById('check-in').focus();
				return document.activeElement.id;
			});
			await top();
			assert.deepEqual(await where(), { scrolled: false, verdict: false, first: false, focus });
			// One file: its verdict.
			await checkBytes(bin('Un\ntext\nsimplu\nsi\nbun\n'));
			assert.deepEqual(await where(), { scrolled: true, verdict: true, first: false, focus });
			// A check made again, for a new system or encoding, leaves the
			// verdict out of sight; on a phone the new run brings its status
			// line into view, as any new run does.
			await top();
			await checking(() => setSystem('windows'));
			assert.match((await verdict()).text, /^Line 1 differs/);
			await choose('windows-1252');
			assert.deepEqual(await where(), { scrolled: width === 360, verdict: false, first: false, focus });
			await setSystem('linux');
			// A set of several: the table's first row.
			await checking(() => dropOnCheck([{ folder: 'two', files: [
				{ name: 'a.out', data: b64(bin('Un\ntext-simplu\nsi\nbun\n')) },
				{ name: 'b.out', data: b64(bin('Un\ntext\n')) }] }]));
			assert.deepEqual(await where(), { scrolled: true, verdict: false, first: true, focus });
			// Again for a new text, where the text's box is at the top.
			if (width === 1280) {
				await top();
				await checking(() => pickBytes(bin('Un text-simplu si rau.')));
				assert.deepEqual(await where(), { scrolled: false, verdict: false, first: false, focus });
			}
		});
	}
	await b.load(pageUrl);
});

test('a byte the encoding makes no character of is drawn as its value in the table and the check, and written \\xFF in check.csv', async () => {
	await setSystem('linux');
	await pickBytes(bin('one two\xffthree'));
	await checking(() => dropOnCheck([{ folder: 'bytes', files: [
		{ name: 'a.out', data: b64(bin('one\ntwo\xffthree\n')) },
		{ name: 'b.out', data: b64(bin('one\n\x80two\n')) }] }]));
	assert.deepEqual(await b.eval(() => [...document.querySelectorAll('#class tbody tr')].map((tr) =>
		[tr.cells[2].textContent, [...tr.cells[2].querySelectorAll('.c')].map((c) => c.textContent)])), [
		['line 2: the program\'s two, yours two\u27e8FF\u27e9three', ['\u27e8FF\u27e9']],
		['line 2: the program\'s two, yours \u27e880\u27e9two', ['\u27e880\u27e9']]]);
	const csvRows = parseCsv((await b.download(undefined, 'save-table', 'check.csv')).toString('utf8').slice(1));
	assert.deepEqual(csvRows.slice(1), [
		['bytes/a.out', 'no', 'no', '2', 'two', 'two\\xFFthree', 'end-byte=0xFF'],
		['bytes/b.out', 'no', 'no', '2', 'two', '\\x80two', 'unexplained=2']]);
	await settled(() => b.click('#class tbody tr:nth-child(1) th'));
	const v = await verdict();
	assert.equal(v.text, 'Line 2 differs: the program wrote two, yours has two\u27e8FF\u27e9three.');
	assert.deepEqual(v.rows, [['@', 'What read on past 0xFF changes first:'], ['-', 2, 'two'], ['+', 2, 'two\u27e8FF\u27e9three']]);
	assert.deepEqual(await b.eval(() => [...document.querySelectorAll('#verdict .c, #diff .c')].map((c) => c.textContent)),
		['\u27e8FF\u27e9', '\u27e8FF\u27e9']);
	// One file again, for the tests after, which pick new texts.
	await checkBytes(bin('Un\ntext\n'));
});

test('a pack of cases, its runner run on a splitter that takes a hyphen for a separator: a row a case', async (t) => {
	await setSystem('linux');
	// A few of the pack's cases, each with the right text.out the pack
	// holds, and in results/ what that splitter wrote: the program's
	// text.out of the text with its hyphens made spaces.
	const names = ['01-example', '14-no-text-in', '18-hyphen-apostrophe', '28-words-of-19-20-100-bytes'];
	const dir = path.join(tmp, 'cases');
	fs.mkdirSync(path.join(dir, 'results'), { recursive: true });
	fs.writeFileSync(path.join(dir, 'README.txt'), 'the cases\n');
	for (const name of names) {
		const from = path.join(here, '..', 'pack', 'cases', name, 'text.in');
		const text = fs.existsSync(from) ? fs.readFileSync(from) : null;
		fs.mkdirSync(path.join(dir, name, 'linux'), { recursive: true });
		if (text)
			fs.writeFileSync(path.join(dir, name, 'text.in'), text);
		fs.writeFileSync(path.join(dir, name, 'linux', 'text.out'), text ? expected(text) : Buffer.alloc(0));
		fs.writeFileSync(path.join(dir, 'results', `${name}.out`),
			text ? expected(bin(text.toString('latin1').replace(/-/g, ' '))) : Buffer.alloc(0));
	}
	const same = (name) => [name, 'The same', 'yes', 'linux', null, []];
	const want = {
		summary: 'No record (results/status.tsv): each result is checked under the System chosen. ' +
			'4 files: 3 the same as the Linux program\'s, 0 as the Windows program\'s, 1 differs.',
		rows: [same('01-example'), same('14-no-text-in'), ['18-hyphen-apostrophe', 'Differs', 'no', null, 1, ['separator 0x2D']],
			same('28-words-of-19-20-100-bytes')],
		current: ['01-example'], shown: 'The check of 01-example:',
	};
	for (const [way, action] of Object.entries(folderWays(dir))) {
		await t.test(way, async () => {
			await checking(action);
			assert.deepEqual(await classTable(), want);
			// The first case opened, with its own text.
			assert.equal((await shown()).words, expected(fs.readFileSync(path.join(dir, '01-example', 'text.in'))).toString('latin1'));
			assert.equal(await b.eval(() => document.getElementById('text-in-name').textContent), '01-example/text.in');
		});
	}
	await t.test('saved as CSV: no record, so no status, the class\'s columns', async () => {
		assert.deepEqual(parseCsv((await b.download(undefined, 'save-table', 'check.csv')).toString('utf8').slice(1)).map((r) => r.slice(0, 3)), [
			['file', 'same under linux', 'same under windows'], ['01-example', 'yes', 'no'], ['14-no-text-in', 'yes', 'yes'],
			['18-hyphen-apostrophe', 'no', 'no'], ['28-words-of-19-20-100-bytes', 'yes', 'no']]);
	});
	await t.test('a case opened shows its text and its whole check', async () => {
		await settled(() => b.click('#class tbody tr:nth-child(3) th'));
		const c = await classTable();
		assert.deepEqual([c.rows, c.current, c.shown], [want.rows, ['18-hyphen-apostrophe'], 'The check of 18-hyphen-apostrophe:']);
		assert.equal((await shown()).words, expected(fs.readFileSync(path.join(dir, '18-hyphen-apostrophe', 'text.in'))).toString('latin1'));
		assert.deepEqual((await verdict()).named, ['cause=separator byte=0x2D']);
		assert.equal(await b.eval(() => document.getElementById('text-in-name').textContent), '18-hyphen-apostrophe/text.in');
		// The case with no text.in: an empty text, as the program reads it.
		await settled(() => b.click('#class tbody tr:nth-child(2) th'));
		assert.deepEqual([(await shown()).words, (await verdict()).same], ['', 'yes']);
	});
	await t.test('under the other system, each case against its own text again', async () => {
		await checking(() => setSystem('windows'));
		const c = await classTable();
		assert.deepEqual(c.rows.map((r) => r.slice(0, 4)), [
			['01-example', 'The Linux program\'s', 'no', 'linux'], ['14-no-text-in', 'The same', 'yes', 'windows'],
			['18-hyphen-apostrophe', 'Differs', 'no', null], ['28-words-of-19-20-100-bytes', 'The Linux program\'s', 'no', 'linux']]);
		await setSystem('linux');
	});
	await t.test('a case whose text.in cannot be read: said of its text.in, and the table kept when it is opened', async () => {
		const file = (name, data) => ({ name, data: b64(bin(data)) });
		await checking(() => dropOnCheck([{ folder: 'locked', files: [
			{ folder: '01-a', files: [file('text.in', 'Un text'), { folder: 'linux', files: [file('text.out', 'Un\ntext\n')] }] },
			{ folder: '02-b', files: [{ name: 'text.in', unreadable: true }, { folder: 'linux', files: [file('text.out', 'x\n')] }] },
			{ folder: 'results', files: [file('01-a.out', 'Un\ntext\n'), file('02-b.out', 'x\n')] }] }]));
		const rows = [['01-a', 'The same', 'yes', 'linux', null, []],
			['02-b', 'Not checked: text.in: cannot read 02-b/text.in: The file could not be read.', null, null, null, []]];
		assert.deepEqual((await classTable()).rows, rows);
		await settled(() => b.click('#class tbody tr:nth-child(2) th'));
		const c = await classTable();
		assert.deepEqual([c.rows, c.current, c.shown], [rows, ['02-b'], 'The check of 02-b:']);
		assert.deepEqual([(await verdict()).text, await b.eval(() => ['shown', 'class-box'].map((id) => document.getElementById(id).hidden))],
			['02-b: its text.in could not be run: text.in: cannot read 02-b/text.in: The file could not be read.', [false, false]]);
		// The text shown is the one case's whose text could be read.
		assert.equal((await shown()).words, 'Un\ntext\n');
	});
	await t.test('the first case\'s text.in, the one opened as the pack comes, cannot be read: the table in view, no cell over 80 characters', async () => {
		const file = (name, data) => ({ name, data: b64(bin(data)) });
		const long = `01-${'a'.repeat(90)}`;
		await checking(() => dropOnCheck([{ folder: 'locked', files: [
			{ folder: long, files: [{ name: 'text.in', unreadable: true }, { folder: 'linux', files: [file('text.out', 'x\n')] }] },
			{ folder: '02-b', files: [file('text.in', 'Un text'), { folder: 'linux', files: [file('text.out', 'Un\ntext\n')] }] },
			{ folder: 'results', files: [file(`${long}.out`, 'x\n'), file('02-b.out', 'Un\ntext\n')] }] }]));
		const error = `text.in: cannot read ${long}/text.in: The file could not be read.`;
		const c = await classTable();
		assert.deepEqual([c.rows, c.current, c.shown], [[[long, `Not checked: ${error}`.slice(0, 79) + '\u2026', null, null, null, []],
			['02-b', 'The same', 'yes', 'linux', null, []]], [long], `The check of ${long}:`]);
		// The whole of it in the row's check.
		assert.deepEqual([(await verdict()).text, await b.eval(() => ['shown', 'class-box', 'error'].map((id) => document.getElementById(id).hidden))],
			[`${long}: its text.in could not be run: ${error}`, [false, false, true]]);
		assert.deepEqual([(await shown()).words, await b.eval(() => document.getElementById('text-in-name').textContent)],
			['Un\ntext\n', '02-b/text.in']);
		assert.deepEqual(await b.eval(() => [...document.querySelectorAll('#class tbody tr > *')].map((c) => c.textContent.length)
			.filter((n) => n > 80)), []);
	});
	await t.test('a new text after a pack: the cases\' table and check go, nothing said of two texts', async () => {
		await checking(() => folderWays(dir).dropped_in_the_page());
		await settled(() => b.click('#class tbody tr:nth-child(3) th'));
		await pickBytes(bin('Un text nou'));
		assert.equal((await shown()).words, 'Un\ntext\nnou\n');
		const c = await classTable();
		assert.deepEqual([c.rows, c.shown, (await verdict()).text], [[], null, '']);
		// Each part of the check hidden or empty.
		assert.deepEqual(await b.eval(() => ['class-box', 'save-table', 'diff', 'causes'].map((id) =>
			document.getElementById(id).hidden || document.getElementById(id).childElementCount === 0)), [true, true, true, true]);
	});
});

// A pack's folder as its runner leaves it: each case's text.in (from
// pack/cases) and right text.out for each system, and in results/ what the
// runner kept of each case, { name, status, exit, out, stderr, stdout };
// its record, status.tsv, run for system, unless record is false.
function packFolder(name, runs, system = 'linux', record = true) {
	const dir = path.join(tmp, name);
	fs.rmSync(dir, { recursive: true, force: true });
	fs.mkdirSync(path.join(dir, 'results'), { recursive: true });
	fs.writeFileSync(path.join(dir, 'run.sh'), '#!/bin/sh\n');
	const lines = ['case\tstatus\texit\tseconds\tsystem'];
	for (const r of runs) {
		const from = path.join(here, '..', 'pack', 'cases', r.name, 'text.in');
		const text = fs.existsSync(from) ? fs.readFileSync(from) : null;
		const right = text ? expected(text) : Buffer.alloc(0);
		for (const [sys, bytes] of [['linux', right], ['windows', bin(crlf(right.toString('latin1')))]]) {
			fs.mkdirSync(path.join(dir, r.name, sys), { recursive: true });
			fs.writeFileSync(path.join(dir, r.name, sys, 'text.out'), bytes);
		}
		if (text)
			fs.writeFileSync(path.join(dir, r.name, 'text.in'), text);
		for (const [ext, bytes] of [['out', r.out], ['stderr', r.stderr], ['stdout', r.stdout]])
			if (bytes)
				fs.writeFileSync(path.join(dir, 'results', `${r.name}.${ext}`), bytes);
		lines.push([r.name, r.status, r.exit ?? (r.status === 'timed-out' ? '' : 0), 0, system].join('\t'));
	}
	if (record)
		fs.writeFileSync(path.join(dir, 'results', 'status.tsv'), lines.join('\n') + '\n');
	return dir;
}

test('a pack\'s folder on a fresh page, and what its runner saw: a row a case of its record', async (t) => {
	const textOf = (name) => fs.readFileSync(path.join(here, '..', 'pack', 'cases', name, 'text.in'));
	const right = (name) => expected(textOf(name));
	const hyphens = (name) => expected(bin(textOf(name).toString('latin1').replace(/-/g, ' ')));
	// What the table says besides its rows: each row's data-status, whether
	// any check is shown, and its file's line, the verdict, the causes named.
	const told = () => b.eval(() => ({
		status: [...document.querySelectorAll('#class tbody tr')].map((tr) => tr.dataset.status ?? null),
		file: document.getElementById('check-file').hidden ? null : document.getElementById('check-file').textContent,
		verdict: document.getElementById('verdict').hidden ? null : document.getElementById('verdict').textContent,
		causes: [...document.querySelectorAll('#causes li')].map((l) => l.dataset.cause),
	}));
	// The answer across the cases: its head, and each item's text and data-
	// attributes; null where none is shown.
	const answer = () => b.eval(() => document.getElementById('across-box').hidden ? null :
		[document.getElementById('across-head').textContent, ...[...document.querySelectorAll('#across li')].map((li) =>
			[li.textContent, Object.entries(li.dataset).map(([k, v]) => `${k}=${v}`).join(' ')])]);
	const fresh = async () => {
		await b.load(pageUrl);
		await setSystem('linux');
		// The check is there before any text.
		assert.deepEqual(await b.eval(() => [document.getElementById('check').checkVisibility(),
			document.getElementById('shown').hidden]), [true, true]);
	};
	const stderr = bin('Traceback (most recent call last):\n  File "split.py", line 3\n');
	// name, the runs (or a folder's entries, for dropOnCheck), how it comes
	// in, then the summary, the rows as classTable gives them, each row's
	// data-status, and the first case's check: its line, its verdict (a
	// pattern), its causes.
	const rows = [
		['a record: differs, a crash with no result, a timed-out case, an exit status with a result, a program that printed',
			[{ name: '01-example', status: 'ok', out: right('01-example') },
				{ name: '14-no-text-in', status: 'exit', exit: 139 },
				{ name: '18-hyphen-apostrophe', status: 'differs', out: hyphens('18-hyphen-apostrophe') },
				{ name: '30-last-word-without-separator', status: 'timed-out', out: bin('only\n') },
				{ name: '08-space', status: 'exit', exit: 1, out: bin('one\n'), stderr },
				{ name: '13-empty', status: 'no-text.out', stdout: bin('words\nprinted\n') }],
			'linux', 'dropped on the check',
			'Run for Linux, as its record says: 6 files: 1 the same as the Linux program\'s, 0 as the Windows program\'s, ' +
			'2 differ, 3 not checked.',
			[['01-example', 'The same', 'yes', 'linux', null, []],
				['14-no-text-in', 'Exit status 139 (killed by signal 11): not compared', null, null, null, []],
				['18-hyphen-apostrophe', 'Differs', 'no', null, 1, ['separator 0x2D']],
				['30-last-word-without-separator', 'Timed out: not compared', null, null, null, []],
				['08-space', 'Exit status 1. Differs', 'no', null, 2, []],
				['13-empty', 'No text.out; it wrote 14 bytes to standard output', null, null, null, []]],
			['ok', 'exit', 'differs', 'timed-out', 'exit', 'no-text.out'],
			['Across 2 cases compared:', ['separator 0x2D (18)', 'cause=separator byte=0x2D cases=18']]],
		['a record that says windows, under System Linux: each result checked as the Windows program\'s',
			[{ name: '01-example', status: 'ok', out: bin(crlf(right('01-example').toString('latin1'))) },
				{ name: '18-hyphen-apostrophe', status: 'ok', out: bin(crlf(right('18-hyphen-apostrophe').toString('latin1'))) }],
			'windows', 'dropped anywhere on the page',
			'Run for Windows, as its record says: 2 files: 2 the same as the Windows program\'s, 0 as the Linux program\'s, 0 differ.',
			[['01-example', 'The same', 'yes', 'windows', null, []], ['18-hyphen-apostrophe', 'The same', 'yes', 'windows', null, []]],
			['ok', 'ok'], ['Across 2 cases compared: no cause.']],
		['five cases with no result, a crash on each: a row each, not compared',
			[{ name: '01-example', status: 'ok', out: right('01-example') }, ...['02-question-mark', '03-colon', '04-semicolon',
				'05-exclamation-mark', '06-full-stop'].map((name) => ({ name, status: 'exit', exit: 139 })),
			{ name: '07-comma', status: 'ok', out: right('07-comma') }],
			'linux', 'dropped on the check',
			'Run for Linux, as its record says: 7 files: 2 the same as the Linux program\'s, 0 as the Windows program\'s, ' +
			'0 differ, 5 not checked.',
			[['01-example', 'The same', 'yes', 'linux', null, []],
				...['02-question-mark', '03-colon', '04-semicolon', '05-exclamation-mark', '06-full-stop'].map((name) =>
					[name, 'Exit status 139 (killed by signal 11): not compared', null, null, null, []]),
				['07-comma', 'The same', 'yes', 'linux', null, []]],
			['ok', 'exit', 'exit', 'exit', 'exit', 'exit', 'ok'], ['Across 2 cases compared: no cause.']],
		['an empty results/ but its record: a program that printed its words, nothing checked against the answers',
			[{ name: '01-example', status: 'no-text.out', stdout: right('01-example') }, { name: '13-empty', status: 'no-text.out' }],
			'linux', 'dropped on the check',
			'Run for Linux, as its record says: 2 files: 0 the same as the Linux program\'s, 0 as the Windows program\'s, ' +
			'0 differ, 2 not checked.',
			[['01-example', 'No text.out; it wrote 24 bytes to standard output', null, null, null, []],
				['13-empty', 'No text.out', null, null, null, []]],
			['no-text.out', 'no-text.out'], null],
	];
	for (const [name, runs, system, way, summary, want, status, across] of rows) {
		// In Chromium, a drop anywhere on the page is also a real drag.
		for (const real of engine === 'chromium' && way !== 'dropped on the check' ? [false, true] : [false]) {
			await t.test(real ? `${name}, dragged onto the page` : name, async () => {
				await fresh();
				const dir = packFolder('pack-of-' + status.join('-'), runs, system);
				const drop = real ? () => b.dropPaths([dir]) :
					() => dropOnCheck([{ folder: path.basename(dir), files: treeOf(dir) }], way === 'dropped on the check' ? 'check' : '');
				await checking(drop);
				const c = await classTable();
				assert.deepEqual([c.summary, c.rows, c.current], [summary, want, [runs[0].name]]);
				assert.deepEqual((await told()).status, status);
				assert.deepEqual(await answer(), across);
				// The first case's own text shown.
				assert.equal(await b.eval(() => document.getElementById('text-in-name').textContent), `${runs[0].name}/text.in`);
			});
		}
	}
	await t.test('picked with the folder button, on a fresh page', { skip: engine !== 'chromium' && 'a folder is picked only in Chromium' }, async () => {
		await fresh();
		const [, runs, system, , summary, want, status, across] = rows[0];
		await checking(() => b.pick('#check-folder', packFolder('pack-picked', runs, system)));
		const c = await classTable();
		assert.deepEqual([c.summary, c.rows, (await told()).status, await answer()], [summary, want, status, across]);
	});
	await t.test('saved as CSV: each case\'s status and exit from its record, as its row says them', async () => {
		await fresh();
		const [, runs, system] = rows[0];
		await checking(() => dropOnCheck([{ folder: 'pack', files: treeOf(packFolder('pack-saved', runs, system)) }]));
		const first = (bytes) => bytes.toString('utf8').split('\n')[0];
		assert.deepEqual(parseCsv((await b.download(undefined, 'save-table', 'check.csv')).toString('utf8').slice(1)), [
			['file', 'status', 'exit', 'same under linux', 'same under windows', 'first line', 'the program\'s line', 'yours', 'causes'],
			['01-example', 'ok', '0', 'yes', 'no', '', '', '', ''],
			['14-no-text-in', 'exit', '139', '', '', '', '', '', 'not checked: Exit status 139 (killed by signal 11): not compared'],
			['18-hyphen-apostrophe', 'differs', '0', 'no', 'no', '1', first(right('18-hyphen-apostrophe')),
				first(hyphens('18-hyphen-apostrophe')), 'separator=0x2D'],
			['30-last-word-without-separator', 'timed-out', '', '', '', '', '', '', 'not checked: Timed out: not compared'],
			['08-space', 'exit', '1', 'no', 'no', '2', 'two', '', ''],
			['13-empty', 'no-text.out', '0', '', '', '', '', '', 'not checked: No text.out; it wrote 14 bytes to standard output']]);
	});
	await t.test('a case opened: what its runner saw, and the check it gets', async () => {
		await fresh();
		const [, runs, system] = rows[0];
		await checking(() => dropOnCheck([{ folder: 'pack', files: treeOf(packFolder('pack-opened', runs, system)) }]));
		const { status } = await told();
		// row, then what its check shows
		const opened = [
			[1, { file: 'The check of 01-example:', verdict: 'Yours is the same as the program\'s text.out, byte for byte.', causes: [] }],
			[5, { file: 'The check of 08-space: its standard error began Traceback (most recent call last):',
				verdict: 'Line 2 differs: the program wrote two, yours ends after line 1.', causes: [] }],
			[2, { file: 'The check of 14-no-text-in:', verdict: 'Exit status 139 (killed by signal 11): not compared.', causes: [] }],
			[4, { file: 'The check of 30-last-word-without-separator:', verdict: 'Timed out: not compared.', causes: [] }],
			[3, { file: 'The check of 18-hyphen-apostrophe:', verdict: null, causes: ['separator'] }],
		];
		for (const [n, want] of opened) {
			await settled(() => b.click(`#class tbody tr:nth-child(${n}) th`));
			// A verdict whose causes are named is another test's.
			const { verdict: v, ...got } = await told();
			const { verdict: w, ...rest } = want;
			assert.deepEqual([got, w === null || v], [{ status, ...rest }, w === null || w], `row ${n}`);
		}
	});
	await t.test('pack folders that the page says it needs', async () => {
		const cases = [
			['results/ alone', () => {
				const dir = packFolder('pack-alone', [{ name: '01-example', status: 'differs', out: bin('Hello\n') }]);
				return dropOnCheck([{ folder: 'results', files: fs.readdirSync(path.join(dir, 'results')).map((n) =>
					({ name: n, data: b64(fs.readFileSync(path.join(dir, 'results', n))) })) }]);
			}, 'These are a pack\'s results alone: drop the folder that holds results/, with the cases, to check each ' +
				'against its own case\'s text.'],
			['results/ alone, of the 1.0 runner, with no record', () => dropOnCheck([{ folder: 'results', files: [
				{ name: '01-example.out', data: b64(bin('Hello\n')) }, { name: '02-question-mark.out', data: b64(bin('a\n')) }] }]),
			'These are a pack\'s results alone: drop the folder that holds results/, with the cases, to check each ' +
				'against its own case\'s text.'],
			['a pack not run, or whose results/ is empty (the 1.0 runner, a program that printed)', () => dropOnCheck([{ folder: 'cases', files: [{ folder: '01-example', files: [
				{ name: 'text.in', data: b64(textOf('01-example')) },
				{ folder: 'linux', files: [{ name: 'text.out', data: b64(right('01-example')) }] }] }] }]),
			'This pack has no result in results/: run its runner on your program (sh run.sh ./my_splitter, or run.exe ' +
				'my_splitter.exe), then drop the whole folder here.'],
			['another folder, with no text', () => dropOnCheck([{ folder: 'class', files: [{ name: 'a.out', data: b64(bin('x\n')) }] }]),
				'The folder class is no pack of cases: pick a text.in first, or drop a pack\'s folder.'],
		];
		for (const [name, drop, said] of cases) {
			await fresh();
			await settled(drop);
			const c = await classTable();
			assert.deepEqual([c.summary, c.rows, (await told()).verdict], [said, [], null], name);
		}
		// The class's folder is checked once a text comes.
		await checking(() => pickBytes(bin('x')));
		const c = await classTable();
		assert.deepEqual([c.summary, c.rows], ['1 file: 1 the same as the Linux program\'s, 0 as the Windows program\'s, 0 differ.',
			[['class/a.out', 'The same', 'yes', 'linux', null, []]]]);
	});
	await b.load(pageUrl);
});

test('a text.out of your own is compared with the program\'s, and the causes proved are named', async (t) => {
	const w25 = word(25);
	const crlfText = 'Ana are mere,\r\npere si prune.\r\nUn text-simplu\tcu tab!\r\n';
	// text.in, the system, yours, then data-line (null: the same), the
	// causes named (data-cause and its values), the sentence of the
	// first, the lines that still differ (null: not looked at), or where
	// the causes explain yours, the first lines each changes, after the
	// heading (@) that names it
	const cases = [
		['the_same', 'one two', 'linux', 'one\ntwo\n', null, [], null, []],
		// A text of no CR: the other system's program writes the same
		// bytes, said in a note; the line ends are the likelier mistake.
		['crlf_where_lf_the_windows_program_said_too', 'one two three', 'linux', 'one\r\ntwo\r\nthree\r\n', 1,
			['cause=line-ends ends=crlf'], /^Yours ends its lines in CR LF, where the program's end in a line feed alone, LF\.$/, null,
			['note=also causes=system=windows']],
		['lf_where_the_windows_program_writes_crlf_the_linux_program_said_too', 'one two', 'windows', 'one\ntwo\n', 1,
			['cause=line-ends ends=lf'], /^Yours ends its lines in a line feed alone, LF, where the program's end in CR LF/, null,
			['note=also causes=system=linux']],
		// A splitter at white space that strips ? : ; ! . , from each
		// token's ends: its sentences cite the words of the lines they
		// name, and the text's view stays whole.
		// Listed by the first line each changes: no split at . at line 2,
		// the cut alone none of the program's.
		['white_space_and_strip', 'Hello, world. This is x.y fine!\nok', 'linux', 'Hello\nworld\nThis\nis\nx.y\nfine\nok\n', 5,
			['cause=not-separator byte=0x2E', 'cause=cut bytes=5'],
			/^Yours does not split words at \. \(0x2E\), one of the eight separators .*, as at byte 12 of text\.in\.$/, null, []],
		['the_windows_program_with_lf', crlfText, 'windows', 'Ana\nare\nmere\npere\nsi\nprune\nUn\ntext-simplu\tcu\ntab\n', 1,
			['cause=line-ends ends=lf'], /^Yours ends its lines in a line feed alone, LF, where the program's end in CR LF/, null],
		['no_line_feed_last', 'one two', 'linux', 'one\ntwo', 2,
			['cause=last-line-feed'], /^Yours has no line end after its last line, line 2: the program ends every line with one\.$/,
			[['@', 'What no last line end changes first:'], ['-', 2, 'two'], ['+', 2, 'two', ' (no line feed after it)']]],
		['empty_lines', 'one, two', 'linux', 'one\n\ntwo\n', 2,
			['cause=empty-lines count=1'], /^Yours has 1 empty line, the first at line 2: the program never writes one/,
			[['@', 'What empty lines changes first:'], ['+', 2, '']]],
		['cut_at_19_bytes', `a ${w25} b`, 'linux', `a\n${w25.slice(0, 19)}\nb\n`, 2,
			['cause=cut bytes=19'], /^Yours cuts every word longer than 19 bytes to its first 19, the first .* at line 2: .*a buffer of 20 bytes cuts it so\.$/,
			[['@', 'What words cut at 19 bytes changes first:'], ['-', 2, w25], ['+', 2, w25.slice(0, 19)]]],
		['written_in_pieces', `a ${w25} b`, 'linux', `a\n${w25.slice(0, 19)}\n${w25.slice(19)}\nb\n`, 2,
			['cause=pieces bytes=19'], /^Yours writes every word longer than 19 bytes in pieces of 19, a line each/,
			[['@', 'What words in pieces of 19 bytes changes first:'], ['-', 2, w25], ['+', 2, w25.slice(0, 19)], ['+', 3, w25.slice(19)]]],
		['split_at_a_hyphen', 'a well-known b', 'linux', 'a\nwell\nknown\nb\n', 2,
			['cause=separator byte=0x2D'], /^Yours splits words at - \(0x2D\), the first well-known at line 2: the program keeps that byte in words/,
			[['@', 'What a split at - (0x2D) changes first:'], ['-', 2, 'well-known'], ['+', 2, 'well'], ['+', 3, 'known']]],
		['split_at_a_tab_on_windows', 'x\r\nleft\tright\r\n', 'windows', 'x\r\nleft\r\nright\r\n', 2,
			['cause=separator byte=0x09'], /^Yours splits words at \u2409 \(0x09\), the first left\u2409right at line 2/,
			[['@', 'What a split at \u2409 (0x09) changes first:'], ['-', 2, 'left\u2409right\u240d'], ['+', 2, 'left\u240d'], ['+', 3, 'right\u240d']]],
		['lower_case', 'Ana are Mere', 'linux', 'ana\nare\nmere\n', 1,
			['cause=case letters=lower'], /^Yours writes the program's words in lower case/,
			[['@', 'What lower case changes first:'], ['-', 1, 'Ana'], ['+', 1, 'ana']]],
		['split_at_spaces_only', 'one,two three', 'linux', 'one,two\nthree\n', 1,
			['cause=not-separator byte=0x2C'], /^Yours does not split words at , \(0x2C\), one of the eight separators .* as at byte 3 of text\.in\.$/,
			[['@', 'What no split at , (0x2C) changes first:'], ['-', 1, 'one'], ['-', 2, 'two'], ['+', 1, 'one,two']]],
		['words_past_a_0xff', 'one two\xffthree four', 'linux', 'one\ntwo\xffthree\nfour\n', 2,
			['cause=end-byte byte=0xFF'], /^Yours read on past a byte 0xFF, at byte 7 of text\.in: it ends the program's text/,
			[['@', 'What read on past 0xFF changes first:'], ['-', 2, 'two'], ['+', 2, 'two\u27e8FF\u27e9three'], ['+', 3, 'four']]],
		['words_past_the_limit', 'ab '.repeat(3334), 'linux', 'ab\n'.repeat(3334), 3334,
			['cause=limit bytes=10002'], /^Yours read 10,002 bytes of text\.in, where the program reads the first 9,999 bytes only/,
			[['@', 'What 10,002 bytes read changes first:'], ['+', 3334, 'ab']]],
		['read_only_22_bytes', 'The Quick brown fox jumps over the lazy dog', 'linux', 'The\nQuick\nbrown\nfox\nju\n', 5,
			['cause=limit bytes=22'], /^Yours read only the first 22 bytes of text\.in, where the program reads all of it up to the first 9,999 bytes\.$/,
			[['@', 'What 22 bytes read changes first:'], ['-', 5, 'jumps'], ['-', 6, 'over'], ['-', 7, 'the'], ['-', 8, 'lazy'], ['+', 5, 'ju']]],
		['utf_16', 'one two', 'linux', Buffer.from('\ufeffone\ntwo\n', 'utf16le'), 1,
			['cause=encoding encoding=utf-16le'], /^Yours is the program's text\.out in UTF-16 LE, with a byte-order mark/, null],
		['empty', 'one two', 'linux', '', 1, ['cause=empty'], /^Yours is empty, where the program wrote 2 lines\.$/, null],
		['binary_bytes', 'one two', 'linux', bin('one\n\x01\x7f\xff\0\n'), 2, ['cause=unexplained lines=2'],
			/^2 lines differ for no cause the page could prove\.$/, [['-', 2, 'two'], ['+', 2, '\u2401\u2421\u27e8FF\u27e9\u2400']]],
	];
	for (const [name, text, system, mine, line, named, said, rows, notes] of cases) {
		await t.test(name, async () => {
			await setSystem(system);
			await pickBytes(bin(text));
			await checkBytes(typeof mine === 'string' ? bin(mine) : mine);
			const v = await verdict();
			assert.equal(v.same, line === null ? 'yes' : 'no', v.text);
			assert.equal(v.line, line);
			if (line === null)
				assert.match(v.text, /the same as the program's text\.out, byte for byte/);
			else
				assert.match(v.text, new RegExp(`^Line ${line.toLocaleString('en')} differs: the program wrote `));
			assert.deepEqual(v.named, named, v.causes.join('\n'));
			assert.equal(v.explained, line === null ? null : named.some((c) => c.startsWith('cause=unexplained')) ? 'no' : 'yes');
			if (said)
				assert.match(v.causes[0], said);
			if (rows)
				assert.deepEqual(v.rows, rows);
			if (notes) {
				assert.deepEqual(v.notes, notes);
				// The text's view whole: every word marked, no error shown.
				const s = await shown();
				assert.deepEqual([s.marks.length, s.error], [s.words.split('\n').length - 1, '']);
			}
			// The program's word at the first difference selected, or its
			// last word where yours goes on past it.
			if (line !== null)
				assert.equal(v.selected, Math.min(line, (await shown()).marks.length));
		});
	}
	await setSystem('linux');
});

test('the verdict on Windows says the CR of CR LF as a line end', async () => {
	await setSystem('windows');
	await pickBytes(bin('citea una\r\n'));
	await checkBytes(bin('citea\nuna\n'));
	assert.equal((await verdict()).text, 'Line 1 differs: the program wrote citea and CR LF, yours has citea and a line feed alone, LF.');
	await checkBytes(bin('citeb\r\nuna\r\n'));
	assert.equal((await verdict()).text, 'Line 1 differs: the program wrote citea, yours has citeb.');
	await setSystem('linux');
});

test('a check answers again for a new text or system, and a new encoding redraws it', async () => {
	await setSystem('linux');
	await pickBytes(bin('one two'));
	await checkBytes(bin('one\r\ntwo\r\n'));
	assert.equal((await verdict()).same, 'no');
	await checking(() => setSystem('windows'));
	assert.equal((await verdict()).same, 'yes');
	await checking(() => pickBytes(bin('one three')));
	const v = await verdict();
	assert.equal(v.line, 2);
	assert.match(v.text, /the program wrote three, yours has two\./);
	await setSystem('linux');
	await pickBytes(bin('caf\xe9 one'));
	await checkBytes(bin('caf\xe9\n'));
	const n = await checks();
	await choose('windows-1252');
	assert.match((await verdict()).text, /yours ends after line 1/);
	assert.deepEqual((await verdict()).rows, [['@', 'What no last word changes first:'], ['-', 2, 'one']]);
	assert.match(await b.eval(() => document.getElementById('diff').textContent), /café/);
	await choose('windows-1251');
	assert.match(await b.eval(() => document.getElementById('diff').textContent), /caf\u0439/);
	// The proof reads a text that is not UTF-8 in the legacy encoding
	// chosen: checked again in it; the text shown in UTF-8 only redraws.
	assert.equal(await checks(), n + 1, 'a legacy encoding chosen checks again');
	await choose('utf-8');
	assert.match(await b.eval(() => document.getElementById('diff').textContent), /caf\u27e8E9\u27e9/);
	assert.equal(await checks(), n + 1, 'an encoding shown only redraws');
});

test('a legacy encoding chosen by hand is the one the check reads the text in, for the file checked and the same file picked again', async () => {
	await setSystem('linux');
	// Iaşi, Braşov in windows-1250; yours, the program's words in UTF-8.
	await pickBytes(bin('Ia\xbai Bra\xbaov'));
	await choose('windows-1252');
	const d = path.join(tmp, `check-${picks++}`);
	fs.mkdirSync(d);
	fs.writeFileSync(path.join(d, 'text.out'), Buffer.from('Ia\u015fi\nBra\u015fov\n', 'utf8'));
	const pick = () => checking(() => b.pick('#check-in', path.join(d, 'text.out')));
	const causes = async () => {
		const v = await verdict();
		return [v.named, v.explained];
	};
	await pick();
	const in1252 = [['cause=unexplained lines=4'], 'no'];
	const in1250 = [['cause=encoding encoding=utf-8'], 'yes'];
	assert.deepEqual(await causes(), in1252);
	await checking(() => choose('windows-1250'));
	assert.deepEqual(await causes(), in1250);
	await pick();
	assert.deepEqual(await causes(), in1250, 'the same file picked again');
	await checking(() => choose('windows-1252'));
	assert.deepEqual(await causes(), in1252);
	await checking(() => choose('windows-1250'));
	assert.deepEqual(await causes(), in1250);
});

test('a line of the program\'s picked in the differences selects its word', async () => {
	await pickBytes(bin('a b c d e'));
	await checkBytes(bin('a\nc\nd\n'));
	assert.equal((await verdict()).selected, 2);
	await b.click('#diff del:last-of-type');
	assert.equal((await verdict()).selected, 5);
	await b.eval(() => document.querySelector('#diff del').focus());
	await b.press('Enter');
	assert.equal((await verdict()).selected, 2);
	assert.match(await b.eval(() => document.getElementById('at').textContent), /line 2 of text\.out/);
});

test('a struck-out line is numbered as the program\'s line, and picking it selects that line\'s word', async (t) => {
	// text, yours, the rows of the differences, then the word each struck-out
	// line selects, picked by pointer and by Enter and Space (0: none, the
	// first difference's word left selected)
	const cases = [
		// a and b, which the split made, come before: d is the program's
		// line 3, yours 4.
		['lines_a_split_made_then_the_programs', 'a-b c d', 'a\nb\nc\nD\n',
			[['-', 3, 'd'], ['+', 4, 'D']], [3]],
		['lines_in_upper_case_none_of_the_programs', 'one two three', 'THREE\nTWO\nONE\n',
			[['-', null, 'ONE'], ['-', null, 'TWO'], ['+', 2, 'TWO'], ['+', 3, 'ONE']], [0, 0]],
	];
	for (const [name, text, yours, rows, picks] of cases) {
		await t.test(name, async () => {
			await pickBytes(bin(text));
			await checkBytes(bin(yours));
			const v = await verdict();
			assert.deepEqual(v.rows, rows);
			const first = v.selected;
			for (const [i, want] of picks.entries()) {
				for (const how of ['click', 'Enter', ' ']) {
					await b.eval(() => [...document.querySelectorAll('#view mark')].forEach((m) => m.classList.remove('at')));
					await b.eval((k, h) => {
						const d = document.querySelectorAll('#diff del')[k];
						if (h === 'click')
							d.click();
						else
							d.dispatchEvent(new KeyboardEvent('keydown', { key: h, bubbles: true, cancelable: true }));
					}, i, how);
					assert.equal((await verdict()).selected, want, `line ${i} by ${how}`);
				}
			}
			// A line of no number is no stop of the Tab key.
			assert.deepEqual(await b.eval(() => [...document.querySelectorAll('#diff del')].map((d) => d.tabIndex)),
				rows.filter((r) => r[0] === '-').map((r) => r[1] === null ? -1 : 0));
			// The text stays marked in another encoding.
			await choose('windows-1252');
			assert.equal((await shown()).marks.length, text.split(/[- ]/).length - (name.startsWith('lines_a_split') ? 1 : 0));
			await choose('utf-8');
			assert.ok(first > 0);
		});
	}
});

test('a text.out far from the program\'s shows its first difference, and a long diff its first lines', async (t) => {
	await t.test('5,000 one-byte lines against 5,000 others', async () => {
		await pickBytes(bin('a '.repeat(4999) + 'a'));
		await checkBytes(bin('b\n'.repeat(5000)));
		const v = await verdict();
		assert.equal(v.line, 1);
		assert.ok(v.causes.some((s) => /only the first difference is shown/.test(s)), v.causes);
		assert.deepEqual(v.named, ['cause=unexplained lines=10000']);
		assert.deepEqual(v.rows, [['-', 1, 'a'], ['+', 1, 'b']]);
	});
	await t.test('600 lines between the two the files share: 600 differ, in the verdict, the row and the CSV', async () => {
		await pickBytes(bin('one two'));
		await checking(() => dropOnCheck([{ name: 'a.out', data: b64(bin(`one\n${'x\n'.repeat(600)}two\n`)) },
			{ name: 'b.out', data: b64(bin('one\ntwo\n')) }]));
		assert.deepEqual((await classTable()).rows[0], ['a.out', 'Differs', 'no', null, 2, ['600 lines unexplained']]);
		const csvRows = parseCsv((await b.download(undefined, 'save-table', 'check.csv')).toString('utf8').slice(1));
		assert.deepEqual(csvRows[1], ['a.out', 'no', 'no', '2', 'two', 'x', 'unexplained=600']);
		await settled(() => b.click('#class tbody tr:nth-child(1) th'));
		const v = await verdict();
		assert.deepEqual([v.named, v.causes[0], v.rows], [['cause=unexplained lines=600'],
			'600 lines differ for no cause the page could prove.', [['-', 2, 'two'], ['+', 2, 'x']]]);
	});
	await t.test('every other word left out', async () => {
		const words = Array.from({ length: 300 }, (_, i) => `w${i}`);
		await pickBytes(bin(words.join(' ')));
		await checkBytes(bin(words.filter((_, i) => i % 2).join('\n') + '\n'));
		const v = await verdict();
		assert.deepEqual(v.named, ['cause=unexplained lines=150']);
		assert.equal(v.rows.length, 40);
		assert.match(await b.eval(() => document.getElementById('diff').textContent),
			/and 110 lines more that differ$/);
	});
	await t.test('as diff -u shows them: a line around each change, a mark where lines are skipped, no count of none', async () => {
		const words = Array.from({ length: 20 }, (_, i) => `w${i + 1}`);
		await pickBytes(bin(words.join(' ')));
		await checkBytes(bin(words.map((w, i) => i === 2 || i === 14 ? `${w}x` : w).join('\n') + '\n'));
		// Every line of the differences, as it is drawn.
		const drawn = await b.eval(() => [...document.getElementById('diff').children].map((e) =>
			e.localName === 'del' || e.localName === 'ins' ?
				[e.localName === 'del' ? '-' : '+', e.querySelector('.n').textContent, e.querySelector('code').textContent] :
				e.classList.contains('skip') ? [e.textContent] : e.localName === 'p' ? ['p', e.textContent] :
					[' ', e.querySelector('.n').textContent, e.querySelector('code').textContent]));
		assert.deepEqual(drawn, [[' ', '2', 'w2'], ['-', '3', 'w3'], ['+', '3', 'w3x'], [' ', '4', 'w4'], ['\u22ee'],
			[' ', '14', 'w14'], ['-', '15', 'w15'], ['+', '15', 'w15x'], [' ', '16', 'w16']]);
	});
});

test('causes that explain yours listed by the first line each changes, in the check and in check.csv', async () => {
	await setSystem('linux');
	await pickBytes(bin('a-b cD ef'));
	// A split at line 1, lower case at line 2; both first at line 2.
	const files = [{ name: 'text.out', data: b64(bin('a\nb\ncd\nef\n')) }, { name: 'x.out', data: b64(bin('a-b\ncd\nef\n')) }];
	await checking(() => dropOnCheck([{ folder: 'order', files }]));
	assert.deepEqual((await classTable()).rows.map((r) => [r[0], r[5]]),
		[['order/text.out', ['separator 0x2D', 'case lower']], ['order/x.out', ['case lower']]]);
	await settled(() => b.click('#class tbody tr:nth-child(1) th'));
	assert.deepEqual((await verdict()).named, ['cause=separator byte=0x2D', 'cause=case letters=lower']);
	const csvRows = parseCsv((await b.download(undefined, 'save-table', 'check.csv')).toString('utf8').slice(1));
	assert.deepEqual(csvRows.map((r) => r.at(-1)), ['causes', 'separator=0x2D;case=lower', 'case=lower']);
	await pickBytes(bin('ab Cd-e'));
	await checkBytes(bin('ab\ncd\ne\n'));
	assert.deepEqual((await verdict()).named, ['cause=case letters=lower', 'cause=separator byte=0x2D']);
});

test('a text.out that cannot be checked gets a clear answer', async (t) => {
	await pickBytes(bin('one two'));
	await t.test('an empty folder dropped on the check', async () => {
		const d = path.join(tmp, 'a-folder-checked');
		fs.mkdirSync(d, { recursive: true });
		await checking(async () => {
			if (!await b.dropPaths([d], '#check'))
				await dropOnCheck([{ folder: 'a-folder-checked', files: [] }]);
		});
		assert.deepEqual(await classTable(), { summary: 'The folder a-folder-checked holds no file to check.',
			rows: [], current: [], shown: null });
		// No table to save.
		assert.equal(await b.eval(() => document.getElementById('save-table').hidden), true);
		// Picked, its name unknown to the page, which is given no file.
		if (engine === 'chromium') {
			await checking(() => b.pick('#check-folder', d));
			assert.deepEqual([(await classTable()).summary, await b.eval(() => document.getElementById('save-table').hidden)],
				['The folder holds no file to check.', true]);
		}
		assert.equal((await verdict()).text, '');
		// The text shown stays: only the check has nothing to do.
		assert.equal((await shown()).words, 'one\ntwo\n');
	});
	await t.test('a file that cannot be read', async () => {
		await checking(() => dropOnCheck([{ name: 'locked.out', unreadable: true }]));
		const v = await verdict();
		assert.equal(v.same, null);
		assert.equal(v.text, 'Your text.out: cannot read locked.out: The file could not be read.');
		assert.deepEqual((await classTable()).rows,
			[['locked.out', 'Cannot be read: The file could not be read.', null, null, null, []]]);
	});
	await t.test('an empty file', async () => {
		await checkBytes(Buffer.alloc(0));
		const v = await verdict();
		assert.equal(v.line, 1);
		assert.match(v.text, /the program wrote one, yours is empty\./);
	});
	await t.test('a file of 1 GiB', async () => {
		const f = path.join(tmp, 'huge.out');
		fs.writeFileSync(f, 'one\ntwo\n');
		fs.truncateSync(f, 2 ** 30);
		await checking(() => b.pick('#check-in', f));
		const v = await verdict();
		assert.equal(v.line, 3);
		assert.ok(v.causes.some((s) => /^Yours is 1,073,741,824 bytes long, longer than any text\.out of 9,999 bytes can be .*only its first 1,048,576 bytes were read\.$/.test(s)), v.causes);
	});
	await t.test('a file dropped on the check is checked, not split', async () => {
		const before = await runs();
		await checking(() => b.eval((data) => {
			const dt = new DataTransfer();
			dt.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], 'mine.out'));
			for (const type of ['dragenter', 'dragover', 'drop'])
				document.getElementById('verdict').dispatchEvent(new DragEvent(type, { dataTransfer: dt, bubbles: true, cancelable: true }));
		}, Buffer.from('one\ntwo\n').toString('base64')));
		assert.equal((await verdict()).same, 'yes');
		assert.equal(await runs(), before);
	});
	await t.test('a second check picked while the first reads its file: the first never drawn', async () => {
		await pickBytes(bin('one two'));
		await dropOnCheck([{ name: 'first.out', data: b64(bin('one\nthree\n')), held: true }]);
		await checkBytes(bin('one\ntwo\n'), 'second.out');
		const want = [await verdict(), (await classTable()).shown];
		assert.deepEqual([want[0].same, want[1]], ['yes', 'The check of second.out:']);
		const n = await latest();
		await b.eval(() => window.release());
		await afterwards();
		assert.deepEqual([await verdict(), (await classTable()).shown, await latest()], [...want, n]);
	});
	await t.test('a second check while the first waits on the other system\'s run: the first never drawn', async () => {
		// A text dropped on the page whose bytes past the 15,000th, which
		// only the Windows run reads, come only once window.release() is
		// called (the set before, checked again, waits on them too).
		await setSystem('linux');
		const text = bin('one two '.repeat(3000));
		await settled(() => b.eval((a) => {
			const bytes = Uint8Array.from(atob(a), (c) => c.charCodeAt(0));
			window.hold = new Promise((r) => { window.release = r; });
			const file = { name: 'text.in', size: bytes.length, slice: (from, to) => ({
				arrayBuffer: () => (to > 15000 ? window.hold : Promise.resolve()).then(() => bytes.slice(from, to).buffer) }) };
			const e = new Event('drop', { bubbles: true, cancelable: true });
			Object.defineProperty(e, 'dataTransfer', { value: { types: ['Files'], files: [file], items: [] } });
			document.dispatchEvent(e);
		}, b64(text)), true);
		const d = path.join(tmp, 'held-check');
		fs.mkdirSync(d);
		fs.writeFileSync(path.join(d, 'first.out'), bin('one\nthree\n'));
		fs.writeFileSync(path.join(d, 'second.out'), expected(text));
		const n = await latest();
		await b.pick('#check-in', path.join(d, 'first.out'));
		await b.pick('#check-in', path.join(d, 'second.out'));
		await new Promise((r) => setTimeout(r, 100));
		await b.eval(() => window.release());
		await done(n + 2);
		await afterwards();
		assert.deepEqual([(await verdict()).same, (await classTable()).shown, await latest()], ['yes', 'The check of second.out:', n + 2]);
		await pickBytes(bin('one two'));
	});
	await t.test('a second check before the first is done: the last wins', async () => {
		const f = path.join(tmp, 'slow.out');
		fs.writeFileSync(f, 'one\n');
		fs.truncateSync(f, 2 ** 30);
		const g = path.join(tmp, 'right.out');
		fs.writeFileSync(g, 'one\ntwo\n');
		await b.pick('#check-in', f);
		await b.pick('#check-in', g);
		await b.waitFor(() => document.getElementById('verdict').dataset.same === 'yes');
		// Long enough for the first to have come in, had it been drawn.
		await new Promise((r) => setTimeout(r, 300));
		assert.equal((await verdict()).same, 'yes');
	});
});

// A check under way whose proof runs the program many times, and a later
// request the moment its proof has made a few runs: a check no request asks
// for any more (another file, system, legacy encoding or text) starts no
// run after those under way when the later request came, and the page
// shows the later request's answer alone; one the later request asks for
// again goes on to its answer, no run of it made twice.  #result's
// data-started counts the program's runs as they start, #verdict's
// data-begun the checks begun.
test('a check no request asks for any more stops while its proof runs; one asked for again goes on', async (t) => {
	// Some 9,000 bytes of words between every byte but letters, digits and
	// separators; yours split at all of them: a proof of 48 runs.
	const unit = 'a-b\'c"d(e)f[g]h{i}j<k>l/m|n_o+p=q*r#s@t%u&v~w ok, more.';
	const text = bin(Array(160).fill(unit).join(' '));
	const spaced = bin(text.toString('latin1').replace(/[^A-Za-z0-9]/g, ' '));
	const yours = expected(spaced);
	const mine = path.join(tmp, 'stale', 'text.out');
	fs.mkdirSync(path.dirname(mine));
	fs.writeFileSync(mine, yours);
	// The text, as a file of its own each time: a new text, whose runs
	// are made anew.
	const textIn = () => {
		const f = path.join(tmp, `pick-${picks++}`, 'text.in');
		fs.mkdirSync(path.dirname(f));
		fs.writeFileSync(f, text);
		return f;
	};
	const started = () => b.eval(() => Number(document.getElementById('result').dataset.started));
	const separators = [...'"#%&\'()*+-/<=>@[]_{|}~'].map((ch) =>
		`cause=separator byte=0x${ch.charCodeAt(0).toString(16).toUpperCase()}`);
	const answer = async () => {
		const v = await verdict();
		return [v.same, v.named, v.notes, v.explained, (await classTable()).shown];
	};
	const proved = ['no', separators, [], 'yes', 'The check of text.out:'];
	await b.load(pageUrl);
	await inPage();
	await holding();
	await setSystem('linux');
	await pickBytes(text);
	await checking(() => b.pick('#check-in', mine));
	// Undisturbed, the text picked anew with yours to check: its run, the
	// other system's, then the proof's.
	let s0 = await started();
	const t0 = Date.now();
	await checking(() => b.pick('#text-in', textIn()));
	const whole = Date.now() - t0;
	const runs = await started() - s0;
	assert.deepEqual([await answer(), runs], [proved, 50]);
	// In the page: each later request, by name; the file last picked to
	// check, as the page's handler gets it.
	await b.eval((program, spacedText) => {
		document.addEventListener('change', (e) => {
			if (e.target.id === 'check-in' && e.target.files.length)
				window.pickedFile = e.target.files[0];
		}, true);
		const choice = (id, v) => {
			const e = document.getElementById(id);
			e.value = v;
			e.dispatchEvent(new Event('change', { bubbles: true }));
		};
		window.laters = {
			another_file_picked: () => give('check-in', 'mine.out', program),
			a_change_of_system: () => choice('platform', 'windows'),
			a_legacy_encoding_chosen: () => choice('encoding', 'windows-1250'),
			// A text dropped whose bytes come once giveBytes() is called.
			a_new_text: () => {
				window.bytesHeld = new Promise((r) => { window.giveBytes = r; });
				const bytes = Uint8Array.from(atob(spacedText), (c) => c.charCodeAt(0));
				const file = { name: 'text.in', size: bytes.length, slice: (from, to) => ({
					arrayBuffer: () => window.bytesHeld.then(() => bytes.slice(from, to).buffer) }) };
				const e = new Event('drop', { bubbles: true, cancelable: true });
				Object.defineProperty(e, 'dataTransfer', { value: { types: ['Files'], files: [file], items: [] } });
				document.dispatchEvent(e);
			},
			// As a pick of the same file gives it: another File, of the
			// same name, size, time and bytes.
			the_same_file_picked_again: () => {
				const f = window.pickedFile;
				const dt = new DataTransfer();
				dt.items.add(new File([f], f.name, { lastModified: f.lastModified }));
				document.getElementById('check-in').files = dt.files;
				document.getElementById('check-in').dispatchEvent(new Event('change', { bubbles: true }));
			},
			the_same_system_chosen_again: () => choice('platform', 'linux'),
			// Of the same name, size and time, its first byte another.
			a_file_alike_but_its_bytes: () => {
				const f = window.pickedFile;
				const dt = new DataTransfer();
				dt.items.add(new File(['b', f.slice(1)], f.name, { lastModified: f.lastModified }));
				document.getElementById('check-in').files = dt.files;
				document.getElementById('check-in').dispatchEvent(new Event('change', { bubbles: true }));
			},
		};
	}, b64(expected(text)), b64(spaced));
	// The text picked anew, yours to check, and later(name) made once the
	// proof has started its fifth run (a step may start several at once);
	// with held, every timer and frame the page asks for kept from then on,
	// so that the later request waits on its drawing (a text on its read)
	// and starts no run of its own: any run started meanwhile is the
	// check's.  Gives the runs started meanwhile, and the later request's
	// number.
	const interrupt = async (name, held) => {
		s0 = await started();
		await b.eval((k, f, h) => {
			window.then = null;
			const r = document.getElementById('result');
			new MutationObserver((_, o) => {
				if (Number(r.dataset.started) < k)
					return;
				o.disconnect();
				if (h)
					hold();
				window.then = Number(r.dataset.started);
				laters[f]();
			}).observe(r, { attributeFilter: ['data-started'] });
		}, s0 + 2 + 5, name, held);
		await b.pick('#text-in', textIn());
		await b.waitFor(() => window.then !== null);
		if (!held)
			return [null, await latest()];
		// Long enough for the whole check to have been made, had it gone on.
		await new Promise((r) => setTimeout(r, Math.max(1000, 3 * whole)));
		const meanwhile = await b.eval(() => Number(document.getElementById('result').dataset.started) - window.then);
		const n = await latest();
		await b.eval(() => window.release());
		return [meanwhile, n];
	};
	// Each case from yours checked, on Linux, UTF-8 shown.
	const ready = async () => {
		await setSystem('linux');
		await choose('utf-8');
		await checking(() => b.pick('#check-in', mine));
	};
	const rows = {
		another_file_picked: ['yes', [], [], null, 'The check of mine.out:'],
		a_change_of_system: ['no', ['cause=line-ends ends=lf', ...separators], [], 'yes', 'The check of text.out:'],
		a_legacy_encoding_chosen: proved,
		a_new_text: ['yes', [], [], null, 'The check of text.out:'],
	};
	for (const [name, want] of Object.entries(rows)) {
		await t.test(`${name}: no run of the check after it, its answer alone`, async () => {
			await ready();
			const c0 = await checks();
			const [meanwhile, n] = await interrupt(name, true);
			if (name === 'a_new_text')
				await b.eval(() => window.giveBytes());
			await done(n);
			await afterwards();
			assert.deepEqual([meanwhile, await answer(), await checks(), await latest()], [0, want, c0 + 1, n]);
		});
	}
	// Asked for again, by the same file, text, system and encoding: its
	// answer, in as many runs as undisturbed.
	const begun = () => b.eval(() => Number(document.getElementById('verdict').dataset.begun));
	for (const name of ['the_same_file_picked_again', 'the_same_system_chosen_again']) {
		await t.test(`${name}: it goes on, one check begun, its runs not made twice`, async () => {
			await ready();
			const [c0, b0] = [await checks(), await begun()];
			const [, n] = await interrupt(name, false);
			await done(n);
			await afterwards();
			assert.deepEqual([await answer(), await begun() - b0, await started() - s0, await checks(), await latest()],
				[proved, 1, runs, c0 + 1, n]);
		});
	}
	await t.test('a file alike but for its bytes: checked on its own', async () => {
		await ready();
		const b0 = await begun();
		const [, n] = await interrupt('a_file_alike_but_its_bytes', false);
		await done(n);
		await afterwards();
		// Its first line, b for a, leaves no cause standing.
		assert.deepEqual([await answer(), await begun() - b0],
			[['no', ['cause=unexplained lines=4476'], ['note=bound'], 'no', 'The check of text.out:'], 2]);
	});
});

test('axe-core finds no WCAG 2.2 A or AA or best-practice fault', async (t) => {
	const axe = fs.readFileSync(path.join(here, '..', 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');
	const states = {
		fresh: async () => {},
		words: () => pickBytes(texts.words_and_separators),
		a_word_selected: () => b.click('#view mark'),
		limit_notice: () => pickBytes(texts.longer_than_the_limit),
		ff_stop: () => pickBytes(texts.ff_in_the_middle),
		crlf_and_controls: () => pickBytes(texts.tab_and_carriage_return),
		legacy_bytes: () => pickBytes(texts.bytes_0x80_to_0xfe),
		windows: async () => {
			await setSystem('windows');
			await pickBytes(bin('one\r\ntwo.\r\n\x1athree'));
		},
		check_the_same: async () => {
			await pickBytes(texts.words_and_separators);
			await checkBytes(expected(texts.words_and_separators));
		},
		check_differs: () => checkBytes(bin('Hello\r\nworld\r\n\r\nHow\r\nare-you\r\n')),
		check_cannot_read: () => checking(() => dropOnCheck([{ name: 'locked.out', unreadable: true }])),
		class_table: async () => {
			await checking(() => dropOnCheck([{ folder: 'class', files: [
				{ name: 'a.out', data: b64(bin('Hello\r\nworld\r\n')) },
				{ name: 'b.out', data: b64(bin('Hello\nworld\n')) },
				{ name: '.c.out', data: '' }] }]));
			await settled(() => b.click('#class tbody tr th'));
		},
		error: () => run(() => dropFolder('a-folder')),
	};
	for (const width of [360, 1280]) {
		for (const dark of [false, true]) {
			await t.test(`${width} px, ${dark ? 'dark' : 'light'}`, async () => {
				await b.load(pageUrl, { width, height: 800 });
				await scheme(dark);
				await b.evalSource(axe);
				for (const [state, reach] of Object.entries(states)) {
					await reach();
					const found = await b.eval(async () => {
						const r = await window.axe.run(document, {
							runOnly: {
								type: 'tag',
								values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa',
									'wcag22a', 'wcag22aa', 'best-practice'],
							},
							resultTypes: ['violations'],
							// It would fetch the style sheet, which the
							// page's CSP refuses.
							preload: false,
						});
						return r.violations.map((v) => `${v.id} (${v.impact}): ` +
							v.nodes.map((n) => n.target.join(' ')).join(', '));
					});
					assert.deepEqual(found, [], `in the state ${state}`);
				}
			});
		}
	}
	await b.load(pageUrl);
});

// ---- served from 127.0.0.1, as from a web host -----------------------------

function copyPage() {
	const d = fs.mkdtempSync(path.join(tmp, 'served.'));
	fs.cpSync(path.dirname(pageFile), d, { recursive: true });
	return d;
}

const cacheNames = () => b.eval(() => caches.keys());

test('hosted, it installs and works with no network', { skip: chromiumOnly }, async () => {
	const dir = copyPage();
	let host = await serve(dir);
	await b.load(host.url);
	await b.waitFor(() => navigator.serviceWorker.controller !== null);
	const cdp = await b.page.createCDPSession();
	const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
	assert.deepEqual(installabilityErrors, []);
	assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
	await cdp.detach();
	const first = await cacheNames();
	assert.equal(first.length, 1);

	// No network: the server is gone.
	await host.stop();
	await b.load(host.url);
	await pickBytes(texts.words_and_separators);
	await expectShown(expected(texts.words_and_separators), 'text.in');
	await b.eval(() => { document.getElementById('text').value = 'offline, and pasted'; });
	await run(() => b.click('#split'));
	assert.equal((await shown()).words, 'offline\nand\npasted\n');

	// The next release, one file changed, replaces the cached one whole.
	fs.appendFileSync(path.join(dir, 'style.css'), '\n/* the next release */\n');
	execFileSync(process.env.CMAKE || 'cmake', ['-D', `SOURCE=${path.join(here, 'sw.js')}`,
		'-D', `DIR=${dir}`, '-P', path.join(here, 'sw.cmake')]);
	host = await serve(dir, { port: host.port });
	await b.load(host.url);
	await b.waitFor(async (old) => {
		const k = await caches.keys();
		return k.length === 1 && k[0] !== old;
	}, first[0]);
	await b.load(host.url);
	assert.match(await b.eval(async () => (await caches.match('style.css')).text()),
		/the next release/);
	await host.stop();
	await b.load(pageUrl);
});

test('hosted, a worker that cannot be registered is said in the console, once', { skip: chromiumOnly }, async () => {
	const dir = copyPage();
	fs.rmSync(path.join(dir, 'sw.js'));
	const host = await serve(dir);
	const before = (await b.problems()).length;
	// The console as the browser shows it, from before the page loads.
	const said = [];
	const heard = (m) => said.push(`${m.type()}: ${m.text()}`);
	b.page.on('console', heard);
	try {
		await b.load(host.url);
		for (const t0 = Date.now(); !said.some((s) => s.startsWith('warn')) && Date.now() - t0 < 20000;)
			await new Promise((r) => setTimeout(r, 20));
		// Time for a second, had there been one.
		await pickBytes(texts.words_and_separators);
		await expectShown(expected(texts.words_and_separators), 'text.in');
	} finally {
		b.page.off('console', heard);
		await host.stop();
		await b.load(pageUrl);
		// Said here, not a problem of the page's.
		(await b.problems()).splice(before);
	}
	assert.deepEqual(said.map((s) => s.replace(/^(\w+: \S+).*/s, '$1')),
		['error: A', 'warn: word_splitter:'], said.join('\n'));
	assert.match(said[1], /^warn: word_splitter: the page is not kept for use offline: \S+/);
});

test('Copy puts the words on the clipboard, or says it could not', { skip: chromiumOnly }, async () => {
	const host = await serve(copyPage());
	const origin = host.url.slice(0, -1);
	const context = b.browser.defaultBrowserContext();
	await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
	await b.load(host.url);
	await pickBytes(texts.words_and_separators);
	await b.click('#copy');
	await b.waitFor(() => !document.getElementById('copied').hidden);
	assert.equal(await b.eval(() => navigator.clipboard.readText()),
		new TextDecoder().decode(expected(texts.words_and_separators)));
	assert.match(await b.eval(() => document.getElementById('copied').textContent), /on the clipboard/);
	// A new text's words are not on the clipboard: nothing says they are.
	await pickBytes(bin('other words'));
	assert.deepEqual(await b.eval(() => [document.getElementById('copied').hidden, document.getElementById('copied').textContent]),
		[true, '']);

	// Chromium lets a click write to the clipboard even with the permission
	// denied; a refusal, as another browser or a policy gives, is made here.
	await b.eval(() => {
		navigator.clipboard.writeText = () =>
			Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
	});
	await b.click('#copy');
	await b.waitFor(() => /did not let/.test(document.getElementById('copied').textContent));
	// Selecting the list would copy its pictures: the file has the bytes.
	assert.match(await b.eval(() => document.getElementById('copied').textContent), /"Save text\.out"/);
	await context.clearPermissionOverrides();
	await host.stop();
	await b.load(pageUrl);
});

// ---- against word_splitter.exe --------------------------------------------

// With WINDOWS_PROGRAM naming word_splitter.exe, and WINE what runs it, the
// page's Windows reading is checked against the real program's, as
// .ci/check-packages does for every release.
const exe = process.env.WINDOWS_PROGRAM;

test('on Windows, the page saves what word_splitter.exe writes', {
	skip: !exe && 'WINDOWS_PROGRAM names no word_splitter.exe',
}, async () => {
	await b.load(pageUrl);
	await setSystem('windows');
	const all = [...Object.entries(texts), ...onEachSystem.map(([name, text]) => [name, bin(text)])];
	for (const [name, bytes] of all) {
		const want = expected(bytes, (d) => {
			// Wine, busy or starting in several processes at once, now
			// and then fails a start; the next try runs the program.
			for (let tries = 1; ; tries++) {
				try {
					execFileSync(process.env.WINE || 'wine', [path.resolve(exe)], { cwd: d, stdio: 'pipe' });
					return;
				} catch (e) {
					if (tries === 3)
						throw new Error(`${name}: word_splitter.exe did not run: ${e.stderr}`);
				}
			}
		});
		await pickBytes(bytes);
		assert.deepEqual(await b.download(want.length), want, `${name}: not what word_splitter.exe writes`);
	}
	await b.load(pageUrl);
});

test('no console error, page error or request beyond the page', async () => {
	assert.deepEqual(await b.problems(), []);
});
