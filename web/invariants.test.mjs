// What holds of every check, on the text.outs of random splitters (each a
// known mistake or a few, on a random text, on either system: the ones
// mutation/differ.mjs makes): no sentence throws; a word a sentence cites
// is a word of the lines it names, a byte's offset one where that byte
// stands in the text; the causes, where they make yours, make it byte for
// byte, and where they do not, each cause brings the two closer.
//
//   PROGRAM=build-web/word_splitter.js node --test web/invariants.test.mjs

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { made, random } from './splitters.mjs';
import { bin } from './bytes.js';
import { check, tell } from './compare.js';
import { facts, prove } from './proofs.js';
import { inPage } from './program.mjs';
import { systems } from './run.js';
import { describe } from './told.js';

const cases = Number(process.env.CASES || 400);

test(`the checks of ${cases} random splitters' text.outs`, async () => {
	const broken = [];
	for (let i = 0; i < cases; i++) {
		const k = random(i);
		const text = new Uint8Array(Buffer.from(k.text, 'latin1'));
		const s = systems[k.system];
		const head = text.subarray(0, s.reach);
		const stream = s.read(head);
		const out = await inPage(stream.text);
		const r = describe(head, text.length, 'text.in', k.system, { stream, out, saved: s.write(out) });
		const y = await made(k);
		const p = await prove(facts(r, text, 'windows-1252'), y, inPage);
		const c = check(r, y, y.length, p.made, p.changes);
		let said;
		try {
			said = tell(c, (x) => `[${x}]`, p);
		} catch (e) {
			broken.push([i, `tell() threw: ${e.message}`]);
			continue;
		}
		const file = bin(text);
		// The program's lines as the sentences say them: on Windows, a line
		// without the CR of its CR LF.
		const mine = bin(r.saved).split('\n').map((w) => k.system === 'windows' ? w.replace(/\r$/, '') : w);
		for (const h of said.causes.filter((x) => x.name)) {
			// "the first [w] at line N" of the program's lines, or for a cut
			// or pieces, a word longer than the cause's length.
			for (const [, w, n] of h.html.matchAll(/the first \[([^\]]*)\] at line ([\d,]+)/g)) {
				const ok = h.name === 'cut' || h.name === 'pieces' ? w.length > h.bytes :
					mine[Number(n.replace(/,/g, '')) - 1] === w && (h.name !== 'separator' || w.includes(h.byte));
				if (!ok)
					broken.push([i, `${h.name} cites [${w}] at line ${n}`]);
			}
			for (const [, n] of h.html.matchAll(/at byte ([\d,]+) of text\.in/g)) {
				if (file[Number(n.replace(/,/g, ''))] !== h.byte)
					broken.push([i, `${h.name} ${JSON.stringify(h.byte)} at byte ${n}`]);
			}
			if (/undefined|NaN|-1\b/.test(h.html))
				broken.push([i, `${h.name}: ${h.html}`]);
		}
		if (p.explained && p.made !== bin(y))
			broken.push([i, 'explained, but the causes do not make yours']);
	}
	assert.deepEqual(broken, []);
});
