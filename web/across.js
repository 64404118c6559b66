// One answer for a program from its pack's cases: each cause proved on a
// case, by its name and values, with the cases it is proved on, and the
// cases where it could show and does not, which contradict it; the cases
// no cause explains.  Made from the cases' checks alone: no run of the
// program.

import { values } from './compare.js';
import { bin } from './proofs.js';

// A cause's key: its name and its values, as its item's data- attributes.
export const key = (k) => JSON.stringify(values(k));

// The program's words in its run r: its text.out's lines, each ended by a
// line feed.
const wordsOf = (r) => bin(r.out).split('\n').slice(0, -1);

// Whether cause k could show on a case whose program's run is r: the text
// holds the byte, the limit falls inside what it reads, a word is longer
// than the length, ...; undefined where the page cannot tell from the run.
export function could(k, r) {
	const words = wordsOf(r);
	const read = bin(r.bytes.subarray(0, r.end));
	switch (k.name) {
	case 'separator':
	case 'not-separator':
		return read.includes(k.byte);
	case 'end-byte':
		return bin(r.bytes).includes(k.byte) && (k.byte !== '\x1a' || r.system === 'windows');
	case 'limit':
		// Fewer bytes read than the program reads, or more (where the
		// limit ended its read, more stands after it).
		return k.bytes < r.end || r.why === 'limit';
	case 'cut':
	case 'pieces':
		return words.some((w) => w.length > k.bytes);
	case 'last-word':
		return words.length > 0 && r.at[words.length - 1] + words.at(-1).length === r.end;
	case 'sorted':
		// Before the first, no word: undefined, which none is below.
		return words.some((w, i) => w < words[i - 1]);
	case 'unique':
		return new Set(words).size < words.length;
	case 'case':
		return /[A-Za-z]/.test(bin(r.out));
	case 'system':
	case 'line-ends':
	case 'last-line-feed':
	case 'empty':
		return words.length > 0;
	default:
		return undefined;
	}
}

// The alternatives a check's proof p gives for its causes, where its
// answer is a tie (p.also, said in its li[data-note="also"]): each another
// list of causes that makes yours as well.
export const alternatives = (p) => Array.isArray(p?.also) ? p.also.filter(Array.isArray) : [];

// Where a case's limit falls where the program's last word starts (its
// other words read whole, the last not begun), yours is that last word
// lost as well, whatever follows it: a reading more of the case, as the
// check's ties give, which the other cases decide.  Counted in the bytes
// the program read, as the limit is where no CR LF is read as one.
function lost(c) {
	const i = c.causes.findIndex((k) => k.name === 'limit' && !k.stop);
	const { r } = c;
	const words = wordsOf(r);
	const n = words.length;
	if (i < 0 || !n || [c.causes, ...c.also || []].some((ks) => ks.some((k) => k.name === 'last-word')) ||
		bin(r.bytes.subarray(0, r.end)).includes('\r\n'))
		return [];
	const from = n > 1 ? r.at[n - 2] + words[n - 2].length : 0;
	const bytes = c.causes[i].bytes;
	return bytes >= from && bytes <= r.at[n - 1] ? [c.causes.with(i, { name: 'last-word' })] : [];
}

// Cases [{ n: its number, r: the program's run, causes: the causes proved,
// or null where the case was not compared or its causes not sought, same:
// whether it is the program's text.out, explained, also: its tie's other
// readings }] taken together: [{ k, cases: [n], against: [n] }], those
// no case contradicts first, then by the cases they are proved on, and the
// cases unexplained.  Of a case's readings,
// the one the other cases bear out most is taken.
export function across(cases) {
	const compared = cases.filter((c) => c.same || c.causes);
	const more = new Map(compared.map((c) => [c, c.same ? [] : lost(c)]));
	const readings = (c) => c.same ? [[]] : [c.causes, ...c.also || [], ...more.get(c)];
	// How many other cases each cause is proved on, in any of their readings.
	const proved = new Map();
	for (const c of compared)
		for (const k of new Set(readings(c).flat().map(key)))
			proved.set(k, (proved.get(k) || 0) + 1);
	// How many cases where it could show have it in none of their readings
	// (never the case whose reading it is).
	const against = (k) => compared.filter((c) => could(k, c.r) === true &&
		!readings(c).some((ks) => ks.some((x) => key(x) === key(k)))).length;
	const score = (ks) => ks.reduce((s, k) => s + proved.get(key(k)) - 1 - against(k), 0);
	// Of as well borne out, the first.
	const chosen = new Map(compared.map((c) => [c, readings(c).reduce((best, ks) => score(ks) > score(best) ? ks : best)]));
	const causes = new Map();
	for (const c of compared) {
		for (const k of chosen.get(c)) {
			if (k.name === 'unexplained' || k.note)
				continue;
			const at = causes.get(key(k)) || { k, cases: [] };
			if (!at.cases.includes(c.n))
				at.cases.push(c.n);
			causes.set(key(k), at);
		}
	}
	// Against a cause: the cases where it could show and that it is not
	// proved on (a case whose reading holds it is among its cases).
	for (const a of causes.values())
		a.against = compared.filter((c) => !a.cases.includes(c.n) && could(a.k, c.r) === true).map((c) => c.n);
	const unexplained = compared.filter((c) => !c.same && c.explained === false).map((c) => c.n);
	// What no case contradicts first, then what holds on most cases.
	const order = [...causes.values()].sort((a, b) => (a.against.length > 0) - (b.against.length > 0) ||
		b.cases.length - a.cases.length);
	return { causes: order, unexplained, of: compared.length };
}
