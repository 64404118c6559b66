// Splits a text with word_splitter itself, compiled to WebAssembly: each run
// starts a fresh instance of the program with the text as its "text.in", and
// shows and offers for saving the "text.out" it leaves.
'use strict';

const limit = 9999; // the bytes of text.in that the program reads
const el = (id) => document.getElementById(id);
const result = el('result');
let compiled = null; // the program, compiled once a page load
let saved = null; // the blob: address of the last text.out
let queue = Promise.resolve(); // runs, one after another

// Resolves to the status, text.out and standard error of one run of the
// program on bytes.
function start(bytes) {
	return new Promise((resolve) => {
		let status = 0;
		let err = '';
		word_splitter({
			// The program opens its files as it starts, so text.in
			// must be there first.
			preRun: [(m) => m.FS.writeFile('text.in', bytes)],
			print: () => {},
			printErr: (line) => {
				err += line + '\n';
			},
			onExit: (code) => {
				status = code;
			},
			instantiateWasm(imports, receive) {
				compiled ??= WebAssembly.compile(this.wasmBytes());
				compiled
					.then((m) => WebAssembly.instantiate(m, imports)
						.then((i) => receive(i, m)))
					.catch((e) => resolve({ status: -1, err: String(e) }));
				return {};
			},
		}).then((m) => {
			let out = new Uint8Array();
			try {
				out = m.FS.readFile('text.out');
			} catch (e) {
				// no text.out: status and err say why
			}
			resolve({ status, out, err });
		}, (e) => resolve({ status: -1, err: String(e) }));
	});
}

// 12345 as "12,345": the browser's number formatting costs tens of
// milliseconds the first time it is used, on the first run.
function group(n) {
	return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

function plural(n, one) {
	return group(n) + ' ' + one + (n === 1 ? '' : 's');
}

// Why words the user expects may be missing: an early end or the limit.
function notice(bytes, size) {
	for (let i = 0; i < bytes.length; i++) {
		if (bytes[i] === 0xff || bytes[i] === 0) {
			return `A byte ${bytes[i] ? '0xFF' : 'NUL'} at position ` +
				`${group(i + 1)} ended the text: nothing after it was read.`;
		}
	}
	if (size > limit) {
		return `The text is ${plural(size, 'byte')} long; only the first ` +
			'9,999 count, so nothing after them is split, and a word ' +
			'running across that point is cut there.';
	}
	return '';
}

function say(id, text) {
	el(id).hidden = !text;
	el(id).textContent = text;
}

// Shows a run of the text from source (a file's name, or '').
function show(r, note, source) {
	const ok = r.status === 0;
	if (saved)
		URL.revokeObjectURL(saved);
	saved = null;
	say('error', ok ? '' : (r.err.trim() || `word_splitter: exit status ${r.status}`));
	say('notice', ok ? note : '');
	say('copied', '');
	const n = ok ? r.out.filter((b) => b === 10).length : 0;
	el('count').textContent = ok ? plural(n, 'word') + (source ? `, from ${source}` : '') : '';
	el('text-out').textContent = ok ? new TextDecoder().decode(r.out) : '';
	el('copy').hidden = !ok || n === 0;
	const a = el('download');
	a.hidden = !ok;
	if (ok) {
		saved = URL.createObjectURL(new Blob([r.out], { type: 'application/octet-stream' }));
		a.href = saved;
	} else {
		a.removeAttribute('href');
	}
}

// Queues a run on the bytes that get() gives, size being the whole text's.
function split(get, size, source) {
	queue = queue.then(async () => {
		result.setAttribute('aria-busy', 'true');
		try {
			const bytes = await get();
			show(await start(bytes), notice(bytes, size), source);
		} catch (e) {
			show({ status: -1, err: e.message }, '', '');
		}
		result.setAttribute('aria-busy', 'false');
		// For scripts that drive the page: one more run is shown.
		result.dataset.runs = Number(result.dataset.runs) + 1;
	});
}

// Only the bytes the program can read are read: a huge file answers as fast
// as a small one.
function splitFile(file) {
	split(async () => {
		try {
			return new Uint8Array(await file.slice(0, limit).arrayBuffer());
		} catch (e) {
			throw new Error(`text.in: cannot read ${file.name}: ` +
				'it is a folder, or it cannot be read.');
		}
	}, file.size, file.name);
}

el('text-in').addEventListener('change', (e) => {
	const file = e.target.files[0];
	// Emptied, so that picking the same file again, edited, is a change:
	// the words shown name their file instead.
	e.target.value = '';
	if (file)
		splitFile(file);
});

el('split').addEventListener('click', () => {
	// A text area's line ends are line feeds already.
	const bytes = new TextEncoder().encode(el('text').value);
	split(async () => bytes.subarray(0, limit), bytes.length, '');
});

el('copy').addEventListener('click', async () => {
	try {
		await navigator.clipboard.writeText(el('text-out').textContent);
		say('copied', 'The words are on the clipboard.');
	} catch (e) {
		say('copied', 'The browser did not let the page use the clipboard: ' +
			'select the words below and copy them, or save text.out.');
	}
});

const dragging = (on) => document.body.classList.toggle('dragging', on);
document.addEventListener('dragover', (e) => {
	if (e.dataTransfer.types.includes('Files')) {
		e.preventDefault();
		dragging(true);
	}
});
document.addEventListener('dragleave', (e) => {
	if (e.relatedTarget === null)
		dragging(false);
});
document.addEventListener('drop', (e) => {
	if (!e.dataTransfer.types.includes('Files'))
		return;
	e.preventDefault();
	dragging(false);
	el('text-in').value = '';
	const item = e.dataTransfer.items[0];
	const entry = item && item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
	const file = e.dataTransfer.files[0];
	if (entry && entry.isDirectory) {
		split(async () => {
			throw new Error(`text.in: ${entry.name} is a folder; drop a file.`);
		}, 0, '');
	} else if (file)
		splitFile(file);
});

// The first run compiles the program, and the first file read, decoding
// and saving link cost more than later ones: pay for them with a run while
// the page is idle after loading, not when the first file is picked.
addEventListener('load', () => {
	const idle = window.requestIdleCallback || ((f) => setTimeout(f, 0));
	idle(() => {
		queue = queue.then(async () => {
			// A whole text of words, for the engine to optimize
			// the code each run goes through, as it does after a
			// few runs.
			const blob = new Blob(['ab '.repeat(limit / 3)]);
			const bytes = new Uint8Array(await blob.slice(0, limit).arrayBuffer());
			const r = await start(bytes);
			notice(bytes, bytes.length);
			new TextDecoder().decode(r.out.filter((b) => b === 10));
			URL.revokeObjectURL(URL.createObjectURL(blob));
		});
	});
});

// Installable, and kept for use with no network, once loaded from a web
// host.  From a file there is nothing to install or keep: the browser would
// refuse to read the manifest and to register the worker, and say so.
if (/^https?:$/.test(location.protocol)) {
	const manifest = document.createElement('link');
	manifest.rel = 'manifest';
	manifest.href = 'manifest.webmanifest';
	document.head.append(manifest);
	if ('serviceWorker' in navigator)
		navigator.serviceWorker.register('sw.js').catch(() => {});
}
