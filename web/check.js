// A text.out of someone's own checked (compare.js) against the program's
// for the text of a request, under its system: the verdict, its causes and
// the differences drawn; the first difference, or a line of the program's
// picked in the differences, selects its word.

import { bin, check, tell } from './compare.js';
import { decode } from './encodings.js';
import { el, encoding, html, select } from './draw.js';
import { group, plural } from './told.js';

const verdict = el('verdict');
const rows = 40; // lines of the differences drawn; the rest are counted

let checked = null; // the check drawn: of run d and file y, what it found, and the other system's answer

// Bytes held as a string, shown as the page shows the text.
const pic = (s) => html(decode(Uint8Array.from(s, (c) => c.charCodeAt(0)), encoding.value));
const quote = (s) => s === '' ? 'an empty line' : `<code>${pic(s)}</code>`;

// The other system's text.out for the text of request q, and whether it is
// yours.
async function twin(q, bytes) {
	const o = q.system === 'windows' ? 'linux' : 'windows';
	const name = el('platform').querySelector(`option[value="${o}"]`).textContent;
	try {
		const { r } = await q.text.run(o);
		return { name, same: r.status === 0 && bin(r.saved) === bin(bytes) };
	} catch (e) {
		return { name, same: false };
	}
}

// Checks the file of request q against its run d, drawn whole: once for a
// run and a file, drawn again for another encoding.  gone() says whether a
// later request has taken over.
export async function checkFor(q, d, gone) {
	const y = q.yours;
	if (checked && checked.d === d && checked.y === y) {
		drawCheck();
		return;
	}
	const got = await y.read;
	if (gone())
		return;
	const c = got.error ? got : check(d, got.bytes, got.size);
	const t = c.ends ? await twin(q, got.bytes) : null;
	if (gone())
		return;
	checked = { d, y, c, t };
	drawCheck();
	// The word at the first difference; past the last, the last.
	if (!c.error && !c.same && d.at.length)
		select(Math.min(c.line, d.at.length) - 1);
	// For scripts that drive the page: one more check is drawn.
	verdict.dataset.checks = Number(verdict.dataset.checks) + 1;
}

// Draws the check held in the encoding chosen.
function drawCheck() {
	const { c, t } = checked;
	const d = el('diff');
	verdict.hidden = false;
	delete verdict.dataset.line;
	if (c.error) {
		delete verdict.dataset.same;
		verdict.textContent = c.error;
		el('causes').replaceChildren();
		d.hidden = true;
		return;
	}
	const told = tell(c, quote, t);
	verdict.dataset.same = c.same ? 'yes' : 'no';
	if (!c.same)
		verdict.dataset.line = c.line;
	verdict.innerHTML = told.verdict;
	el('causes').innerHTML = told.causes.map((s) => `<li>${s}</li>`).join('');
	// The changes, each with a line of those around it, as diff -u gives.
	const near = (i) => c.rows[i] && c.rows[i].k !== ' ';
	let h = '';
	let n = 0;
	let more = 0;
	let gap = false;
	(c.rows || []).forEach((w, i) => {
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

