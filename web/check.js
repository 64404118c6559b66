// A text.out of someone's own checked (compare.js) against the program's
// for the text of a request, under its system: the verdict, its causes and
// the differences drawn; the first difference, or a line of the program's
// picked in the differences, selects its word.

import { check, heading, same, saved, tell, values, where } from './compare.js';
import { bin, most } from './bytes.js';
import { byFirstLine } from './causes.js';
import { facts, prove, turn } from './proofs.js';
import { afterPaint, drawn, el, html, pic, select, toTop } from './draw.js';
import { finish, noTable, notChecked, pathHtml, row, table } from './class.js';
import { aProgram, why } from './files.js';
import { group, plural } from './told.js';

const verdict = el('verdict');
const rows = 40; // lines of the differences drawn; the rest are counted

let checked = null; // the check drawn: its file's path, and what was found of it

const quote = (s) => s === '' ? 'an empty line' : `<code>${pic(s)}</code>`;

// A file of the set checked against run d of its text, t (request q's, or
// for a case of a pack, its own), with guess the legacy encoding the proof
// reads a text in: what the check found, the proof of why, and whether it
// is each system's text.out byte for byte (null where that run failed).
// Kept by all the proof depends on: the file, the text, the system and the
// encoding, the last two of a file's.  A check under way goes on while the
// request in force asks for it (a later request may take it up); one no
// request asks for any more stops at its next await.  The same file picked
// again (of the same name, size and time, and the same bytes) takes up
// the check of the first, under way or made.  Before the proof, early(x)
// is given what is known without it: the verdict and the first difference.
function result(t, d, f, guess, early = null) {
	let held = heldFor(f, t, d.system, guess);
	if (!held) {
		const twin = recent.find((h) => h.t === t && h.system === d.system && h.guess === guess &&
			!h.files.includes(f) && f.unlike !== h && key(h.files[0]) === key(f));
		if (twin)
			return taken(twin, t, d, f, guess, early);
		held = { t, system: d.system, guess, done: null, early, files: [f], stopped: false };
		verdict.dataset.begun = ++begun;
		const live = () => {
			if (!wanted(f, held)) {
				held.stopped = true;
				drop(held);
				throw stopped;
			}
		};
		held.x = find(t, d, f, guess, held, live).catch((e) => {
			if (e === stopped)
				return { c: { error: 'The check stopped: no request asks for it any more.' }, stopped: true };
			return { c: { error: `Your text.out: ${f.path} could not be checked: ${why(e)}` } };
		});
		held.x.then((x) => {
			if (x.stopped)
				drop(held);
			else
				held.done = x;
		});
		f.checks = [...(f.checks || []).slice(-1), held];
		recent.splice(0, recent.length - 7);
		recent.push(held);
	}
	held.early = early;
	return held.x;
}
const stopped = new Error('stopped');
let begun = 0; // the checks begun, for data-begun
const recent = []; // the last checks begun: one may be taken up by the same file picked again
const key = (f) => `${f.path}\n${f.file?.size}\n${f.file?.lastModified}`;
const heldFor = (f, t, system, guess) => f.checks?.find((h) => h.t === t && h.system === system && h.guess === guess);
// A check stopped: taken out at once, so that a later request begins it
// anew.
const drop = (held) => {
	for (const f of held.files)
		f.checks = f.checks?.filter((h) => h !== held);
	recent.splice(recent.indexOf(held) >>> 0, 1);
};
// File f, the same as the first file of check twin if their bytes are:
// twin's answer, or f checked on its own.
async function taken(twin, t, d, f, guess, early) {
	const [a, b] = await Promise.all([read(twin.files[0]), read(f)]);
	if (!twin.stopped && !a.error && !b.error && a.size === b.size && a.bytes.length === b.bytes.length &&
		a.bytes.every((x, i) => x === b.bytes[i])) {
		f.checks = [...(f.checks || []).slice(-1), twin];
		twin.files.push(f);
		twin.early = early;
		return twin.x;
	}
	f.unlike = twin;
	return result(t, d, f, guess, early);
}
// The request in force, and the legacy encoding it reads a text in: what a
// check under way must still be for.
let asking = null;
export function inForce(q, guess) {
	asking = { q, guess };
}
const inSet = new WeakMap();
// Whether check held, of file f, is still asked for: f is in the set in
// force, or a file that may be f picked again, not yet seen to differ.
function wanted(f, held) {
	const a = asking;
	if (!a?.q.yours || a.guess !== held.guess || textOf(a.q, f) !== held.t || systemOf(a.q, f) !== held.system)
		return false;
	if (!inSet.has(a.q.yours))
		inSet.set(a.q.yours, new Map(a.q.yours.files.map((g) => [key(g), g])));
	const g = inSet.get(a.q.yours).get(key(f));
	return g !== undefined && (held.files.includes(g) || g.unlike !== held);
}
// A file's first bytes, read once.
const read = (f) => f.read ??= f.file.slice(0, most).arrayBuffer().then((a) => ({ bytes: new Uint8Array(a), size: f.file.size }),
	(e) => ({ error: `Your text.out: cannot read ${f.path}: ${why(e)}` }));
