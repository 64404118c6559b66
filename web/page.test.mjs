// The page in a real browser: Debian's chromium, driven by playwright-core,
// the page opened from file:// as a user double-clicking it would.  Every
// text.out it offers must hold the bytes that word_splitter.js, the same
// program on node and checked by the test suite against its table, writes
// for the same text.in.
//
//   PAGE=build-web/page/index.html PROGRAM=build-web/word_splitter.js \
//   CHROMIUM=/usr/bin/chromium node --test web/page.test.mjs

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const pageFile = path.resolve(process.env.PAGE);
const pageDir = path.dirname(pageFile);
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'word_splitter_page.'));
const limit = 9999;

let browser, page;
const problems = []; // console errors, page errors, outside requests

// What the program writes for text.in holding bytes.
function expected(bytes) {
	const d = fs.mkdtempSync(path.join(tmp, 'want.'));
	fs.writeFileSync(path.join(d, 'text.in'), bytes);
	execFileSync(process.execPath, [path.resolve(process.env.PROGRAM)],
		{ cwd: d, stdio: 'ignore' });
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
};

// Waits for the run that an action starts to be shown.
async function run(action) {
	const runs = Number(await page.getAttribute('#result', 'data-runs'));
	await action();
	await page.waitForFunction((n) =>
		Number(document.getElementById('result').dataset.runs) > n, runs);
}

async function download() {
	const [d] = await Promise.all([page.waitForEvent('download'),
		page.click('#download')]);
	assert.equal(d.suggestedFilename(), 'text.out');
	return fs.readFileSync(await d.path());
}

// The page shows what it offers: the words, readable, and their number.
async function expectShown(want) {
	const got = await download();
	assert.deepEqual(got, want, `text.out: ${got.toString('latin1')}`);
	assert.equal(await page.textContent('#text-out'),
		new TextDecoder().decode(want));
	const n = want.filter((b) => b === 10).length;
	assert.equal(await page.textContent('#count'),
		`${n.toLocaleString('en')} word${n === 1 ? '' : 's'}`);
	assert.equal(await page.isHidden('#error'), true);
}

async function notice() {
	return await page.isHidden('#notice') ? '' : page.textContent('#notice');
}

// Drops files by path, as from a file manager: a real drag with real files.
async function drop(file) {
	const cdp = await page.context().newCDPSession(page);
	const data = { items: [], files: [file], dragOperationsMask: 1 };
	for (const type of ['dragEnter', 'dragOver', 'drop'])
		await cdp.send('Input.dispatchDragEvent', { type, x: 100, y: 100, data });
	await cdp.detach();
}

before(async () => {
	browser = await chromium.launch({
		executablePath: process.env.CHROMIUM,
		args: ['--disable-background-networking', '--disable-component-update',
			'--disable-sync', '--no-first-run'],
	});
	page = await browser.newPage();
	page.on('console', (m) => {
		if (m.type() === 'error' || m.type() === 'warning')
			problems.push(`console ${m.type()}: ${m.text()}`);
	});
	page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
	page.on('request', (r) => {
		const u = r.url();
		const own = u.startsWith('blob:') ||
			(u.startsWith('file:') && path.dirname(new URL(u).pathname) === pageDir);
		if (!own)
			problems.push(`request: ${u}`);
	});
	// Records the size of every part of a file the page reads.
	await page.addInitScript(() => {
		window.readSizes = [];
		const read = Blob.prototype.arrayBuffer;
		Blob.prototype.arrayBuffer = function () {
			window.readSizes.push(this.size);
			return read.call(this);
		};
	});
	await page.goto(pathToFileURL(pageFile).href);
});

after(async () => {
	await browser?.close();
	fs.rmSync(tmp, { recursive: true, force: true });
});

test('a file picked gives the program\'s text.out', async (t) => {
	for (const [name, bytes] of Object.entries(texts)) {
		await t.test(name, async () => {
			await run(() => page.setInputFiles('#text-in',
				{ name: 'text.in', mimeType: 'text/plain', buffer: bytes }));
			await expectShown(expected(bytes));
		});
	}
});

