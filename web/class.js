// A class's text.out files checked at once: the table, #class, a row a file
// as each is checked, with a summary above it; a row picked opens that
// file's check below; Save the table gives it as check.csv.

import { longest, pair, said, short } from './compare.js';
import { csv } from './csv.js';
import { el, html, pic, plain } from './draw.js';
import { group, plural } from './told.js';

const box = el('class-box');
const body = el('class').tBodies[0];
const save = el('save-table');
const sys = { linux: 'Linux', windows: 'Windows' };

let set = null; // the set in the table: its files
let opened = -1; // the row whose check is shown, or none
let run = null; // the run they are checked against
let system = 'linux'; // the system chosen when it was drawn
let found = []; // what each file's check found, as its row says it
let href = null; // the blob: address of the table saved

// The program's line and yours at the first difference, a CR LF's CR taken
// as the line's end on Windows, as the verdict says them.
const at = (x) => {
	const { line, mine, yours } = x.early || { line: x.c.line, mine: x.c.mine.l[x.c.line - 1], yours: x.c.yours.l[x.c.line - 1] };
	return [line, said(mine, system), said(yours, system)];
};

// A file's path as HTML, a line feed in it drawn as its picture too.
export const pathHtml = (p) => html(p).replace(/\n/g, '<span class="c">\u240a</span>');
// A path's last k characters at most, where they start a character: its
// file and the folders nearest it, the whole in the row's check.
const tail = (p, k) => p.length <= k ? p : `\u2026${p.slice(-(k - 1)).replace(/^[\udc00-\udfff]/, '')}`;

// Draws the table for set s checked against run d, each row empty but its
// file's, the file opened marked; under the system chosen.  The same set
// and run keep their rows, and the row focused keeps the focus.
export function table(s, d, open) {
	// A pack's cases each have a text of their own, and keep their rows
	// for a system whichever case's text is shown.
	const again = set === s && (s.own ? system === d.system : run === d);
	set = s;
	run = d;
	opened = open;
	system = d.system;
	box.hidden = false;
	if (!again) {
		// Saved only once whole: this table, not the one before.
		stale();
		found = [];
		body.replaceChildren(...s.files.map((f) => {
			const tr = document.createElement('tr');
			tr.dataset.file = f.path;
			// Files checked each against a text.in of their own say which.
			// No cell over 80 characters.
			const against = s.own && !s.pack && f.text ?
				` <small>against <code>${pathHtml(tail(f.text.source || 'the text typed', 35))}</code></small>` : '';
			if (against)
				tr.dataset.text = f.text.source;
			tr.innerHTML = `<th scope="row"><code>${pathHtml(tail(f.path, against ? 35 : 80))}</code>${against}</th><td>${f.skip ? why(f) : '\u2026'}</td>` +
				'<td></td><td></td>';
			return tr;
		}));
	}
	[...body.rows].forEach((tr, i) => {
		tr.tabIndex = i === Math.max(open, 0) ? 0 : -1;
		if (i === open)
			tr.setAttribute('aria-current', 'true');
		else
			tr.removeAttribute('aria-current');
	});
	summary();
}

// Why file f is not checked, as its row says it.
const why = (f) => `Not checked: ${f.skip === 'hidden' ? 'a hidden file' : f.skip}`;

// Row i, whose file is not checked, once that is known.
export function notChecked(i) {
	body.rows[i].cells[1].textContent = why(set.files[i]);
	summary();
}

// A line's first bytes, up to a character's start, and an ellipsis for
// the rest, which the row's whole check shows: no cell is over 80
// characters.
const cell = 20;
function cut(s) {
	if (s.length <= cell)
		return pic(s);
	let k = cell;
	while (k > 0 && (s.charCodeAt(k) & 0xc0) === 0x80)
		k--;
	return `${pic(s.slice(0, k))}\u2026`;
}

// Row i, with what its check x found; or, x.early, where it first differs,
// before its causes are proved.
export function row(i, x) {
	const tr = body.rows[i];
	found[i] = x;
	const [, v, line, causes] = tr.cells;
	const { c, p, is } = x;
	if (c?.error) {
		v.textContent = c.textIn ? `Not checked: ${c.textIn}` :
			`Cannot be read: ${c.error.replace(/^Your text\.out: cannot read [^:]*: /, '')}`;
		summary();
		return;
	}
	const other = system === 'windows' ? 'linux' : 'windows';
	const whose = is[system] ? system : is[other] ? other : '';
	v.dataset.same = is[system] ? 'yes' : 'no';
	if (whose)
		v.dataset.system = whose;
	v.textContent = is[system] ? 'The same' : whose ? `The ${sys[whose]} program's` :
		c?.size > longest ? 'Differs: longer than any text.out can be' : 'Differs';
	if (!is[system]) {
		const [n, m, y] = at(x);
		const q = (s) => s === undefined ? 'no line' : s === '' ? 'an empty line' : `<code>${cut(s)}</code>`;
		line.dataset.line = n;
		line.innerHTML = `line ${group(n)}: the program's ${q(m)}, yours ${q(y)}`;
		if (x.early) {
			causes.textContent = '\u2026';
			summary();
			return;
		}
		const ks = (p?.causes || []).concat(p && !p.explained ? [{ name: 'unexplained', lines: left(c) }] : []);
		const ul = document.createElement('ul');
		ul.replaceChildren(...ks.map((k) => {
			const li = document.createElement('li');
			li.textContent = short(k);
			li.dataset.cause = k.name;
			return li;
		}));
		causes.replaceChildren(ul);
	}
	summary();
}

