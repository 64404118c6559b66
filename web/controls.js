// The page's controls: a text picked, dropped or typed, a system or an
// encoding chosen, a text.out of one's own to check, each a request
// (request.js) of program, word_splitter.js's factory; a word selected in
// either box; Copy.

import { block, drawn, el, encoding, list, markIndex, narrowed, say, select, selected, shownWords, view, wordAt } from './draw.js';
import { chosen, fileText, hasText, request, text, textShown } from './request.js';
import { cases, dropped, firstLine, gather, pack, packed, picked, record, texts, why } from './files.js';
import { needs, stale } from './class.js';
import { noCheck } from './check.js';
import { group } from './told.js';

const dragging = (on) => document.body.classList.toggle('dragging', on);
// Is a file being dragged, rather than text or a link?
const hasFiles = (e) => e.dataTransfer.types.includes('Files');
// What was dropped on the text: a folder's name, or the first file.
const droppedText = (e) => {
	const item = e.dataTransfer.items[0];
	const entry = item && item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
	if (entry && entry.isDirectory)
		return { folder: entry.name };
	return { file: e.dataTransfer.files[0] };
};

// The files to check, as found: entries [{ path, file }], and the folder
// they are in, if they are; held, so that a new pattern picks again.
let held = null;
const pattern = el('check-pattern');
// Names what was picked beside its button, since the page empties the
// button, and the browser then says no file was chosen.
const named = (id, s) => {
	if (id !== 'text-in-name')
		el(id === 'check-in-name' ? 'check-folder-name' : 'check-in-name').textContent = '';
	el(id).textContent = s;
};
let program = null; // word_splitter.js's factory
let shown = null; // the set checked
let sets = 0; // the sets given: a later one supersedes a walk still under way
// A case of a pack: the text it is checked against, its own text.in; none
// is an empty text, as the program reads a missing text.in.
const caseText = (c) => c.textIn ? fileText(program, c.textIn, `${c.path}/text.in`) :
	text(program, async () => new Uint8Array(0), 0, `${c.path}, which has no text.in`);
// Checks the files found: a single one opened at once.  A pack's results
// are checked each against its case's text, the first case opened.  A
// text.in at the top of the files is the text; one in a folder, the text of
// the files under it, which are then checked each against its own, as a
// pack's, the others against the text shown.  answer: the check brought
// into view once made (not for a new pattern).
function checkSet(entries, folder, error = '', answer = true) {
	sets++;
	// The same files gathered again, for a new pattern.
	const again = held?.entries === entries && shown?.own;
	held = { entries, folder, error };
	const p = error ? null : packed(entries);
	if (p?.root !== undefined) {
		checkPack(entries, folder, p, held, answer);
		return;
	}
	// What a pack's results are checked against is its cases' texts.
	if (p) {
		refuse(p.alone ? `These are a pack's results alone: drop the folder that holds ${p.alone}/, with the cases, ` +
			'to check each against its own case\'s text.' : 'This pack has no result in results/: run its runner on your ' +
			'program (sh run.sh ./my_splitter, or run.exe my_splitter.exe), then drop the whole folder here.');
		return;
	}
	const { top, own, rest, folders } = texts(entries, folder);
	const base = top && fileText(program, top.file, top.path);
	if (top)
		named('text-in-name', top.path);
	// A text.in alone: the text, for the set shown.
	if (top && !rest.length && !folder) {
		newText(base);
		return;
	}
	// The text the others are checked against: the one shown when the set
	// came, not a row's opened since (a new pattern gathers them again).
	const page = base || (again ? shown.page : textShown());
	shown = { ...gather(rest, folder, pattern.value), error, textIn: top?.path, page };
	if (folders) {
		// Each text.in's text made once, for all the files under it.
		const made = new Map();
		for (const f of shown.files) {
			const t = own(f.path);
			if (t && !made.has(t))
				made.set(t, fileText(program, t.file, t.path));
			f.text = t ? made.get(t) : page;
		}
		shown.own = true;
	}
	request({ yours: shown, open: shown.files.length === 1 && !shown.files[0].skip ? 0 : -1, answer,
		...base ? { text: base, enc: null } : {} });
	// Checked when a text comes.
	if (!base && !hasText())
		needs(`${folder ? `The folder ${folder} is no pack of cases` : 'There is no text to check against'}: ` +
			'pick a text.in first, or drop a pack\'s folder.');
}
// Nothing checked, and why.
function refuse(message) {
	shown = null;
	request({ yours: null });
	noCheck();
	needs(message);
}
// A pack whose runner has run: a row a case of its record, each checked
// against its own case's text under the system it was run for, with what
// the runner saw; without a record (the 1.0 runner's), a row a result,
// under the system chosen.  The first case opened.
async function checkPack(entries, folder, p, mine, answer) {
	const at = el('result').dataset.request;
	let files = null;
	let note = 'No record (results/status.tsv): each result is checked under the System chosen.';
	let system;
	if (p.record) {
		const lines = await p.record.text().then(record, () => null);
		if (lines) {
			files = cases(entries, p.root, lines);
			await Promise.all(files.map(async (f) => { f.err = await firstLine(f.stderr).catch(() => ''); }));
			system = lines[0]?.system;
			note = system ? `Run for ${system === 'windows' ? 'Windows' : 'Linux'}, as its record says:` : '';
		} else
			note = 'Its record, results/status.tsv, could not be read: each result is checked under the System chosen.';
	}
	// A later pick or drop has taken over.
	if (held !== mine || el('result').dataset.request !== at)
		return;
	files ??= pack(entries) || [];
	if (!files.length) {
		refuse('The pack\'s results/ holds no result of a case: run its runner again.');
		return;
	}
	const set = { files: files.map((c) => ({ ...c, text: caseText(c) })), left: 0, more: 0, folder, error: '', pack: true,
		note, system, own: true };
	// The first case opened, and its text shown; where its text.in cannot
	// be run, the first case's that can be, so that the table is drawn and
	// the case opened is said of its text.in.
	const runs = (f) => f.text.run(el('platform').value).then((x) => x.r.status === 0, () => false);
	let t = set.files[0].text;
	if (!await runs(set.files[0])) {
		for (const f of set.files.slice(1)) {
			if (await runs(f)) {
				t = f.text;
				break;
			}
		}
	}
	if (held !== mine || el('result').dataset.request !== at)
		return;
	shown = set;
	named('text-in-name', t.source);
	request({ yours: shown, open: 0, text: t, enc: null, answer });
}
// The files a set is said to be, beside its button: its text.in apart.
const notText = (entries) => entries.filter((e) => !/(^|\/)text\.in$/i.test(e.path));
const filesNamed = (entries, folder) => folder ? `${folder}, ${group(entries.length)} files in all` :
	entries.length === 1 ? entries[0].path : `${group(entries.length)} files`;

