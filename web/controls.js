// The page's controls: a text picked, dropped or typed, a system or an
// encoding chosen, a text.out of one's own to check, each a request
// (request.js) of program, word_splitter.js's factory; a word selected in
// either box; Copy.

import { block, drawn, el, encoding, list, markIndex, narrowed, say, select, selected, shownWords, view, wordAt } from './draw.js';
import { chosen, fileText, hasText, request, text } from './request.js';
import { dropped, gather, pack, picked, why } from './files.js';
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
// A case of a pack: the text it is checked against, its own text.in; none
// is an empty text, as the program reads a missing text.in.
const caseText = (c) => c.textIn ? fileText(program, c.textIn, `${c.path}/text.in`) :
	text(program, async () => new Uint8Array(0), 0, `${c.path}, which has no text.in`);
// Checks the files found: a single one opened at once.  A pack's results
// are checked each against its case's text, the first case opened.
function checkSet(entries, folder, error = '') {
	held = { entries, folder, error };
	const cases = pack(entries);
	if (cases) {
		shown = { files: cases.map((c) => ({ ...c, text: caseText(c) })), left: 0, more: 0, folder, error, pack: true };
		named('text-in-name', shown.files[0].text.source);
		request({ yours: shown, open: 0, text: shown.files[0].text, enc: null });
		return;
	}
	shown = { ...gather(entries, folder, pattern.value), error };
	request({ yours: shown, open: shown.files.length === 1 && !shown.files[0].skip ? 0 : -1 });
}
const filesNamed = (entries, folder) => folder ? `${folder}, ${group(entries.length)} files in all` :
	entries.length === 1 ? entries[0].path : `${group(entries.length)} files`;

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

	el('text-in').addEventListener('change', (e) => {
		const file = e.target.files[0];
		// Emptied, so that picking the same file again, edited, is a change:
		// the name beside it, and the status line, name the file instead.
		e.target.value = '';
		if (file) {
			named('text-in-name', file.name);
			request({ text: fileText(program, file), enc: null });
		}
	});

	el('split').addEventListener('click', () => {
		// A text area's line ends are line feeds already.
		const bytes = new TextEncoder().encode(el('text').value);
		named('text-in-name', '');
		request({ text: text(program, async (n) => bytes.subarray(0, n), bytes.length, ''), enc: null });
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
			named('text-in-name', '');
			request({ text: text(program, async () => {
				throw new Error(`text.in: ${folder} is a folder; drop a file.`);
			}, 0, ''), enc: null });
		} else if (file) {
			named('text-in-name', file.name);
			request({ text: fileText(program, file), enc: null });
		}
	});

	el('check-in').addEventListener('change', (e) => {
		const entries = picked(e.target.files).map((f) => ({ ...f, path: f.file.name }));
		e.target.value = '';
		if (entries.length) {
			named('check-in-name', filesNamed(entries, ''));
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
	// A new pattern: the folder's files picked again.
	pattern.addEventListener('change', () => {
		if (held?.folder)
			checkSet(held.entries, held.folder, held.error);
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
		let found;
		try {
			found = await dropped(e.dataTransfer);
		} catch (x) {
			named('check-in-name', '');
			checkSet([], 'the folder', `The folder dropped could not be read: ${why(x)}`);
			return;
		}
		const { entries, folder } = found;
		const t = entries.findIndex((f) => f.path === 'text.in');
		if (t >= 0) {
			named('text-in-name', 'text.in');
			request({ text: fileText(program, entries[t].file), enc: null });
			entries.splice(t, 1);
		}
		if (entries.length || folder) {
			named(folder ? 'check-folder-name' : 'check-in-name', filesNamed(entries, folder));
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
		if (shown?.pack) {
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
