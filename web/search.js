// The search for the causes of a check: the hypotheses the evidence
// offers, the order they are tried in, the ties between two that make
// yours alike, and the bounds (12 steps, one run a candidate, 48 runs for
// two reading causes at once); then the causes kept only on whole
// evidence.  proofs.js makes each hypothesis's text.out, with the
// program's runs; this says which to make.  No DOM here.
//
// x, the proof's context: t (the text, as prove() takes it), y (yours, a
// string of bytes), other (the other system), otherFailed (its run
// failed), h0 (the hypothesis of no cause: the system shown), facts (of
// the text, for the writing causes), file (text.in's bytes read),
// text (them as the program on the system shown reads them), made(g)
// and score(g) (the text.out a hypothesis makes, and how near yours it
// is), runOn(chars) (a run of the program), tick() (a turn of the task
// queue, where one is due), modeRead(b) (Windows' text mode); and what
// evidence() makes of yours and the text, which the causes' offers read
// (causes.js): ywords, ylines, got, kinds.

import { bag, lines } from './bytes.js';
import { cause, inOrder, named, words, writes, yours } from './causes.js';

export { inTurn, reach } from './causes.js';
export const lineEnds = writes.find((w) => w.name === 'line-ends');

// What one cause more does to a hypothesis g.
const plus = (g, d) => ({
	system: d.system || g.system,
	writes: d.write ? [...g.writes, d.write] : g.writes,
	reads: d.read ? [...g.reads, d.read] : g.reads,
});
// The hypothesis of the causes of steps, each step's d.
const of = (x, steps) => steps.reduce((a, s) => plus(a, s.d), { ...x.h0 });

// What the evidence is made of, once a proof: yours as its lines, each
// without a CR before its line feed, and as the characters it holds; and
// the characters of the text.
function evidence(x) {
	const wide = x.t.utf8;
	x.ywords = yours(x.y).l;
	x.ylines = new Set(x.ywords.map((w) => w.endsWith('\r') ? w.slice(0, -1) : w));
	x.got = tally(x.y, wide);
	x.kinds = [...tally(x.text, wide).keys()];
}

// ---- the hypotheses one cause more than g

// The reading causes, in the order they are offered (each entry's
// offers(), causes.js).
const tried = [
	'limit',
	'end-byte',
	'not-separator',
	'separator',
	'dropped',
	'blocks',
].map((name) => named.get(name));

// The causes one more than g holds: the other system; each writing cause
// not yet kept, with the values the facts suggest; and what yours may
// have read.
async function next(x, g, noSystem) {
	const all = [];
	const kept = new Set(g.writes.map(([w]) => w.name));
	const c = await x.made(g);
	await x.tick();
	if (!noSystem && g.system === x.t.system && !x.otherFailed)
		all.push(...named.get('system').offers(x, g, kept));
	for (const w of writes) {
		if (kept.has(w.name))
			continue;
		for (const v of w.values(c, x.y, x.facts))
			all.push({ d: { write: [w, v] }, c: [cause(w.name, v)] });
		await x.tick();
	}
	all.push(...await offered(x, g, c));
	return all;
}

// The reading causes one more than g holds, c the text.out g makes.
async function offered(x, g, c) {
	const all = [];
	// What a step's reading causes are offered from (causes.js), and a
	// byte the program keeps in words that the text lacks, as, which a
	// byte read past or a separator kept in words is made.
	// Stryker disable next-line StringLiteral: a limit or blocks named again read as the first one held
	const held = new Set(g.reads.flatMap((r) => (r.chars || [r.byte || '']).map((ch) => r.name + ch)));
	const as = await wordByte([x.text, ...g.reads.map((r) => r.as)], x.runOn);
	const e = { c, cwords: words(c).l, have: tally(c, x.t.utf8), held, as };
	for (const k of tried) {
		all.push(...k.offers(x, g, e));
		await x.tick();
	}
	return all;
}

// ---- one cause at a time

// Of two as close, the one of fewer causes.  Exact is n 0, and only exact
// is.
const better = (a, b, ka, kb) => a.n < b.n || a.n === b.n &&
	(a.same > b.same || a.same === b.same && (a.at > b.at || a.at === b.at && ka < kb));
const same = (a, b) => a.n === b.n && a.same === b.same && a.at === b.at;
// Of two that make yours alike, the likelier: the first of a pair of
// ties (web/REFERENCE.md), whose mistake takes no number fitted to yours or
// is the one of a program graded on the system chosen.
function likelier(c, d) {
	const [x, z] = [c, d].map((k) => k.map((q) => q.name).sort());
	return x.length === z.length && ties.some(([f, s]) => {
		const i = x.indexOf(f);
		const j = z.indexOf(s);
		return i >= 0 && j >= 0 && !x.includes(s) && !z.includes(f) &&
			x.filter((_, k) => k !== i).join() === z.filter((_, k) => k !== j).join();
	});
}
// Fewer lines that differ and as many the same counts only where some
// are the same already: a cause that only takes lines away from nothing in
// common proves nothing.  Or only order: more lines in their place,
// nothing else.
const closer = (e, now) => (e.n < now.n && (e.same > now.same || (e.same === now.same && now.same > 0))) ||
	(e.n === now.n && e.same === now.same && e.at > now.at && now.same > 0);

