// For the node tests: the program, word_splitter.js under node (PROGRAM),
// run in a folder of its own on text.in holding exactly these bytes; its
// text.out.  The folders go when the test process ends.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';
import { run } from './run.js';

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'word_splitter_node_test.'));
process.on('exit', () => fs.rmSync(tmp, { recursive: true, force: true }));

let runs = 0;
export function program(bytes) {
	const d = path.join(tmp, `${runs++}`);
	fs.mkdirSync(d);
	fs.writeFileSync(path.join(d, 'text.in'), bytes);
	execFileSync(process.execPath, [path.resolve(process.env.PROGRAM)], { cwd: d, stdio: 'ignore' });
	return new Uint8Array(fs.readFileSync(path.join(d, 'text.out')));
}

// The page's own build of the program (page/word_splitter.js beside
// PROGRAM), started as the page starts it, in this process: a run takes a
// millisecond, not the tens a node of its own takes.  Rejects where the
// run fails.
let page = null;
export async function inPage(bytes) {
	if (!page) {
		const ctx = vm.createContext({ WebAssembly, atob, TextDecoder, TextEncoder, console, setTimeout, Promise });
		ctx.globalThis = ctx;
		vm.runInContext(fs.readFileSync(path.join(path.dirname(path.resolve(process.env.PROGRAM)), 'page', 'word_splitter.js'),
			'utf8') + '\nglobalThis.word_splitter = word_splitter;', ctx);
		page = ctx.word_splitter;
	}
	const r = await run(page, bytes, 'linux');
	if (r.status !== 0)
		throw new Error(r.err);
	return r.out;
}