async function find(t, d, f, guess, held, live) {
	const got = await read(f);
	live();
	if (got.error)
		return { c: got };
	const other = d.system === 'windows' ? 'linux' : 'windows';
	const mine = same(d, got.bytes, got.size);
	// Whether it differs, and where, before the other system's run.
	if (!mine)
		held.early?.({ early: where(saved(d), bin(got.bytes)), is: { [d.system]: false } });
	// The rest in a task of its own: yours may be 1 MiB.
	await turn();
	live();
	const o = await t.run(other).catch(() => null);
	live();
	const is = { [d.system]: mine, [other]: o && o.r.status === 0 ? same(o.d, got.bytes, got.size) : null };
	let p = null;
	// A program that failed: what it wrote is compared, not explained.
	if (!mine && !f.noCauses) {
		// What a proof may read of text.in: as much as of a file.
		const text = await t.head(most);
		live();
		p = await prove(facts(d, text, guess), got.bytes, t.raw, got.size, live);
		// Where they explain yours, the causes listed as a reader meets
		// what they change: by the first line each changes.
		if (p.explained)
			p = { ...p, causes: byFirstLine(p.causes, p.changes || [], saved(d)) };
		// The lines compared in a task of their own.
		await turn();
		live();
	}
	const c = check(d, got.bytes, got.size, p && p.made, p && p.changes);
	// Drawn in a task of its own: the lines compared may be a million.
	await turn();
	live();
	return { c, p, is };
}

// The text file f is checked against, and its run under request q's
// system: a pack's case has its own text.  A case whose text the program
// could not run on is said so in its row.
const textOf = (q, f) => f.text || q.text;
// The system file f is checked under: its pack's record's, or the one chosen.
const systemOf = (q, f) => f.system || q.system;
async function runOf(q, d, f) {
	if ((!f.text || f.text === q.text) && d.system === systemOf(q, f))
		return d;
	const x = await textOf(q, f).run(systemOf(q, f)).catch((e) => ({ r: { status: -1, err: why(e) } }));
	if (x.r.status !== 0)
		throw new Error(x.r.err.trim() || `word_splitter: exit status ${x.r.status}`);
	return x.d;
}
// Whether file f is left out: hidden, or, once its first bytes are read,
// a program.
async function skipped(f) {
	if (f.skip === '') {
		const got = await read(f);
		if (!got.error && aProgram(got.bytes))
			f.skip = 'a program';
	}
	return f.skip;
}
// File f's check for request q, with guess, made already.
const known = (q, f, guess) => heldFor(f, textOf(q, f), systemOf(q, f), guess)?.done;
// File f checked, whatever goes wrong, as its row and its check say it.
async function resultOf(q, d, f, guess, early) {
	let df;
	try {
		df = await runOf(q, d, f);
	} catch (e) {
		// Said of the text.in, not of the file: a row opened keeps the table.
		f.textFailed = true;
		return { c: { error: `${f.path}: its text.in could not be run: ${why(e)}`, textIn: why(e) } };
	}
	return result(textOf(q, f), df, f, guess, early);
}

