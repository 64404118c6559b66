// A text.out of someone's own, picked or dropped, checked (compare.js)
// against the program's for the text shown, under the system chosen: the
// verdict, its causes and the differences drawn; the first difference, or a
// line of the program's picked in the differences, selects its word.
'use strict';

const zone = el('check');
const verdict = el('verdict');
const rows = 40; // lines of the differences drawn; the rest are counted

let yours = null; // the file to check: { bytes, size } or { error }
let checked = null; // the check drawn, and the other system's answer
let asked = 0; // checks asked for: only the last is drawn

// Bytes held as a string, shown as the page shows the text.
const pic = (s) => html(decode(Uint8Array.from(s, (c) => c.charCodeAt(0)), encoding.value));
const quote = (s) => s === '' ? 'an empty line' : `<code>${pic(s)}</code>`;

// The other system's text.out for the text shown, and whether it is yours.
async function twin(r, bytes) {
	const o = r.system === 'windows' ? 'linux' : 'windows';
	const name = system.querySelector(`option[value="${o}"]`).textContent;
	try {
		const t = await run(await again.get(systems[o].reach), o);
		return { name, same: t.status === 0 && bin(t.saved) === bin(bytes) };
	} catch (e) {
		return { name, same: false };
	}
}

// Checks the file held against the run drawn, again: a new text or system.
function recheck() {
	const n = ++asked;
	const r = last;
	const y = yours;
	if (!r || !y)
		return;
	(async () => {
		const c = y.error ? y : check(r, y.bytes, y.size);
		const t = c.ends ? await twin(r, y.bytes) : null;
		if (n !== asked || r !== last)
			return;
		checked = { c, t };
		drawCheck();
		// The word at the first difference; past the last, the last.
		if (!c.error && !c.same && r.at.length)
			select(Math.min(c.line, r.at.length) - 1);
		// For scripts that drive the page: one more check is drawn.
		verdict.dataset.checks = Number(verdict.dataset.checks) + 1;
	})();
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

// Reads the first bytes of a file to check: all that can matter.
function checkFile(file) {
	const n = ++asked;
	file.slice(0, most).arrayBuffer().then((a) => ({ bytes: new Uint8Array(a), size: file.size }),
		() => ({ error: `Your text.out: cannot read ${file.name}: it is a folder, or it cannot be read.` }))
		.then((y) => {
			if (n === asked) {
				yours = y;
				recheck();
			}
		});
}

el('check-in').addEventListener('change', (e) => {
	const file = e.target.files[0];
	e.target.value = '';
	if (file)
		checkFile(file);
});

encoding.addEventListener('change', () => {
	if (checked && last)
		drawCheck();
});

// A line of the program's picked in the differences: its word.
const pickLine = (e) => {
	const d = e.target.closest('del');
	if (d && last) {
		e.preventDefault();
		select(Number(d.dataset.line) - 1);
	}
};
el('diff').addEventListener('click', pickLine);
el('diff').addEventListener('keydown', (e) => {
	if (e.key === 'Enter' || e.key === ' ')
		pickLine(e);
});

// A file dropped here is the one to check, not a text.in.
zone.addEventListener('dragover', (e) => {
	if (hasFiles(e)) {
		e.preventDefault();
		e.stopPropagation();
		dragging(false);
		zone.classList.add('over');
	}
});
zone.addEventListener('dragleave', (e) => {
	if (!zone.contains(e.relatedTarget))
		zone.classList.remove('over');
});
zone.addEventListener('drop', (e) => {
	if (!hasFiles(e))
		return;
	e.preventDefault();
	e.stopPropagation();
	zone.classList.remove('over');
	dragging(false);
	const { folder, file } = dropped(e);
	if (folder !== undefined) {
		asked++;
		yours = { error: `Your text.out: ${folder} is a folder; drop a file.` };
		recheck();
	} else if (file)
		checkFile(file);
});
