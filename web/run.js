// One run of word_splitter, compiled to WebAssembly: a fresh instance of the
// program with the text as its "text.in", and the "text.out" it leaves.  And
// what the system's C runtime does to the two files on the way: nothing on
// Linux, macOS and the BSDs; on Windows, its text mode.  No DOM here.

import { limit } from './rule.js';

// The characters of text.in that the program reads, as its runs say.
export { limit };
// The byte that ends a file the Windows C runtime reads as text: not the
// program's, which never sees it.
export const ctrlZ = 0x1a;

const compiled = new WeakMap(); // each program's WebAssembly, compiled once
// The memories of runs that have ended, each program's own, for its next
// runs: WebKit may take longer to make a memory on a busy page than the run
// takes.  Zeroed, one is as a new one is.
const spare = new WeakMap();

// Resolves to the status, text.out and standard error of one run of
// program (word_splitter.js's factory) on bytes; never rejects.
function start(program, bytes) {
	return new Promise((resolve) => {
		let status = 0;
		let err = '';
		const failed = (e) => resolve({ status: -1, out: new Uint8Array(), err: String(e) });
		if (!spare.has(program))
			spare.set(program, []);
		let memory = spare.get(program).pop();
		if (memory)
			new Uint8Array(memory.buffer).fill(0);
		try {
			program({
				wasmMemory: memory,
				// The program opens its files as it starts, so
				// text.in must be there first.
				preRun: [(m) => m.put('text.in', bytes)],
				print: () => {},
				printErr: (line) => {
					err += line + '\n';
				},
				onExit: (code) => {
					status = code;
				},
				instantiateWasm(imports, receive) {
					// The one the program made, when it had none.
					memory = Object.values(imports).flatMap(Object.values)
						.find((v) => v instanceof WebAssembly.Memory);
					// A compile that failed is tried again by the
					// next run.
					if (!compiled.has(program)) {
						compiled.set(program, WebAssembly.compile(this.wasmBytes()).catch((e) => {
							compiled.delete(program);
							throw e;
						}));
					}
					compiled.get(program)
						.then((m) => WebAssembly.instantiate(m, imports)
							.then((i) => receive(i, m)))
						.catch(failed);
					return {};
				},
			}).then((m) => {
				let out = new Uint8Array();
				try {
					out = m.take('text.out');
				} catch (e) {
					// no text.out: status and err say why
				}
				// Kept for the next run; none (a program that makes its
				// own memory) is kept as none, and taken as none.
				spare.get(program).push(memory);
				resolve({ status, out, err });
			}, failed);
		} catch (e) {
			failed(e);
		}
	});
}

// The Windows C runtime's text mode, in which the Windows program opens both
// files.  Reading bytes of a file: a byte 0x1A (Ctrl-Z) ends it, and each
// CR LF reaches the program as one line feed.  Gives the characters read,
// where each stands in the file (at[k], with at[text.length] where the read
// ended), and whether a 0x1A ended it.
export function textModeRead(bytes) {
	const text = new Uint8Array(bytes.length);
	const at = new Int32Array(bytes.length + 1);
	let n = 0;
	let i = 0;
	for (; i < bytes.length && bytes[i] !== ctrlZ; i++) {
		at[n] = i;
		if (bytes[i] === 13 && bytes[i + 1] === 10)
			i++;
		text[n++] = bytes[i];
	}
	at[n] = i;
	return { text: text.subarray(0, n), at: at.subarray(0, n + 1), sub: i < bytes.length };
}

// Writing: each line feed leaves the file as CR LF.
export function textModeWrite(out) {
	let lines = 0;
	for (const c of out)
		lines += c === 10;
	const b = new Uint8Array(out.length + lines);
	let n = 0;
	for (const c of out) {
		if (c === 10)
			b[n++] = 13;
		b[n++] = c;
	}
	return b;
}

// What the program's streams do on each system the page offers: the
// characters it reads from a file's bytes (at null: each where it stands),
// the bytes its text.out leaves, and how many bytes of a file can count, a
// CR LF being one character on Windows.
export const systems = {
	linux: { read: (bytes) => ({ text: bytes, at: null, sub: false }), write: (out) => out, reach: limit },
	windows: { read: textModeRead, write: textModeWrite, reach: 2 * limit },
};

// program run on the first bytes of a file as system reads them: what it
// read, and what it wrote, as the program and as the file.
export async function run(program, bytes, system) {
	const s = systems[system];
	const stream = s.read(bytes);
	const r = await start(program, stream.text);
	return { ...r, stream, saved: r.status === 0 ? s.write(r.out) : null };
}
