// A text.out of someone's own checked (compare.js) against the program's
// for the text of a request, under its system: the verdict, its causes and
// the differences drawn; the first difference, or a line of the program's
// picked in the differences, selects its word.

import { check, heading, same, tell } from './compare.js';
import { bytes, facts, hex, most, prove, turn } from './proofs.js';
import { decode } from './encodings.js';
import { afterPaint, el, encoding, html, select } from './draw.js';
import { group, plural } from './told.js';

const verdict = el('verdict');
const rows = 40; // lines of the differences drawn; the rest are counted

let checked = null; // the check drawn: of run d and file y, what it found, and the proof of why

// Bytes held as a string, shown as the page shows the text, as far as the
// first 500 bytes of a line: a line of a megabyte, drawn whole, would hold
// the page for seconds.
const shown = 500;
const pic = (s) => html(decode(bytes(s.slice(0, shown)), encoding.value)) +
	(s.length > shown ? `<span class="skip">\u2026 ${plural(s.length - shown, 'byte')} more</span>` : '');
const quote = (s) => s === '' ? 'an empty line' : `<code>${pic(s)}</code>`;

// Checks the file of request q against its run d, drawn whole: once for a
// run and a file, drawn again for another encoding.  gone() says whether a
// later request has taken over; guess is the legacy encoding the page
// guessed for a text that is not UTF-8.
export async function checkFor(q, d, gone, guess) {
	const y = q.yours;
	if (checked && checked.d === d && checked.y === y) {
		drawCheck();
		return;
	}
	const got = await y.read;
	if (gone())
		return;
	let c;
	let p = null;
	if (got.error)
		c = got;
	else {
		if (!same(d, got.bytes, got.size)) {
			// What a proof may read of text.in: as much as of a file.
			const text = await q.text.head(most);
			if (gone())
				return;
			p = await prove(facts(d, text, guess), got.bytes, q.text.raw);
			// The lines compared and drawn in a task of their own.
			await turn();
			if (gone())
				return;
		}
		c = check(d, got.bytes, got.size, p && p.made, p && p.changes);
	}
	checked = { d, y, c, p };
	drawCheck();
	// The word at the first difference; past the last, the last.  In a
	// task of its own after the check is painted: laying out both at once
	// is a long task on a slow phone.
	if (!c.error && !c.same && d.at.length) {
		await afterPaint();
		if (gone())
			return;
		select(Math.min(c.line, d.at.length) - 1);
	}
	// For scripts that drive the page: one more check is drawn.
	verdict.dataset.checks = Number(verdict.dataset.checks) + 1;
}

// A cause's values, as its item's data- attributes say them.
const attributes = (k) => {
	const a = { cause: k.name };
	if (k.system)
		a.system = k.system;
	if (k.count !== undefined)
		a.count = k.count;
	if (k.bytes !== undefined)
		a.bytes = k.bytes;
	if (k.byte !== undefined)
		a.byte = hex(k.byte);
	if (k.encoding)
		a.encoding = k.encoding;
	if (k.lines !== undefined)
		a.lines = k.lines;
	if (k.note)
		return { note: k.note };
	return a;
};

// Draws the check held in the encoding chosen.
function drawCheck() {
	const { c, p } = checked;
	const d = el('diff');
	verdict.hidden = false;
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
		verdict.dataset.explained = p.explained ? 'yes' : 'no';
	}
	verdict.innerHTML = told.verdict;
	el('causes').replaceChildren(...told.causes.map((k) => {
		const li = document.createElement('li');
		Object.assign(li.dataset, attributes(k));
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
			h += `<p class="by">${heading(w.causes, quote)}</p>`;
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
		const line = `<span class="n">${group(w.n)}</span><code>${pic(w.s)}</code>`;
		if (w.k === ' ')
			h += `<span>${line}</span>`;
		else {
			h += w.k === '-' ? `<del data-line="${w.n}" tabindex="0">${line}</del>` :
				`<ins data-line="${w.n}">${line}</ins>`;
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
	const d = e.target.closest('del');
	if (d) {
		e.preventDefault();
		select(Number(d.dataset.line) - 1);
	}
};
el('diff').addEventListener('click', pickLine);
el('diff').addEventListener('keydown', (e) => {
	if (e.key === 'Enter' || e.key === ' ')
		pickLine(e);
});

