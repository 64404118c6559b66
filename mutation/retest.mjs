// The mutants a Stryker report left alive, each tried again against the
// tests as they are now: faster than a whole run when only tests changed,
// since a mutant once killed stays killed by the same tests and more.
// From the repository's root, after the web build:
//
//   PROGRAM=$PWD/build-web/word_splitter.js node mutation/retest.mjs proofs web/proofs.test.mjs
//
// MODULE is the module the report mutated; each test file given runs on
// every mutant in turn until one fails.  The report is
// build-mutation/mutation.json (REPORT says another), and the report's
// source of the module must still be the module's: the mutants are placed
// by line and column.  JOBS (default: the cores) mutants are tried at once,
// each in a copy of web/; what each gave goes to
// build-mutation/retest.json.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { placed } from './placed.mjs';

const [mod, ...tests] = process.argv.slice(2);
if (!mod || !tests.length || !process.env.PROGRAM) {
	console.error('usage: PROGRAM=.../word_splitter.js node mutation/retest.mjs MODULE TEST...');
	process.exit(2);
}
const root = process.cwd();
const report = JSON.parse(fs.readFileSync(process.env.REPORT || 'build-mutation/mutation.json'));
const file = report.files[`web/${mod}.js`];
if (!file)
	throw new Error(`the report holds no web/${mod}.js`);
if (file.source !== fs.readFileSync(`web/${mod}.js`, 'utf8'))
	throw new Error(`web/${mod}.js has changed since the report: run Stryker again`);
const { was, with: mutated } = placed(file);
const alive = file.mutants.filter((m) => m.status !== 'Killed' && m.status !== 'Timeout');

// Killed when a test fails, timed out when it runs past 150 s.  Its output
// is dropped: a test file's TAP can pass any buffer's size.
const run = (cwd, test) => new Promise((resolve) => {
	const c = spawn(process.execPath, ['--test', test], { cwd, stdio: 'ignore' });
	const t = setTimeout(() => c.kill('SIGKILL'), 150000);
	c.on('exit', (code, signal) => {
		clearTimeout(t);
		resolve(signal ? 'timeout' : code ? 'killed' : 'survived');
	});
});

const results = {};
const out = path.join(root, 'build-mutation', 'retest.json');
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'word_splitter_retest.'));
let next = 0;
async function worker(i) {
	const web = path.join(tmp, `${i}`, 'web');
	fs.cpSync(path.join(root, 'web'), web, { recursive: true, filter: (s) => !s.endsWith('node_modules') });
	fs.symlinkSync(path.join(root, 'web', 'node_modules'), path.join(web, 'node_modules'));
	while (next < alive.length) {
		const m = alive[next++];
		fs.writeFileSync(path.join(web, `${mod}.js`), mutated(m));
		let s = 'survived';
		for (const test of tests) {
			s = await run(path.dirname(web), test);
			if (s !== 'survived')
				break;
		}
		results[m.id] = { status: s, line: m.location.start.line, mutator: m.mutatorName, was: was(m), now: m.replacement };
	}
}
await Promise.all(Array.from({ length: Number(process.env.JOBS || os.availableParallelism()) }, (_, i) => worker(i)));
fs.rmSync(tmp, { recursive: true, force: true });
fs.mkdirSync(path.dirname(out), { recursive: true });
fs.writeFileSync(out, JSON.stringify(results, null, 1));
const left = Object.values(results).filter((r) => r.status === 'survived').length;
const total = file.mutants.length;
console.log(`${alive.length} not killed in the report, ${left} still alive: ${(100 * (total - left) / total).toFixed(2)}% of ${total}`);
