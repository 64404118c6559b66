// The sample of the DOM modules' mutants that the page's test is run on: a
// mutant is in it by a hash of its number and a fixed seed, so that each
// of StrykerJS's sandboxes, and this report, agree on it without a list.
//
//   node mutation/sample.mjs        the report of a run, the sample only
//
// which rewrites build-mutation/page/mutation.json and .html with the
// mutants outside the sample marked Ignored, and prints each module's
// score.

import fs from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const seed = process.env.SEED || 'word_splitter';
const share = Number(process.env.SHARE || 0.11); // of all the mutants

// FNV-1a of s, 32 bits, its bits mixed as MurmurHash3 ends: FNV alone
// spreads numbers that differ in a digit unevenly.
function hash(s) {
	let h = 0x811c9dc5;
	for (const c of Buffer.from(s))
		h = Math.imul(h ^ c, 0x01000193);
	h = Math.imul(h ^ (h >>> 16), 0x85ebca6b);
	h = Math.imul(h ^ (h >>> 13), 0xc2b2ae35);
	return (h ^ (h >>> 16)) >>> 0;
}
export const inSample = (id) => hash(`${seed}:${id}`) / 2 ** 32 < share;

if (process.argv[1] === fileURLToPath(import.meta.url)) {
	const json = 'build-mutation/page/mutation.json';
	const report = JSON.parse(fs.readFileSync(json, 'utf8'));
	const score = (ms) => {
		const killed = ms.filter((m) => m.status === 'Killed' || m.status === 'Timeout').length;
		const counted = ms.filter((m) => ['Killed', 'Timeout', 'Survived', 'NoCoverage'].includes(m.status)).length;
		return `${killed} of ${counted} killed, ${(100 * killed / counted).toFixed(2)}%`;
	};
	const all = [];
	for (const [name, f] of Object.entries(report.files)) {
		for (const m of f.mutants) {
			if (!inSample(m.id)) {
				m.status = 'Ignored';
				m.statusReason = 'not in the sample';
			}
		}
		const ms = f.mutants.filter((m) => m.status !== 'Ignored');
		all.push(...ms);
		console.log(`${name}: ${score(ms)} (${f.mutants.length} mutants in all)`);
		for (const m of ms.filter((x) => x.status === 'Survived' || x.status === 'NoCoverage'))
			console.log(`  ${m.status} ${m.id} line ${m.location.start.line}: ${m.mutatorName} ${JSON.stringify(m.replacement ?? '')}`);
	}
	console.log(`in all: ${score(all)}`);
	fs.writeFileSync(json, JSON.stringify(report));
	// The HTML as StrykerJS's own reporter writes it, with this report.
	const elements = createRequire(import.meta.url).resolve('mutation-testing-elements/dist/mutation-test-elements.js');
	fs.writeFileSync('build-mutation/page/mutation.html', `<!DOCTYPE html>
<html><head><meta charset="utf-8"><script>${fs.readFileSync(elements, 'utf8')}</script></head>
<body><mutation-test-report-app titlePostfix="Stryker"></mutation-test-report-app>
<script>document.querySelector('mutation-test-report-app').report = ${JSON.stringify(report).replace(/</g, '\\u003c')};</script>
</body></html>
`);
}
