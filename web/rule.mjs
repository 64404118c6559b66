// The program's rule, as its own runs say it: which bytes separate words,
// which end the text, and how many bytes it reads.  The build runs this on
// the page's build of the program and writes rule.js from what it answers,
// so that the page's causes and sentences follow the program, never a list
// of the page's own; Page.Rule fails where rule.js and the program disagree.
//
//   node web/rule.mjs build-web/page/word_splitter.js web/rule.js

import fs from 'node:fs';
import path from 'node:path';
import url from 'node:url';
import vm from 'node:vm';

// Texts longer than this are never looked at for a limit: a check reads
// 1 MiB of text.in at most.
export const longest = 1 << 20;

// The rule, from program(bytes), which resolves to the text.out of one run
// on text.in holding exactly those bytes.  A byte between two word bytes
// either stays in the word, parts it in two, or ends the text there;
// anything else is a program the page cannot describe.
export async function probe(program) {
	const text = async (b) => Buffer.from(await program(Uint8Array.from(b))).toString('latin1');
	// A word byte to put the others between: one that, doubled, is written
	// as it stands.
	let w = -1;
	for (let b = 0; b < 256 && w < 0; b++) {
		if (await text([b, b]) === String.fromCharCode(b, b) + '\n')
			w = b;
	}
	if (w < 0)
		throw new Error('the program keeps no byte in words');
	const W = String.fromCharCode(w);
	let separators = '';
	let ends = '';
	for (let b = 0; b < 256; b++) {
		const out = await text([w, b, w]);
		const ch = String.fromCharCode(b);
		if (out === `${W}\n${W}\n`)
			separators += ch;
		else if (out === `${W}\n`)
			ends += ch;
		else if (out !== `${W}${ch}${W}\n`)
			throw new Error(`the program wrote ${JSON.stringify(out)} for byte 0x${b.toString(16)} between two word bytes`);
	}
	// One word longer than any limit looked for: what is written of it is
	// what was read.
	const long = await text(new Uint8Array(longest + 1).fill(w));
	const n = long.length - 1;
	return { separators, ends, limit: n > longest ? null : n };
}

// The page's build of the program, started in this process as the page
// starts it: runs of a millisecond each.
export function load(file) {
	const ctx = vm.createContext({ WebAssembly, atob, TextDecoder, TextEncoder, console, setTimeout, Promise });
	ctx.globalThis = ctx;
	vm.runInContext(fs.readFileSync(file, 'utf8') + '\nglobalThis.word_splitter = word_splitter;', ctx);
	const factory = ctx.word_splitter;
	return async (bytes) => {
		let out = null;
		let status = 0;
		await factory({
			preRun: [(m) => m.put('text.in', bytes)],
			print: () => {},
			printErr: () => {},
			onExit: (code) => {
				status = code;
			},
		}).then((m) => {
			out = m.take('text.out');
		});
		if (status !== 0)
			throw new Error(`the program exited with status ${status}`);
		return out;
	};
}

const js = (s) => `'${[...s].map((c) => {
	const b = c.charCodeAt(0);
	return b >= 0x20 && b < 0x7f && c !== '\'' && c !== '\\' ? c : `\\x${b.toString(16).padStart(2, '0')}`;
}).join('')}'`;

// rule.js's text for rule r.
export const source = (r) => `// Written by rule.mjs from the program's runs on probe texts, at each
// build: what word_splitter does with the bytes of a text.  Page.Rule fails
// where this and the program disagree; edit word_splitter.cpp, never this.

// The bytes that end a word, in byte order.
export const separators = ${js(r.separators)};
// The bytes that end the text where they stand.
export const ends = ${js(r.ends)};
// The bytes of text.in that the program reads (null: all of them).
export const limit = ${r.limit};
`;

if (process.argv[1] === url.fileURLToPath(import.meta.url)) {
	const [file, out] = process.argv.slice(2);
	const s = source(await probe(load(path.resolve(file))));
	// Written only where it changed: the source tree stays as it is.
	if (!fs.existsSync(out) || fs.readFileSync(out, 'utf8') !== s)
		fs.writeFileSync(out, s);
}
