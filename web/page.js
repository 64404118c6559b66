// The page's controls: a text picked, dropped or typed is split by the
// program (run.js), what the run tells (told.js) drawn (draw.js), and its
// text.out offered for saving, as the system chosen writes it.
'use strict';

const system = el('platform');
let saved = null; // the blob: address of the text.out shown
let now = null; // the request in force: the one the page shows, or is about to
let requests = 0; // the requests made: each one's number
let runsShown = 0; // the runs shown whole, for data-runs

// The system the browser runs on, as it says.
system.value = /^win/i.test(navigator.userAgentData?.platform || navigator.platform || '') ?
	'windows' : 'linux';

// A text to split: its first n bytes are what get(n) gives, of size in all,
// from source (a file's name, or '' for the text in the box).  Each system's
// run of it is made once, when first asked for, and kept, so that a change
// of system, an encoding or a check reuses it; a run that could not start,
// or a read that failed, is tried again the next time.
function text(get, size, source) {
	const runs = {};
	const go = async (sys) => {
		const bytes = await get(systems[sys].reach);
		const r = await run(bytes, sys);
		return { r, d: r.status === 0 ? describe(bytes, size, source, sys, r) : null };
	};
	return {
		size, source,
		run: (sys) => runs[sys] ??= go(sys).then((x) => {
			if (x.r.status < 0)
				delete runs[sys];
			return x;
		}, (e) => {
			delete runs[sys];
			throw e;
		}),
	};
}

// A text.out of someone's own to check, read once.
function yoursOf(file) {
	return {
		name: file.name,
		read: file.slice(0, most).arrayBuffer().then((a) => ({ bytes: new Uint8Array(a), size: file.size }),
			(e) => ({ error: `Your text.out: cannot read ${file.name}: ${why(e)}` })),
	};
}

// A file's read error as the browser says it (a folder is one case of
// many), as a sentence.
const why = (e) => `${e?.message || e?.name || e}`.replace(/[^.]$/, '$&.');

// A request: all that one pick, drop, Split, change of System or of
// encoding, text.out to check, or new width of the text's box asks the page
// to show, read once, here, from the request before and the change; never
// from the controls again.  A later request supersedes it: it stops at its
// next await, and shows nothing more.  #result says which request is the
// latest (data-request), when its first part is painted (data-painted),
// and when all it started is painted whole (data-done, aria-busy false).
function request(change) {
	const before = now;
	const q = { text: null, system: system.value, enc: null, yours: null, redraw: false,
		...before, shown: false, redraw: false, ...change, n: ++requests };
	now = q;
	// What it will not draw stops being drawn now.
	if (!before || q.text !== before.text || q.system !== before.system ||
		(q.enc !== null && q.enc !== before.enc) || q.redraw)
		halt();
	result.dataset.request = q.n;
	result.setAttribute('aria-busy', 'true');
	if (q.yours)
		verdict.setAttribute('aria-busy', 'true');
	serve(q).catch((e) => {
		if (q === now)
			failed(String(e instanceof Error ? e.message : e));
	}).finally(() => {
		if (q !== now)
			return;
		if (q.shown)
			result.dataset.runs = ++runsShown;
		// Painted, whatever stopped it before its first paint.
		if (result.dataset.painted !== String(q.n))
			result.dataset.painted = q.n;
		result.dataset.done = q.n;
		result.setAttribute('aria-busy', 'false');
		verdict.setAttribute('aria-busy', 'false');
	});
}

// Shows what request q asks for: its text run on its system, drawn in its
// encoding, and its text.out checked; at each await, given up if a later
// request has come.
async function serve(q) {
	const gone = () => q !== now;
	if (!q.text)
		return;
	const { r, d } = await q.text.run(q.system);
	if (gone())
		return;
	if (r.status !== 0) {
		failed(r.err.trim() || `word_splitter: exit status ${r.status}`);
		return;
	}
	// A new run replaces all that was shown; the same run in another
	// encoding, or checked, keeps the word selected.
	if (d !== last) {
		show(d);
		q.shown = true;
	}
	// A legacy encoding chosen by hand holds for the next texts.
	if (guess.by !== 'hand')
		guess = { enc: suggested(navigator.languages?.[0] || navigator.language || ''), by: 'language' };
	q.enc ??= d.utf8 ? 'utf-8' : guess.enc;
	encoding.value = q.enc;
	const drawing = draw(d, q.enc, q.redraw);
	await drawing.painted;
	if (gone())
		return;
	result.dataset.painted = q.n;
	if (!await drawing.whole || gone())
		return;
	// A text.out of the user's own is checked against this one (check.js).
	if (q.yours)
		await checkFor(q, d, gone);
}

// Shows a failed run: its error, and nothing of before.
function failed(message) {
	if (saved)
		URL.revokeObjectURL(saved);
	saved = null;
	say('copied', '');
	say('error', message);
	el('shown').hidden = true;
	clear();
	// Nothing of the text before stays in the page, hidden or not.
	view.replaceChildren();
	el('download').removeAttribute('href');
}

// Shows run d, the first bytes of a file, before it is drawn: its status
// line, and its text.out for saving.
function show(d) {
	if (saved)
		URL.revokeObjectURL(saved);
	say('copied', '');
	say('error', '');
	el('shown').hidden = false;
	clear();
	el('count').textContent = count(d);
	el('copy').hidden = d.at.length === 0;
	saved = URL.createObjectURL(new Blob([d.saved], { type: 'application/octet-stream' }));
	el('download').href = saved;
}

// A text of a file: only the bytes the program can read are read, so that a
// huge file answers as fast as a small one; they are kept, and a change of
// system reads only what it needs more.
function fileText(file) {
	let held = null;
	return text(async (n) => {
		// Read once at least: a folder, whatever size it claims, fails.
		if (held === null || held.length < Math.min(n, file.size)) {
			try {
				held = new Uint8Array(await file.slice(0, n).arrayBuffer());
			} catch (e) {
				throw new Error(`text.in: cannot read ${file.name}: ${why(e)}`);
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
		request({ text: fileText(file), enc: null });
});

el('split').addEventListener('click', () => {
	// A text area's line ends are line feeds already.
	const bytes = new TextEncoder().encode(el('text').value);
	request({ text: text(async (n) => bytes.subarray(0, n), bytes.length, ''), enc: null });
});

encoding.addEventListener('change', () => {
	if (encoding.value !== 'utf-8')
		guess = { enc: encoding.value, by: 'hand' };
	request({ enc: encoding.value });
});

// Another system reads the same text otherwise: the program runs again.
system.addEventListener('change', () => {
	request({ system: system.value, enc: null });
});

// Cuts of a long line hold for the width they were made at (draw.js).
new ResizeObserver(() => {
	if (now?.text && narrowed())
		request({ redraw: true });
}).observe(view);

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
		request({ text: text(async () => {
			throw new Error(`text.in: ${folder} is a folder; drop a file.`);
		}, 0, ''), enc: null });
	} else if (file)
		request({ text: fileText(file), enc: null });
});