// The candidate of all that brings g's text.out closest to yours, the
// likelier of two alike, with the other of an exact tie beside it.
async function single(x, g, all, now) {
	let best = null;
	const alts = [];
	for (const { d, c } of all) {
		const k = plus(g, d);
		let e;
		try {
			e = await x.score(k);
		} catch (err) {
			// Stryker disable next-line ConditionalExpression,BooleanLiteral: a system whose run failed, offered again, fails again, held
			if (d.system)
				x.otherFailed = true;
			continue;
		}
		if (!(e.exact || closer(e, now)))
			continue;
		if (!best || better(e, best.e, c.length, best.c.length) || same(e, best.e) && likelier(c, best.c)) {
			if (best && same(e, best.e) && likelier(c, best.c) && e.exact)
				alts.push(best);
			best = { g: k, d, c, e };
		} else if (e.exact && same(e, best.e) && likelier(best.c, c)) {
			alts.push({ g: k, d, c, e });
		}
	}
	if (best)
		best.alt = alts.find((a) => likelier(best.c, a.c)) || null;
	return best;
}

// Two mistakes that each leave no line the same (upper case and CR LF
// line ends): what is written, two causes at once.  No run more: the other
// system's is made already.
async function pair(x, g, all, now) {
	let best = null;
	const written = all.filter(({ d }) => !d.read);
	for (let i = 0; i !== written.length; i++) {
		for (let j = i + 1; j < written.length; j++) {
			const [{ d: d1, c: c1 }, { d: d2, c: c2 }] = [written[i], written[j]];
			// The system alone is offered first, never the second of a pair.
			if (d1.system && d2.system || d1.write?.[0] === d2.write[0])
				continue;
			const k = plus(plus(g, d1), d2);
			let e;
			try {
				e = await x.score(k);
			} catch (err) {
				continue;
			}
			best = keep(best, now, { g: k, pair: [{ d: d1, c: c1 }, { d: d2, c: c2 }], c: [...c1, ...c2], e });
		}
	}
	return best;
}

// Of the best pair so far and pair p, the one kept: p where it makes
// yours, or comes closer to it than g does (now), and does better.
const keep = (best, now, p) => (p.e.exact || closer(p.e, now)) && (!best || better(p.e, best.e, p.c.length, best.c.length) ||
	same(p.e, best.e) && likelier(p.c, best.c)) ? p : best;

// Two reading causes at once: a byte read past, behind which the other
// shows (a second byte that ends the text, a read that stops past it, a
// separator kept in the words after it).  For each byte read past that the
// step offers, each reading cause offered on what it makes, until these
// pairs have taken 48 runs of the program in the search (x.until); the
// pair begun is made whole.
async function twice(x, g, all, now) {
	let best = null;
	x.until ??= x.run.runs + 48;
	const spent = () => x.run.runs >= x.until;
	for (const { d: d1, c: c1 } of all.filter(({ d }) => d.read?.name === 'end-byte')) {
		const g1 = plus(g, d1);
		const c = spent() ? null : await x.made(g1).catch(() => null);
		if (c === null)
			continue;
		for (const { d: d2, c: c2 } of await offered(x, g1, c)) {
			if (spent())
				return best;
			let e;
			try {
				e = await x.score(plus(g1, d2));
			} catch (err) {
				continue;
			}
			best = keep(best, now, { g: plus(g1, d2), pair: [{ d: d1, c: c1 }, { d: d2, c: c2 }], c: [...c1, ...c2], e });
		}
	}
	return best;
}

// One cause at a time, the one that brings the text.out made closest to
// yours: byte for byte, or with fewer lines that differ and none fewer the
// same; the first of those in the order above if two do as well.  From
// the system shown, or start; at most 12 steps.  With noSystem, the other
// system is not offered; with both, two reading causes at once are tried
// at each step that one alone does not make yours, taken where they come
// closer.
async function walk(x, { noSystem = false, start = null, both = false } = {}) {
	const g = { ...x.h0, system: start || x.h0.system };
	const steps = start ? [{ d: { system: start }, c: [{ name: 'system', system: start }] }] : [];
	let now = await x.score(g);
	for (let step = 0; step < 12 && !now.exact; step++) {
		const all = await next(x, g, noSystem);
		let best = await single(x, g, all, now) || await pair(x, g, all, now);
		if (both && !best?.e.exact) {
			const two = await twice(x, g, all, now);
			if (two && (!best || better(two.e, best.e, two.c.length, best.c.length)))
				best = two;
		}
		if (!best)
			break;
		Object.assign(g, best.g);
		if (best.pair)
			steps.push(...best.pair.map(({ d, c }) => ({ d, c })));
		else
			steps.push(best);
		now = best.e;
	}
	return { g, steps, now };
}

