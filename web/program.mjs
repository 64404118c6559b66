// For the node tests: the program, word_splitter.js under node (PROGRAM),
// run in a folder of its own on text.in holding exactly these bytes; its
// text.out.  The folders go when the test process ends.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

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