// Checks the set of files of request q against its run d: each file's row
// of the table as it is checked, a file at a time, and the file opened,
// first, drawn whole below it.  Each file is checked once for a run and a
// legacy encoding guessed, and drawn again for another encoding shown.  gone() says whether a later request
// has taken over; guess is the legacy encoding the page guessed for a text
// that is not UTF-8.
export async function checkFor(q, d, gone, guess) {
	const set = q.yours;
	const open = q.open ?? -1;
	table(set, d, open);
	// Files just picked or dropped: where their answer starts, in view
	// (a set's first row now, one file's verdict once drawn); a check made
	// again for a new text, system or encoding leaves the page where it is.
	const several = set.files.length > 1 || set.folder || set.pack;
	if (q.answer && several)
		bringIn(el('class').tBodies[0].rows[0], el('class-summary'));
	// What is known already, at once.
	set.files.forEach((g, i) => {
		const x = known(q, g, guess);
		if (x)
			row(i, x);
	});
	// Whether the set is checked here, not only drawn again: a pack's
	// cases, each against its own text, for each system; in the legacy
	// encoding the proofs read a text in.
	const key = [set.own ? set.system || q.system : d, guess];
	const fresh = !set.drawn || set.drawn.some((k, i) => k !== key[i]);
	const f = set.files[open];
	if (f && !await skipped(f)) {
		if (gone())
			return;
		const x = await resultOf(q, d, f, guess);
		if (gone())
			return;
		row(open, x);
		checked = { x, path: f.path, f };
		drawCheck();
		if (q.answer && !several)
			bringIn(verdict, el('check-file'));
		// The word at the first difference; past the last, the last.  In a
		// task of its own after the check is painted: laying out both at
		// once is a long task on a slow phone.
		if (!x.c.error && !x.c.same && d.at.length) {
			await afterPaint();
			if (gone())
				return;
			select(Math.min(x.c.line, d.at.length) - 1);
		}
	} else {
		if (f)
			notChecked(open);
		// A pack's case not compared: what its runner saw, alone.
		checked = f?.status ? { x: { c: { error: `${f.skip}.` } }, path: f.path, f } : null;
		drawCheck();
	}
	// The table laid out before the first file is read.
	await turn();
	if (gone())
		return;
	let slice = performance.now();
	for (let i = 0; i < set.files.length; i++) {
		const g = set.files[i];
		if (i === open)
			continue;
		const done = known(q, g, guess);
		if (done) {
			row(i, done);
			continue;
		}
		// The next two read meanwhile: a read waits on the browser, not
		// on the page.
		for (const h of set.files.slice(i + 1, i + 3))
			if (!h.checks?.length && !h.skip)
				read(h);
		if (await skipped(g)) {
			if (gone())
				return;
			notChecked(i);
			continue;
		}
		if (gone())
			return;
		const x = await resultOf(q, d, g, guess, (early) => {
			if (!gone())
				row(i, early);
		});
		if (gone())
			return;
		row(i, x);
		// In tasks of a few milliseconds: a file checked the same is quick.
		if (performance.now() - slice > 8) {
			await turn();
			if (gone())
				return;
			slice = performance.now();
		}
	}
	finish();
	set.drawn = key;
	// For scripts that drive the page: one more check is made and drawn.
	if (fresh)
		verdict.dataset.checks = Number(verdict.dataset.checks) + 1;
}

