// Draws a run (told.js) in the page: the text as the program read it, each
// word marked where it stands, the words of text.out, the notices; and
// selects a word in both.  What the boxes show is drawn and painted first,
// the rest after it in short tasks, so that a long text freezes nothing.

import { decode, decodeShown } from './encodings.js';
import { bytes } from './bytes.js';
import { ended, group, plural } from './told.js';

export const el = (id) => document.getElementById(id);
export const result = el('result');
export const view = el('view');
export const list = el('text-out');
export const encoding = el('encoding');
const hint = el('at').textContent; // what the place line says with none

let last = null; // the run drawn
let shown = null; // the run as drawn: its text.out decoded, as lines of HTML
let cur = -1; // the word selected, from 0
let drawing = 0; // the drawing under way: one begun later, or halt(), stops it
let pickedIn = 0; // the drawing under way when a word was last selected
let pending = null; // the last drawing begun: its run, encoding, and promises

// Control characters and the byte-order mark as pictures, which no text
// holds, and the characters HTML gives a meaning to.  A byte the encoding
// makes no character of (decodeShown()'s lone surrogates) as its value,
// ⟨FF⟩, which U+FFFD would hide; in plain text, \xFF.
const controls = /[\0-\x09\x0b-\x1f\x7f\ufeff\udc00-\udcff]/gu;
const special = /[\0-\x09\x0b-\x1f\x7f\ufeff&<>\udc00-\udcff]/gu;
const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
const lone = (c) => c >= '\udc00' && c <= '\udcff';
const hex = (c) => (c.charCodeAt(0) - 0xdc00).toString(16).toUpperCase().padStart(2, '0');
const pictured = (c) => c === '\ufeff' ? 'BOM' : lone(c) ? `\u27e8${hex(c)}\u27e9` :
	String.fromCharCode(c === '\x7f' ? 0x2421 : 0x2400 + c.charCodeAt(0));
const picture = (c) => escapes[c] || `<span class="c">${pictured(c)}</span>`;
export const html = (s) => s.replace(special, picture);

// Bytes held as a string, shown as the page shows the text, as far as the
// first 500 bytes of a line: a line of a megabyte, drawn whole, would hold
// the page for seconds; as HTML, or as plain text for a file.
const clip = 500;
const moreBytes = (s) => s.length > clip ? `\u2026 ${plural(s.length - clip, 'byte')} more` : '';
const shownAs = (s) => decodeShown(bytes(s.slice(0, clip)), encoding.value, s.length > clip);
export const pic = (s) => html(shownAs(s)) +
	(s.length > clip ? `<span class="skip">${moreBytes(s)}</span>` : '');
export const plain = (s) => shownAs(s).replace(controls, (c) => lone(c) ? `\\x${hex(c)}` : pictured(c)) +
	(s.length > clip ? ` ${moreBytes(s)}` : '');

// Between two words, separators: a CR there is the CR of a CR LF that the
// Windows program read as one line feed, a line end like any other.
const gap = (s) => html(s.replace(/\r\n/g, '\n'));

// The words of text.out, shown as blocks of this many lines of plain text:
// an element a word would double the time to lay the list out, and a word
// selected redraws its block alone.
export const block = 64;

// The text, shown as blocks of at least this many words, each ending in a
// line feed, where a line ends anyway: a block ending elsewhere would break
// a line that the text does not.  With none in sight, one is cut after
// this many bytes where a line wraps on screen (cut()), unless a letter
// written right to left, or a direction mark, makes a line depend on what
// follows it.
const words = 128;
const soft = 1024;
const rtl = /[\u0590-\u08ff\u200f\u202a-\u202e\u2066-\u2069\ufb1d-\ufdff\ufe70-\ufefe]|\ud802|\ud803|\ud83a|\ud83b/;

