// StrykerJS's command for the page's DOM modules, run in its sandbox with
// one mutant active (__STRYKER_ACTIVE_MUTANT__): the page's bundle is made
// again from the sandbox's mutated modules, the mutant switched on in it,
// and the page's Chromium test run on it, stopped at its first failure,
// its browser with it.
//
// A browser never sees process.env, so the mutant is set where the
// instrumented code looks for it, globalThis.__stryker__, before the bundle.
// Only the mutants of the sample (sample.mjs) are run: the others pass at
// once, and sample.mjs leaves them out of the report.

import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { inSample } from './sample.mjs';

const root = process.env.WORD_SPLITTER_ROOT;
const id = process.env.__STRYKER_ACTIVE_MUTANT__;
if (id !== undefined && !inSample(id))
	process.exit(0);

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'page-mutant-'));
fs.cpSync(path.join(root, 'build-web/page'), dir, { recursive: true });
execFileSync(process.execPath, [path.join(root, 'web/node_modules/esbuild-wasm/bin/esbuild'), 'web/main.js',
	'--bundle', '--format=iife', '--target=es2021', '--log-level=error', `--outfile=${dir}/page.js`],
{ env: { ...process.env, NODE_PATH: path.join(root, 'web/node_modules') }, stdio: 'inherit' });
if (id !== undefined) {
	const js = fs.readFileSync(`${dir}/page.js`, 'utf8');
	fs.writeFileSync(`${dir}/page.js`, `globalThis.__stryker__ = { activeMutant: ${JSON.stringify(id)} };\n${js}`);
}

// The test in a process group of its own, marked in its environment: the
// browser it starts makes a group of its own, and is found by the mark.
const mark = `WORD_SPLITTER_MUTANT_RUN=${dir}`;
const t = spawn(process.execPath, ['--test', '--test-reporter=tap', 'web/page.test.mjs'], {
	detached: true, stdio: ['ignore', 'pipe', 'inherit'],
	env: { ...process.env, WORD_SPLITTER_MUTANT_RUN: dir, ENGINE: 'chromium', PAGE: `${dir}/index.html`,
		PROGRAM: path.join(root, 'build-web/word_splitter.js') },
});
// Every process of this run: the test's group, and whatever holds the mark.
function killAll() {
	try {
		process.kill(-t.pid, 'SIGKILL');
	} catch { /* gone already */ }
	for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
		try {
			if (fs.readFileSync(`/proc/${pid}/environ`, 'latin1').split('\0').includes(mark))
				process.kill(Number(pid), 'SIGKILL');
		} catch { /* gone, or not ours to read */ }
	}
}
const stop = (status) => {
	killAll();
	fs.rmSync(dir, { recursive: true, force: true });
	process.exit(status);
};
let out = '';
t.stdout.on('data', (b) => {
	out += b;
	const failed = out.match(/^\s*not ok \d+ - (.*)$/m);
	if (failed) {
		console.log(`killed by: ${failed[1]}`);
		stop(1);
	}
	out = out.slice(out.lastIndexOf('\n') + 1);
});
t.on('exit', (code) => stop(code === 0 ? 0 : 1));