// The lines that no proved cause accounts for, as the check counts them.
const left = (c) => c.bounded ? c.left : (c.rows || []).filter((w) => w.k !== ' ' && w.k !== '@').length;

// How many files, how many each way, and how far the check has got: the
// live region, #class-summary, says a set when it starts and once its
// table is whole; #class-progress, which no one hears, each file between.
const put = (id, s) => {
	if (el(id).textContent !== s)
		el(id).textContent = s;
};
function summary() {
	const n = set.files.length;
	const done = found.filter((x) => x && !x.early);
	const other = system === 'windows' ? 'linux' : 'windows';
	const count = (f) => done.filter((x) => !x.c.error && f(x)).length;
	const a = count((x) => x.is[system]);
	const b = count((x) => !x.is[system] && x.is[other]);
	const unread = done.filter((x) => x.c.error).length;
	const skipped = set.files.filter((f) => f.skip).length;
	const checkable = n - skipped;
	const differ = done.length - a - b - unread;
	const parts = [`${group(a)} the same as the ${sys[system]} program's`, `${group(b)} as the ${sys[other]} program's`,
		`${group(differ)} differ${differ === 1 ? 's' : ''}`];
	if (unread)
		parts.push(`${group(unread)} could not be read`);
	if (skipped)
		parts.push(`${group(skipped)} not checked`);
	let notes = '';
	if (set.textIn)
		notes += ` They are checked against ${set.textIn}, taken as the text.`;
	if (set.folder && set.left)
		notes += ` ${plural(set.left, 'other file')} in the folder left out, as the pattern does not match ` +
			`${set.left === 1 ? 'its name' : 'their names'}.`;
	if (set.more)
		notes += ` Only the first ${group(n)} are checked; ${plural(set.more, 'more file')} left out.`;
	const counts = `${plural(n, 'file')}: ${parts.join(', ')}.`;
	if (set.error || !n) {
		put('class-summary', (set.error || (set.folder ? `${set.folder === 'the folder' ? 'The folder' : `The folder ${set.folder}`} ` +
			'holds no file to check.' : 'No file to check.')) + notes);
		put('class-progress', '');
	} else if (done.length < checkable) {
		put('class-summary', `${plural(n, 'file')} to check.${notes}`);
		put('class-progress', `${counts} ${group(done.length)} of ${group(checkable)} checked.`);
	} else {
		put('class-summary', counts + notes + (n > 1 && opened < 0 ? ' Pick a row to see its check.' : ''));
		put('class-progress', '');
	}
}

// The table as CSV, for a spreadsheet.
function rows() {
	const yes = (v) => v === true ? 'yes' : v === false ? 'no' : '';
	return [['file', 'same under linux', 'same under windows', 'first line', 'the program\'s line', 'yours', 'causes'],
		...set.files.map((f, i) => {
			const x = found[i];
			if (f.skip || !x || x.early)
				return [f.path, '', '', '', '', '', f.skip ? `not checked: ${f.skip}` : ''];
			if (x.c.error)
				return [f.path, '', '', '', '', '', x.c.error];
			const ks = x.p ? x.p.causes.concat(x.p.explained ? [] : [{ name: 'unexplained', lines: left(x.c) }]) : [];
			const [n, m, y] = x.c.same ? ['', '', ''] : at(x);
			const q = (s) => s === undefined ? '' : plain(s);
			return [f.path, yes(x.is.linux), yes(x.is.windows), n, q(m), q(y),
				ks.map(pair).join(';')];
		})];
}

// All rows in: the table may be saved.
export function finish() {
	stale();
	if (!set.files.length)
		return;
	href = URL.createObjectURL(new Blob([csv(rows())], { type: 'text/csv' }));
	save.href = href;
	save.hidden = false;
}

// A table about to change: the one saved no longer holds.
export function stale() {
	if (href)
		URL.revokeObjectURL(href);
	href = null;
	save.removeAttribute('href');
	save.hidden = true;
}

// No set: no table.
export function noTable() {
	set = null;
	opened = -1;
	box.hidden = true;
	body.replaceChildren();
	stale();
}