// The words of run r, decoded as enc; the text with each word marked is
// made a block at a time, as it is drawn (more()).
export function render(r, enc) {
	const text = decode(r.out, enc);
	const lines = html(decodeShown(r.out, enc)).split('\n');
	lines.pop();
	// The first word of each block in place, where the next begins,
	// whether the last must be cut, how many of each box's blocks are in
	// place, the width its cuts hold for; the element that holds the
	// text's blocks, and word i's marks[i].
	const box = document.createElement('div');
	return { r, text, lines, first: [], i: 0, p: 0, done: false, loose: false, ltr: !rtl.test(text),
		list: Math.ceil(lines.length / block), put: [0, 0], width: 0,
		box, marks: box.getElementsByTagName('mark'), draft: null, far: null, cut: Infinity, m: 0 };
}

// The rest of the text drawn as d, from where its blocks end (d.p, word
// d.i) to byte to, as HTML: its words up to d.m marked, the others as plain
// text, the same characters, so that it wraps as the text drawn whole, and
// a copy gives the same; the part from to on (d.far) is of plain text
// alone.
function tail(d, from, i, to) {
	const r = d.r;
	let v = '';
	let p = from;
	for (; i < r.at.length && r.at[i] < to; i++) {
		const a = r.at[i];
		v += gap(r.read.slice(p, a)) + (i < d.m ? `<mark data-at="${a}" data-bytes="${r.len[i]}">${d.lines[i]}</mark>` : d.lines[i]);
		p = a + r.len[i];
	}
	if (to < r.read.length)
		return v + gap(r.read.slice(p, to));
	return v + gap(r.read.slice(p)) + `<span class="end" data-end="${r.end}">${ended(r)}</span>`;
}

// The draft made again from where the blocks in place end: as one element
// once the blocks reach the part laid apart; gone once they hold the whole
// text.
function redraft(d) {
	if (d.done) {
		d.draft?.remove();
		d.draft = null;
		d.far?.remove();
		d.far = null;
		return;
	}
	if (d.far && d.p >= d.cut) {
		d.far.remove();
		d.far = null;
	}
	d.draft.innerHTML = tail(d, d.p, d.i, d.far ? d.cut : Infinity);
	if (cur >= d.i && cur < d.m)
		d.draft.getElementsByTagName('mark')[cur - d.i].classList.add('at');
}

// The draft's first screen as HTML, its rows beginning at rows (counted by
// rowStarts()), to byte e, where no word goes on: each row a block of its
// own that begins with a word or a gap, a row that begins inside a word
// with the row before it.
function rowBlocks(d, rows, e) {
	const s = d.r.read;
	let v = '';
	let from = 0;
	for (const at of [...rows.slice(1).filter((a) => a < e), e]) {
		if (at === e || s[at - 1] === ' ' || (s[at - 1] === '\n' && s[at] !== '\n')) {
			v += `<div>${tail(d, from, begun(d, from), at)}</div>`;
			from = at;
		}
	}
	return v;
}

// Where the draft is laid apart, so that the text past the first screens
// is not laid out before the first paint: after the first line feed past
// byte e, and not far past; with none there, at the first word past it,
// where the line may then wrap otherwise than drawn whole for as long as
// the blocks do not reach it, out of sight.  Infinity: nowhere.
function cutAt(d, e) {
	const r = d.r;
	const nl = r.read.indexOf('\n', e);
	let at = nl >= 0 && nl < e + 2 * soft ? nl + 1 : e;
	let k = d.m;
	while (k < r.at.length && r.at[k] < at)
		k++;
	if (k >= r.at.length)
		return [Infinity, k];
	if (at === e)
		at = r.at[k];
	return [at, k];
}

// The advance of the text's monospace font as the box lays it out,
// measured once a font and zoom on a line of 100 characters: a canvas's
// measure is a little off Firefox's layout at some widths, and rows counted
// from it must be the box's own.
let advance = { font: '', width: 0 };
function advanceOf(font) {
	if (advance.font !== font) {
		const s = document.createElement('span');
		s.style.whiteSpace = 'pre';
		s.textContent = '0'.repeat(100);
		view.append(s);
		advance = { font, width: s.getBoundingClientRect().width / 100 };
		s.remove();
	}
	return advance.width;
}

