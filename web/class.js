// A class's text.out files checked at once: the table, #class, a row a file
// as each is checked, with a summary above it; a row picked opens that
// file's check below; Save the table gives it as check.csv.

import { across, alternatives } from './across.js';
import { longest, pair, said, short, values } from './compare.js';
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
	// A pack's record says the system its cases were run for.
	const again = set === s && (s.own ? system === (s.system || d.system) : run === d);
	set = s;
	run = d;
	opened = open;
	system = s.system || d.system;
	// A file alone, not a folder's, has its check below and no table.
	box.hidden = s.files.length === 1 && !s.files[0].skip && !s.folder && !s.pack;
	if (!again) {
		// Saved only once whole: this table, not the one before.
		stale();
		found = [];
		el('across-box').hidden = true;
		body.replaceChildren(...s.files.map((f) => {
			const tr = document.createElement('tr');
			tr.dataset.file = f.path;
			// Files checked each against a text.in of their own say which.
			// No cell over 80 characters.
			const against = s.own && !s.pack && f.text ?
				` <small>against <code>${pathHtml(tail(f.text.source || 'the text typed', 35))}</code></small>` : '';
			if (against)
				tr.dataset.text = f.text.source;
			if (f.status)
				tr.dataset.status = f.status;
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

// A verdict as its cell says it: its first 80 characters at most, where
// they end a character; an error's long path is whole in the row's check.
const wide = 80;
const fit = (s) => s.length <= wide ? s : `${s.slice(0, wide - 1).replace(/[\ud800-\udbff]$/, '')}\u2026`;

// Why file f is not checked, as its row says it.
// A pack's case says what its runner saw.
const why = (f) => fit(f.status ? f.skip : `Not checked: ${f.skip === 'hidden' ? 'a hidden file' : f.skip}`);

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
		v.textContent = fit(c.textIn ? `Not checked: ${c.textIn}` :
			`Cannot be read: ${c.error.replace(/^Your text\.out: cannot read [^:]*: /, '')}`);
		summary();
		return;
	}
	const other = system === 'windows' ? 'linux' : 'windows';
	const whose = is[system] ? system : is[other] ? other : '';
	v.dataset.same = is[system] ? 'yes' : 'no';
	if (whose)
		v.dataset.system = whose;
	v.textContent = fit((set.files[i].said ? `${set.files[i].said}. ` : '') + (is[system] ? 'The same' :
		whose ? `The ${sys[whose]} program's` : c?.size > longest ? 'Differs: longer than any text.out can be' : 'Differs'));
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
		// A program that failed is not explained by what it wrote.
		const ks = set.files[i].noCauses ? [] :
			(p?.causes || []).concat(p && !p.explained ? [{ name: 'unexplained', lines: left(c) }] : []);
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
	// A pack's record says first what it holds.
	const counts = `${set.note ? `${set.note} ` : ''}${plural(n, 'file')}: ${parts.join(', ')}.`;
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

// A file's fields in the table's CSV: its path, then what its check found.
function fields(f, x) {
	const yes = (v) => v === true ? 'yes' : v === false ? 'no' : '';
	if (f.skip || !x || x.early)
		return [f.path, '', '', '', '', '', f.skip ? `not checked: ${f.skip}` : ''];
	if (x.c.error)
		return [f.path, '', '', '', '', '', x.c.error];
	const ks = x.p ? x.p.causes.concat(x.p.explained ? [] : [{ name: 'unexplained', lines: left(x.c) }]) : [];
	const [n, m, y] = x.c.same ? ['', '', ''] : at(x);
	const q = (s) => s === undefined ? '' : plain(s);
	return [f.path, yes(x.is.linux), yes(x.is.windows), n, q(m), q(y), ks.map(pair).join(';')];
}

// The table as CSV, for a spreadsheet.  A pack's cases with its runner's
// record say after each path what the runner saw: its status and exit.
function rows() {
	const saw = set.pack && set.files.some((f) => f.status) ? (f) => [f.status || '', f.exit ?? ''] : () => [];
	return [['file', 'same under linux', 'same under windows', 'first line', 'the program\'s line', 'yours', 'causes'],
		...set.files.map((f, i) => fields(f, found[i]))].map(([file, ...rest], i) =>
		[file, ...i ? saw(set.files[i - 1]) : saw({ status: 'status', exit: 'exit' }), ...rest]);
}

// A pack's cases taken together, once all are in: each cause with the
// cases it is proved on, and those where it could show and does not; the
// cases no cause explains.  A case not compared, or whose program failed,
// is left out.
function answer() {
	const acrossBox = el('across-box');
	const list = el('across');
	const cases = set?.pack ? set.files.map((f, i) => {
		const x = found[i];
		if (f.skip || f.noCauses || !x || x.early || x.c.error)
			return null;
		const n = Number(f.path.slice(0, 2));
		return { n, r: x.c.r, same: !!x.c.same, causes: x.p?.causes || (x.c.same ? [] : null),
			explained: x.p ? x.p.explained : true, also: alternatives(x.p) };
	}).filter((c) => c && (c.same || c.causes)) : [];
	acrossBox.hidden = !cases.length;
	if (!cases.length) {
		list.replaceChildren();
		return;
	}
	const a = across(cases);
	const nums = (ns) => ns.map((n) => String(n).padStart(2, '0')).join(', ');
	el('across-head').textContent = `Across ${plural(a.of, 'case')} compared:` +
		(a.causes.length || a.unexplained.length ? '' : ' no cause.');
	const items = a.causes.map(({ k, cases: at, against }) => {
		const li = document.createElement('li');
		Object.assign(li.dataset, values(k));
		li.dataset.cases = at.join(' ');
		if (against.length)
			li.dataset.against = against.join(' ');
		li.textContent = `${short(k)} (${nums(at)})` + (against.length ?
			`, but not on ${nums(against)}, where it would show: not the program's` : '');
		return li;
	});
	if (a.unexplained.length) {
		const li = document.createElement('li');
		li.dataset.cause = 'unexplained';
		li.dataset.cases = a.unexplained.join(' ');
		li.textContent = `${plural(a.unexplained.length, 'case')} unexplained (${nums(a.unexplained)})`;
		items.push(li);
	}
	list.replaceChildren(...items);
}

// All rows in: the table may be saved.
export function finish() {
	answer();
	stale();
	if (!set.files.length)
		return;
	href = URL.createObjectURL(new Blob([csv(rows())], { type: 'text/csv' }));
	save.href = href;
	save.hidden = false;
}

// No table, but a word of what the check needs.
export function needs(message) {
	noTable();
	box.hidden = false;
	put('class-summary', message);
	put('class-progress', '');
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
	el('across-box').hidden = true;
	opened = -1;
	box.hidden = true;
	body.replaceChildren();
	stale();
}