// The search, and again where it may have gone the wrong way first.
async function choose(x) {
	let found = await walk(x);
	// The other system found first may stand for what its reading of a
	// CR LF is with fewer causes of what yours read (a CR split at): the
	// fewer causes that make yours byte for byte, whichever.
	const causesIn = (s) => s.reduce((k, q) => k + q.c.length, 0);
	if (found.now.exact && found.steps.some((s) => s.d.system) && causesIn(found.steps) > 1) {
		const alt = await walk(x, { noSystem: true });
		if (alt.now.exact && causesIn(alt.steps) < causesIn(found.steps))
			found = alt;
	}
	// Short of yours, one cause at a time may have gone the wrong way
	// first (LF line ends, where it was the other system's program that
	// writes them, and one mistake more): from the other system, then.
	if (!found.now.exact && !x.otherFailed && found.steps.some((s) => s.d.write?.[0] === lineEnds && !s.d.system)) {
		const alt = await walk(x, { start: x.other });
		if (alt.now.exact)
			found = alt;
	}
	// Short of yours still: the walk again, with two reading causes at
	// once tried at each step that one cause does not make yours.
	if (!found.now.exact) {
		const more = await walk(x, { both: true });
		if (better(more.now, found.now, 1, 0))
			found = more;
	}
	// A step of many bytes at once, one cause a byte: each stays or goes
	// on its own after.
	const steps = found.steps.flatMap((s) => s.d.read?.chars ? s.d.read.chars.map((ch) => {
		const r = { name: s.d.read.name, byte: ch };
		return { d: { read: r }, c: [{ ...r }] };
	}) : [s]);
	return { h: found.g, steps, now: found.now };
}

// ---- what stays

// A cause kept stays only if yours owes something to it: byte for byte,
// yours is not made without it; short of that, it stays only on whole
// evidence: with the others, it brings the two closer and nothing in
// yours contradicts it, each left out in turn, from the last, until all
// that are left stand.
async function prune(x, { h, steps, now }) {
	if (now.exact) {
		for (const s of [...steps].reverse()) {
			const rest = steps.filter((q) => q !== s);
			const g = of(x, rest);
			let e;
			try {
				e = await x.score(g);
			} catch (err) {
				continue;
			}
			if (e.exact) {
				steps = rest;
				h = g;
				now = e;
			}
		}
	}
	for (let again = !now.exact; again;) {
		again = false;
		for (let i = steps.length - 1; i >= 0; i--) {
			const rest = steps.filter((_, k) => k !== i);
			const g = of(x, rest);
			let a;
			try {
				a = await x.made(g);
			} catch (err) {
				continue;
			}
			const b = await x.made(h);
			if (!owes(a, b, x.y, steps[i].c.every((k) => k.name === 'line-ends' || k.name === 'system')) ||
				!shows(steps[i].c, a, b, x.y)) {
				steps = rest;
				h = g;
				now = await x.score(h);
				again = true;
			}
		}
	}
	return { h, steps, now };
}

// The other answer of a tie, where it still makes yours with the rest.
async function others(x, steps) {
	const also = [];
	for (const s of steps) {
		if (!s.alt)
			continue;
		const g = steps.reduce((a, q) => plus(a, q === s ? s.alt.d : q.d), { ...x.h0 });
		if (await x.made(g).catch(() => null) === x.y)
			also.push(inOrder(steps.flatMap((q) => q === s ? s.alt.c : q.c)));
	}
	return also;
}

// Each reading cause as said once proved (a limit where a line ends, the
// read that stops there: causes.js).
async function said(x, steps, h) {
	for (const s of steps) {
		const say = s.d.read && s.c.length === 1 && named.get(s.d.read.name).said;
		const k = say && await say(x, s.d.read, h);
		if (k)
			s.c = [k];
	}
}

// What the sentences cite, from the proof's own evidence (each cause's
// cites(), causes.js), by the cause's name and byte; what the other causes
// make, without(), made only where a cause asks.
async function cited(x, steps) {
	const cites = {};
	for (const s of steps) {
		for (const k of s.c) {
			const cite = named.get(k.name).cites;
			const v = cite ? await cite(x, k, () => x.made(of(x, steps.filter((q) => q !== s))).catch(() => '')) : null;
			if (v !== null)
				cites[k.name + (k.byte ?? '')] = v;
		}
	}
	return cites;
}