// Bytes between which, in all three engines, a line wraps only after
// spaces, or anywhere in a word longer than a line: letters, digits, and
// the punctuation that no engine breaks a line at (a hyphen, a ? or a
// bracket may end one in one engine or another).
const plainRow = /^[A-Za-z0-9 \n,.:;'"]$/;

// Where the rows of s begin, up to the start of row n, in a box of cols
// columns, as the box wraps them: a line feed ends a row, a word that does
// not fit in what is left of one begins the next, one longer than a row
// is broken where the row ends, and spaces at a row's end take no room.
// Fewer where s ends first; null where a byte is met that may wrap
// otherwise.
function rowStarts(s, cols, n) {
	const starts = [0];
	let col = 0;
	for (let i = 0; i < s.length && starts.length <= n;) {
		if (!plainRow.test(s[i]))
			return null;
		if (s[i] === '\n') {
			starts.push(++i);
			col = 0;
		} else if (s[i] === ' ') {
			col++;
			i++;
		} else {
			let j = i + 1;
			for (; j < s.length && s[j] !== ' ' && s[j] !== '\n'; j++) {
				if (!plainRow.test(s[j]))
					return null;
			}
			if (col > 0 && col + j - i > cols) {
				starts.push(i);
				col = 0;
			}
			for (; j - i > cols - col; col = 0)
				starts.push(i += cols - col);
			col += j - i;
			i = j;
		}
	}
	return starts.slice(0, n + 1);
}

// The first screenful of d in the text's box, counted from the box's width
// and height and the font's advance: where it ends, as a byte, and, where
// its bytes wrap only as rowStarts() counts and the box's width is not
// within a hair of a whole number of columns, where each of its rows
// begins (else rows is null).  Counted otherwise, a line holds at most
// that many columns, a line feed ends one, and each byte past ASCII is
// taken for half a column at least, since one character may be up to four
// bytes wide on two columns; spaces at a line's end take none.  Lines that
// wrap at a word only hold fewer.
function firstScreen(d) {
	const cs = getComputedStyle(view);
	const px = (v) => parseFloat(v) || 0;
	const fit = d.box.getBoundingClientRect().width /
		Math.max(1, advanceOf(`${cs.fontSize} ${cs.fontFamily} ${devicePixelRatio}`));
	const cols = Math.max(1, Math.floor(fit));
	// Seen within its border below its top padding: it is sized with
	// both, and its text scrolls under the padding below.
	const high = (px(cs.maxHeight) || innerHeight) - px(cs.paddingTop) -
		px(cs.borderTopWidth) - px(cs.borderBottomWidth);
	// WebKit's rows are a whole number of pixels high.
	const seen = Math.ceil(high / Math.max(1, Math.floor(px(cs.lineHeight) || 1.2 * px(cs.fontSize))));
	const s = d.r.read;
	const rows = Math.abs(fit - Math.round(fit)) > 0.02 ? rowStarts(s, cols, seen) : null;
	if (rows)
		return { e: rows.length > seen ? rows[seen] : s.length, rows };
	let row = 0;
	let col = 0;
	let e = 0;
	for (; e < s.length && row < seen + 2; e++) {
		const c = s.charCodeAt(e);
		if (c === 10) {
			row++;
			col = 0;
		} else if (c === 32 && col >= cols) {
			// Hangs past the line's end, as a space does where lines wrap.
		} else if ((col += c < 0x80 ? 1 : 0.5) > cols) {
			row++;
			col = c < 0x80 ? 1 : 0.5;
		}
	}
	return { e, rows: null };
}

// The number of words of d that begin before byte e.
function begun(d, e) {
	let lo = 0;
	for (let hi = d.r.at.length; lo < hi;) {
		const mid = (lo + hi) >> 1;
		if (d.r.at[mid] < e)
			lo = mid + 1;
		else
			hi = mid;
	}
	return lo;
}

// The next block of the text drawn as d, as HTML: its words marked, from
// d.i on, and the separators between them; the last ends where the program
// stopped, and says why.
export function more(d) {
	const r = d.r;
	let v = '';
	let i = d.i;
	let p = d.p;
	let nl = -1; // the next line feed, once looked for
	d.loose = false;
	for (; i < r.at.length; i++) {
		const a = r.at[i];
		const g = r.read.slice(p, a);
		if (i - d.i >= words) {
			const lf = g.lastIndexOf('\n');
			if (lf >= 0) {
				v += gap(g.slice(0, lf + 1));
				p += lf + 1;
				break;
			}
			if (d.ltr && a - d.p >= soft) {
				if (nl < a)
					nl = r.read.indexOf('\n', a);
				if (nl < 0 || nl - d.p > 2 * soft) {
					v += gap(g);
					p = a;
					d.loose = true;
					break;
				}
			}
		}
		v += gap(g) + `<mark data-at="${a}" data-bytes="${r.len[i]}">${d.lines[i]}</mark>`;
		p = a + r.len[i];
	}
	d.i = i;
	d.p = p;
	if (i === r.at.length) {
		v += gap(r.read.slice(p)) + `<span class="end" data-end="${r.end}">${ended(r)}</span>`;
		d.done = true;
	}
	return v;
}

// Ends block b, the last in place, where its last line that begins with a
// word begins, the next block with that word: the two show what the one
// did.  False if no line but its first begins with a word.
function cut(d, b) {
	const m = b.getElementsByTagName('mark');
	const left = b.getBoundingClientRect().left;
	const w = d.first[d.first.length - 1];
	for (let j = m.length - 1; j > 0; j--) {
		// First on its line, since no word of it is written right to left.
		if (Math.abs(m[j].getClientRects()[0].left - left) < 1) {
			const gone = document.createRange();
			gone.setStartBefore(m[j]);
			gone.setEndAfter(b.lastChild);
			gone.deleteContents();
			d.i = w + j;
			d.p = d.r.at[d.i];
			d.done = false;
			d.width = b.clientWidth;
			return true;
		}
	}
	return false;
}

// Block k of the list's lines, with word sel in it marked.
export function listBlock(lines, k, sel) {
	const l = lines.slice(k * block, k * block + block);
	if (sel >= 0)
		l[sel % block] = `<span class="at">${l[sel % block]}</span>`;
	return l.join('\n') + '\n';
}

export function say(id, text) {
	el(id).hidden = !text;
	el(id).textContent = text;
}

// The encoding's name as its option gives it.
const named = (enc) => encoding.querySelector(`option[value="${enc}"]`).textContent;

// Puts in place, after those there, the text's blocks up to block v and
// the list's up to block l, each parsed apart from the page.
function put(v, l) {
	const d = shown;
	for (; d.put[0] < v && !d.done; d.put[0]++) {
		const b = document.createElement('div');
		d.first.push(d.i);
		b.innerHTML = more(d);
		// Before the draft, which redraft() then makes to begin where
		// this ends.
		d.box.insertBefore(b, d.draft);
		while (d.loose && !cut(d, b))
			b.insertAdjacentHTML('beforeend', more(d));
		const w = d.first[d.first.length - 1];
		if (cur >= w && cur < d.i)
			b.getElementsByTagName('mark')[cur - w].classList.add('at');
	}
	for (; d.put[1] < Math.min(l, d.list); d.put[1]++) {
		const b = document.createElement('div');
		b.innerHTML = listBlock(d.lines, d.put[1], -1);
		list.append(b);
	}
}

// Whether blocks of the text, or of the list, are still to be put in place,
// or a text drawn before to be taken down.
const textLeft = () => !shown.done;
const putLeft = () => textLeft() || shown.put[1] < shown.list;
const rest = () => putLeft() || view.lastChild !== shown.box;

// A text drawn before is hidden at once, which costs nothing, and taken
// down a block at a time after: all at once, its thousands of marks would
// hold up the next text for tens of milliseconds on a phone.
function hide() {
	if (shown) {
		shown.box.className = 'gone';
		// Clipped, it would still be read out, found and selected.
		shown.box.inert = true;
	}
}

// A block at a time (node by node, WebKit takes seconds), and a box of one
// block with it; one at least, whatever the clock says: a clock as coarse
// as Firefox's may tick before the first, and a text of one block is then
// gone before the next text's first paint.
function takeDown(until) {
	for (let g, first = true; (g = view.lastChild) && g !== shown.box && (first || performance.now() < until); first = false)
		(g.childNodes.length > 1 ? g.lastChild : g).remove();
}

// Puts in place the marks of word i: in the draft, if it is marked there,
// else in the blocks that hold it.
function reach(i) {
	if (i >= shown.m) {
		const n = shown.put[0];
		while (textLeft() && shown.i <= i)
			put(shown.put[0] + 1, 0);
		if (shown.put[0] !== n && shown.draft)
			redraft(shown);
	}
	put(0, Math.floor(i / block) + 1);
}

// The milliseconds of a frame's slice of the rest: with the frame's own
// layout and paint, and one block more, far under the 50 ms after which a
// page is slow to answer.
const slice = 16;

// A turn of the task queue, or the next frame, whichever comes first: one
// alone may stall, a timer's task or a MessageChannel's held back in WebKit
// while a page is busy, a frame that never comes to a page out of sight.
// After the frame, not in its callback: there a slice would be one task
// with that frame's layout and paint, over 50 ms on a slow phone.
const yielded = () => new Promise((resolve) => {
	requestAnimationFrame(() => {
		setTimeout(resolve, 0);
		requestAnimationFrame(resolve);
	});
	setTimeout(resolve, 0);
});

// Once the next frame is painted, and what it set going is done; a page
// out of sight paints no frame, so at most a tenth of a second, or wait.
export const afterPaint = (wait = 100) => new Promise((resolve) => {
	requestAnimationFrame(() => setTimeout(() => setTimeout(resolve, 0), 0));
	setTimeout(resolve, wait);
});

// Draws run r in encoding enc, keeping the word selected: what the boxes
// show first, painted, then the rest in tasks of a few milliseconds, each
// laid out in its own.  Gives two promises: painted, once what is in view is
// painted; whole, resolved to whether it was drawn whole, or stopped.  The
// same run in the same encoding, drawn or being drawn, is not drawn again
// unless asked (again: the width its cuts hold for has changed).  whose
// says who chose a legacy encoding: 'language', 'hand', or ''.
export function draw(r, enc, again, whose) {
	if (!again && pending && pending.r === r && pending.enc === enc)
		return pending;
	let painted;
	const p = new Promise((resolve) => { painted = resolve; });
	const id = ++drawing;
	const w = whole(r, enc, whose, id, painted);
	// Painted, if only as far as it got, whatever happens.
	w.then(painted, painted);
	pending = { r, enc, painted: p, whole: w };
	return pending;
}

// Stops the drawing under way, where it is.
export function halt() {
	drawing++;
	pending = null;
}

// Whether the text's box is now of another width than its cuts hold for.
export const narrowed = () => shown !== null && shown.width !== 0 && shown.box.clientWidth !== shown.width;

async function whole(r, enc, whose, id, painted) {
	// The same run in another encoding: what it replaces goes at once,
	// if it can go fast, so that what the page shows is whole again.
	const redraw = r === last;
	hide();
	shown = render(r, enc);
	view.prepend(shown.box);
	takeDown(performance.now() + (redraw ? 8 : 0));
	last = r;
	list.replaceChildren();
	const notes = [...r.notes];
	if (!r.utf8 || enc !== 'utf-8') {
		const by = !r.utf8 && {
			language: ', the encoding Windows uses for your browser\'s language',
			hand: ', the encoding you chose last',
		}[whose] || '';
		notes.push(`The text is ${r.utf8 ? '' : 'not '}UTF-8; it is shown as ${named(enc)}${by}. ` +
			'The encoding changes only what is shown: Save gives the program\'s bytes.');
	}
	const n = el('notice');
	n.hidden = notes.length === 0;
	n.replaceChildren(...notes.map((t) => {
		const p = document.createElement('p');
		p.textContent = t;
		return p;
	}));
	// The words in view marked, the rest of the text as plain text, known
	// from the font and the box's size alone: laying out the blocks a long
	// line is cut into, to fill the box, costs more than the paint.  Rows
	// counted as the box wraps them are each a block of their own in the
	// draft, where a line would otherwise be laid out as one paragraph of
	// hundreds of marks.  Counted otherwise, where the last word marked is
	// still in view (characters wider than the font's advance, lines that
	// wrap otherwise than counted), half as many again; the layout that
	// tells is the one the paint needs.  A text in view whole is put in its
	// blocks at once.
	const d = shown;
	// The list's first block, which fills its own box, laid out with the
	// text.
	put(0, 1);
	const { e, rows } = firstScreen(d);
	// From its start, as the text before, gone, left a box of blocks just
	// filling it, and the page brought to it, while nothing else is to lay
	// out; a word selected is scrolled to below.
	view.scrollTop = 0;
	if (!redraw)
		bringIn();
	d.m = begun(d, e);
	if (d.m < r.at.length) {
		d.draft = document.createElement('div');
		d.box.append(d.draft);
		// Its rows counted, the draft ends with the words in view, at the
		// end of the last one begun where a row ends inside it; else a
		// screenful on.
		const [at, k] = rows ? [d.m ? Math.max(e, r.at[d.m - 1] + r.len[d.m - 1]) : e, d.m] : cutAt(d, 2 * e);
		if (at < Infinity) {
			// Out of the first paint's layout, and in the page for a copy.
			d.cut = at;
			d.far = document.createElement('div');
			d.far.hidden = true;
			d.far.innerHTML = tail(d, at, k, Infinity);
			d.box.append(d.far);
		}
		if (rows) {
			d.draft.innerHTML = rowBlocks(d, rows, at);
		} else {
			// Below the box, with the box scrolled to its start.
			const top = parseFloat(getComputedStyle(view).paddingTop) || 0;
			for (;;) {
				d.draft.innerHTML = tail(d, d.p, d.i, d.cut);
				const m = d.marks[d.m - 1];
				if (d.m >= r.at.length || !m ||
					m.getBoundingClientRect().top - d.box.getBoundingClientRect().top + top >= view.clientHeight)
					break;
				d.m = Math.min(r.at.length, d.m + Math.ceil(d.m / 2));
				// The text laid apart has no marks: one draft again, where
				// they reach it.
				if (d.far && d.m > begun(d, d.cut)) {
					d.far.remove();
					d.far = null;
					d.cut = Infinity;
				}
			}
		}
	}
	if (!d.draft) {
		put(1, 1);
		while (textLeft() && view.scrollHeight <= view.clientHeight)
			put(shown.put[0] + 1, 1);
		view.scrollTop = 0;
	}
	if (cur >= 0)
		select(cur);
	// Painted before the rest is drawn.
	if (rest()) {
		await afterPaint();
		if (d.far)
			d.far.hidden = false;
	}
	painted();
	while (id === drawing && rest()) {
		const t0 = performance.now();
		takeDown(t0 + slice);
		const n = shown.put[0];
		while (putLeft() && performance.now() - t0 < slice) {
			put(shown.put[0] + 1, shown.put[1] + 1);
			// Laid out here, a slice at a time, not all in one frame.
			void view.scrollHeight;
		}
		if (shown.put[0] !== n && shown.draft)
			redraft(shown);
		await yielded();
	}
	if (id !== drawing)
		return false;
	// A word selected while the rest was drawn may have been moved out of
	// view since: in view again.  The blocks that this brings into view
	// are laid out only at the next frame, and may move it again: again
	// after that frame, until it stays.  On a busy machine a frame can
	// take longer than a tenth of a second.
	for (let again = 0; again < 4 && pickedIn === id && cur >= 0; again++) {
		if (again) {
			await afterPaint(document.hidden ? 100 : 1000);
			if (id !== drawing)
				return false;
			if (inView(view, shown.marks[cur]) && inView(list, list.querySelector('.at')))
				break;
		}
		reveal(view, shown.marks[cur]);
		reveal(list, list.querySelector('.at'));
	}
	// For scripts that drive the page: the words drawn once more.
	result.dataset.draws = Number(result.dataset.draws) + 1;
	return true;
}

// A copy of the text gives its characters as they stand, with no line end
// where one block ends and the next begins, as a browser would add.
view.addEventListener('copy', (e) => {
	const s = getSelection();
	const ranges = Array.from({ length: s.rangeCount }, (_, k) => s.getRangeAt(k));
	e.clipboardData.setData('text/plain', ranges.join(''));
	e.preventDefault();
});

// Takes down what is drawn, and stops drawing.
export function clear() {
	halt();
	hide();
	last = null;
	shown = null;
	cur = -1;
	el('at').textContent = hint;
	el('count').textContent = '';
	say('notice', '');
	list.textContent = '';
}

// Scrolls the page to put e at the top of the window.  Not with
// scrollIntoView(): Firefox may carry that scroll out again a frame or more
// later, over a scroll made in between, and the page jumps back to e.
export function toTop(e) {
	scrollTo(scrollX, scrollY + e.getBoundingClientRect().top);
}

// A new text's status line and first words, where they are below the fold
// (a pick on a phone leaves them so), scrolled up into the window; the
// focus stays where it is.
function bringIn() {
	if (view.getBoundingClientRect().top + 48 > innerHeight)
		toTop(el('status'));
}

// Whether e is shown whole in box.
function inView(box, e) {
	const b = box.getBoundingClientRect();
	const r = e.getBoundingClientRect();
	return r.top >= b.top && r.bottom <= b.bottom && r.height > 0;
}

// Scrolls box, not the page, to show e; where e stands in box is measured
// on the screen, since e's block, laid out apart, may be its offsetParent.
function reveal(box, e) {
	const b = box.getBoundingClientRect();
	const r = e.getBoundingClientRect();
	const top = r.top - b.top - box.clientTop + box.scrollTop;
	const left = r.left - b.left - box.clientLeft + box.scrollLeft;
	if (top < box.scrollTop || top + r.height > box.scrollTop + box.clientHeight)
		box.scrollTop = top - (box.clientHeight - r.height) / 2;
	if (left < box.scrollLeft || left + r.width > box.scrollLeft + box.clientWidth)
		box.scrollLeft = left - 16;
}

// Marks word i in both boxes and says where it stands.
export function select(i) {
	pickedIn = drawing;
	reach(i);
	shown.box.querySelector('.at')?.classList.remove('at');
	const k = Math.floor(i / block);
	const old = Math.floor(cur / block);
	if (cur >= 0 && old !== k)
		list.children[old].innerHTML = listBlock(shown.lines, old, -1);
	cur = i;
	const m = shown.marks[i];
	m.classList.add('at');
	const b = list.children[k];
	b.innerHTML = listBlock(shown.lines, k, i);
	reveal(view, m);
	reveal(list, b.querySelector('.at'));
	const at = el('at');
	at.innerHTML = `<code>${shown.lines[i]}</code>`;
	at.append(`: line ${group(i + 1)} of text.out; at byte ${group(last.at[i])} of text.in, ` +
		plural(last.len[i], 'byte') + ' long.');
}

// The word at offset o of node, in the text not marked yet (the draft, or
// the part laid apart), as a click there finds it: counted in characters
// as drawn, gap by gap and word by word from where that part begins; -1
// in a gap, or elsewhere.
export function wordAt(node, o) {
	const d = shown;
	const part = d && [d.draft, d.far].find((e) => e?.contains(node));
	const el = node.nodeType === 1 ? node : node.parentNode;
	if (!part || el.closest('mark'))
		return -1;
	const before = document.createRange();
	before.setStart(part, 0);
	before.setEnd(node, o);
	const t = before.toString().length;
	const r = d.r;
	d.words ??= d.text.split('\n').map((w) => w.replace(controls, pictured).length);
	let p = part === d.far ? d.cut : d.p;
	let at = 0;
	for (let i = part === d.far ? begun(d, d.cut) : d.i; i < r.at.length; i++) {
		at += r.read.slice(p, r.at[i]).replace(/\r\n/g, '\n').length;
		if (t < at)
			return -1;
		if (t < at + d.words[i] || (t === at + d.words[i] && t > at))
			return i;
		at += d.words[i];
		p = r.at[i] + r.len[i];
	}
	return -1;
}

// What is drawn, for the controls: the run, the word selected (-1: none),
// the index of a mark of the text (-1: none), the words as text.out holds
// them.
export const drawn = () => last;
export const selected = () => cur;
export const markIndex = (m) => shown ? Array.prototype.indexOf.call(shown.marks, m) : -1;
export const shownWords = () => shown.text;