test('notices say why words are missing', async (t) => {
	const cases = [
		['ff_in_the_middle', /0xFF at position 8 ended the text/],
		['nul_in_the_middle', /NUL at position 8 ended the text/],
		['longer_than_the_limit', /12,000 bytes long; only the first 9,999 count/],
		['word_across_the_limit', /10,001 bytes long; only the first 9,999 count/],
		['words_and_separators', /^$/],
		['empty', /^$/],
	];
	for (const [name, want] of cases) {
		await t.test(name, async () => {
			await run(() => page.setInputFiles('#text-in',
				{ name: 'text.in', mimeType: 'text/plain', buffer: texts[name] }));
			assert.match(await notice(), want);
		});
	}
});

test('a pasted text is split as UTF-8 with line feeds', async () => {
	const text = 'Grüße, naïve café!\nline two\ttab';
	await page.fill('#text', text);
	await run(() => page.click('#split'));
	await expectShown(expected(Buffer.from(text, 'utf8')));
	await page.fill('#text', '');
});

test('a file dropped on the page is split', async () => {
	const f = path.join(tmp, 'dropped.txt');
	fs.writeFileSync(f, texts.separator_runs);
	await run(() => drop(f));
	await expectShown(expected(texts.separator_runs));
});

test('a folder dropped is refused in a sentence', async () => {
	const d = fs.mkdtempSync(path.join(tmp, 'folder.'));
	await run(() => drop(d));
	assert.match(await page.textContent('#error'), /is a folder/);
	assert.equal(await page.isHidden('#download'), true);
	assert.equal(await page.textContent('#text-out'), '');
});

test('a 1 GiB file is read only as far as the program reads', async () => {
	const head = Buffer.from('Only these words count. ');
	const f = path.join(tmp, 'huge.in');
	fs.writeFileSync(f, head);
	fs.truncateSync(f, 1 << 30); // sparse: the rest is NUL bytes on paper
	await page.evaluate(() => { window.readSizes = []; });
	const t0 = Date.now();
	await run(() => page.setInputFiles('#text-in', f));
	const ms = Date.now() - t0;
	await expectShown(expected(fs.readFileSync(f).subarray(0, limit)));
	const sizes = await page.evaluate(() => window.readSizes);
	assert.deepEqual(sizes, [limit], 'the page read more than 9,999 bytes');
	assert.match(await notice(), /NUL at position 25/);
	console.log(`# 1 GiB file answered in ${ms} ms`);
});

test('usable at 360 pixels wide and from the keyboard alone', async () => {
	await page.setViewportSize({ width: 360, height: 640 });
	assert.equal(await page.evaluate(() =>
		document.documentElement.scrollWidth <= window.innerWidth), true,
		'the page scrolls sideways at 360 px');
	for (const id of ['text-in', 'text'])
		assert.equal(await page.evaluate((i) =>
			document.getElementById(i).labels.length, id), 1, `#${id} has no label`);

	// Tab from the top to the text area, type, Tab to the button, Enter.
	await page.reload();
	const order = [];
	for (let i = 0; i < 4 && order.at(-1) !== 'text'; i++) {
		await page.keyboard.press('Tab');
		order.push(await page.evaluate(() => document.activeElement.id));
	}
	assert.deepEqual(order.filter((id) => id), ['text-in', 'text']);
	await page.keyboard.type('typed, by hand');
	await page.keyboard.press('Tab');
	assert.equal(await page.evaluate(() => document.activeElement.id), 'split');
	await run(() => page.keyboard.press('Enter'));
	assert.equal(await page.textContent('#text-out'), 'typed\nby\nhand\n');
	await page.keyboard.press('Tab');
	assert.equal(await page.evaluate(() => document.activeElement.id), 'download');
});

test('no console error, no page error, no request beyond the page', () => {
	assert.deepEqual(problems, []);
});
