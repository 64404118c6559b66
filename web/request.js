// One request at a time: whatever a person asks of the page, a text split,
// drawn in an encoding, and a text.out checked, made from one context read
// once, which a later request supersedes.  The text.out shown is offered
// for saving, as the system chosen writes it.

import { checkFor, inForce, noCheck } from './check.js';
import { suggested } from './encodings.js';
import { clear, draw, drawn, el, encoding, halt, result, say, view } from './draw.js';
import { bin } from './bytes.js';
import { limit, run, systems } from './run.js';
import { count, describe } from './told.js';
import { why } from './files.js';

const verdict = el('verdict');
let saved = null; // the blob: address of the text.out shown
let now = null; // the request in force: the one the page shows, or is about to
let requests = 0; // the requests made: each one's number
let runsShown = 0; // the runs shown, for data-runs
let started = 0; // the program's runs started for requests, for data-started
let guess = { enc: '', by: '' }; // the legacy encoding offered, and whose it is

// An encoding chosen by hand: a legacy one is offered for the next texts.
export function chosen(enc) {
	if (enc !== 'utf-8')
		guess = { enc, by: 'hand' };
	request({ enc });
}

// Whether a text has been asked for; the text.
export const hasText = () => now?.text != null;
export const textShown = () => now?.text ?? null;

// A text to split by program: its first n bytes are what get(n) gives, of size in all,
// from source (a file's name, or '' for the text in the box).  Each system's
// run of it is made once, when first asked for, and kept, so that a change
// of system, an encoding or a check reuses it; a run that could not start,
// or a read that failed, is tried again the next time.
export function text(program, get, size, source) {
	// Counted as it starts, for scripts that check a request's work.
	const runOf = (bytes, sys) => {
		result.dataset.started = ++started;
		return run(program, bytes, sys);
	};
	const runs = {};
	const outs = new Map(); // of characters run on, as a string of bytes: the program's text.out
	const go = async (sys) => {
		const bytes = await get(systems[sys].reach);
		const r = await runOf(bytes, sys);
		// What Linux makes of a Windows text's CR LF, its run says.
		let linux = null;
		if (r.status === 0 && sys === 'windows' && /\r\n/.test(bin(bytes.subarray(0, 2 * limit)))) {
			const x = await t.run('linux');
			linux = x.r.status === 0 ? x.r.out : null;
		}
		return { r, d: r.status === 0 ? describe(bytes, size, source, sys, r, linux) : null };
	};
	const t = {
		size, source,
		// The first n bytes of the text, for a proof.
		head: (n) => get(n),
		// The program run on exactly these characters: its text.out, kept
		// for the text's other checks (a class's files ask for the same).
		raw: (chars) => {
			const k = bin(chars);
			if (!outs.has(k)) {
				if (outs.size >= 64)
					outs.clear();
				outs.set(k, runOf(chars, 'linux').then((r) => {
					if (r.status !== 0)
						throw new Error(r.err.trim() || `word_splitter: exit status ${r.status}`);
					return r.out;
				}));
				outs.get(k).catch(() => outs.delete(k));
			}
			return outs.get(k);
		},
		run: (sys) => runs[sys] ??= go(sys).then((x) => {
			if (x.r.status < 0)
				delete runs[sys];
			return x;
		}, (e) => {
			delete runs[sys];
			throw e;
		}),
	};
	return t;
}

