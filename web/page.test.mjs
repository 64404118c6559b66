// The page in a real browser engine, ENGINE (chromium, firefox or webkit; see
// browsers.mjs), opened from file:// as a user double-clicking it would.
// Every text.out it saves must hold the bytes that word_splitter.js, the same
// program on node and checked by the test suite against its table, writes
// for the same text.in.  In Chromium the page is also served from 127.0.0.1,
// to install it, use it offline, and copy.
//
//   ENGINE=firefox PAGE=build-web/page/index.html \
//   PROGRAM=build-web/word_splitter.js node --test web/page.test.mjs

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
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

const runs = () => b.eval(() => Number(document.getElementById('result').dataset.runs));

// Waits for the run that an action starts to be shown.
async function run(action) {
	const n = await runs();
	await action();
	await b.waitFor((k) => Number(document.getElementById('result').dataset.runs) > k, n);
}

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
	return {
		words: $('text-out').textContent,
		count: $('count').textContent,
		notice: $('notice').hidden ? '' : $('notice').textContent,
		error: $('error').hidden ? '' : $('error').textContent,
		saveable: !$('download').hidden,
		picked: $('text-in').value,
	};
});

// The page shows what it saves: the words, readable, and their number.
async function expectShown(want, source = '') {
	const got = await b.download(want.length);
	assert.deepEqual(got, want, `text.out: ${got.toString('latin1')}`);
	const s = await shown();
	assert.equal(s.words, new TextDecoder().decode(want));
	const n = want.filter((c) => c === 10).length;
	assert.equal(s.count, `${n.toLocaleString('en')} word${n === 1 ? '' : 's'}` +
		(source ? `, from ${source}` : ''));
	assert.equal(s.error, '');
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
	const css = fs.readFileSync(path.join(path.dirname(pageFile), 'style.css'), 'utf8');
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

after(async () => {
	await b?.close();
	fs.rmSync(tmp, { recursive: true, force: true });
});

test('a file picked gives the program\'s text.out', async (t) => {
	for (const [name, bytes] of Object.entries(texts)) {
		await t.test(name, async () => {
			await pickBytes(bytes);
			await expectShown(expected(bytes), 'text.in');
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
		['ff_in_the_middle', /0xFF at position 8 ended the text/],
		['nul_in_the_middle', /NUL at position 8 ended the text/],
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

test('a folder dropped is refused in a sentence, leaving nothing of before', async () => {
	await pickBytes(bin('earlier words'));
	await run(() => dropFolder('a-folder'));
	const s = await shown();
	assert.match(s.error, /text\.in: a-folder is a folder; drop a file\./);
	assert.deepEqual([s.words, s.count, s.saveable, s.picked], ['', '', false, '']);
});

test('a 1 GiB file is read only as far as the program reads', async () => {
	const head = Buffer.from('Only these words count. ');
	const f = path.join(tmp, 'huge.in');
	fs.writeFileSync(f, head);
	fs.truncateSync(f, 1 << 30); // sparse: the rest is NUL bytes on paper
	await b.eval(() => { window.readSizes = []; });
	await run(() => b.pick('#text-in', f));
	await expectShown(expected(fs.readFileSync(f).subarray(0, limit)), 'huge.in');
	assert.deepEqual(await b.eval(() => window.readSizes), [limit],
		'the page read more than 9,999 bytes');
	assert.match((await shown()).notice, /NUL at position 25/);
});

test('narrow screens: no sideways scrolling, even with a long folder name', async (t) => {
	const long = 'a-folder-with-a-name-far-longer-than-any-narrow-screen-is-wide-' + word(60);
	for (const width of [360, 320]) {
		await t.test(`${width} px`, async () => {
			await b.load(pageUrl, { width, height: 640 });
			await pickBytes(bin('some words ' + word(100)));
			await run(() => dropFolder(long));
			const [inner, scroll] = await b.eval(() =>
				[window.innerWidth, document.documentElement.scrollWidth]);
			assert.equal(inner, width);
			assert.ok(scroll <= inner, `the page is ${scroll} px wide in a ${inner} px view`);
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
				return ['text', 'text-out'].map((id) => {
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
		return ['count', 'notice', 'error', 'text-out'].map((id) => {
			const r = region(id);
			return r && (r.getAttribute('aria-live') || r.getAttribute('role'));
		});
	});
	assert.deepEqual(live, ['polite', 'polite', 'alert', null]);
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
	for (let i = 0; i < 3; i++) {
		await b.press('Tab');
		after.push(await focused());
	}
	assert.deepEqual(after, ['download', 'copy', 'text-out']);
});

test('axe-core finds no WCAG 2.2 A or AA or best-practice fault', async (t) => {
	const axe = fs.readFileSync(path.join(here, '..', 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');
	const states = {
		fresh: async () => {},
		words: () => pickBytes(texts.words_and_separators),
		limit_notice: () => pickBytes(texts.longer_than_the_limit),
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

	// Chromium lets a click write to the clipboard even with the permission
	// denied; a refusal, as another browser or a policy gives, is made here.
	await b.eval(() => {
		navigator.clipboard.writeText = () =>
			Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
	});
	await b.click('#copy');
	await b.waitFor(() => /did not let/.test(document.getElementById('copied').textContent));
	await context.clearPermissionOverrides();
	await host.stop();
	await b.load(pageUrl);
});

test('no console error, page error or request beyond the page', async () => {
	assert.deepEqual(await b.problems(), []);
});
