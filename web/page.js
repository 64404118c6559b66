// The page's controls: a text picked, dropped or typed is split by the
// program (run.js), what the run tells (told.js) drawn (draw.js), and its
// text.out offered for saving, as the system chosen writes it.
'use strict';

const system = el('platform');
let saved = null; // the blob: address of the last text.out
let queue = Promise.resolve(); // runs, one after another
let again = null; // the text shown, to run again on another system
let asks = 0; // the runs asked for: a later one takes over from those before

// The system the browser runs on, as it says.
system.value = /^win/i.test(navigator.userAgentData?.platform || navigator.platform || '') ?
	'windows' : 'linux';

// Shows a failed run: its error, and nothing of before.
function failed(message) {
	say('error', message);
	el('shown').hidden = true;
	clear();
	el('download').removeAttribute('href');
}

// Shows run r of the first bytes of a file of size, from source.
function show(r, bytes, size, source) {
	if (saved)
		URL.revokeObjectURL(saved);
	saved = null;
	say('copied', '');
	if (r.status !== 0) {
		failed(r.err.trim() || `word_splitter: exit status ${r.status}`);
		return;
	}
	const d = describe(bytes, size, source, system.value, r);
	say('error', '');
	el('shown').hidden = false;
	clear();
	// A legacy encoding chosen by hand holds for the next texts.
	if (guess.by !== 'hand')
		guess = { enc: suggested(navigator.languages?.[0] || navigator.language || ''), by: 'language' };
	encoding.value = d.utf8 ? 'utf-8' : guess.enc;
	el('count').textContent = count(d);
	el('copy').hidden = d.at.length === 0;
	draw(d);
	saved = URL.createObjectURL(new Blob([d.saved], { type: 'application/octet-stream' }));
	el('download').href = saved;
	// A text.out of the user's own is checked against this one (check.js).
	recheck();
}

// Queues a run on the bytes that get(n) gives, the first n of a text of
// size from source; kept, to run again when the system changes.  A run is
// shown when it is drawn whole, in whatever encoding was chosen meanwhile;
// one asked for while an earlier one waits or is drawn takes its place.
function split(get, size, source) {
	again = { get, size, source };
	const n = ++asks;
	drawing++;
	result.setAttribute('aria-busy', 'true');
	queue = queue.then(async () => {
		if (n !== asks)
			return;
		try {
			const bytes = await get(systems[system.value].reach);
			show(await run(bytes, system.value), bytes, size, source);
			// Drawn again, maybe, in an encoding chosen meanwhile.
			for (let p; p !== drawn;) {
				p = drawn;
				if (await p)
					break;
				if (n !== asks)
					return;
			}
		} catch (e) {
			// Whatever it was, said; the next run runs.
			failed(String(e instanceof Error ? e.message : e));
		}
		if (n !== asks)
			return;
		result.setAttribute('aria-busy', 'false');
		// For scripts that drive the page: one more run is shown.
		result.dataset.runs = Number(result.dataset.runs) + 1;
	});
}

// Only the bytes the program can read are read: a huge file answers as fast
// as a small one.  They are kept, so that a change of system runs the
// program again on the same text, and reads only what it needs more.
function splitFile(file) {
	let held = null;
	split(async (n) => {
		// Read once at least: a folder, whatever size it claims, fails.
		if (held === null || held.length < Math.min(n, file.size)) {
			try {
				held = new Uint8Array(await file.slice(0, n).arrayBuffer());
			} catch (e) {
				throw new Error(`text.in: cannot read ${file.name}: ` +
					'it is a folder, or it cannot be read.');
			}
		}
		return held.subarray(0, n);
	}, file.size, file.name);
}

el('text-in').addEventListener('change', (e) => {
	const file = e.target.files[0];
	// Emptied, so that picking the same file again, edited, is a change:
	// the status line names the file instead.
	e.target.value = '';
	if (file)
		splitFile(file);
});

el('split').addEventListener('click', () => {
	// A text area's line ends are line feeds already.
	const bytes = new TextEncoder().encode(el('text').value);
	split(async (n) => bytes.subarray(0, n), bytes.length, '');
});

encoding.addEventListener('change', () => {
	if (encoding.value !== 'utf-8')
		guess = { enc: encoding.value, by: 'hand' };
	if (last)
		draw(last);
});

// Another system reads the same text otherwise: the program runs again.
system.addEventListener('change', () => {
	if (again)
		split(again.get, again.size, again.source);
});

// A word picked with the pointer: in the text, its mark; in the list, the
// line under the pointer, counted from the start of its block.
view.addEventListener('click', (e) => {
	const m = e.target.closest('mark');
	if (m && shown)
		select(Array.prototype.indexOf.call(shown.marks, m));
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
	select(Math.min(k + line, k + block - 1, last.at.length - 1));
});

// Either box, from the keyboard: the arrows move from word to word.
for (const box of [view, list]) {
	box.addEventListener('keydown', (e) => {
		const n = last ? last.at.length : 0;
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
		await navigator.clipboard.writeText(shown.text);
		say('copied', 'The words are on the clipboard.');
	} catch (e) {
		// Selecting the list would copy its pictures, not the bytes.
		say('copied', 'The browser did not let the page use the clipboard: ' +
			'"Save text.out" gives the words as a file.');
	}
});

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
		split(async () => {
			throw new Error(`text.in: ${folder} is a folder; drop a file.`);
		}, 0, '');
	} else if (file)
		splitFile(file);
});
