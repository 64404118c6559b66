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

function plural(n, one) {
	return n.toLocaleString('en') + ' ' + one + (n === 1 ? '' : 's');
}

// Why words the user expects may be missing: an early end or the limit.
function notice(bytes, size) {
	for (let i = 0; i < bytes.length; i++) {
		if (bytes[i] === 0xff || bytes[i] === 0) {
			return `A byte ${bytes[i] ? '0xFF' : 'NUL'} at position ` +
				`${(i + 1).toLocaleString('en')} ended the text: ` +
				'nothing after it was read.';
		}
	}
	if (size > limit) {
		return `The text is ${plural(size, 'byte')} long; only the first ` +
			'9,999 count, so nothing after them is split, and a word ' +
			'running across that point is cut there.';
	}
	return '';
}

function show(r, note) {
	const ok = r.status === 0;
	if (saved)
		URL.revokeObjectURL(saved);
	saved = null;
	el('error').hidden = ok;
	el('error').textContent = ok ? '' : (r.err.trim() ||
		`word_splitter: exit status ${r.status}`);
	el('notice').hidden = !ok || !note;
	el('notice').textContent = ok ? note : '';
	el('count').textContent = ok ? plural(r.out.filter((b) => b === 10).length, 'word') : '';
	el('text-out').textContent = ok ? new TextDecoder().decode(r.out) : '';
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
function split(get, size) {
	queue = queue.then(async () => {
		result.setAttribute('aria-busy', 'true');
		try {
			const bytes = await get();
			show(await start(bytes), notice(bytes, size));
		} catch (e) {
			show({ status: -1, err: e.message }, '');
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
	}, file.size);
}

el('text-in').addEventListener('change', (e) => {
	if (e.target.files.length > 0)
		splitFile(e.target.files[0]);
});

el('split').addEventListener('click', () => {
	// A text area's line ends are line feeds already.
	const bytes = new TextEncoder().encode(el('text').value);
	split(async () => bytes.subarray(0, limit), bytes.length);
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
	const item = e.dataTransfer.items[0];
	const entry = item && item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
	const file = e.dataTransfer.files[0];
	if (entry && entry.isDirectory) {
		split(async () => {
			throw new Error(`text.in: ${entry.name} is a folder; drop a file.`);
		}, 0);
	} else if (file)
		splitFile(file);
});