// No set to check any more: nothing of its table or check stays.
export function noCheck() {
	noTable();
	checked = null;
	drawCheck();
}

// Scrolls the page to put top at the top of the window where e, or top
// where e is missing, is not all in view; the focus stays where it is.
function bringIn(e, top) {
	const r = (e || top).getBoundingClientRect();
	if (r.top < 0 || r.bottom > innerHeight)
		toTop(top);
}

// Draws the check of the file opened, or none, in the encoding chosen.
function drawCheck() {
	const d = el('diff');
	const name = el('check-file');
	verdict.hidden = name.hidden = checked === null;
	if (checked === null) {
		el('causes').replaceChildren();
		d.hidden = true;
		return;
	}
	const { c, p } = checked.x;
	name.innerHTML = `The check of <code>${pathHtml(checked.path)}</code>:`;
	// What the runner saw of a pack's case: its status, the first line of
	// its standard error.
	const f = checked.f;
	if (f?.err)
		name.innerHTML += ` <span id="check-stderr">its standard error began <code>${html(f.err)}</code></span>`;
	delete verdict.dataset.line;
	delete verdict.dataset.explained;
	if (c.error) {
		delete verdict.dataset.same;
		verdict.textContent = c.error;
		el('causes').replaceChildren();
		d.hidden = true;
		return;
	}
	const told = tell(c, quote, p || { causes: [], explained: true });
	verdict.dataset.same = c.same ? 'yes' : 'no';
	if (!c.same) {
		verdict.dataset.line = c.line;
		if (p)
			verdict.dataset.explained = p.explained ? 'yes' : 'no';
	}
	verdict.innerHTML = told.verdict;
	el('causes').replaceChildren(...told.causes.map((k) => {
		const li = document.createElement('li');
		Object.assign(li.dataset, values(k));
		li.innerHTML = k.html;
		return li;
	}));
	// The changes, each with a line of those around it, as diff -u gives.
	const near = (i) => c.rows[i] && c.rows[i].k !== ' ' && c.rows[i].k !== '@';
	let h = '';
	let n = 0;
	let more = 0;
	let gap = false;
	(c.rows || []).forEach((w, i) => {
		if (w.k === '@') {
			h += `<p class="by">${heading(w.causes, quote, c.r.system)}</p>`;
			gap = false;
			return;
		}
		if (w.k === ' ' && !near(i - 1) && !near(i + 1)) {
			gap = h !== '';
			return;
		}
		if (w.k !== ' ' && n === rows) {
			more++;
			return;
		}
		if (n === rows)
			return;
		if (gap)
			h += '<span class="skip">\u22ee</span>';
		gap = false;
		// A line the causes made, no line of the program's, has no number.
		const line = `<span class="n">${w.n === null ? '' : group(w.n)}</span><code>${pic(w.s)}</code>` +
			(w.open ? '<small> (no line feed after it)</small>' : '');
		if (w.k === ' ')
			h += `<span>${line}</span>`;
		else {
			h += w.k === '+' ? `<ins data-line="${w.n}">${line}</ins>` :
				w.n === null ? `<del>${line}</del>` : `<del data-line="${w.n}" tabindex="0">${line}</del>`;
			n++;
		}
	});
	if (more)
		h += `<p>and ${plural(more, 'line')} more that differ${more === 1 ? 's' : ''}</p>`;
	d.hidden = h === '';
	d.innerHTML = h;
}

// A line of the program's picked in the differences: its word.
const pickLine = (e) => {
	const d = e.target.closest('del[data-line]');
	if (d && Number(d.dataset.line) <= (drawn()?.at.length ?? 0)) {
		e.preventDefault();
		select(Number(d.dataset.line) - 1);
	}
};
el('diff').addEventListener('click', pickLine);
el('diff').addEventListener('keydown', (e) => {
	if (e.key === 'Enter' || e.key === ' ')
		pickLine(e);
});

