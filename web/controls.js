// The page's controls: a text picked, dropped or typed, a system or an
// encoding chosen, a text.out of one's own to check, each a request
// (request.js) of program, word_splitter.js's factory; a word selected in
// either box; Copy.

import { block, drawn, el, encoding, list, markIndex, narrowed, say, select, selected, shownWords, view } from './draw.js';
import { chosen, fileText, hasText, request, text, yoursOf } from './request.js';

const dragging = (on) => document.body.classList.toggle('dragging', on);
// Is a file being dragged, rather than text or a link?
const hasFiles = (e) => e.dataTransfer.types.includes('Files');
// What was dropped: a folder's name, or the first file.
const dropped = (e) => {
	const item = e.dataTransfer.items[0];
	const entry = item && item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
	if (entry && entry.isDirectory)
		return { folder: entry.name };
	return { file: e.dataTransfer.files[0] };
};

export function start(program) {
	const system = el('platform');
	// The system the browser runs on, as it says.
	system.value = /^win/i.test(navigator.userAgentData?.platform || navigator.platform || '') ?
		'windows' : 'linux';

	el('text-in').addEventListener('change', (e) => {
		const file = e.target.files[0];
		// Emptied, so that picking the same file again, edited, is a change:
		// the status line names the file instead.
		e.target.value = '';
		if (file)
			request({ text: fileText(program, file), enc: null });
	});

	el('split').addEventListener('click', () => {
		// A text area's line ends are line feeds already.
		const bytes = new TextEncoder().encode(el('text').value);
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
		const i = m ? markIndex(m) : -1;
		if (i >= 0)
			select(i);
	});
	list.addEventListener('click', (e) => {
		const c = document.caretPositionFromPoint ?
			document.caretPositionFromPoint(e.clientX, e.clientY) :
			document.caretRangeFromPoint(e.clientX, e.clientY);
		const node = c && (c.offsetNode || c.startContainer);
		const b = node && (node.nodeType === 1 ? node : node.parentNode).closest('#text-out > div');
		if (!b)
			return;
		const r = document.createRange();
		r.setStart(b, 0);
		r.setEnd(node, c.offsetNode ? c.offset : c.startOffset);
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
		const { folder, file } = dropped(e);
		if (folder !== undefined) {
			request({ text: text(program, async () => {
				throw new Error(`text.in: ${folder} is a folder; drop a file.`);
			}, 0, ''), enc: null });
		} else if (file)
			request({ text: fileText(program, file), enc: null });
	});

	el('check-in').addEventListener('change', (e) => {
		const file = e.target.files[0];
		e.target.value = '';
		if (file)
			request({ yours: yoursOf(file) });
	});

	// A file dropped on the check is the one to check, not a text.in.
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
	zone.addEventListener('drop', (e) => {
		if (!hasFiles(e))
			return;
		e.preventDefault();
		e.stopPropagation();
		zone.classList.remove('over');
		dragging(false);
		const { folder, file } = dropped(e);
		if (folder !== undefined) {
			request({ yours: { name: folder,
				read: Promise.resolve({ error: `Your text.out: ${folder} is a folder; drop a file.` }) } });
		} else if (file)
			request({ yours: yoursOf(file) });
	});
}
