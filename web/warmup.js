// The first run compiles the program, and the first file read, decoding,
// drawing and saving link cost more than later ones: pay for them with a
// run while the page is idle after loading, not when the first file is
// picked.

import { listBlock, more, render } from './draw.js';
import { limit, run } from './run.js';
import { count, describe } from './told.js';

// For program, on the system the page starts with.
export function warmUp(program, system) {
	addEventListener('load', () => {
		// An engine may go on without an idle moment for as long as it likes
		// (headless Chromium does): each step waits for one, but not for long.
		const idle = window.requestIdleCallback ?
			(f) => requestIdleCallback(f, { timeout: 300 }) : (f) => setTimeout(f, 0);
		idle(async () => {
			// A whole text of words, with a Windows line end, for the engine
			// to optimize the code each run goes through, as it does after a
			// few runs.
			const blob = new Blob(['ab\t, '.repeat(limit / 5 - 1) + 'ab\r\n']);
			const bytes = new Uint8Array(await blob.slice(0, limit).arrayBuffer());
			// A run of its own, beside any of a person's: each run is a
			// fresh instance of the program.
			const r = await run(program, bytes, system);
			if (r.status !== 0)
				return;
			// Each step a task of its own, none long enough to keep the
			// page from answering a person.
			await new Promise(idle);
			const w = describe(bytes, bytes.length, '', system, r);
			count(w);
			const d = render(w, 'utf-8');
			await new Promise(idle);
			// The parser's first marks, not all 2,000.
			const scratch = document.createElement('div');
			scratch.innerHTML = more(d).slice(0, 2000) + listBlock(d.lines, 0, -1);
			URL.revokeObjectURL(URL.createObjectURL(blob));
		});
	});
}