// A text picked, dropped or typed: a set whose files each have a text of
// their own (a pack's cases) is not checked against it, and goes.
function newText(t) {
	if (shown?.own) {
		shown = null;
		held = null;
		request({ text: t, enc: null, yours: null, open: -1 });
	} else
		request({ text: t, enc: null });
}
// Where in the text a point of the screen falls: { node, offset }, or null.
const caretAt = (x, y) => {
	const c = document.caretPositionFromPoint ? document.caretPositionFromPoint(x, y) :
		document.caretRangeFromPoint(x, y);
	return c && { node: c.offsetNode || c.startContainer, offset: c.offsetNode ? c.offset : c.startOffset };
};

export function start(factory) {
	program = factory;
	const system = el('platform');
	// The system the browser runs on, as it says.
	system.value = /^win/i.test(navigator.userAgentData?.platform || navigator.platform || '') ?
		'windows' : 'linux';

	// A file button of the page's own, for its input out of sight.
	for (const button of document.querySelectorAll('button.file'))
		button.addEventListener('click', () => el(button.dataset.for).click());

	el('text-in').addEventListener('change', (e) => {
		const file = e.target.files[0];
		// Emptied, so that picking the same file again, edited, is a change:
		// the name beside it, and the status line, name the file instead.
		e.target.value = '';
		if (file) {
			named('text-in-name', file.name);
			newText(fileText(program, file));
		}
	});

	el('split').addEventListener('click', () => {
		// A text area's line ends are line feeds already.
		const bytes = new TextEncoder().encode(el('text').value);
		named('text-in-name', '');
		newText(text(program, async (n) => bytes.subarray(0, n), bytes.length, ''));
	});

	encoding.addEventListener('change', () => chosen(encoding.value));

	// Another system reads the same text otherwise: the program runs again.
	system.addEventListener('change', () => {
		request({ system: system.value, enc: null });
	});

	// Cuts of a long line hold for the width they were made at (draw.js).
	new ResizeObserver(() => {
		if (hasText() && narrowed())
			request({ redraw: true });
	}).observe(view);

	// A word picked with the pointer: in the text, its mark; in the list, the
	// line under the pointer, counted from the start of its block.
	view.addEventListener('click', (e) => {
		const m = e.target.closest('mark');
		const c = m ? null : caretAt(e.clientX, e.clientY);
		// A word still drawn as plain text, while its marks are put in.
		const i = m ? markIndex(m) : c ? wordAt(c.node, c.offset) : -1;
		if (i >= 0)
			select(i);
	});
	list.addEventListener('click', (e) => {
		const c = caretAt(e.clientX, e.clientY);
		const node = c?.node;
		const b = node && (node.nodeType === 1 ? node : node.parentNode).closest('#text-out > div');
		if (!b)
			return;
		const r = document.createRange();
		r.setStart(b, 0);
		r.setEnd(node, c.offset);
		const k = Array.prototype.indexOf.call(list.children, b) * block;
		const line = r.toString().split('\n').length - 1;
		select(Math.min(k + line, k + block - 1, drawn().at.length - 1));
	});

	// Either box, from the keyboard: the arrows move from word to word.
	for (const box of [view, list]) {
		box.addEventListener('keydown', (e) => {
			const n = drawn()?.at.length ?? 0;
			const cur = selected();
			const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[e.key];
			const to = e.key === 'Home' ? 0 : e.key === 'End' ? n - 1 :
				step && (cur < 0 ? (step > 0 ? 0 : n - 1) : cur + step);
			if (!n || to === undefined || e.altKey || e.ctrlKey || e.metaKey)
				return;
			e.preventDefault();
			select(Math.min(n - 1, Math.max(0, to)));
		});
	}

	el('copy').addEventListener('click', async () => {
		try {
			await navigator.clipboard.writeText(shownWords());
			say('copied', 'The words are on the clipboard.');
		} catch (e) {
			// Selecting the list would copy its pictures, not the bytes.
			say('copied', 'The browser did not let the page use the clipboard: ' +
				'"Save text.out" gives the words as a file.');
		}
	});

	document.addEventListener('dragover', (e) => {
		if (hasFiles(e)) {
			e.preventDefault();
			dragging(true);
		}
	});
	document.addEventListener('dragleave', (e) => {
		if (e.relatedTarget === null)
			dragging(false);
	});
	document.addEventListener('drop', (e) => {
		if (!hasFiles(e))
			return;
		e.preventDefault();
		dragging(false);
		el('text-in').value = '';
		const { folder, file } = droppedText(e);
		if (folder !== undefined) {
			// A pack's folder is checked wherever it is dropped; another
			// folder is no text.  A later set, as on the check, stops its
			// walk; a later request, its answer.
			const n = ++sets;
			const at = el('result').dataset.request;
			const gone = () => n !== sets || el('result').dataset.request !== at;
			dropped(e.dataTransfer, gone).catch(() => ({ entries: [] })).then(({ entries }) => {
				if (gone())
					return;
				if (packed(entries) || !hasText()) {
					named('check-folder-name', filesNamed(entries, folder));
					checkSet(entries, folder);
					return;
				}
				named('text-in-name', '');
				newText(text(program, async () => {
					throw new Error(`text.in: ${folder} is a folder; drop a file.`);
				}, 0, ''));
			});
		} else if (file) {
			named('text-in-name', file.name);
			newText(fileText(program, file));
		}
	});

	el('check-in').addEventListener('change', (e) => {
		const entries = picked(e.target.files).map((f) => ({ ...f, path: f.file.name }));
		e.target.value = '';
		if (entries.length) {
			if (notText(entries).length)
				named('check-in-name', filesNamed(notText(entries), ''));
			checkSet(entries, '');
		}
	});
	el('check-folder').addEventListener('change', (e) => {
		const entries = picked(e.target.files);
		e.target.value = '';
		const folder = entries.length ? entries[0].path.split('/')[0] : '';
		named('check-folder-name', filesNamed(entries, folder || 'the folder'));
		checkSet(entries, folder || 'the folder');
	});
	// A new pattern: the folder's files picked again, the page left where
	// it is, by the pattern.
	pattern.addEventListener('change', () => {
		if (held?.folder)
			checkSet(held.entries, held.folder, held.error, false);
	});

	// Files dropped on the check are the ones to check, not a text.in;
	// but a text.in among them is the text.
	const zone = el('check');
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
	zone.addEventListener('drop', async (e) => {
		if (!hasFiles(e))
			return;
		e.preventDefault();
		e.stopPropagation();
		zone.classList.remove('over');
		dragging(false);
		// A new set: the one before is no longer offered, and a later set
		// stops this one's walk.
		const n = ++sets;
		const gone = () => n !== sets;
		stale();
		let found;
		try {
			found = await dropped(e.dataTransfer, gone);
		} catch (x) {
			if (gone())
				return;
			named('check-in-name', '');
			checkSet([], 'the folder', `The folder dropped could not be read: ${why(x)}`);
			return;
		}
		if (gone())
			return;
		const { entries, folder } = found;
		if (entries.length || folder) {
			// A text.in alone names no file to check.
			if (folder || notText(entries).length)
				named(folder ? 'check-folder-name' : 'check-in-name', filesNamed(folder ? entries : notText(entries), folder));
			checkSet(entries, folder);
		}
	});

	// A row of the table picked, by pointer or keys: its check opened.
	const body = el('class').tBodies[0];
	const open = (tr) => {
		for (const r of body.rows)
			r.tabIndex = r === tr ? 0 : -1;
		tr.focus();
		const i = tr.sectionRowIndex;
		// A pack's case opened shows its own text.
		if (shown?.own && shown.files[i].text && !shown.files[i].textFailed) {
			named('text-in-name', shown.files[i].text.source);
			request({ open: i, text: shown.files[i].text, enc: null });
		} else
			request({ open: i });
	};
	body.addEventListener('click', (e) => {
		const tr = e.target.closest('tr');
		if (tr)
			open(tr);
	});
	body.addEventListener('keydown', (e) => {
		const tr = e.target.closest('tr');
		const to = { ArrowDown: tr?.nextElementSibling, ArrowUp: tr?.previousElementSibling,
			Home: body.rows[0], End: body.rows[body.rows.length - 1], Enter: tr, ' ': tr }[e.key];
		if (!tr || !to || e.altKey || e.ctrlKey || e.metaKey)
			return;
		e.preventDefault();
		open(to);
	});
}
