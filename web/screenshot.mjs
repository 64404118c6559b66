// The README's picture of the page: a text picked, and a text.out checked
// against it that splits a word at its hyphen, that word selected; in
// Chromium, light scheme, 1280 px wide.  Run it again whenever the page
// changes, after `cmake --workflow --preset web`:
//
//   node web/screenshot.mjs [build-web/page [web/screenshot.png]]
//
// It fails, writing nothing, if the page does not show what the picture is
// meant to show.  A font with the Unicode control pictures (Debian's
// fonts-symbola) draws the tab and CR as the page means them.  With
// COMPARE=picture it also fails if its picture's size is not that one's:
// the page's test runs it so, against the README's, to tell when the page
// has changed its layout and the picture is out of date.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launch } from './browsers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dir = path.resolve(process.argv[2] || 'build-web/page');
const out = path.resolve(process.argv[3] || path.join(here, 'screenshot.png'));
const text = 'It was the best of times, it was the worst of times; it was the age of wisdom.\r\n' +
	'Well-known words: don\'t, (a), 1984!\r\n' +
	'A tab\tstays inside a word.\r\n';

// Waits for the page's request number n to be done: all it started drawn.
const done = (n) => b.waitFor((k) => {
	const r = document.getElementById('result');
	return Number(r.dataset.done) === k && Number(r.dataset.request) === k &&
		r.getAttribute('aria-busy') === 'false';
}, n);

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'word_splitter_picture.'));
// Saves go to a folder of their own, emptied before each.
const b = await launch('chromium', { downloads: fs.mkdtempSync(path.join(tmp, 'saved.')) });
try {
	await b.load(pathToFileURL(path.join(dir, 'index.html')).href, { width: 1280, height: 800 });
	fs.writeFileSync(path.join(tmp, 'text.in'), text);
	await b.pick('#text-in', path.join(tmp, 'text.in'));
	await done(1);
	// The program's text.out, "Well-known" (line 20, after a CR alone) in two.
	const mine = (await b.download()).toString('latin1')
		.replace('\nWell-known\n', '\nWell\nknown\n');
	fs.writeFileSync(path.join(tmp, 'text.out'), mine, 'latin1');
	await b.pick('#check-in', path.join(tmp, 'text.out'));
	await done(2);
	const shown = await b.eval(() => [document.getElementById('at').textContent,
		document.getElementById('notice').textContent, document.getElementById('causes').textContent]);
	assert.match(shown[0], /^Well-known: line 20 of text\.out/);
	assert.match(shown[1], /carriage return/);
	assert.match(shown[2], /^Yours splits words at - \(0x2D\), the first Well-known at line 20/);
	// The control pictures' font, loaded for the lines drawn last.
	await b.eval(() => document.fonts.ready.then(() => new Promise((r) => requestAnimationFrame(() => r(true)))));
	await b.page.screenshot({ path: out, fullPage: true });
	// A PNG's width and height, from its header.
	const size = (f) => {
		const d = fs.readFileSync(f);
		return `${d.readUInt32BE(16)} × ${d.readUInt32BE(20)} px`;
	};
	console.log(`${out}: ${size(out)}`);
	if (process.env.COMPARE) {
		assert.equal(size(out), size(process.env.COMPARE), `${process.env.COMPARE} is not the ` +
			'page as it is now: make it again with node web/screenshot.mjs');
	}
} finally {
	await b.close();
	fs.rmSync(tmp, { recursive: true, force: true });
}