// A request: all that one pick, drop, Split, change of System or of
// encoding, text.out to check, or new width of the text's box asks the page
// to show, read once, here, from the request before and the change; never
// from the controls again.  answer: files to check were picked or dropped,
// and their check is brought into view; no later request inherits it.  A
// later request supersedes it: it stops at its next await, and shows
// nothing more.  #result says which request is the
// latest (data-request), when its first part is painted (data-painted),
// and when all it started is painted whole (data-done, aria-busy false).
export function request(change) {
	const before = now;
	const q = { text: null, system: el('platform').value, enc: null, yours: null,
		...before, redraw: false, answer: false, ...change, n: ++requests };
	now = q;
	// A legacy encoding chosen by hand holds for the next texts.
	if (guess.by !== 'hand')
		guess = { enc: suggested(navigator.languages?.[0] || navigator.language || ''), by: 'language' };
	// What a check under way must be for to go on.
	inForce(q, guess.enc);
	// A set given up: its table and check go with it.
	if (before?.yours && !q.yours)
		noCheck();
	// What it will not draw stops being drawn now.
	if (!before || q.text !== before.text || q.system !== before.system ||
		(q.enc !== null && q.enc !== before.enc) || q.redraw)
		halt();
	result.dataset.request = q.n;
	result.setAttribute('aria-busy', 'true');
	if (q.yours)
		verdict.setAttribute('aria-busy', 'true');
	serve(q).catch((e) => {
		if (q === now)
			failed(String(e instanceof Error ? e.message : e));
	}).finally(() => {
		if (q !== now)
			return;
		// Painted, whatever stopped it before its first paint.
		if (result.dataset.painted !== String(q.n))
			result.dataset.painted = q.n;
		result.dataset.done = q.n;
		result.setAttribute('aria-busy', 'false');
		verdict.setAttribute('aria-busy', 'false');
	});
}

// Shows what request q asks for: its text run on its system, drawn in its
// encoding, and its text.out checked; at each await, given up if a later
// request has come.
async function serve(q) {
	const gone = () => q !== now;
	if (!q.text)
		return;
	const { r, d } = await q.text.run(q.system);
	if (gone())
		return;
	if (r.status !== 0) {
		failed(r.err.trim() || `word_splitter: exit status ${r.status}`);
		return;
	}
	// A new run replaces all that was shown; the same run in another
	// encoding, or checked, keeps the word selected.
	if (d !== drawn()) {
		show(d);
		// Counted as shown, whatever takes its drawing over.
		result.dataset.runs = ++runsShown;
	}
	q.enc ??= d.utf8 ? 'utf-8' : guess.enc;
	encoding.value = q.enc;
	const drawing = draw(d, q.enc, q.redraw, !d.utf8 && q.enc === guess.enc ? guess.by : '');
	await drawing.painted;
	if (gone())
		return;
	result.dataset.painted = q.n;
	if (!await drawing.whole || gone())
		return;
	// A text.out of the user's own is checked against this one (check.js).
	if (q.yours)
		await checkFor(q, d, gone, guess.enc);
}

// Shows a failed run: its error, and nothing of before.
function failed(message) {
	offer(null);
	say('copied', '');
	say('error', message);
	el('shown').hidden = true;
	clear();
	// Nothing of the text before stays in the page, hidden or not.
	view.replaceChildren();
}

// The text.out that Save gives: bytes, or none.
function offer(bytes) {
	if (saved)
		URL.revokeObjectURL(saved);
	saved = bytes && URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
	if (saved)
		el('download').href = saved;
	else
		el('download').removeAttribute('href');
}

// Shows run d, the first bytes of a file, before it is drawn: its status
// line, and its text.out for saving.
function show(d) {
	say('copied', '');
	say('error', '');
	el('shown').hidden = false;
	clear();
	el('count').textContent = count(d);
	el('copy').hidden = d.at.length === 0;
	offer(d.saved);
}

// A text of a file, for program, named name: only the bytes the program can read are
// read, so that a huge file answers as fast as a small one; they are kept,
// and a change of system reads only what it needs more.
export function fileText(program, file, name = file.name) {
	let held = null;
	return text(program, async (n) => {
		// Read once at least: a folder, whatever size it claims, fails.
		if (held === null || held.length < Math.min(n, file.size)) {
			try {
				held = new Uint8Array(await file.slice(0, n).arrayBuffer());
			} catch (e) {
				throw new Error(`text.in: cannot read ${name}: ${why(e)}`);
			}
		}
		return held.subarray(0, n);
	}, file.size, name);
}