// The causes of yours, as proof() returns them.
export async function search(x) {
	evidence(x);
	x.until = null;
	await x.tick();
	const found = await prune(x, await choose(x));
	const { h, steps, now } = found;
	const also = now.exact ? await others(x, steps) : [];
	await said(x, steps, h);
	const cites = await cited(x, steps);
	// What each cause does alone to the program's text.out, to show the
	// first lines it changes when together they make yours.
	const changes = [];
	for (const st of now.exact ? steps : [])
		changes.push({ causes: st.c, made: await x.made(plus(x.h0, st.d)) });
	return {
		causes: inOrder(steps.flatMap((s) => s.c)), explained: now.exact, made: await x.made(h), runs: x.run.runs,
		otherFailed: x.otherFailed, changes, cites, ...(also.length ? { also } : {}),
	};
}

// ---- the evidence's parts

// How many times each character of s stands in it, in the order they first
// come.  A character is as a person reads it: one byte each, or in a UTF-8
// text (wide), each character's bytes.
// A byte is counted in an array, a longer character in a map.
export function tally(s, wide) {
	const bytes = new Uint32Array(256);
	const more = new Map();
	const order = [];
	for (let i = 0, j; i !== s.length; i = j) {
		const b = s.charCodeAt(i);
		j = i + 1;
		// A character of several bytes starts at 0xC2 or above, and its
		// bytes after the first are from 0x80 to 0xBF (past the end, NaN).
		if (wide && b >= 0xc2) {
			while ((s.charCodeAt(j) & 0xc0) === 0x80)
				j++;
		}
		if (j === i + 1) {
			if (bytes[b]++ === 0)
				order.push(s[i]);
		} else {
			const ch = s.slice(i, j);
			const k = more.get(ch) || 0;
			// Stryker disable next-line ConditionalExpression: a character pushed again is one key of the map made of them
			if (k === 0)
				order.push(ch);
			more.set(ch, k + 1);
		}
	}
	return new Map(order.map((ch) => [ch, ch.length === 1 ? bytes[ch.charCodeAt(0)] : more.get(ch)]));
}

// The pairs of causes that can make the same file, the likelier first.
const ties = [['line-ends', 'system'], ['last-word', 'limit'], ['separator', 'pieces'], ['separator', 'cut'],
	['not-separator', 'limit']];

// Short of yours, what a cause more (in c) must also show, from a to b: a
// read that stops short, or a last word lost, ends b where yours ends; a
// split makes pieces, lines of yours, not only takes away a word of the
// byte alone.
function shows(c, a, b, y) {
	const la = lines(a).l;
	const lb = lines(b).l;
	if (c.some((k) => k.name === 'limit' || k.name === 'last-word') && lb.at(-1) !== lines(y).l.at(-1))
		return false;
	const ba = bag(la);
	return !c.every((k) => k.name === 'separator') || lb.some((w) => !(ba.get(w) > 0));
}

// Whether b, a text.out made with one cause more than a, owes all it
// changes to y: every line it adds is one y has and a lacks, every one it
// removes one y lacks, counted as bags; a last line end taken or put only
// as y has it; and something moved, or only order, more lines in y's
// places.  Every line's end changed (ends), a line added that y lacks is
// one that differs besides, as it did before; only a line of y's taken
// away contradicts.
function owes(a, b, y, ends) {
	const [la, lb, ly] = [lines(a), lines(b), lines(y)];
	const [ba, bb, by] = [bag(la.l), bag(lb.l), bag(ly.l)];
	let moved = false;
	for (const w of new Set([...ba.keys(), ...bb.keys()])) {
		const x = ba.get(w) || 0;
		const z = bb.get(w) || 0;
		const t = by.get(w) || 0;
		if (z > x ? z > t && !ends : z < x && z < t)
			return false;
		moved ||= z !== x;
	}
	if (la.lf !== lb.lf) {
		if (lb.lf !== ly.lf)
			return false;
		moved = true;
	}
	const at = (l) => l.reduce((k, w, i) => k + (w === ly.l[i]), 0);
	return moved || at(lb.l) > at(la.l);
}

// A byte that the program keeps in words and that none of the strings ss
// holds: the program asked, a run on a text of that one byte.
async function wordByte(ss, runOn) {
	for (let b = 0x80; b < 0xff; b++) {
		const ch = String.fromCharCode(b);
		if (ss.some((s) => s?.includes(ch)))
			continue;
		// The program keeps every byte from 0x80 in words; the page asks it
		// (a run counted), not assumes it; a run that fails proves nothing
		// of that byte.
		if (await runOn(Uint8Array.of(b)).catch(() => null) === ch + '\n')
			return ch;
	}
	return null;
}
