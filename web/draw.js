// Draws a run (told.js) in the page: the text as the program read it, each
// word marked where it stands, the words of text.out, the notices; and
// selects a word in both.
'use strict';

const el = (id) => document.getElementById(id);
const result = el('result');
const view = el('view');
const list = el('text-out');
const encoding = el('encoding');
const hint = el('at').textContent; // what the place line says with none

let last = null; // the run drawn
let shown = null; // the run as drawn: its text.out decoded, as lines of HTML
let cur = -1; // the word selected, from 0
let guess = { enc: '', by: '' }; // the legacy encoding offered, and whose it is

// Control characters and the byte-order mark as pictures, which no text
// holds, and the characters HTML gives a meaning to.
const special = /[\x01-\x09\x0b-\x1f\x7f\ufeff&<>]/g;
const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
const picture = (c) => escapes[c] || '<span class="c">' + (c === '\ufeff' ? 'BOM' :
	String.fromCharCode(c === '\x7f' ? 0x2421 : 0x2400 + c.charCodeAt(0))) + '</span>';
const html = (s) => s.replace(special, picture);
// Between two words, separators: a CR there is the CR of a CR LF that the
// Windows program read as one line feed, a line end like any other.
const gap = (s) => html(s.replace(/\r\n/g, '\n'));

// The words of text.out, shown as blocks of this many lines of plain text:
// an element a word would double the time to lay the list out, and a word
// selected redraws its block alone.
const block = 64;

// The words of run r, decoded as enc, and the text with each word marked,
// as HTML, in one pass.
function render(r, enc) {
	const text = decode(r.out, enc);
	const lines = html(text).split('\n');
	lines.pop();
	let v = '';
	let p = 0;
	for (let i = 0; i < r.at.length; i++) {
		const a = r.at[i];
		v += gap(r.read.slice(p, a)) + `<mark data-at="${a}" data-bytes="${r.len[i]}">${lines[i]}</mark>`;
		p = a + r.len[i];
	}
	v += gap(r.read.slice(p));
	v += `<span class="end" data-end="${r.end}">${ended(r)}</span>`;
	let l = '';
	for (let k = 0; k * block < lines.length; k++)
		l += `<div>${listBlock(lines, k, -1)}</div>`;
	return { text, lines, view: v, list: l };
}

// Block k of the list's lines, with word sel in it marked.
function listBlock(lines, k, sel) {
	const l = lines.slice(k * block, k * block + block);
	if (sel >= 0)
		l[sel % block] = `<span class="at">${l[sel % block]}</span>`;
	return l.join('\n') + '\n';
}

function say(id, text) {
	el(id).hidden = !text;
	el(id).textContent = text;
}

// The encoding's name as its option gives it.
const named = (enc) => encoding.querySelector(`option[value="${enc}"]`).textContent;

// Draws run r in the encoding chosen, keeping the word selected.
function draw(r) {
	last = r;
	const enc = encoding.value;
	shown = render(r, enc);
	// Parsed apart from the page, then swapped in whole, which engines
	// do faster than replacing what is laid out in place.
	const text = document.createElement('div');
	text.innerHTML = shown.view;
	view.replaceChildren(text);
	list.innerHTML = shown.list;
	const notes = [...r.notes];
	if (!r.utf8 || enc !== 'utf-8') {
		const whose = !r.utf8 && enc === guess.enc ? {
			language: ', the encoding Windows uses for your browser\'s language',
			hand: ', the encoding you chose last',
		}[guess.by] : '';
		notes.push(`The text is ${r.utf8 ? '' : 'not '}UTF-8; it is shown as ${named(enc)}${whose}. ` +
			'The encoding changes only what is shown: Save gives the program\'s bytes.');
	}
	const n = el('notice');
	n.hidden = notes.length === 0;
	n.replaceChildren(...notes.map((t) => {
		const p = document.createElement('p');
		p.textContent = t;
		return p;
	}));
	if (cur >= 0)
		select(cur);
	// For scripts that drive the page: the words drawn once more.
	result.dataset.draws = Number(result.dataset.draws) + 1;
}

// Takes down what is drawn.
function clear() {
	last = null;
	shown = null;
	cur = -1;
	el('at').textContent = hint;
	el('count').textContent = '';
	say('notice', '');
	view.textContent = '';
	list.textContent = '';
}

// Scrolls box, not the page, to show e.
function reveal(box, e) {
	if (e.offsetTop < box.scrollTop || e.offsetTop + e.offsetHeight > box.scrollTop + box.clientHeight)
		box.scrollTop = e.offsetTop - (box.clientHeight - e.offsetHeight) / 2;
	if (e.offsetLeft < box.scrollLeft || e.offsetLeft + e.offsetWidth > box.scrollLeft + box.clientWidth)
		box.scrollLeft = e.offsetLeft - 16;
}

// Marks word i in both boxes and says where it stands.
function select(i) {
	view.querySelector('.at')?.classList.remove('at');
	const k = Math.floor(i / block);
	const old = Math.floor(cur / block);
	if (cur >= 0 && old !== k)
		list.children[old].innerHTML = listBlock(shown.lines, old, -1);
	cur = i;
	const m = view.firstChild.children[i];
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
