// The mutants of proofs.js (MODULE=search: of search.js) that a Stryker
// report left alive, each run on the text.outs of random splitters (each a
// known mistake or a few, on a random text, on either system) and its
// proofs, and the runs of the program each makes, compared with those of
// the module itself: a mutant that changes none in a few thousand is
// likely equivalent, and one that does names the case that shows it.  From
// the repository's root, after the web build:
//
//   PROGRAM=$PWD/build-web/word_splitter.js node mutation/differ.mjs [CASES]
//
// CASES (default 1500) cases, the same for every mutant; JOBS (default: the
// cores) mutants at once.  The report is build-mutation/mutation.json
// (REPORT says another; SKIP, a retest.json whose killed mutants are left
// out); what each mutant gave goes to build-mutation/differ-MODULE.json.
// As `node mutation/differ.mjs --case N` it prints case N, and as `--run
// WEB N OUT` it proves the first N cases with WEB/proofs.js into OUT (what
// each mutant's process does).

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { placed } from './placed.mjs';
import { made, random } from '../web/splitters.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const bin = (s) => Buffer.from(s, 'latin1');

// The proofs of the first n cases with web/proofs.js, as strings, to out.
async function prove(web, n, out) {
	const P = await import(pathToFileURL(path.join(web, 'proofs.js')));
	const { systems } = await import(pathToFileURL(path.join(root, 'web', 'run.js')));
	const { describe } = await import(pathToFileURL(path.join(root, 'web', 'told.js')));
	const { inPage } = await import(pathToFileURL(path.join(root, 'web', 'program.mjs')));
	const res = [];
	for (let i = 0; i < n; i++) {
		// A run's memory goes back to the system only when collected.
		if (i % 20 === 0)
			globalThis.gc?.();
		const c = random(i);
		const text = new Uint8Array(bin(c.text));
		const s = systems[c.system];
		const head = text.subarray(0, s.reach);
		const stream = s.read(head);
		try {
			const o = await inPage(stream.text);
			const r = describe(head, text.length, 'text.in', c.system, { stream, out: o, saved: s.write(o) });
			const p = await Promise.race([P.prove(P.facts(r, text, 'windows-1252'), await made(c), inPage),
				new Promise((_, no) => setTimeout(() => no(new Error('no proof in 20 s')), 20000))]);
			res.push(JSON.stringify([p.causes, p.explained, p.made, (p.changes || []).map((k) => [k.causes, k.made]), p.also, p.cites, p.runs]));
		} catch (e) {
			res.push(`failed: ${e.message}`);
		}
	}
	fs.writeFileSync(out, JSON.stringify(res));
}

const [a, b, c, d] = process.argv.slice(2);
if (a === '--run') {
	await prove(b, Number(c), d);
	process.exit(0);
}
if (a === '--case') {
	const k = random(Number(b));
	console.log(JSON.stringify({ ...k, yours: Buffer.from(await made(k)).toString('latin1') }, null, 1));
	process.exit(0);
}
if (!process.env.PROGRAM) {
	console.error('usage: PROGRAM=.../word_splitter.js node mutation/differ.mjs [CASES]');
	process.exit(2);
}
const n = Number(a || 1500);
const report = JSON.parse(fs.readFileSync(process.env.REPORT || path.join(root, 'build-mutation', 'mutation.json')));
const mod = process.env.MODULE || 'proofs';
const file = report.files[`web/${mod}.js`];
const { src, with: mutated } = placed(file);
const skip = process.env.SKIP ? JSON.parse(fs.readFileSync(process.env.SKIP)) : {};
const alive = file.mutants.filter((m) => (m.status === 'Survived' || m.status === 'NoCoverage') && skip[m.id]?.status !== 'killed');
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'word_splitter_differ.'));
const proved = (web) => new Promise((resolve) => {
	const out = path.join(web, 'proved.json');
	const p = spawn(process.execPath, ['--expose-gc', fileURLToPath(import.meta.url), '--run', web, String(n), out],
		{ stdio: 'ignore' });
	p.on('exit', () => {
		try {
			resolve(JSON.parse(fs.readFileSync(out, 'utf8')));
		} catch (e) {
			resolve(null);
		}
	});
});
const dir = (i, s) => {
	const web = path.join(tmp, `${i}`);
	fs.mkdirSync(web, { recursive: true });
	for (const f of ['proofs.js', 'bytes.js', 'causes.js', 'encodings.js', 'rule.js', 'run.js', 'search.js', 'told.js'])
		fs.copyFileSync(path.join(root, 'web', f), path.join(web, f));
	fs.writeFileSync(path.join(web, `${mod}.js`), s);
	return web;
};
const base = await proved(dir('base', src));
const results = {};
let next = 0;
await Promise.all(Array.from({ length: Number(process.env.JOBS || os.availableParallelism()) }, async (_, i) => {
	while (next < alive.length) {
		const m = alive[next++];
		const got = await proved(dir(i, mutated(m)));
		const first = got ? base.findIndex((x, k) => got[k] !== x) : 'no result';
		results[m.id] = { first, line: m.location.start.line, mutator: m.mutatorName, now: m.replacement };
	}
}));
fs.rmSync(tmp, { recursive: true, force: true });
fs.writeFileSync(path.join(root, 'build-mutation', `differ-${mod}.json`), JSON.stringify(results, null, 1));
const differ = Object.entries(results).filter(([, r]) => r.first !== -1);
console.log(`${alive.length} alive; ${differ.length} change a proof in ${n} cases`);
for (const [id, r] of differ.sort(([, x], [, y]) => x.line - y.line))
	console.log(`mutant ${id}, line ${r.line}, ${r.mutator}: case ${r.first}`);
