// The check's causes, proved: for each text.in and system, a text.out made
// by a small splitter with known mistakes, and the causes the page must
// name for it, every one and no other, with the program itself making the
// proofs: the page's build (page/word_splitter.js beside PROGRAM), run in
// this process as the page runs it.
//
//   PROGRAM=build-web/word_splitter.js node --test web/proofs.test.mjs

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { bin as asString, bytes, hex, lines } from './bytes.js';
import { byFirstLine } from './causes.js';
import { facts, from, inLegacy, inOrder, key, lengths, prove, reach, tally, turn, unencoded, writes } from './proofs.js';
import { systems } from './run.js';
import { inPage } from './program.mjs';
import { describe } from './told.js';

const bin = (s) => Buffer.from(s, 'latin1');

// A splitter of the kind people write, on text.in's bytes as system hands
// them over: it reads up to n characters (stopping at a 0xFF or a NUL
// unless through), splits at the bytes of seps, writes each word and end.
function splitter(bytes, system, { seps = '?:;!., \n', n = 9999, through = '', end = null } = {}) {
	let t = Buffer.from(systems[system].read(new Uint8Array(bytes)).text).toString('latin1');
	if (system === 'windows' && through.includes('\x1a'))
		t = Buffer.from(bytes).toString('latin1').replace(/\r\n/g, '\n');
	t = t.slice(0, n);
	for (const e of ['\xff', '\0']) {
		if (!through.includes(e) && t.includes(e))
			t = t.slice(0, t.indexOf(e));
	}
	const words = t.split(new RegExp(`[${seps.replace(/[\]\\^-]/g, '\\$&')}]`)).filter(Boolean);
	return { words, end: end ?? (system === 'windows' ? '\r\n' : '\n') };
}
const write = ({ words, end }) => bin(words.map((w) => w + end).join(''));

// What the page knows of the program's run on text.in's bytes under system.
async function described(bytes, system) {
	const s = systems[system];
	const head = new Uint8Array(bytes.subarray(0, s.reach));
	const stream = s.read(head);
	const out = await inPage(stream.text);
	return describe(head, bytes.length, 'text.in', system, { stream, out, saved: s.write(out) });
}

// What a row's splitter does after splitting, each a small change.
const lowered = (s) => ({ ...s, words: s.words.map((w) => w.replace(/[A-Z]/g, (c) => c.toLowerCase())) });
const cutAt = (k) => (s) => ({ ...s, words: s.words.map((w) => w.slice(0, k)) });
const inPieces = (k) => (s) => ({ ...s, words: s.words.flatMap((w) => w.match(new RegExp(`[^]{1,${k}}`, 'g')) || [w]) });

const crlfText = 'Ana are mere,\r\npere si prune.\r\nUn text-simplu\tcu tab!\r\n';
// A text split a block of n bytes at a time, as a string of bytes.
const inBlocks = (s, n) => s.match(new RegExp(`[^]{1,${n}}`, 'g')).map((b) => write(splitter(bin(b), 'linux')).toString('latin1')).join('');
const long = 'abc '.repeat(2499) + 'extraordinary words after the limit';
const blocksText = 'alpha beta gamma delta epsilon zeta eta theta iota\xff' + 'more words after it '.repeat(300) + '\0' + 'and more '.repeat(600);

// name, text.in, system, yours, the causes, in the order the page names
// them (the kind, then the byte), and the legacy encoding the page guessed
const rows = [
	['correct on Linux', 'one two, three', 'linux', (b, s) => write(splitter(b, s)), []],
	['correct on Windows', crlfText, 'windows', (b, s) => write(splitter(b, s)), []],
	['the Windows program\'s, Linux shown', crlfText, 'linux', (b) => write(splitter(b, 'windows')),
		[{ name: 'system', system: 'windows' }]],
	['the Linux program\'s, Windows shown', crlfText, 'windows', (b) => write(splitter(b, 'linux')),
		[{ name: 'system', system: 'linux' }]],
	['a binary-mode Windows program: the Linux one\'s bytes', crlfText, 'windows',
		(b) => write(splitter(b, 'linux')), [{ name: 'system', system: 'linux' }]],
	// Read as Windows' text mode reads (CR LF as a line feed, a Ctrl-Z the
	// end), written with LF.
	['the Windows program\'s reading with LF line ends, Linux shown', 'one two,\r\nthree\x1afour five', 'linux',
		(b) => write({ ...splitter(b, 'windows'), end: '\n' }), [{ name: 'system', system: 'windows' }, { name: 'line-ends', ends: 'lf' }]],
	['the Linux program\'s reading with CR LF line ends, Windows shown', 'one\r\ntwo\x1athree', 'windows',
		(b) => write({ ...splitter(b, 'linux'), end: '\r\n' }), [{ name: 'system', system: 'linux' }, { name: 'line-ends', ends: 'crlf' }]],
	['LF where the Windows program writes CR LF', crlfText, 'windows',
		(b, s) => write({ ...splitter(b, s), end: '\n' }), [{ name: 'line-ends', ends: 'lf' }]],
	['no line feed after the last line', 'one two three', 'linux',
		(b, s) => bin(write(splitter(b, s)).toString('latin1').slice(0, -1)), [{ name: 'last-line-feed' }]],
	['empty lines kept', 'one,  two', 'linux', () => bin('one\n\n\ntwo\n'),
		[{ name: 'empty-lines', count: 2, first: 2 }]],
	['empty lines kept, on Windows', 'one,  two\r\n', 'windows', () => bin('one\r\n\r\ntwo\r\n'),
		[{ name: 'empty-lines', count: 1, first: 2 }]],
	['lower case', 'Ana are Mere si PERE', 'linux', (b, s) => write(lowered(splitter(b, s))),
		[{ name: 'case', letters: 'lower', wide: false }]],
	['lower case, the letters of a UTF-8 text too', Buffer.from('Ana ȘI Mere, ĂLA').toString('latin1'), 'linux',
		(b, s) => Buffer.from(write(splitter(b, s)).toString('utf8').toLowerCase()),
		[{ name: 'case', letters: 'lower', wide: true }]],
	['words cut at 19 bytes', `a ${'x'.repeat(25)} b ${'y'.repeat(30)}`, 'linux',
		(b, s) => write(cutAt(19)(splitter(b, s))), [{ name: 'cut', bytes: 19 }]],
	['words cut at 19 bytes, no line feed after the last', `a ${'x'.repeat(25)}`, 'linux',
		() => bin(`a\n${'x'.repeat(19)}`), [{ name: 'cut', bytes: 19 }, { name: 'last-line-feed' }]],
	['words in pieces of 10 bytes', `a ${'x'.repeat(25)} b`, 'linux',
		(b, s) => write(inPieces(10)(splitter(b, s))), [{ name: 'pieces', bytes: 10 }]],
	['sorted', 'pear apple fig', 'linux', (b, s) => write({ ...splitter(b, s), words: splitter(b, s).words.sort() }),
		[{ name: 'sorted' }]],
	['sorted, a word twice', 'pear apple pear fig', 'linux',
		(b, s) => write({ ...splitter(b, s), words: splitter(b, s).words.sort() }), [{ name: 'sorted' }]],
	// Sorting alone changes no line, only their order; each word once then
	// makes yours.
	['sorted, each word once', 'b a b', 'linux', () => bin('a\nb\n'), [{ name: 'sorted' }, { name: 'unique' }]],
	['each word once', 'a b a c b a', 'linux', (b, s) => write({ ...splitter(b, s), words: [...new Set(splitter(b, s).words)] }),
		[{ name: 'unique' }]],
	['the last word lost where no separator follows it', 'one two three', 'linux',
		(b, s) => write({ ...splitter(b, s), words: splitter(b, s).words.slice(0, -1) }), [{ name: 'last-word' }]],
	['split at a hyphen', 'a well-known b', 'linux', (b, s) => write(splitter(b, s, { seps: '?:;!., \n-' })),
		[{ name: 'separator', byte: '-' }]],
	['split at a hyphen that stands alone, and nowhere else', 'well - known', 'linux', () => bin('well\nknown\n'),
		[{ name: 'separator', byte: '-' }]],
	['split at a tab and a hyphen', 'left\tright well-known', 'linux',
		(b, s) => write(splitter(b, s, { seps: '?:;!., \n\t-' })),
		[{ name: 'separator', byte: '\t' }, { name: 'separator', byte: '-' }]],
	['split at spaces only', 'one,two. three!four', 'linux', (b, s) => write(splitter(b, s, { seps: ' \n' })),
		[{ name: 'not-separator', byte: '!' }, { name: 'not-separator', byte: ',' }, { name: 'not-separator', byte: '.' }]],
	['read on past a 0xFF', 'one two\xffthree four', 'linux', (b, s) => write(splitter(b, s, { through: '\xff' })),
		[{ name: 'end-byte', byte: '\xff' }]],
	['read on past a NUL', 'one two\0three four', 'linux', (b, s) => write(splitter(b, s, { through: '\0' })),
		[{ name: 'end-byte', byte: '\0' }]],
	['read on past a Ctrl-Z on Windows', 'one two\x1athree four', 'windows',
		(b, s) => write(splitter(b, s, { through: '\x1a' })), [{ name: 'end-byte', byte: '\x1a' }]],
	['read the whole file', long, 'linux', (b, s) => write(splitter(b, s, { n: 1e6 })),
		[{ name: 'limit', bytes: long.length }]],
	['read the whole file, of 24,003 bytes: the program run on it in pieces', 'abc '.repeat(6000) + 'end', 'linux',
		(b, s) => write(splitter(b, s, { n: 1e6 })), [{ name: 'limit', bytes: 24003 }]],
	// Yours wrote a word the program cannot: no proof, and no endless
	// search for a piece that ends before it.
	['read the whole file, a word longer than the program reads', `a ${'x'.repeat(12000)} b`, 'linux',
		(b, s) => write(splitter(b, s, { n: 1e6 })), []],
	// Its first 9,999 bytes end at a space: the program's first run of it
	// ends between words.
	['read the whole file, its first 9,999 bytes ending at a space', 'ab '.repeat(3333) + 'more words after', 'linux',
		(b, s) => write(splitter(b, s, { n: 1e6 })), [{ name: 'limit', bytes: 10015 }]],
	['read 10,000 bytes', long, 'linux', (b, s) => write(splitter(b, s, { n: 10000 })),
		[{ name: 'limit', bytes: 10000 }]],
	['read 9,998 bytes', long, 'linux', (b, s) => write(splitter(b, s, { n: 9998 })),
		[{ name: 'limit', bytes: 9998 }]],
	['read only 22 bytes of a short text, a word cut there', 'The Quick brown fox jumps over the lazy dog', 'linux',
		(b, s) => write(splitter(b, s, { n: 22 })), [{ name: 'limit', bytes: 22 }]],
	['read only 22 bytes, written in lower case', 'The Quick brown fox jumps over the lazy dog', 'linux',
		(b, s) => write(lowered(splitter(b, s, { n: 22 }))),
		[{ name: 'case', letters: 'lower', wide: false }, { name: 'limit', bytes: 22 }]],
	['read only 20 characters on Windows', crlfText, 'windows', (b, s) => write(splitter(b, s, { n: 20 })),
		[{ name: 'limit', bytes: 20 }]],
	['Windows, CR LF, split at a hyphen', crlfText, 'windows', (b, s) => write(splitter(b, s, { seps: '?:;!., \n-' })),
		[{ name: 'separator', byte: '-' }]],
	['the Windows program split at a hyphen, Linux shown', crlfText, 'linux',
		(b) => write(splitter(b, 'windows', { seps: '?:;!., \n-' })),
		[{ name: 'system', system: 'windows' }, { name: 'separator', byte: '-' }]],
	['lower case and cut at 19', `Ana ${'X'.repeat(25)} b`, 'linux', (b, s) => write(cutAt(19)(lowered(splitter(b, s)))),
		[{ name: 'case', letters: 'lower', wide: false }, { name: 'cut', bytes: 19 }]],
	['UTF-16 LE with its byte-order mark', 'one two', 'linux',
		(b, s) => Buffer.from('\ufeff' + write(splitter(b, s)).toString('latin1'), 'utf16le'),
		[{ name: 'encoding', encoding: 'utf-16le', bom: true }]],
	['UTF-16 LE without one', 'one two', 'linux', (b, s) => Buffer.from(write(splitter(b, s)).toString('latin1'), 'utf16le'),
		[{ name: 'encoding', encoding: 'utf-16le', bom: false }]],
	['split at a no-break space, a character of two bytes', 'una\xc2\xa0dou\xc4\x83 trei', 'linux',
		() => bin('una\ndou\xc4\x83\ntrei\n'), [{ name: 'separator', byte: '\xc2\xa0' }]],
	['split at an em dash', 'one\xe2\x80\x94two three', 'linux', () => bin('one\ntwo\nthree\n'),
		[{ name: 'separator', byte: '\xe2\x80\x94' }]],
	['UTF-8 decoded with errors replaced', 'caf\xe9 na\xefve ok', 'linux',
		() => bin('caf\xef\xbf\xbd\nna\xef\xbf\xbdve\nok\n'), [{ name: 'encoding', encoding: 'utf-8-replaced', bom: false }]],
	['windows-1250 words written as UTF-8', 'Ia\xbai, Bra\xbaov', 'linux',
		() => Buffer.from('Iaşi\nBraşov\n'), [{ name: 'encoding', encoding: 'utf-8', bom: false }], 'windows-1250'],
	// UTF-8 up to its 0xFF, windows-1250 after it: read on past it, and
	// written as UTF-16 from the guessed encoding.
	['read on past a 0xFF, windows-1250 after it written as UTF-16', 'one two\xffBra\xbaov', 'linux',
		() => Buffer.from('one\ntwo\u02d9Bra\u015fov\n', 'utf16le'), [{ name: 'encoding', encoding: 'utf-16le', bom: false }, { name: 'end-byte', byte: '\xff' }],
		'windows-1250'],
	['Python\'s str.split on a Windows text, Linux shown', crlfText, 'linux',
		(b) => bin(b.toString('latin1').split(/[\s?:;!.,]+/).filter(Boolean).map((w) => w + '\n').join('')),
		[{ name: 'separator', byte: '\t' }, { name: 'separator', byte: '\r' }]],
	['isspace: spaces, tabs and line ends only, on a Windows text, Linux shown', crlfText, 'linux',
		(b, s) => write(splitter(b, s, { seps: ' \t\r\n' })),
		[{ name: 'not-separator', byte: '!' }, { name: 'not-separator', byte: ',' }, { name: 'not-separator', byte: '.' },
			{ name: 'separator', byte: '\t' }, { name: 'separator', byte: '\r' }]],
	['strtok at the separators and a tab, an apostrophe', "don't\tstop, it's", 'linux',
		(b, s) => write(splitter(b, s, { seps: "?:;!., \n\t'" })),
		[{ name: 'separator', byte: '\t' }, { name: 'separator', byte: "'" }]],
	['upper case', 'Ana are Mere', 'linux', () => bin('ANA\nARE\nMERE\n'), [{ name: 'case', letters: 'upper', wide: false }]],
	['upper case, the letters of a UTF-8 text too', Buffer.from('Ana și Mere, ăla').toString('latin1'), 'linux',
		(b, s) => Buffer.from(write(splitter(b, s)).toString('utf8').toUpperCase()),
		[{ name: 'case', letters: 'upper', wide: true }]],
	['UTF-16 BE with its byte-order mark', 'one two', 'linux',
		(b, s) => Buffer.from('\ufeff' + write(splitter(b, s)).toString('latin1'), 'utf16le').swap16(),
		[{ name: 'encoding', encoding: 'utf-16be', bom: true }]],
	['UTF-16 BE without one', 'one two', 'linux',
		(b, s) => Buffer.from(write(splitter(b, s)).toString('latin1'), 'utf16le').swap16(),
		[{ name: 'encoding', encoding: 'utf-16be', bom: false }]],
	['UTF-16 LE on Windows, CR LF', crlfText, 'windows',
		(b, s) => Buffer.from(write(splitter(b, s)).toString('latin1'), 'utf16le'),
		[{ name: 'encoding', encoding: 'utf-16le', bom: false }]],
	['words cut at 19 bytes on Windows', `a ${'x'.repeat(25)}\r\nb`, 'windows',
		(b, s) => write(cutAt(19)(splitter(b, s))), [{ name: 'cut', bytes: 19 }]],
	['words in pieces of 10 bytes on Windows', `a ${'x'.repeat(25)}\r\nb`, 'windows',
		(b, s) => write(inPieces(10)(splitter(b, s))), [{ name: 'pieces', bytes: 10 }]],
	['sorted on Windows', 'pear apple\r\nfig', 'windows',
		(b, s) => write({ ...splitter(b, s), words: splitter(b, s).words.sort() }), [{ name: 'sorted' }]],
	['each word once on Windows', 'a b\r\na c b a', 'windows',
		(b, s) => write({ ...splitter(b, s), words: [...new Set(splitter(b, s).words)] }), [{ name: 'unique' }]],
	['the last word lost on Windows', 'one two\r\nthree', 'windows',
		(b, s) => write({ ...splitter(b, s), words: splitter(b, s).words.slice(0, -1) }), [{ name: 'last-word' }]],
	['the last word lost though a separator follows it: the text read short', 'one two.', 'linux',
		() => bin('one\n'), [{ name: 'limit', bytes: 3 }]],
	['no line feed after the last line on Windows', 'one two', 'windows',
		(b, s) => bin(write(splitter(b, s)).toString('latin1').slice(0, -2)), [{ name: 'last-line-feed' }]],
	['words in pieces of 3 bytes, no line end after the last, on Windows', 'ok mere', 'windows', () => bin('ok\r\nmer\r\ne'),
		[{ name: 'pieces', bytes: 3 }, { name: 'last-line-feed' }]],
	['CR LF where the Linux program writes LF', 'one two\x1athree', 'linux',
		(b, s) => write({ ...splitter(b, s), end: '\r\n' }), [{ name: 'line-ends', ends: 'crlf' }]],
	['a Ctrl-Z split at on Linux, where it is a word\'s byte', 'one two\x1athree', 'linux',
		(b, s) => write(splitter(b, s, { seps: '?:;!., \n\x1a' })), [{ name: 'separator', byte: '\x1a' }]],
	['split at a hyphen and not at a comma', 'one,two well-known', 'linux',
		(b, s) => write(splitter(b, s, { seps: '?:;!. \n-' })),
		[{ name: 'not-separator', byte: ',' }, { name: 'separator', byte: '-' }]],
	['read on past a 0xFF and split at a hyphen', 'one-two\xffthree four', 'linux',
		(b, s) => write(splitter(b, s, { seps: '?:;!., \n-', through: '\xff' })),
		[{ name: 'end-byte', byte: '\xff' }, { name: 'separator', byte: '-' }]],
	['read the whole file, in lower case', long.toUpperCase(), 'linux', (b, s) => write(lowered(splitter(b, s, { n: 1e6 }))),
		[{ name: 'case', letters: 'lower', wide: false }, { name: 'limit', bytes: long.length }]],
	['read 10,000 characters on Windows', long.replace(/ /g, '\r\n'), 'windows', (b, s) => write(splitter(b, s, { n: 10000 })),
		[{ name: 'limit', bytes: 10000 }]],
	// Found by random splitters, each a way the search can go wrong.
	['the other system\'s program, its one word lost, in UTF-16: a byte-order mark alone', 'mere \xffx ', 'windows',
		() => bin('\xff\xfe'), [{ name: 'empty' }, { name: 'encoding', encoding: 'utf-16le', bom: true }]],
	['a CR before a NUL left out on Windows: read a character short', "x don't, x don't\r\0\nAna  ", 'windows',
		() => bin("x\r\ndon't\r\nx\r\ndon't\r\n"), [{ name: 'limit', bytes: 16 }]],
	['split at a CR on Linux, a line feed after it', 'x\nWORDS,ok\r\nUn; are: b', 'linux', () => bin('x\nWORDS\nok\nUn\nare\nb\n'),
		[{ name: 'separator', byte: '\r' }]],
	['in pieces of 6 bytes and not split at a comma, on Windows', 'ok are,WORDS', 'windows', () => bin('ok\r\nare,WO\r\nRDS\r\n'),
		[{ name: 'pieces', bytes: 6 }, { name: 'not-separator', byte: ',' }]],
	['lower case and split at a hyphen, one between spaces', 'are? are - WORDS  are: b, plain  Ana well-known ', 'linux',
		() => bin('are\nare\nwords\nare\nb\nplain\nana\nwell\nknown\n'),
		[{ name: 'case', letters: 'lower', wide: false }, { name: 'separator', byte: '-' }]],
	['each word once, in pieces of 6 bytes, on Windows', 'Zed - pere - Un - Ana; tab\tbed Ana\r\nplain', 'windows',
		() => bin('Zed\r\n-\r\npere\r\nUn\r\nAna\r\ntab\tbe\r\nd\r\nplain\r\n'), [{ name: 'pieces', bytes: 6 }, { name: 'unique' }]],
	['split at an apostrophe and a hyphen', "don't; text-simplu! Ana, are? mere", 'linux',
		() => bin('don\nt\ntext\nsimplu\nAna\nare\nmere\n'), [{ name: 'separator', byte: "'" }, { name: 'separator', byte: '-' }]],
	// A text of no CR: the Windows program's bytes, the likelier CR LF.
	['CR LF line ends, read 3 characters only', "mere; Zed, Un? x. don't", 'linux', () => bin('mer\r\n'),
		[{ name: 'line-ends', ends: 'crlf' }, { name: 'limit', bytes: 3 }]],
	['sorted, each word once, no line feed after the last', 'Ana,tab\tbed\n\xc3\x84la; 12? Zed? \xc3\x84la, 12  a - abcdefghijklmnopqrstuvwxyz ',
		'linux', () => bin('-\n12\nAna\nZed\na\nabcdefghijklmnopqrstuvwxyz\ntab\tbed\n\xc3\x84la'),
		[{ name: 'sorted' }, { name: 'unique' }, { name: 'last-line-feed' }]],
	['CR LF line ends, its last word lost, a line feed after it: read short', "Zed! x; tab\tbed; don\x1a't\n", 'linux',
		() => bin('Zed\r\nx\r\ntab\tbed\r\n'), [{ name: 'line-ends', ends: 'crlf' }, { name: 'limit', bytes: 15 }]],
	['UTF-16, read short, of a text with a CR in a word', 'plain,caf\xe9\r\nplain\nplain  Ana  ok - ', 'linux',
		() => Buffer.from('\ufeffplain\ncaf\xe9\r\nplain\nplain\nAna\nok\n', 'utf16le'),
		[{ name: 'encoding', encoding: 'utf-16le', bom: true }, { name: 'limit', bytes: 32 }]],
	// The limit ends the read in a word: the last word lost is likelier
	// than a read that stops before it.
	['upper case in UTF-16, its last word lost, which the limit cuts', 'abc '.repeat(2513) + 'Zed: mere b  ok', 'linux',
		() => Buffer.from('\ufeff' + 'ABC\n'.repeat(2499), 'utf16le'),
		[{ name: 'encoding', encoding: 'utf-16le', bom: true }, { name: 'case', letters: 'upper', wide: false }, { name: 'last-word' }]],
	['in pieces of 6 bytes, split at a CR, its last word lost: read short', 'well-known - WORDS abcdefghijklmnopqrstuvwxyz; b\ntab\tbed\r\ntab\tbed,abcdefghijklmnopqrstuvwxyz. ', 'linux',
		() => bin('well-k\nnown\n-\nWORDS\nabcdef\nghijkl\nmnopqr\nstuvwx\nyz\nb\ntab\tbe\nd\ntab\tbe\nd\nabcdef\nghijkl\nmnopqr\nstuvwx\n'),
		[{ name: 'pieces', bytes: 6 }, { name: 'limit', bytes: 90 }, { name: 'separator', byte: '\r' }]],
	['LF line ends, empty lines kept, not split at a comma, on Windows', 'don\'t! ok\nb: pere,x: are\ntab\tbed', 'windows',
		() => bin('don\'t\n\nok\nb\n\npere,x\n\nare\ntab\tbed\n'),
		[{ name: 'line-ends', ends: 'lf' }, { name: 'empty-lines', count: 3, first: 2 }, { name: 'not-separator', byte: ',' }]],
	['each word once, with LF line ends, on Windows', 'b? caf\xe9  Ana. Zed\r\nUn\nZed Ana ', 'windows',
		() => bin('b\ncaf\xe9\nAna\nZed\nUn\n'),
		[{ name: 'unique' }, { name: 'line-ends', ends: 'lf' }]],
	['each word once, its last word lost, on Windows: read short', '\xc4\x83la; \xc4\x83la  mere\nb b don\'t. ', 'windows',
		() => bin('\xc4\x83la\r\nmere\r\nb\r\n'),
		[{ name: 'unique' }, { name: 'limit', bytes: 18 }]],
	['upper case, read 14 characters only, on Windows', 'cafe Zed abcdefghijklmnopqrstuvwxyz? are ok\r\nmere? \xc8\x98ase  \xc8\x98ase: 12: ', 'windows',
		() => bin('CAFE\r\nZED\r\nABCDE\r\n'),
		[{ name: 'case', letters: 'upper', wide: false }, { name: 'limit', bytes: 14 }]],
	['the Windows program\'s, lower case, each word once, with LF line ends, Linux shown', 'Un 12; Zed well-known,b? a  b\r\nmere tab\tbed  well-kn\x00own cafe ', 'linux',
		() => bin('un\n12\nzed\nwell-known\nb\na\nmere\ntab\tbed\nwell-kn\n'),
		[{ name: 'system', system: 'windows' }, { name: 'case', letters: 'lower', wide: false }, { name: 'unique' }, { name: 'line-ends', ends: 'lf' }]],
	['sorted, its last word lost, no line feed after the last', 'text-simplu: Ana! x, 12. WORDS - a  Ana? Zed? caf\xe9 abcdefghijklmnopqrstuvwxyz Zed', 'linux',
		() => bin('-\n12\nAna\nAna\nWORDS\nZed\nZed\na\nabcdefghijklmnopqrstuvwxyz\ncaf\xe9\ntext-simplu'),
		[{ name: 'sorted' }, { name: 'last-word' }, { name: 'last-line-feed' }]],
	['upper case, read 9 characters only', 'text-simplu; text-simplu: a; 12 ok - Un well-known\nare? well-known\nmere', 'linux',
		() => bin('TEXT-SIMP\n'),
		[{ name: 'case', letters: 'upper', wide: false }, { name: 'limit', bytes: 9 }]],
	['in pieces of 3 bytes with CR LF line ends, a Ctrl-Z in a word, on Linux: not the Windows program read past it',
		'Un; Un,abcdefghijklmn\x1aopqrstuvwxyz? \xc4\x83la - cafe\n', 'linux',
		() => bin('Un\r\nUn\r\nabc\r\ndef\r\nghi\r\njkl\r\nmn\x1a\r\nopq\r\nrst\r\nuvw\r\nxyz\r\n\xc4\x83l\r\na\r\n-\r\ncaf\r\ne\r\n'),
		[{ name: 'pieces', bytes: 3 }, { name: 'line-ends', ends: 'crlf' }]],
	['read 17 characters only and split at an apostrophe', 'caf\xe9! don\'t: caf\xe9; text-simplu; b, x,pere - pere! 12 12, ', 'linux',
		() => bin('caf\xe9\ndon\nt\ncaf\xe9\n'), [{ name: 'limit', bytes: 17 }, { name: 'separator', byte: "'" }]],
	['UTF-16 on Windows, read on past a Ctrl-Z, split at a tab', 'Un,abcdefghijklmnopqrstuvwxyz\r\n12 tab\tbed,Ana text-simplu text-simplu: plain\r\n12!\x1a well-known. 12: ', 'windows',
		() => Buffer.from('\ufeff' + 'Un\r\nabcdefghijklmnopqrstuvwxyz\r\n12\r\ntab\r\nbed\r\nAna\r\ntext-simplu\r\ntext-simplu\r\nplain\r\n12\r\n\x1a\r\nwell-known\r\n12\r\n', 'utf16le'),
		[{ name: 'encoding', encoding: 'utf-16le', bom: true }, { name: 'end-byte', byte: '\x1a' }, { name: 'separator', byte: '\t' }]],
	['lines for an empty text.in', '', 'linux', () => bin('one\n'), []],
	// A cause that would bring the two closer, but whose mistake yours
	// cannot have made: no cause.
	['some words in lower case, one not', 'Ana Bob Cid', 'linux', () => bin('ana\nbob\nCid\n'), []],
	['some words in upper case, one not', 'Ana Bob Cid', 'linux', () => bin('ANA\nBOB\nCid\n'), []],
	['in order but for the last two', 'd c b a', 'linux', () => bin('a\nb\nd\nc\n'), []],
	['a word left out and another written twice', 'a a b', 'linux', () => bin('a\nb\nb\n'), []],
	// Read back into the text's bytes first, UTF-8 or legacy, then proved.
	['UTF-16 LE with its byte-order mark, sorted, of a UTF-8 text', Buffer.from('șase ăla bun').toString('latin1'), 'linux',
		(b, s) => Buffer.from('\ufeff' + splitter(b, s).words.map((w) => Buffer.from(w, 'latin1').toString() + '\n').sort().join(''), 'utf16le'),
		[{ name: 'encoding', encoding: 'utf-16le', bom: true }, { name: 'sorted' }]],
	['UTF-16 LE with its byte-order mark, sorted, of a windows-1252 text', 'x\xe9t\xe9 caf\xe9 b\xe9b\xe9', 'linux',
		(b, s) => Buffer.from('\ufeff' + splitter(b, s).words.map((w) => w + '\n').sort().join(''), 'utf16le'),
		[{ name: 'encoding', encoding: 'utf-16le', bom: true }, { name: 'sorted' }]],
	['UTF-16 LE, nothing to do with the text', 'one two', 'linux', () => Buffer.from('\ufeffzebra\nquux\n', 'utf16le'),
		[{ name: 'encoding', encoding: 'utf-16le', bom: true }]],
	['empty', 'one two', 'linux', () => Buffer.alloc(0), [{ name: 'empty' }]],
	['nothing to do with the text', 'one two', 'linux', () => bin('zebra\nquux\n'), []],
];

// Rows where no cause the page can prove makes yours.
const unexplained = new Set(['nothing to do with the text', 'read the whole file, a word longer than the program reads', 'UTF-16 LE, nothing to do with the text', 'lines for an empty text.in', 'some words in lower case, one not',
	'some words in upper case, one not', 'in order but for the last two', 'a word left out and another written twice']);

// The program's runs each row's check makes, exactly: a cause tried that
// needs none, a bound passed or a run's text.out not held, and the count
// changes, though the causes may not.
const runsOf = {
	'correct on Linux': 0,
	'correct on Windows': 0,
	'the Windows program\'s, Linux shown': 2,
	'the Linux program\'s, Windows shown': 2,
	'a binary-mode Windows program: the Linux one\'s bytes': 2,
	'the Windows program\'s reading with LF line ends, Linux shown': 10,
	'the Linux program\'s reading with CR LF line ends, Windows shown': 6,
	'LF where the Windows program writes CR LF': 4,
	'no line feed after the last line': 2,
	'empty lines kept': 2,
	'empty lines kept, on Windows': 4,
	'lower case': 2,
	'lower case, the letters of a UTF-8 text too': 3,
	'words cut at 19 bytes': 3,
	'words cut at 19 bytes, no line feed after the last': 3,
	'words in pieces of 10 bytes': 6,
	'sorted': 2,
	'sorted, a word twice': 2,
	'sorted, each word once': 3,
	'each word once': 5,
	'the last word lost where no separator follows it': 3,
	'split at a hyphen': 3,
	'split at a hyphen that stands alone, and nowhere else': 4,
	'split at a tab and a hyphen': 5,
	'split at spaces only': 14,
	'read on past a 0xFF': 3,
	'read on past a NUL': 3,
	'read on past a Ctrl-Z on Windows': 5,
	'read the whole file': 6,
	'read the whole file, of 24,003 bytes: the program run on it in pieces': 6,
	'read the whole file, a word longer than the program reads': 7,
	'read the whole file, its first 9,999 bytes ending at a space': 5,
	'read 10,000 bytes': 6,
	'read 9,998 bytes': 7,
	'read only 22 bytes of a short text, a word cut there': 4,
	'read only 22 bytes, written in lower case': 4,
	'read only 20 characters on Windows': 5,
	'Windows, CR LF, split at a hyphen': 5,
	'the Windows program split at a hyphen, Linux shown': 9,
	'lower case and cut at 19': 2,
	'UTF-16 LE with its byte-order mark': 0,
	'UTF-16 LE without one': 0,
	'split at a no-break space, a character of two bytes': 3,
	'split at an em dash': 3,
	'UTF-8 decoded with errors replaced': 2,
	'windows-1250 words written as UTF-8': 0,
	'read on past a 0xFF, windows-1250 after it written as UTF-16': 3,
	'Python\'s str.split on a Windows text, Linux shown': 9,
	'isspace: spaces, tabs and line ends only, on a Windows text, Linux shown': 29,
	'strtok at the separators and a tab, an apostrophe': 5,
	'upper case': 2,
	'upper case, the letters of a UTF-8 text too': 3,
	'UTF-16 BE with its byte-order mark': 0,
	'UTF-16 BE without one': 0,
	'UTF-16 LE on Windows, CR LF': 0,
	'words cut at 19 bytes on Windows': 3,
	'words in pieces of 10 bytes on Windows': 7,
	'sorted on Windows': 3,
	'each word once on Windows': 6,
	'the last word lost on Windows': 4,
	'the last word lost though a separator follows it: the text read short': 3,
	'no line feed after the last line on Windows': 2,
	'words in pieces of 3 bytes, no line end after the last, on Windows': 5,
	'CR LF where the Linux program writes LF': 3,
	'a Ctrl-Z split at on Linux, where it is a word\'s byte': 4,
	'split at a hyphen and not at a comma': 5,
	'read on past a 0xFF and split at a hyphen': 5,
	'read the whole file, in lower case': 6,
	'read 10,000 characters on Windows': 7,
	// Its reading without a byte-order mark falls short, and tries two
	// reading causes at once: a run more.
	'the other system\'s program, its one word lost, in UTF-16: a byte-order mark alone': 4,
	'a CR before a NUL left out on Windows: read a character short': 6,
	'split at a CR on Linux, a line feed after it': 4,
	'in pieces of 6 bytes and not split at a comma, on Windows': 6,
	'lower case and split at a hyphen, one between spaces': 4,
	'each word once, in pieces of 6 bytes, on Windows': 5,
	'split at an apostrophe and a hyphen': 5,
	'CR LF line ends, read 3 characters only': 4,
	'sorted, each word once, no line feed after the last': 4,
	'CR LF line ends, its last word lost, a line feed after it: read short': 5,
	'UTF-16, read short, of a text with a CR in a word': 7,
	'upper case in UTF-16, its last word lost, which the limit cuts': 7,
	'in pieces of 6 bytes, split at a CR, its last word lost: read short': 10,
	'LF line ends, empty lines kept, not split at a comma, on Windows': 3,
	'each word once, with LF line ends, on Windows': 4,
	'each word once, its last word lost, on Windows: read short': 4,
	'upper case, read 14 characters only, on Windows': 6,
	'the Windows program\'s, lower case, each word once, with LF line ends, Linux shown': 7,
	'sorted, its last word lost, no line feed after the last': 4,
	'upper case, read 9 characters only': 6,
	'in pieces of 3 bytes with CR LF line ends, a Ctrl-Z in a word, on Linux: not the Windows program read past it': 9,
	'read 17 characters only and split at an apostrophe': 9,
	'UTF-16 on Windows, read on past a Ctrl-Z, split at a tab': 9,
	'lines for an empty text.in': 2,
	'some words in lower case, one not': 2,
	'some words in upper case, one not': 2,
	'in order but for the last two': 2,
	'a word left out and another written twice': 3,
	'UTF-16 LE with its byte-order mark, sorted, of a UTF-8 text': 2,
	'UTF-16 LE with its byte-order mark, sorted, of a windows-1252 text': 2,
	'UTF-16 LE, nothing to do with the text': 2,
	'empty': 0,
	'nothing to do with the text': 2,
};

test('the causes named are those proved, every one and no other', async (t) => {
	for (const [name, text, system, yours, want, guess = 'windows-1252'] of rows) {
		await t.test(name, async () => {
			const bytes = bin(text);
			const r = await described(bytes, system);
			const y = new Uint8Array(yours(bytes, system));
			const texts = [];
			const p = await prove(facts(r, new Uint8Array(bytes), guess), y,
				async (chars) => {
					texts.push(Buffer.from(chars).toString('latin1'));
					return inPage(chars);
				});
			assert.deepEqual(p.causes, want);
			// What each cause does alone is shown where together they make
			// yours: each cause in one change (but "empty", which changes
			// every line), and none where they do not.
			const each = (cs) => cs.map((c) => JSON.stringify(c)).sort();
			assert.deepEqual(each((p.changes || []).flatMap((c) => c.causes)), each(p.explained && p.changes ? p.causes.filter((c) => c.name !== 'empty') : []));
			// Each text is run once, and every run counted.
			assert.deepEqual([p.runs, new Set(texts).size], [texts.length, texts.length]);
			// Explained whole, the causes make yours byte for byte; and a
			// check runs the program some thirty times at most (32 here for
			// isspace on a Windows text), each text run once: a run made
			// again for every hypothesis would be hundreds.
			assert.equal(p.explained, !unexplained.has(name), 'explained whole or not');
			if (p.explained)
				assert.equal(p.made, Buffer.from(y).toString('latin1'));
			assert.ok(p.runs <= 40, `${p.runs} runs of the program`);
			assert.equal(p.runs, runsOf[name], 'the runs of the program');
			// The program's own text.out is known without a run.
			if (p.explained && !want.length)
				assert.equal(p.runs, 0);
		});
	}
});

// Every pair of the mistakes a splitter makes, on each system, on a text
// where each shows, and each alone: the causes of both, and no other.
const mistakes = {
	// name: what the splitter does differently, the causes on system
	'split at a hyphen': [{ seps: '?:;!., \n-' }, () => [{ name: 'separator', byte: '-' }]],
	'split at a tab': [{ seps: '?:;!., \n\t' }, () => [{ name: 'separator', byte: '\t' }]],
	'not split at a comma': [{ seps: '?:;!. \n' }, () => [{ name: 'not-separator', byte: ',' }]],
	'read on past a 0xFF': [{ through: '\xff' }, () => [{ name: 'end-byte', byte: '\xff' }]],
	'lower case': [{ words: (w) => lowered({ words: w }).words }, () => [{ name: 'case', letters: 'lower', wide: false }]],
	'upper case': [{ words: (w) => w.map((x) => x.replace(/[a-z]/g, (c) => c.toUpperCase())) },
		() => [{ name: 'case', letters: 'upper', wide: false }]],
	'cut at 19 bytes': [{ words: (w) => cutAt(19)({ words: w }).words }, () => [{ name: 'cut', bytes: 19 }]],
	'in pieces of 10 bytes': [{ words: (w) => inPieces(10)({ words: w }).words }, () => [{ name: 'pieces', bytes: 10 }]],
	'sorted': [{ words: (w) => [...w].sort() }, () => [{ name: 'sorted' }]],
	'each word once': [{ words: (w) => [...new Set(w)] }, () => [{ name: 'unique' }]],
	'the last word lost': [{ words: (w) => w.slice(0, -1) }, () => [{ name: 'last-word' }]],
	'no last line feed': [{ last: false }, () => [{ name: 'last-line-feed' }]],
	// On Linux, a text of no CR written with CR LF is the Windows
	// program's bytes too: the line ends are the likelier mistake.
	'the other line end': [{ flip: true }, (s) => [{ name: 'line-ends', ends: s === 'linux' ? 'crlf' : 'lf' }]],
	'empty lines kept': [{ empty: true }, () => [{ name: 'empty-lines' }]],
	'UTF-16 with a byte-order mark': [{ utf16: true }, () => [{ name: 'encoding', encoding: 'utf-16le', bom: true }]],
	// The Windows program's, on a text of no CR: CR LF line ends, as above.
	'the other system': [{ other: true }, (s) => [s === 'linux' ? { name: 'line-ends', ends: 'crlf' } : { name: 'system', system: 'linux' }]],
};
function mistaken(bytes, system, o) {
	const sys = o.other ? { linux: 'windows', windows: 'linux' }[system] : system;
	const seps = o.seps || '?:;!., \n';
	let { words, end } = splitter(bytes, sys, { seps: o.empty ? '' : seps, through: o.through || '' });
	if (o.empty) {
		words = words.join('').split(new RegExp(`[${seps.replace(/[\]\\^-]/g, '\\$&')}]`));
		while (words.at(-1) === '')
			words.pop();
	}
	words = (o.words || ((w) => w))(words);
	if (o.flip)
		end = end === '\n' ? '\r\n' : '\n';
	let out = words.map((w) => w + end).join('');
	if (o.last === false)
		out = out.slice(0, -end.length);
	return o.utf16 ? Buffer.from('\ufeff' + out, 'utf16le') : bin(out);
}
// The runs each pair's check makes, as above.
const pairRuns = {
	'linux: split at a hyphen': 3,
	'linux: split at a hyphen, split at a tab': 5,
	'linux: split at a hyphen, not split at a comma': 5,
	'linux: split at a hyphen, lower case': 3,
	'linux: split at a hyphen, upper case': 3,
	'linux: split at a hyphen, cut at 19 bytes': 5,
	'linux: split at a hyphen, in pieces of 10 bytes': 3,
	'linux: split at a hyphen, sorted': 5,
	'linux: split at a hyphen, each word once': 3,
	'linux: split at a hyphen, the last word lost': 5,
	'linux: split at a hyphen, no last line feed': 3,
	'linux: split at a hyphen, the other line end': 3,
	'linux: split at a hyphen, empty lines kept': 3,
	'linux: split at a hyphen, UTF-16 with a byte-order mark': 3,
	'linux: split at a hyphen, the other system': 3,
	'linux: split at a tab': 3,
	'linux: split at a tab, not split at a comma': 5,
	'linux: split at a tab, lower case': 3,
	'linux: split at a tab, upper case': 3,
	'linux: split at a tab, cut at 19 bytes': 5,
	'linux: split at a tab, in pieces of 10 bytes': 4,
	'linux: split at a tab, sorted': 5,
	'linux: split at a tab, each word once': 3,
	'linux: split at a tab, the last word lost': 5,
	'linux: split at a tab, no last line feed': 3,
	'linux: split at a tab, the other line end': 3,
	'linux: split at a tab, empty lines kept': 3,
	'linux: split at a tab, UTF-16 with a byte-order mark': 3,
	'linux: split at a tab, the other system': 3,
	'linux: not split at a comma': 3,
	'linux: not split at a comma, lower case': 3,
	'linux: not split at a comma, upper case': 3,
	'linux: not split at a comma, cut at 19 bytes': 4,
	'linux: not split at a comma, in pieces of 10 bytes': 3,
	'linux: not split at a comma, sorted': 6,
	'linux: not split at a comma, each word once': 4,
	'linux: not split at a comma, the last word lost': 6,
	'linux: not split at a comma, no last line feed': 4,
	'linux: not split at a comma, the other line end': 3,
	'linux: not split at a comma, empty lines kept': 3,
	'linux: not split at a comma, UTF-16 with a byte-order mark': 3,
	'linux: not split at a comma, the other system': 3,
	'linux: lower case': 2,
	'linux: lower case, cut at 19 bytes': 3,
	'linux: lower case, in pieces of 10 bytes': 2,
	'linux: lower case, sorted': 3,
	'linux: lower case, each word once': 2,
	'linux: lower case, the last word lost': 3,
	'linux: lower case, no last line feed': 2,
	'linux: lower case, the other line end': 2,
	'linux: lower case, empty lines kept': 2,
	'linux: lower case, UTF-16 with a byte-order mark': 2,
	'linux: lower case, the other system': 2,
	'linux: upper case': 2,
	'linux: upper case, cut at 19 bytes': 3,
	'linux: upper case, in pieces of 10 bytes': 3,
	'linux: upper case, sorted': 3,
	'linux: upper case, each word once': 2,
	'linux: upper case, the last word lost': 3,
	'linux: upper case, no last line feed': 2,
	'linux: upper case, the other line end': 2,
	'linux: upper case, empty lines kept': 2,
	'linux: upper case, UTF-16 with a byte-order mark': 2,
	'linux: upper case, the other system': 2,
	'linux: cut at 19 bytes': 3,
	'linux: cut at 19 bytes, sorted': 4,
	'linux: cut at 19 bytes, each word once': 3,
	'linux: cut at 19 bytes, the last word lost': 4,
	'linux: cut at 19 bytes, no last line feed': 3,
	'linux: cut at 19 bytes, the other line end': 3,
	'linux: cut at 19 bytes, empty lines kept': 3,
	'linux: cut at 19 bytes, UTF-16 with a byte-order mark': 3,
	'linux: cut at 19 bytes, the other system': 3,
	'linux: in pieces of 10 bytes': 6,
	'linux: in pieces of 10 bytes, sorted': 3,
	'linux: in pieces of 10 bytes, each word once': 6,
	'linux: in pieces of 10 bytes, the last word lost': 8,
	'linux: in pieces of 10 bytes, no last line feed': 6,
	'linux: in pieces of 10 bytes, the other line end': 6,
	'linux: in pieces of 10 bytes, empty lines kept': 2,
	'linux: in pieces of 10 bytes, UTF-16 with a byte-order mark': 6,
	'linux: in pieces of 10 bytes, the other system': 6,
	'linux: sorted': 3,
	'linux: sorted, each word once': 3,
	'linux: sorted, the last word lost': 3,
	'linux: sorted, no last line feed': 3,
	'linux: sorted, the other line end': 3,
	'linux: sorted, empty lines kept': 3,
	'linux: sorted, UTF-16 with a byte-order mark': 3,
	'linux: sorted, the other system': 3,
	'linux: each word once': 2,
	'linux: each word once, the last word lost': 3,
	'linux: each word once, no last line feed': 2,
	'linux: each word once, the other line end': 2,
	'linux: each word once, empty lines kept': 2,
	'linux: each word once, UTF-16 with a byte-order mark': 2,
	'linux: each word once, the other system': 2,
	'linux: the last word lost': 3,
	'linux: the last word lost, no last line feed': 3,
	'linux: the last word lost, the other line end': 3,
	'linux: the last word lost, empty lines kept': 3,
	'linux: the last word lost, UTF-16 with a byte-order mark': 3,
	'linux: the last word lost, the other system': 3,
	'linux: no last line feed': 2,
	'linux: no last line feed, the other line end': 2,
	'linux: no last line feed, empty lines kept': 2,
	'linux: no last line feed, UTF-16 with a byte-order mark': 2,
	'linux: no last line feed, the other system': 2,
	'linux: the other line end': 1,
	'linux: the other line end, empty lines kept': 2,
	'linux: the other line end, UTF-16 with a byte-order mark': 1,
	'linux: empty lines kept': 2,
	'linux: empty lines kept, UTF-16 with a byte-order mark': 2,
	'linux: empty lines kept, the other system': 2,
	'linux: UTF-16 with a byte-order mark': 0,
	'linux: UTF-16 with a byte-order mark, the other system': 1,
	'linux: the other system': 1,
	'linux: split at a hyphen, read on past a 0xFF': 5,
	'linux: split at a tab, read on past a 0xFF': 5,
	'linux: not split at a comma, read on past a 0xFF': 7,
	'linux: read on past a 0xFF': 3,
	'linux: read on past a 0xFF, lower case': 3,
	'linux: read on past a 0xFF, upper case': 3,
	'linux: read on past a 0xFF, cut at 19 bytes': 5,
	'linux: read on past a 0xFF, in pieces of 10 bytes': 7,
	'linux: read on past a 0xFF, sorted': 6,
	'linux: read on past a 0xFF, each word once': 4,
	'linux: read on past a 0xFF, no last line feed': 4,
	'linux: read on past a 0xFF, the other line end': 3,
	'linux: read on past a 0xFF, empty lines kept': 3,
	'linux: read on past a 0xFF, UTF-16 with a byte-order mark': 3,
	'linux: read on past a 0xFF, the other system': 3,
	'windows: split at a hyphen': 4,
	'windows: split at a hyphen, split at a tab': 6,
	'windows: split at a hyphen, not split at a comma': 7,
	'windows: split at a hyphen, lower case': 4,
	'windows: split at a hyphen, upper case': 4,
	'windows: split at a hyphen, cut at 19 bytes': 7,
	'windows: split at a hyphen, in pieces of 10 bytes': 4,
	'windows: split at a hyphen, sorted': 7,
	'windows: split at a hyphen, each word once': 5,
	'windows: split at a hyphen, the last word lost': 7,
	'windows: split at a hyphen, no last line feed': 5,
	'windows: split at a hyphen, the other line end': 4,
	'windows: split at a hyphen, empty lines kept': 4,
	'windows: split at a hyphen, UTF-16 with a byte-order mark': 4,
	'windows: split at a hyphen, the other system': 6,
	'windows: split at a tab': 4,
	'windows: split at a tab, not split at a comma': 7,
	'windows: split at a tab, lower case': 4,
	'windows: split at a tab, upper case': 4,
	'windows: split at a tab, cut at 19 bytes': 7,
	'windows: split at a tab, in pieces of 10 bytes': 5,
	'windows: split at a tab, sorted': 7,
	'windows: split at a tab, each word once': 5,
	'windows: split at a tab, the last word lost': 7,
	'windows: split at a tab, no last line feed': 5,
	'windows: split at a tab, the other line end': 4,
	'windows: split at a tab, empty lines kept': 4,
	'windows: split at a tab, UTF-16 with a byte-order mark': 4,
	'windows: split at a tab, the other system': 6,
	'windows: not split at a comma': 4,
	'windows: not split at a comma, lower case': 4,
	'windows: not split at a comma, upper case': 4,
	'windows: not split at a comma, cut at 19 bytes': 5,
	'windows: not split at a comma, in pieces of 10 bytes': 4,
	'windows: not split at a comma, sorted': 8,
	'windows: not split at a comma, each word once': 6,
	'windows: not split at a comma, the last word lost': 8,
	'windows: not split at a comma, no last line feed': 6,
	'windows: not split at a comma, the other line end': 4,
	'windows: not split at a comma, empty lines kept': 4,
	'windows: not split at a comma, UTF-16 with a byte-order mark': 4,
	'windows: not split at a comma, the other system': 7,
	'windows: lower case': 3,
	'windows: lower case, cut at 19 bytes': 4,
	'windows: lower case, in pieces of 10 bytes': 3,
	'windows: lower case, sorted': 4,
	'windows: lower case, each word once': 3,
	'windows: lower case, the last word lost': 4,
	'windows: lower case, no last line feed': 3,
	'windows: lower case, the other line end': 3,
	'windows: lower case, empty lines kept': 3,
	'windows: lower case, UTF-16 with a byte-order mark': 3,
	'windows: lower case, the other system': 4,
	'windows: upper case': 3,
	'windows: upper case, cut at 19 bytes': 4,
	'windows: upper case, in pieces of 10 bytes': 4,
	'windows: upper case, sorted': 4,
	'windows: upper case, each word once': 3,
	'windows: upper case, the last word lost': 4,
	'windows: upper case, no last line feed': 3,
	'windows: upper case, the other line end': 3,
	'windows: upper case, empty lines kept': 3,
	'windows: upper case, UTF-16 with a byte-order mark': 3,
	'windows: upper case, the other system': 4,
	'windows: cut at 19 bytes': 4,
	'windows: cut at 19 bytes, sorted': 5,
	'windows: cut at 19 bytes, each word once': 4,
	'windows: cut at 19 bytes, the last word lost': 5,
	'windows: cut at 19 bytes, no last line feed': 4,
	'windows: cut at 19 bytes, the other line end': 4,
	'windows: cut at 19 bytes, empty lines kept': 4,
	'windows: cut at 19 bytes, UTF-16 with a byte-order mark': 4,
	'windows: cut at 19 bytes, the other system': 6,
	'windows: in pieces of 10 bytes': 7,
	'windows: in pieces of 10 bytes, sorted': 4,
	'windows: in pieces of 10 bytes, each word once': 7,
	'windows: in pieces of 10 bytes, the last word lost': 9,
	'windows: in pieces of 10 bytes, no last line feed': 7,
	'windows: in pieces of 10 bytes, the other line end': 7,
	'windows: in pieces of 10 bytes, empty lines kept': 7,
	'windows: in pieces of 10 bytes, UTF-16 with a byte-order mark': 7,
	'windows: in pieces of 10 bytes, the other system': 8,
	'windows: sorted': 4,
	'windows: sorted, each word once': 4,
	'windows: sorted, the last word lost': 4,
	'windows: sorted, no last line feed': 4,
	'windows: sorted, the other line end': 4,
	'windows: sorted, empty lines kept': 4,
	'windows: sorted, UTF-16 with a byte-order mark': 4,
	'windows: sorted, the other system': 3,
	'windows: each word once': 3,
	'windows: each word once, the last word lost': 4,
	'windows: each word once, no last line feed': 3,
	'windows: each word once, the other line end': 3,
	'windows: each word once, empty lines kept': 3,
	'windows: each word once, UTF-16 with a byte-order mark': 3,
	'windows: each word once, the other system': 4,
	'windows: the last word lost': 4,
	'windows: the last word lost, no last line feed': 4,
	'windows: the last word lost, the other line end': 4,
	'windows: the last word lost, empty lines kept': 4,
	'windows: the last word lost, UTF-16 with a byte-order mark': 4,
	'windows: the last word lost, the other system': 4,
	'windows: no last line feed': 3,
	'windows: no last line feed, the other line end': 3,
	'windows: no last line feed, empty lines kept': 3,
	'windows: no last line feed, UTF-16 with a byte-order mark': 3,
	'windows: no last line feed, the other system': 4,
	'windows: the other line end': 3,
	'windows: the other line end, empty lines kept': 3,
	'windows: the other line end, UTF-16 with a byte-order mark': 3,
	'windows: empty lines kept': 3,
	'windows: empty lines kept, UTF-16 with a byte-order mark': 3,
	'windows: empty lines kept, the other system': 4,
	'windows: UTF-16 with a byte-order mark': 0,
	'windows: UTF-16 with a byte-order mark, the other system': 2,
	'windows: the other system': 2,
	'windows: split at a hyphen, read on past a 0xFF': 7,
	'windows: split at a tab, read on past a 0xFF': 7,
	'windows: not split at a comma, read on past a 0xFF': 9,
	'windows: read on past a 0xFF': 4,
	'windows: read on past a 0xFF, lower case': 4,
	'windows: read on past a 0xFF, upper case': 4,
	'windows: read on past a 0xFF, cut at 19 bytes': 7,
	'windows: read on past a 0xFF, in pieces of 10 bytes': 8,
	'windows: read on past a 0xFF, sorted': 8,
	'windows: read on past a 0xFF, each word once': 6,
	'windows: read on past a 0xFF, no last line feed': 6,
	'windows: read on past a 0xFF, the other line end': 4,
	'windows: read on past a 0xFF, empty lines kept': 4,
	'windows: read on past a 0xFF, UTF-16 with a byte-order mark': 4,
	'windows: read on past a 0xFF, the other system': 7,
};
test('every pair of mistakes, on each system, is named as the two it is', async (t) => {
	const names = Object.keys(mistakes);
	for (const system of ['linux', 'windows']) {
		for (const ff of [false, true]) {
			const plain = 'Ana are Mere, well-known\tWORDS; abcdefghijklmnopqrstuvwxyz are. Zed' + (ff ? '\xffafter it' : ' end');
			const bytes = bin(system === 'windows' ? plain.replace(/ /g, ' \r\n') : plain);
			const r = await described(bytes, system);
			for (let i = 0; i < names.length; i++) {
				for (let j = i; j < names.length; j++) {
					const pair = [...new Set([names[i], names[j]])];
					// A text with a 0xFF for the pairs with the mistake it shows,
					// where no last word is open.
					if (ff !== pair.includes('read on past a 0xFF') || (ff && pair.includes('the last word lost')) ||
						pair.includes('lower case') && pair.includes('upper case') ||
						pair.includes('cut at 19 bytes') && pair.includes('in pieces of 10 bytes') ||
						pair.includes('the other line end') && pair.includes('the other system'))
						continue;
					const o = pair.map((m) => mistakes[m][0]).reduce((a, m) => ({ ...a, ...m, seps: m.seps && a.seps ?
						[...'?:;!., \n\t-'].filter((c) => a.seps.includes(c) && m.seps.includes(c) || !'?:;!., \n'.includes(c) &&
							(a.seps.includes(c) || m.seps.includes(c))).join('') : m.seps || a.seps,
					words: a.words && m.words ? (w) => m.words(a.words(w)) : m.words || a.words }), {});
					const y = new Uint8Array(mistaken(bytes, system, o));
					await t.test(`${system}: ${pair.join(', ')}`, async () => {
						const p = await prove(facts(r, new Uint8Array(bytes), 'windows-1252'), y, inPage);
						// In the page's order, which its own test holds.
						const want = inOrder(pair.flatMap((m) => mistakes[m][1](system)));
						// Empty lines: how many and where are yours' own.
						const got = p.causes.map(({ count, first, ...c }) => c);
						assert.deepEqual([got, p.explained, p.runs], [want, true, pairRuns[`${system}: ${pair.join(', ')}`]]);
					});
				}
			}
		}
	}
});

// Two answers that each make yours byte for byte: the likelier named, the
// other said as "also"; and short of yours, a cause named only where it
// brings the two closer and nothing in yours contradicts it.  Each row a
// mistake a cause was named falsely for.
// The runs each row's check makes, as above.
const likelierRuns = {
	'a Linux program that writes CR LF, on a text of no CR: its line ends, the Windows program said': 1,
	'LF written on Windows, a text of no CR: its line ends, the Linux program said': 1,
	'a text with CR LF: the Windows program, no tie': 2,
	'the last word lost before a 0xFF: the last word, the read short said': 4,
	'the last word lost before a NUL': 4,
	'the last word lost before a Ctrl-Z on Windows': 5,
	'the last word lost where the limit cuts it': 6,
	'a word lost before a separator: a read short, no tie': 3,
	'a split at a hyphen that ends a word, not a cut at 3 bytes': 4,
	'a UTF-8 byte-order mark before the words': 2,
	'a byte-order mark, and no line feed after the last line': 2,
	'a byte-order mark on Windows': 3,
	'"\\r\\n" written to a text-mode stream on Windows: CR CR LF': 4,
	'no line end after a last word that ends in a CR, on Linux': 3,
	'only the first line read': 4,
	'only the first line read, a separator before its end': 4,
	'a read that stops at the first empty line': 4,
	'a read that stops at the first empty line, on Windows': 5,
	'only the first line read, on Linux, of a CR LF text: its last word a CR alone': 5,
	'each word once, on Linux, of a CR LF text: a word with and without its CR': 7,
	'read in blocks of 16 bytes, each split on its own': 5,
	'read in blocks of 16 bytes up to a 0xFF, long before the limit': 11,
	'each line read in blocks of 12 bytes, as fgets into a buffer of 13': 10,
	'read in blocks of 5 bytes, a quarter of where yours first splits a word': 5,
	'a read that stops at an empty line, the first line\'s end its start': 4,
	'a read short within the first line: no stop': 4,
	'every byte from 0x80 dropped: left out, never split at': 7,
	'split at a character of two bytes, a text past the limit': 7,
	'a character of two bytes dropped, a text past the limit': 7,
	'an apostrophe dropped and a hyphen split at': 5,
	'every byte from 0x80 dropped, a word changed besides': 6,
	'a split at a hyphen and a word changed: the split, never pieces of 5': 5,
	'read 13 bytes and a word changed: the limit stays, which leaves one line': 3,
	'a word lost at the end, another changed there: no read short': 3,
	'a letter that stands alone as a word, left out with another change: no split at it': 5,
	'a megabyte of line feeds, of a text of 7 bytes: no empty lines': 2,
	'LF line ends, the last line in CR LF: contradicted, no cause': 2,
	'each word once, where yours writes one twice but for a CR: no cause': 2,
	'in pieces of 4 bytes on Windows, a CR LF in the text: no blocks of a line': 8,
	'sorted, each word once, its last word lost: sorted alone stands, short of yours': 3,
	'its last word lost, no line feed after the last': 3,
	'UTF-16 with its byte-order mark, read short, on Linux of a CR LF text: the encoding alone, short of yours': 5,
	'lower case, cut at 5 bytes, its last word lost, on Windows: the read short said': 7,
	'read 855 characters of a text past the limit': 7,
	'UTF-16 with its byte-order mark and cut at 3 bytes, on Windows': 6,
	'read 21 characters only and not split at a comma, on Windows': 8,
	'read short, split at a hyphen, in lower case, on Windows: each word once alone, short of yours': 11,
	'the Linux program\'s, split at a hyphen and not at a comma, Windows shown': 11,
	'the Linux program\'s, split at a hyphen, its last word lost, Windows shown: short of yours': 13,
	'read 4,167 characters, sorted, not split at a comma: the limit alone, short of yours': 9,
	'cut at 3 bytes, in pieces, no line end after the last, on Windows: the cut alone, short of yours': 7,
	'each word once and split at a tab, a Ctrl-Z in a word on Linux': 7,
	'lower case, sorted, no line end after the last, on Windows': 3,
	'a CR and a hyphen left out, on Linux, of a text with CR LF': 10,
	'upper case, each word once, read 53 characters, on Linux, of a text with CR LF': 7,
	'the Windows program\'s in pieces of 6, each word once, with LF line ends, Linux shown': 17,
	'the Linux program\'s in pieces of 3, Windows shown': 11,
	'sorted, in lower case, its last word lost: nothing on whole evidence': 3,
};
test('the likelier of two exact answers, the other said; short of yours, only causes on whole evidence', async (t) => {
	const rows = [
		// name, text.in, system, yours, the causes, whether they make
		// yours, the other answers
		['a Linux program that writes CR LF, on a text of no CR: its line ends, the Windows program said',
			'one two', 'linux', 'one\r\ntwo\r\n', [{ name: 'line-ends', ends: 'crlf' }], true, [[{ name: 'system', system: 'windows' }]]],
		['LF written on Windows, a text of no CR: its line ends, the Linux program said',
			'one two', 'windows', 'one\ntwo\n', [{ name: 'line-ends', ends: 'lf' }], true, [[{ name: 'system', system: 'linux' }]]],
		['a text with CR LF: the Windows program, no tie', crlfText, 'linux', write(splitter(bin(crlfText), 'windows')).toString('latin1'),
			[{ name: 'system', system: 'windows' }], true, undefined],
		['the last word lost before a 0xFF: the last word, the read short said', 'one two\xffthree', 'linux', 'one\n',
			[{ name: 'last-word' }], true, [[{ name: 'limit', bytes: 3 }]]],
		['the last word lost before a NUL', 'one two\0three', 'linux', 'one\n',
			[{ name: 'last-word' }], true, [[{ name: 'limit', bytes: 3 }]]],
		['the last word lost before a Ctrl-Z on Windows', 'one two\x1athree', 'windows', 'one\r\n',
			[{ name: 'last-word' }], true, [[{ name: 'limit', bytes: 3 }]]],
		['the last word lost where the limit cuts it', 'abc '.repeat(2500), 'linux', 'abc\n'.repeat(2499),
			[{ name: 'last-word' }], true, [[{ name: 'limit', bytes: 9995 }]]],
		['a word lost before a separator: a read short, no tie', 'one two.', 'linux', 'one\n', [{ name: 'limit', bytes: 3 }], true, undefined],
		['a split at a hyphen that ends a word, not a cut at 3 bytes', 'abc- de', 'linux', 'abc\nde\n',
			[{ name: 'separator', byte: '-' }], true, [[{ name: 'cut', bytes: 3 }]]],
		// Mistakes that had no cause.
		['a UTF-8 byte-order mark before the words', 'one two', 'linux', '\xef\xbb\xbfone\ntwo\n', [{ name: 'byte-order-mark' }], true, undefined],
		['a byte-order mark, and no line feed after the last line', 'one two', 'linux', '\xef\xbb\xbfone\ntwo',
			[{ name: 'byte-order-mark' }, { name: 'last-line-feed' }], true, undefined],
		['a byte-order mark on Windows', 'one two\r\n', 'windows', '\xef\xbb\xbfone\r\ntwo\r\n', [{ name: 'byte-order-mark' }], true, undefined],
		['"\\r\\n" written to a text-mode stream on Windows: CR CR LF', crlfText, 'windows',
			write(splitter(bin(crlfText), 'windows')).toString('latin1').replace(/\r\n/g, '\r\r\n'),
			[{ name: 'line-ends', ends: 'crcrlf' }], true, undefined],
		['no line end after a last word that ends in a CR, on Linux', 'one two\r\n', 'linux', 'one\ntwo\r',
			[{ name: 'last-line-feed' }], true, undefined],
		['only the first line read', 'one two\nthree four\n', 'linux', 'one\ntwo\n',
			[{ name: 'limit', bytes: 8, stop: 'line' }], true, undefined],
		['only the first line read, a separator before its end', 'one two.\nthree four\n', 'linux', 'one\ntwo\n',
			[{ name: 'limit', bytes: 9, stop: 'line' }], true, undefined],
		['a read that stops at the first empty line', 'one two\nthree\n\nfour five\n', 'linux', 'one\ntwo\nthree\n',
			[{ name: 'limit', bytes: 15, stop: 'empty-line' }], true, undefined],
		['a read that stops at an empty line, the first line\'s end its start', 'one two\n\nthree four', 'linux', 'one\ntwo\n',
			[{ name: 'limit', bytes: 9, stop: 'empty-line' }], true, undefined],
		['a read that stops at the first empty line, on Windows', 'one two\r\nthree\r\n\r\nfour\r\n', 'windows', 'one\r\ntwo\r\nthree\r\n',
			[{ name: 'limit', bytes: 15, stop: 'empty-line' }], true, undefined],
		['only the first line read, on Linux, of a CR LF text: its last word a CR alone', 'Hello, world.\r\nThis is more\r\n', 'linux',
			'Hello\nworld\n\r\n', [{ name: 'limit', bytes: 15, stop: 'line' }], true, undefined],
		['each word once, on Linux, of a CR LF text: a word with and without its CR', 'b a\r\nb a\r\nx b\r\n', 'linux',
			'b\na\r\nx\nb\r\n', [{ name: 'unique' }], true, undefined],
		['read in blocks of 16 bytes, each split on its own', 'alpha beta gamma delta epsilon zeta eta theta iota', 'linux',
			inBlocks('alpha beta gamma delta epsilon zeta eta theta iota', 16), [{ name: 'blocks', bytes: 16 }], true, undefined],
		// Its read stops at the 0xFF, long before the program's limit: the
		// blocks after it are never read.
		['read in blocks of 16 bytes up to a 0xFF, long before the limit', blocksText, 'linux',
			inBlocks(blocksText.slice(0, blocksText.indexOf('\xff')), 16), [{ name: 'blocks', bytes: 16 }], true, undefined],
		['each line read in blocks of 12 bytes, as fgets into a buffer of 13', 'one two\nalpha beta gamma delta\nepsilon zeta eta\n', 'linux',
			'one two\nalpha beta gamma delta\nepsilon zeta eta\n'.split(/(?<=\n)/).map((l) => inBlocks(l, 12)).join(''),
			[{ name: 'blocks', bytes: 12, line: true }], true, undefined],
		// Its edges at 5, 10 and 15 fall between words, its fourth splits one.
		['read in blocks of 5 bytes, a quarter of where yours first splits a word', 'abcd efgh ijkl mnopqrst uv', 'linux',
			inBlocks('abcd efgh ijkl mnopqrst uv', 5), [{ name: 'blocks', bytes: 5 }], true, undefined],
		['a read short within the first line: no stop', 'one two three\nfour\n', 'linux', 'one\ntwo\n',
			[{ name: 'limit', bytes: 7 }], true, undefined],
		['every byte from 0x80 dropped: left out, never split at', Buffer.from('mără și pește, ăla bună').toString('latin1'),
			'linux', 'mr\ni\npete\nla\nbun\n', [{ name: 'dropped', byte: '\xc4\x83' }, { name: 'dropped', byte: '\xc8\x99' }], true, undefined],
		// Read to the limit in text.in's own bytes: a character of two
		// split at or left out gives no more to read.
		['split at a character of two bytes, a text past the limit', 'x\xc4\x83y '.repeat(2600), 'linux',
			'x\xc4\x83y '.repeat(2600).slice(0, 9999).split(/[ \xc4\x83]+/).filter(Boolean).map((w) => w + '\n').join(''),
			[{ name: 'separator', byte: '\xc4\x83' }], true, undefined],
		['a character of two bytes dropped, a text past the limit', 'x\xc4\x83y '.repeat(2600), 'linux',
			'x\xc4\x83y '.repeat(2600).slice(0, 9999).replace(/\xc4\x83/g, '').replace(/\xc4$/, '').split(' ').filter(Boolean).map((w) => w + '\n').join(''),
			[{ name: 'dropped', byte: '\xc4\x83' }], true, undefined],
		['an apostrophe dropped and a hyphen split at', "don't stop well-known", 'linux', 'dont\nstop\nwell\nknown\n',
			[{ name: 'separator', byte: '-' }, { name: 'dropped', byte: "'" }], true, undefined],
		// Short of yours.
		// The word changed holds an ă: that it is left out stands on no
		// whole evidence, and is not named.
		['every byte from 0x80 dropped, a word changed besides', Buffer.from('mără și pește, ăla bună').toString('latin1'),
			'linux', 'mr\ni\npete\nla\nBUN\n', [{ name: 'dropped', byte: '\xc8\x99' }], false, undefined],
		['a split at a hyphen and a word changed: the split, never pieces of 5', 'a well-known b c', 'linux', 'a\nwell\nknown\nb\nC\n',
			[{ name: 'separator', byte: '-' }], false, undefined],
		['read 13 bytes and a word changed: the limit stays, which leaves one line', 'one two three four five six', 'linux', 'one\nTWO\nthree\n',
			[{ name: 'limit', bytes: 13 }], false, undefined],
		['a word lost at the end, another changed there: no read short', 'one two three', 'windows', 'one\r\nTWO\r\n', [], false, undefined],
		['a letter that stands alone as a word, left out with another change: no split at it', 'a-b c d', 'linux', 'a\nb\nc\nD\n',
			[{ name: 'separator', byte: '-' }], false, undefined],
		// More empty lines than text.in has bytes: no splitter of it wrote
		// them, and the check stays cheap (a megabyte of them took 27 s).
		['a megabyte of line feeds, of a text of 7 bytes: no empty lines', 'one two', 'linux', '\n'.repeat(1 << 20), [], false, undefined],
		['LF line ends, the last line in CR LF: contradicted, no cause', 'a b a', 'windows', 'a\nb\na\r\n', [], false, undefined],
		['each word once, where yours writes one twice but for a CR: no cause', 'a b a', 'windows', 'a\r\nb\r\na\n', [], false, undefined],
		// Found by random splitters (web/splitters.mjs), each a way the search
		// can go wrong.
		['in pieces of 4 bytes on Windows, a CR LF in the text: no blocks of a line', 'ok\r\nplain\r\nb; a? x; Zed Ana\r\nabcdefghijklmnopqrstuvwxyz. ', 'windows',
			'ok\r\nplai\r\nn\r\nb\r\na\r\nx\r\nZed\r\nAna\r\nabcd\r\nefgh\r\nijkl\r\nmnop\r\nqrst\r\nuvwx\r\nyz\r\n',
			[{ name: 'pieces', bytes: 4 }], true, undefined],
		['sorted, each word once, its last word lost: sorted alone stands, short of yours', 'b, 12\nplain, tab\tbed  caf\xe9,', 'linux',
			'12\nb\ncaf\xe9\nplain\n',
			[{ name: 'sorted' }], false, undefined],
		['its last word lost, no line feed after the last', 'abcdefghijklmnopqrstuvwxyz pere Ana: b. plain text-simplu - ok? don\'t', 'linux',
			'abcdefghijklmnopqrstuvwxyz\npere\nAna\nb\nplain\ntext-simplu\n-\nok',
			[{ name: 'last-word' }, { name: 'last-line-feed' }], true, undefined],
		['UTF-16 with its byte-order mark, read short, on Linux of a CR LF text: the encoding alone, short of yours', 'cafe? are: mere \xc4\x83la\r\nAna\r\ntext-simplu a! ', 'linux',
			'\xff\xfec\x00a\x00f\x00e\x00\n\x00a\x00r\x00e\x00\n\x00m\x00e\x00r\x00e\x00\n\x00\x03\x01l\x00a\x00\r\x00\n\x00A\x00n\x00a\x00\r\x00\n\x00',
			[{ name: 'encoding', encoding: 'utf-16le', bom: true }], false, undefined],
		['lower case, cut at 5 bytes, its last word lost, on Windows: the read short said', '12\r\ntab\tbed? well-known? Ana,don\'t! x - don\'t: well-known', 'windows',
			'12\r\ntab\tb\r\nwell-\r\nana\r\ndon\'t\r\nx\r\n-\r\ndon\'t\r\n',
			[{ name: 'case', letters: 'lower', wide: false }, { name: 'cut', bytes: 5 }, { name: 'last-word' }], true, [[{ name: 'case', letters: 'lower', wide: false }, { name: 'cut', bytes: 5 }, { name: 'limit', bytes: 44 }]]],
		['read 855 characters of a text past the limit', 'abc '.repeat(2569) + 'a\nok - caf\xe9 don\'t, pere? text-simplu\n12. text-simplu ok  are - caf\xe9', 'linux',
			'abc\n'.repeat(214),
			[{ name: 'limit', bytes: 855 }], true, undefined],
		['UTF-16 with its byte-order mark and cut at 3 bytes, on Windows', 'text-simplu\nmere: abcde\x1afghijklmnopqrstuvwxyz  ok abcdefghijklmnopqrstuvwxyz. don\'t ', 'windows',
			'\xff\xfet\x00e\x00x\x00\r\x00\n\x00m\x00e\x00r\x00\r\x00\n\x00a\x00b\x00c\x00\r\x00\n\x00',
			[{ name: 'encoding', encoding: 'utf-16le', bom: true }, { name: 'cut', bytes: 3 }], true, undefined],
		['read 21 characters only and not split at a comma, on Windows', 'plain, tab\tbed caf\xe9 well-known? ', 'windows',
			'plain,\r\ntab\tbed\r\ncaf\xe9\r\nw\r\n',
			[{ name: 'limit', bytes: 21 }, { name: 'not-separator', byte: ',' }], true, undefined],
		['read short, split at a hyphen, in lower case, on Windows: each word once alone, short of yours', 'b; caf\xe9 - Ana: ok a mere x: Un: a pere! text-simplu', 'windows',
			'b\r\ncaf\xe9\r\na\r\n',
			[{ name: 'unique' }], false, undefined],
		['the Linux program\'s, split at a hyphen and not at a comma, Windows shown', 'tab\tbed - text-simplu, WORDS - WORDS; ok? well-known\r\ntab\tbed ', 'windows',
			'tab\tbed\ntext\nsimplu,\nWORDS\nWORDS\nok\nwell\nknown\r\ntab\tbed\n',
			[{ name: 'system', system: 'linux' }, { name: 'not-separator', byte: ',' }, { name: 'separator', byte: '-' }], true, undefined],
		['the Linux program\'s, split at a hyphen, its last word lost, Windows shown: short of yours', 'b\r\n12 - plain, a, plain! mere; text-simplu! b: ', 'windows',
			'b\r\n12\nplain\na\nplain\nmere\ntext\nsimplu\n',
			[{ name: 'system', system: 'linux' }, { name: 'separator', byte: '-' }], false, undefined],
		['read 4,167 characters, sorted, not split at a comma: the limit alone, short of yours', 'abc '.repeat(2514) + 'ok! tab\tbed - \xc4\x83la  WORDS  a,tab\tbed? don\'t\nUn; text-simplu ', 'linux',
			'ab\n' + 'abc\n'.repeat(1041),
			[{ name: 'limit', bytes: 4167 }], false, undefined],
		['cut at 3 bytes, in pieces, no line end after the last, on Windows: the cut alone, short of yours', 'tab\tbed: plain, caf\xe9,abcdefghijklmnopqrstuvwxyz; pere? abcdefghijklmnopqrstuvwxyz! Ana tab\tbed plain,Zed\n', 'windows',
			'tab\r\n\tbe\r\nd\r\npla\r\nin\r\ncaf\r\n\xe9\r\nabc\r\ndef\r\ng\r\nper\r\ne\r\nabc\r\ndef\r\ng\r\nAna\r\ntab\r\n\tbe\r\nd\r\npla\r\nin\r\nZed',
			[{ name: 'cut', bytes: 3 }], false, undefined],
		['each word once and split at a tab, a Ctrl-Z in a word on Linux', 'Zed - Un; Zed tab\tbed: ok! a: x  Ana. are? \x1atab\tbed\n', 'linux',
			'Zed\n-\nUn\ntab\nbed\nok\na\nx\nAna\nare\n\x1atab\n',
			[{ name: 'unique' }, { name: 'separator', byte: '\t' }], true, undefined],
		['lower case, sorted, no line end after the last, on Windows', 'mere\ntext-simplu. are,Ana - \xc8\x98ase - abcdefghijklmnopqrstuvwxyz: don\'t ', 'windows',
			'-\r\n-\r\nabcdefghijklmnopqrstuvwxyz\r\nana\r\nare\r\ndon\'t\r\nmere\r\ntext-simplu\r\n\xc8\x98ase',
			[{ name: 'case', letters: 'lower', wide: false }, { name: 'sorted' }, { name: 'last-line-feed' }], true, undefined],
		['a CR and a hyphen left out, on Linux, of a text with CR LF', 'a? Ana\nmere are, b caf\xe9. tab\tbed - x\r\ntab\tbed\r\na,a\x00re, ', 'linux',
			'a\nAna\nmere\nare\nb\ncaf\xe9\ntab\tbed\nx\ntab\tbed\na\na\n',
			[{ name: 'dropped', byte: '\r' }, { name: 'dropped', byte: '-' }], true, undefined],
		['upper case, each word once, read 53 characters, on Linux, of a text with CR LF', 'mere WORDS  mere\na WORDS  \xc8\x98ase - well-known, tab\tbed\r\n', 'linux',
			'MERE\nWORDS\nA\n\xc8\x98ASE\n-\nWELL-KNOWN\nTAB\tBED\n',
			[{ name: 'case', letters: 'upper', wide: false }, { name: 'unique' }, { name: 'limit', bytes: 53 }], true, undefined],
		['the Windows program\'s in pieces of 6, each word once, with LF line ends, Linux shown', 'are,well-known Un  don\'t  are\r\nWORDS: a, x! are; well-known. well-known\r\n', 'linux',
			'are\nwell-k\nnown\nUn\ndon\'t\nWORDS\na\nx\n',
			[{ name: 'system', system: 'windows' }, { name: 'pieces', bytes: 6 }, { name: 'unique' }, { name: 'line-ends', ends: 'lf' }], true, undefined],
		['the Linux program\'s in pieces of 3, Windows shown', 'Zed. abcdefghijklmnopqrstuvwxyz,WORDS - ok text-simplu,text-simplu well-known a! cafe\r\nabcdefghijklmnopqrstuvwxyz ', 'windows',
			'Zed\nabc\ndef\nghi\njkl\nmno\npqr\nstu\nvwx\nyz\nWOR\nDS\n-\nok\ntex\nt-s\nimp\nlu\ntex\nt-s\nimp\nlu\nwel\nl-k\nnow\nn\na\ncaf\ne\r\nabc\ndef\nghi\njkl\nmno\npqr\nstu\nvwx\nyz\n',
			[{ name: 'system', system: 'linux' }, { name: 'pieces', bytes: 3 }], true, undefined],
		['sorted, in lower case, its last word lost: nothing on whole evidence', 'Zed well-known - mere cafe don\'t! tab\tbed  cafe: x. Un\nAna? text-simplu ', 'linux',
			'-\nana\ncafe\ncafe\ndon\'t\nmere\ntab\tbed\ntext-simplu\nun\nwell-known\nx\n',
			[], false, undefined],
	];
	for (const [name, text, system, yours, want, explained, also] of rows) {
		await t.test(name, async () => {
			const bytes = bin(text);
			const r = await described(bytes, system);
			const p = await prove(facts(r, new Uint8Array(bytes), 'windows-1252'), new Uint8Array(bin(yours)), inPage);
			assert.deepEqual([p.causes, p.explained, p.also, p.runs], [want, explained, also, likelierRuns[name]]);
		});
	}
});

// Two reading causes needed at once, where neither alone brings yours
// closer: a byte read past hides what lies behind it (a second byte that
// ends the text, a read that stops in the word after it, a separator kept
// or split at there).  Tried only where the search falls short without,
// for each byte read past, each reading cause offered after it, until
// these pairs have taken 48 runs of the program.
test('two reading causes at once, where neither alone comes closer, within 48 runs', async (t) => {
	const past = 'a?b:c;d!e.f,g ' + 'abc '.repeat(2400) + '\xff h\0i\x1a j' + 'abc '.repeat(3000);
	const high = String.fromCharCode(...Array.from({ length: 0x7f }, (_, i) => 0x80 + i));
	const rows = [
		// name, text.in, system, yours, the causes, whether they make
		// yours, the runs of the program
		['read on past a 0xFF and a NUL', 'one two\xffthree\0four five', 'linux',
			(b, s) => write(splitter(b, s, { through: '\xff\0' })),
			[{ name: 'end-byte', byte: '\0' }, { name: 'end-byte', byte: '\xff' }], true, 8],
		['read on past a 0xFF, then only 11 bytes: the limit in the word after it', 'one two\xffthree four', 'linux',
			(b, s) => write(splitter(b, s, { through: '\xff', n: 11 })),
			[{ name: 'limit', bytes: 11 }, { name: 'end-byte', byte: '\xff' }], true, 7],
		['read on past a 0xFF, not split at the comma after it', 'a b\xffc,d e', 'linux',
			(b, s) => write(splitter(b, s, { through: '\xff', seps: '?:;!. \n' })),
			[{ name: 'end-byte', byte: '\xff' }, { name: 'not-separator', byte: ',' }], true, 7],
		['read on past a NUL, split at the hyphen after it', 'one two\0three-four', 'linux',
			(b, s) => write(splitter(b, s, { through: '\0', seps: '?:;!., \n-' })),
			[{ name: 'end-byte', byte: '\0' }, { name: 'separator', byte: '-' }], true, 6],
		// A limit at 3 comes closer first, and is no cause: from the start
		// again, the pair in its place.
		['read on past a Ctrl-Z and a 0xFF, on Windows', 'one\r\ntwo\x1athree\xfffour five', 'windows',
			(b, s) => write(splitter(b, s, { through: '\x1a\xff' })),
			[{ name: 'end-byte', byte: '\x1a' }, { name: 'end-byte', byte: '\xff' }], true, 9],
		// Short of yours (a line of its own), the pairs still found, each
		// cause on whole evidence; and the one cause after a pair.
		['read on past a 0xFF and a NUL, in lower case, short of a line of yours', 'One two\xffthree\0four five', 'linux',
			(b, s) => bin(write(lowered(splitter(b, s, { through: '\xff\0' }))).toString('latin1') + 'zz\n'),
			[{ name: 'case', letters: 'lower', wide: false }, { name: 'end-byte', byte: '\0' }, { name: 'end-byte', byte: '\xff' }], false, 9],
		['past a 0xFF and a NUL, a comma kept and a hyphen split at, short of a line of yours', 'a-b c\xffd-e f\0g-h i,j k;l', 'linux',
			() => bin('a\nb\nc\xffd\ne\nf\0g\nh\ni,j\nk\nl\nzz\n'),
			[{ name: 'end-byte', byte: '\0' }, { name: 'end-byte', byte: '\xff' }, { name: 'not-separator', byte: ',' },
				{ name: 'separator', byte: '-' }], false, 22],
		// A byte read past, or a separator kept, is proved by making it a
		// byte the program keeps in words and the text lacks: here none.
		['a text that holds every byte from 0x80 to 0xFE: no byte to prove a 0xFF read past or a comma kept with', `one,two three\xff${high} four`, 'linux',
			(b, s) => write(splitter(b, s, { through: '\xff', seps: '?:;!. \n' })), [], false, 1],
		// No 0xFF in it either: 0xFF ends the text, never a word's byte, and
		// is not asked.
		['a text that holds every byte from 0x80 to 0xFE, none 0xFF: no byte to prove a NUL read past with', `one two\0${high} four`, 'linux',
			(b, s) => write(splitter(b, s, { through: '\0' })), [], false, 1],
		// Yours no splitter's of that text (each word once all that
		// stands): 80 runs without the pairs, then 48 for them, and no more.
		['a text past the limit with three bytes that end it, yours no splitter\'s: the pairs stop at 48 runs', past, 'linux',
			() => bin('zz?:;!.,\nabc\nqq\n'), [{ name: 'unique' }], false, 128],
	];
	for (const [name, text, system, yours, want, explained, runs] of rows) {
		await t.test(name, async () => {
			const b = bin(text);
			const p = await prove(facts(await described(b, system), new Uint8Array(b), 'windows-1252'),
				new Uint8Array(yours(b, system)), inPage);
			assert.deepEqual([p.causes, p.explained, p.runs], [want, explained, runs]);
		});
	}
});

// However many bytes a splitter splits at, every one is named: those the
// evidence shows are taken in one step, and the work is bounded by the
// program's runs alone (12 steps, one run a candidate, one a cause kept),
// the same in every engine.
test('a splitter at every byte but letters and digits: its 22 separators, in 48 runs', async () => {
	const text = 'a-b\'c"d(e)f[g]h{i}j<k>l/m|n_o+p=q*r#s@t%u&v~w ok, more.';
	const y = bin(text.split(/[^A-Za-z0-9]+/).filter(Boolean).map((w) => w + '\n').join(''));
	const b = bin(text);
	const p = await prove(facts(await described(b, 'linux'), new Uint8Array(b), 'windows-1252'), new Uint8Array(y), inPage);
	assert.deepEqual([p.causes.map((k) => k.name + ' ' + k.byte).join(', '), p.explained, p.runs],
		[[...'"#%&\'()*+-/<=>@[]_{|}~'].map((ch) => 'separator ' + ch).join(', '), true, 48]);
});

// A proof no request asks for any more stops at its next await: no run of
// the program after the moment it is given up, whichever run that is; one
// still asked for goes on to the same causes.
test('a proof given up stops at its next await, one still asked for goes on', async (t) => {
	const text = 'a-b\'c"d(e)f[g]h{i}j<k>l/m|n_o+p=q*r#s@t%u&v~w ok, more.';
	const y = new Uint8Array(bin(text.split(/[^A-Za-z0-9]+/).filter(Boolean).map((w) => w + '\n').join('')));
	const b = bin(text);
	const r = await described(b, 'linux');
	const gone = new Error('given up');
	// Given up as run k of the program ends: the proof's runs counted.
	for (const k of [1, 2, 10, 47]) {
		await t.test(`given up as run ${k} ends: ${k} runs, no more`, async () => {
			let runs = 0;
			let up = false;
			const live = () => {
				if (up)
					throw gone;
			};
			await assert.rejects(prove(facts(r, new Uint8Array(b), 'windows-1252'), y, async (chars) => {
				runs++;
				const out = await inPage(chars);
				up = runs === k;
				return out;
			}, y.length, live), gone);
			await new Promise((resolve) => setTimeout(resolve, 50));
			assert.equal(runs, k);
		});
	}
	await t.test('still asked for at every await: its causes, in its 48 runs', async () => {
		let asked = 0;
		const p = await prove(facts(r, new Uint8Array(b), 'windows-1252'), y, inPage, y.length, () => {
			asked++;
		});
		assert.deepEqual([p.causes.length, p.explained, p.runs, asked > p.runs], [22, true, 48, true]);
	});
});

// What the sentences cite is the proof's own evidence: the first word a
// cut or pieces changes in the text.out the other causes make, and where
// a byte read past or kept in words stands in the bytes read.
test('what the sentences cite, from the proof\'s evidence', async (t) => {
	const rows = [
		['a cut of the words a separator kept makes: world. at line 2', 'Hello, world. This is x.y fine!\nok', 'linux',
			'Hello\nworld\nThis\nis\nx.y\nfine\nok\n', { cut: { n: 2, w: 'world.' }, 'not-separator.': 12 }],
		['pieces on Windows, the CR of CR LF aside', `a ${'x'.repeat(25)}\r\nb`, 'windows',
			write(inPieces(10)(splitter(bin(`a ${'x'.repeat(25)}\r\nb`), 'windows'))).toString('latin1'), { pieces: { n: 2, w: 'x'.repeat(25) } }],
		['a 0xFF read past', 'one two\xffthree four', 'linux', 'one\ntwo\xffthree\nfour\n', { 'end-byte\xff': 7 }],
		['a Ctrl-Z read past on Windows', 'one\r\ntwo\x1athree four', 'windows', 'one\r\ntwo\x1athree\r\nfour\r\n', { 'end-byte\x1a': 8 }],
		['a separator kept, past the first line', 'ab cd\nef;gh', 'linux', 'ab\ncd\nef;gh\n', { 'not-separator;': 8 }],
		['a split cites nothing of its own', 'a well-known b', 'linux', 'a\nwell\nknown\nb\n', {}],
		// What is cited may stand first.
		['a cut of the first line', `${'x'.repeat(25)} a`, 'linux', `${'x'.repeat(19)}\na\n`, { cut: { n: 1, w: 'x'.repeat(25) } }],
		['a 0xFF read past, the first byte', '\xffone two', 'linux', '\xffone\ntwo\n', { 'end-byte\xff': 0 }],
		['a separator kept, the first byte', ',one two', 'linux', ',one\ntwo\n', { 'not-separator,': 0 }],
		// Found by a random splitter: pieces of 5 and the last word lost, where
		// the other causes' text.out has no line longer than 5 bytes that
		// stands in yours' place: nothing cited.
		['pieces with nothing to cite', 'ok\r\nx\r\na? \xc8ase,abcdefghijklmnop\x00qrstuvwxyz! \xc8ase', 'linux',
			'ok\r\nx\r\na\n\xc8ase\nabcde\nfghij\nklmno\n', {}],
	];
	for (const [name, text, system, yours, want] of rows) {
		await t.test(name, async () => {
			const b = bin(text);
			const p = await prove(facts(await described(b, system), new Uint8Array(b), 'windows-1252'), new Uint8Array(bin(yours)), inPage);
			assert.deepEqual([p.explained, p.cites], [true, want]);
		});
	}
});

// A file longer than the 1 MiB read of it: its last line, cut by the
// page's read, proves nothing (no 'no line end after its last line').
test('a file read only in part: no cause from its cut tail', async () => {
	const b = bin('one two');
	const r = await described(b, 'linux');
	const yours = new Uint8Array(bin('one\r\ntwo\r\non'));
	const p = await prove(facts(r, new Uint8Array(b), 'windows-1252'), yours, inPage, yours.length + 1000);
	assert.deepEqual([p.causes, p.explained, p.made], [[{ name: 'line-ends', ends: 'crlf' }], true, 'one\r\ntwo\r\n']);
	// Read whole, the same bytes are a line more than the program's.
	const q = await prove(facts(r, new Uint8Array(b), 'windows-1252'), yours, inPage, yours.length);
	assert.deepEqual(q.explained, false);
});

// A run that fails proves nothing: the other system's, said to have failed,
// and a reading cause's, tried no further.
test('a run of the program that fails is no proof', async (t) => {
	const cases = [
		// name, text.in, system, yours, the runs that fail, the causes,
		// whether they make yours, whether the other system's run failed,
		// the awaits of the check (the other system's failed run is not
		// tried again)
		['the other system\'s run', crlfText, 'linux', (b) => write(splitter(b, 'windows')),
			// Without the other system's run, the nearest it can prove: CR LF
			// written, and a read that stops before the CR the last line
			// end leaves alone on Linux.  The limit is not this splitter's
			// mistake, but it stands on whole evidence: read to 52 bytes, up
			// to "tab", it takes away one line, the CR after the "!" (written
			// with CR LF), which yours lacks, adds none, and ends the
			// text.out made at "tab", where yours ends.  The CRs after the
			// comma and the full stop stay unexplained; a split at the CR,
			// which would explain them, reads a text with no CR, a run that
			// fails here.
			(s) => !s.includes('\r') && s.includes('Ana'), [{ name: 'line-ends', ends: 'crlf' }, { name: 'limit', bytes: 52 }], false, true, 298],
		['the other system\'s run, the cause found without it', crlfText, 'windows',
			(b, s) => write(splitter(b, s, { seps: '?:;!., \n-' })), (s) => s.includes('\r'),
			[{ name: 'separator', byte: '-' }], true, true, 82],
		// The program asked whether 0x80 is a word's byte, and its run
		// failing: the next byte asked instead.
		['a word byte\'s run', 'one two\xffthree four', 'linux', (b, s) => write(splitter(b, s, { through: '\xff' })),
			(s) => s === '\x80', [{ name: 'end-byte', byte: '\xff' }], true, false, 86],
		// Read past a 0xFF and a NUL: the pair that reads past the 0xFF
		// first fails, and the other order gives them.
		['a pair\'s run', 'one two\xffthree\0four five', 'linux', (b, s) => write(splitter(b, s, { through: '\xff\0' })),
			(s) => s.includes('\x80') && s.includes('\0'), [{ name: 'end-byte', byte: '\0' }, { name: 'end-byte', byte: '\xff' }],
			true, false, 214],
		// A split at the hyphen would give yours; pieces of 5 would write
		// "well-", a line yours lacks: no cause.
		['a split\'s run', 'a well-known b', 'linux', (b, s) => write(splitter(b, s, { seps: '?:;!., \n-' })),
			(s) => s.includes('well known'), [], false, false, 311],
	];
	for (const [name, text, system, yours, fails, want, explained, otherFailed, awaits] of cases) {
		await t.test(name, async () => {
			const bytes = bin(text);
			const r = await described(bytes, system);
			let asked = 0;
			const p = await prove(facts(r, new Uint8Array(bytes), 'windows-1252'), new Uint8Array(yours(bytes, system)),
				async (chars) => {
					if (fails(Buffer.from(chars).toString('latin1')))
						throw new Error('the run failed');
					return inPage(chars);
				}, undefined, () => {
					asked++;
				});
			assert.deepEqual([p.causes, p.explained, p.otherFailed, asked], [want, explained, otherFailed, awaits]);
		});
	}
});

test('bytes as a string of bytes and back, a text.out\'s lines, a byte in hex', () => {
	const b = new Uint8Array(20000).map((_, i) => (i * 7) & 0xff);
	assert.equal(asString(b), Buffer.from(b).toString('latin1'));
	assert.deepEqual(bytes(asString(b)), b);
	assert.deepEqual([hex('\t'), hex('\xff'), hex('\xe2\x80\x94')], ['0x09', '0xFF', '0xE2 0x80 0x94']);
	const cases = [
		// a text.out, its lines, whether the last ends in a line feed
		['', [], true], // no line, none without its line feed
		['one', ['one'], false],
		['one\ntwo\n', ['one', 'two'], true],
		['one\r\n\ntwo', ['one\r', '', 'two'], false],
		['\n', [''], true],
	];
	for (const [s, l, lf] of cases)
		assert.deepEqual(lines(s), { l, lf }, JSON.stringify(s));
});

test('the last word is open when the read ends in it, whatever ended the read', async () => {
	const cases = [
		// text.in, system, whether its last word has no separator after it
		['one two', 'linux', true],
		['one two.', 'linux', false],
		['one two\n', 'linux', false],
		['one two\xffthree', 'linux', true],
		['one two.\xffthree', 'linux', false],
		['one two\0three', 'linux', true],
		['one two\x1a', 'windows', true],
		['one two \x1a', 'windows', false],
		['one two\x1a', 'linux', true],
		['', 'linux', false],
		['one ' + 'x'.repeat(9999), 'linux', true],
		[' x'.repeat(5000), 'linux', false],
	];
	for (const [text, system, open] of cases) {
		const b = new Uint8Array(bin(text));
		const r = await described(b, system);
		const f = facts(r, b, 'windows-1252');
		assert.deepEqual([f.open, f.size, f.system, f.guess, f.bytes, f.saved], [open, b.length, system, 'windows-1252', b, r.saved],
			JSON.stringify(text));
	}
});

// The parts of a proof, each on the cases where it decides something.
test('how far a text.out is from yours, as bags of lines', () => {
	const cases = [
		// yours, a text.out, the lines either lacks, the lines shared, the
		// lines in the same place
		['a\nb\nc\n', 'a\nb\nc\n', { n: 0, same: 3, at: 3 }],
		// Only in order, or in the last line end: less than a line apart.
		['a\nb\nc\n', 'c\nb\na\n', { n: 0.5, same: 3, at: 1 }],
		['a\nb\nc\n', 'a\nb\nc', { n: 0.5, same: 3, at: 3 }],
		// Yours' last line, with no line end after CR LF lines, held with or
		// without its CR, whichever is nearer.
		['a\r\nb', 'a\r\nb\r\n', { n: 0.5, same: 2, at: 2 }],
		['a\r\nb', 'a\r\nb\n', { n: 0.5, same: 2, at: 2 }],
		['a\r\nb', 'a\r\nc\r\n', { n: 2, same: 1, at: 1 }],
		['a\nb', 'a\nb\r\n', { n: 2, same: 1, at: 1 }], // not after LF lines
		['a\r\n\rb', 'a\r\n\rb\r\n', { n: 0.5, same: 2, at: 2 }],
		['a\n', 'a\na\na\n', { n: 2, same: 1, at: 1 }], // a line of yours shared once
		['a\na\nb\n', 'a\nb\nb\n', { n: 2, same: 2, at: 2 }],
		['a\nc\nb\n', 'a\nb\n', { n: 1, same: 2, at: 1 }],
		['a\nb\n', 'x\ny\nz\n', { n: 5, same: 0, at: 0 }],
		// Yours' last line held both ways shares as many: as it is.
		['a\r\nb', 'b\r\nb\n', { n: 2, same: 1, at: 1 }],
		// A text.out longer than yours: its lines past yours' end stand
		// where yours has none.
		['a\n', 'a\nb\n', { n: 1, same: 1, at: 1 }],
	];
	for (const [y, c, want] of cases)
		assert.deepEqual(from(y)(c), want, JSON.stringify([y, c]));
});

test('the characters of a text and how often each stands in it, in the order they come', () => {
	const cases = [
		// s, whether it is read as UTF-8, its characters and their counts
		['abca', false, [['a', 2], ['b', 1], ['c', 1]]],
		['\xc4\x83a\xc4\x83\xff', true, [['\xc4\x83', 2], ['a', 1], ['\xff', 1]]],
		['\xc4\x83\xc4\x83', false, [['\xc4', 2], ['\x83', 2]]],
		['a\x83', true, [['a', 1], ['\x83', 1]]], // yours need not be UTF-8
		['', true, []],
	];
	for (const [s, wide, want] of cases)
		assert.deepEqual([...tally(s, wide)], want, JSON.stringify([s, wide]));
});

test('the length at which yours cuts words, and where yours may have stopped reading', () => {
	const cut = [
		// the text.out made, yours, the lengths to try
		['abcdef\nab\n', 'abc\nab\n', [3]],
		['abc\nab\n', 'abc\nab\n', []], // no word of the program's is longer
		['abcdef\r\nab\r\n', 'abc\r\nab\r\n', [3]], // a CR is no byte of a word
		['a\rbcd\n', 'a\rb\n', [3]], // but one inside a line is
		['abc\n', '\n', []], // a line of nothing cuts nothing
	];
	for (const [c, y, want] of cut)
		assert.deepEqual(lengths(c, y), want, JSON.stringify([c, y]));
	const long = 'abc '.repeat(2500);
	const read = [
		// text.in's characters, yours, the characters to read
		['one two three', 'one\ntwo\n', [7]],
		['one two three', 'ONE\n', [3]], // found in either case
		['one two three', 'one\r\ntwo\r\n', [7]],
		['one two three', 'one\r\ntwo\n', [7]], // a CR before a line feed is no byte read
		['one two three', 'one\nzzz\ntwo\n', [3]], // up to the first not found
		['one two three', 'zzz\n', []],
		['one two three', 'one\ntwo\nthree\n', []], // read to the end
		['a\rb c', 'a\rb\n', [3]],
		// Near the limit: the whole text first, where yours stops, and one
		// character either side of the limit.
		[long, 'abc\nabc\nabc\n', [10000, 11, 9998]],
		[long, 'abc\n'.repeat(2500), [10000, 9998]], // yours ends at the limit
		[long, 'zzz\n', [10000, 9998]],
		['ab '.repeat(3332) + 'ab', 'ab\n', [9998, 2, 10000]],
	];
	for (const [text, y, want] of read)
		assert.deepEqual(reach(text, y), want, JSON.stringify([text.slice(0, 20), y.slice(0, 20)]));
});

// A writing cause's value as the key of the text.outs made: as a string,
// but a list of line numbers by its length, its ends and its sum, the
// same for the same list, asked again.
test('a writing cause\'s value as a key of the text.outs made', () => {
	const lines = [2, 5, 9];
	const rows = [
		// the value, its key
		['crlf', 'crlf'],
		[19, '19'],
		[true, 'true'],
		[['\xc4\x83', '-'], '\xc4\x83,-'],
		[lines, '3:2:9:16'],
		[lines, '3:2:9:16'],
		[[0], '1:0:0:0'],
		[[], ''],
	];
	assert.deepEqual(rows.map(([v]) => key(v)), rows.map(([, want]) => want));
});

test('the values each writing cause tries, from the text.out made and yours', () => {
	const values = (name, c, y, f = { utf8: false, guess: 'windows-1252', open: false }) =>
		writes.find((w) => w.name === name).values(c, y, f);
	const cases = [
		// the cause, the text.out made, yours, the facts, its values
		['sorted', 'b\na\n', 'a\nb\n', undefined, [true]],
		['sorted', 'a\nb\n', 'b\na\n', undefined, []],
		['unique', 'a\na\n', 'a\n', undefined, [true]],
		['unique', 'a\na\n', 'a\na\n', undefined, []],
		['last-word', 'a\nb\n', 'a\n', { open: true }, [true]],
		['last-word', 'a\nb\n', 'a\n', { open: false }, []],
		['last-word', 'a\nb\n', 'a\nc\n', { open: true }, []],
		['line-ends', 'a\nb\n', 'a\r\nb\r\n', undefined, ['crlf']],
		['line-ends', 'a\r\nb\r\n', 'a\nb\n', undefined, ['lf']],
		['line-ends', 'a\nb\n', 'a\nc\n', undefined, []],
		['line-ends', 'a\r\nb\r\n', '\na\r\nb\r\n', undefined, ['lf']], // a line feed first, after no CR
		['empty-lines', 'a\nb\n', 'a\n\nb\n\n', undefined, [[1, 3]]],
		['empty-lines', 'a\nb\n', 'a\nb\n', undefined, []],
		// A line of a CR alone, where yours' other lines end in LF and the
		// program's in CR LF; not where yours' end in CR LF too.
		['empty-lines', 'a\r\nb\r\n', 'a\n\r\nb\n', undefined, [[1]]],
		['empty-lines', 'a\r\nb\r\n', 'a\r\n\r\r\nb\r\n', undefined, []],
		['empty-lines', 'a\r\nb\r\n', 'a\nb\n', undefined, []],
		['last-line-feed', 'a\nb\n', 'a\nb', undefined, [true]],
		['last-line-feed', 'a\nb', 'a\nb', undefined, []],
		['last-line-feed', '', 'a', undefined, []],
		['last-line-feed', 'a\n', '', undefined, []],
		['encoding', 'ab\n', '\xff\xfea\x00b', undefined, ['utf-16le', 'utf-16le-bom', 'utf-16be', 'utf-16be-bom']],
		['encoding', 'ab\n', '\xfe\xffab', undefined, ['utf-16le', 'utf-16le-bom', 'utf-16be', 'utf-16be-bom']],
		['encoding', 'ab\n', 'a\x00b\x00', undefined, ['utf-16le', 'utf-16le-bom', 'utf-16be', 'utf-16be-bom']],
		...['\xffab', 'a\xfeb', '\xfeab', 'a\xffb', 'ab'].map((y) => ['encoding', 'ab\n', y, undefined, []]),
		['encoding', 'ab\n', 'a\xef\xbf\xbd\n', { utf8: true }, ['utf-8-replaced']],
		['encoding', 'Ia\xbai\n', 'Ia\xc5\x9fi\n', { utf8: false, guess: 'windows-1250' }, ['utf-8']],
		['encoding', 'Ia\xbai\n', 'Ia\xc5\x9fi\n', { utf8: true }, []],
	];
	for (const [name, c, y, f, want] of cases)
		assert.deepEqual(values(name, c, y, f), want, JSON.stringify([name, c, y]));
	// Written in UTF-8 from the legacy encoding the page guessed, or
	// windows-1252 where it guessed none.
	const encoding = writes.find((w) => w.name === 'encoding');
	assert.deepEqual([encoding.apply('\xe9\n', 'utf-8', { utf8: false }), encoding.apply('\xba\n', 'utf-8', { utf8: false, guess: 'windows-1250' })],
		['\xc3\xa9\n', '\xc5\x9f\n']);
});

test('yours in another encoding read back into the bytes it encodes, or not at all', () => {
	const u8 = (s) => Buffer.from(s).toString('latin1');
	const cases = [
		// yours, its encoding, the text's, the bytes it encodes (null: none)
		['\xff\xfea\x00b\x00', 'utf-16le-bom', { utf8: true }, 'ab'],
		['a\x00b\x00', 'utf-16le', { utf8: true }, 'ab'],
		['\xfe\xff\x00a\x00b', 'utf-16be-bom', { utf8: true }, 'ab'],
		['a\x00b\x00', 'utf-16be', { utf8: true }, u8('\u6100\u6200')],
		['a\x00b', 'utf-16le', { utf8: true }, null], // an odd byte encodes no character
		['\xff\xfe\xe9\x00', 'utf-16le-bom', { utf8: false, guess: 'windows-1252' }, '\xe9'],
		['Ia\xc5\x9fi', 'utf-8', { utf8: false, guess: 'windows-1250' }, 'Ia\xbai'],
		['Ia\xc5\x9fi', 'utf-8', { utf8: false, guess: 'windows-1252' }, null], // no ş in windows-1252
		['caf\xc3\xa9', 'utf-8', { utf8: false }, 'caf\xe9'], // windows-1252 where none is guessed
		['a\x00', 'utf-8', { utf8: false, guess: 'windows-1252' }, 'a\x00'],
		['ab', 'utf-8', { utf8: false, guess: 'shift_jis' }, null], // more bytes a character
		['ab', 'utf-8-replaced', { utf8: true }, null],
	];
	for (const [y, v, f, want] of cases)
		assert.equal(unencoded(y, v, f), want, JSON.stringify([y, v, f]));
	const legacy = [
		// characters, the encoding, their bytes in it (null: none)
		['caf\u00e9', 'windows-1252', 'caf\xe9'],
		['Ia\u015fi', 'windows-1250', 'Ia\xbai'],
		['a\u0103', 'windows-1252', null], // no ă in windows-1252
		['\0a', 'windows-1252', '\0a'],
		['', 'windows-1252', ''],
		['ab', 'shift_jis', null], // more bytes a character
	];
	assert.deepEqual(legacy.map(([s, enc]) => inLegacy(s, enc)), legacy.map(([, , want]) => want));
});

// A turn of the task queue ends at the message or the timer, whichever
// comes first, and never within the task that asks for it.
test('a turn of the task queue: a message or a timer, whichever comes first', async (t) => {
	const { MessageChannel: Channel, setTimeout: timer } = globalThis;
	const rows = [
		// name, whether the message comes, whether the timer does
		['both come', true, true],
		['a message held back, as WebKit may: the timer', false, true],
		['a timer held, as a nested one is: the message', true, false],
	];
	for (const [name, message, timed] of rows) {
		await t.test(name, async () => {
			const channels = [];
			let closed = 0;
			globalThis.MessageChannel = class extends Channel {
				constructor() {
					super();
					channels.push(this);
					if (!message)
						this.port2.postMessage = () => {};
					const close = this.port1.close.bind(this.port1);
					this.port1.close = () => {
						closed++;
						close();
					};
				}
			};
			globalThis.setTimeout = (f, ms) => timed ? timer(f, ms) : 0;
			let done = false;
			let p;
			try {
				p = turn().then(() => {
					done = true;
				});
			} finally {
				globalThis.MessageChannel = Channel;
				globalThis.setTimeout = timer;
			}
			for (let i = 0; i < 20; i++)
				await null;
			const within = done;
			await p;
			await new Promise((resolve) => timer(resolve, 5));
			// Its channel closed where the message came: nothing held open.
			assert.deepEqual([within, done, channels.length, closed], [false, true, 1, message ? 1 : 0]);
			for (const c of channels)
				c.port1.close();
		});
	}
});

// A check yields the page a turn of its task queue before each reading of
// yours, and after every 8 ms of its work; it asks whether it is still
// wanted at each await.  On a clock that moves 4 ms at each look, the turns
// are counted as the channels they open.
test('the turns a check yields and the awaits it asks at, counted', async (t) => {
	const text = 'a-b\'c"d(e)f[g]h{i}j<k>l/m|n_o+p=q*r#s@t%u&v~w ok, more.';
	const rows = [
		// name, text.in, system, yours, the runs, the turns, the awaits
		['22 separators', text, 'linux', bin(text.split(/[^A-Za-z0-9]+/).filter(Boolean).map((w) => w + '\n').join('')), 48, 45, 323],
		['UTF-16 LE of a UTF-8 text, sorted', Buffer.from('\u0219ase \u0103la bun').toString('latin1'), 'linux',
			Buffer.from('\ufeffbun\n\u0219ase\n\u0103la\n', 'utf16le'), 2, 67, 384],
		['read the whole file, of 24,003 bytes', 'abc '.repeat(6000) + 'end', 'linux', bin('abc\n'.repeat(6000) + 'end\n'), 6, 18, 120],
	];
	const { MessageChannel: Channel } = globalThis;
	const { now } = performance;
	for (const [name, textIn, system, yours, runs, turns, awaits] of rows) {
		await t.test(name, async () => {
			const b = bin(textIn);
			const r = await described(b, system);
			let opened = 0;
			let clock = 0;
			let asked = 0;
			globalThis.MessageChannel = class extends Channel {
				constructor() {
					super();
					opened++;
				}
			};
			performance.now = () => clock += 4;
			try {
				const p = await prove(facts(r, new Uint8Array(b), 'windows-1252'), new Uint8Array(yours), inPage, yours.length, () => {
					asked++;
				});
				assert.deepEqual([p.runs, opened, asked], [runs, turns, awaits]);
			} finally {
				globalThis.MessageChannel = Channel;
				performance.now = now;
			}
		});
	}
});

test('causes in the order the page names them: the kind, then the byte', () => {
	const c = (name, byte) => byte === undefined ? { name } : { name, byte };
	const causes = [c('separator', '-'), c('separator', '\t'), c('not-separator', ','), c('limit'), c('not-separator', '!'),
		c('case'), c('system')];
	assert.deepEqual(inOrder(causes), [c('system'), c('case'), c('limit'), c('not-separator', '!'), c('not-separator', ','),
		c('separator', '\t'), c('separator', '-')]);
});

// Where they explain yours, by the first line each changes of the
// program's text.out; of one line, or changing none, in the order above.
test('causes that explain yours listed by the first line each changes, then in the order of the list', () => {
	const mine = 'Ab\ncd-e\nf\n';
	const [sys, cs, sep, lf, lim] = [{ name: 'system' }, { name: 'case' }, { name: 'separator', byte: '-' },
		{ name: 'last-line-feed' }, { name: 'limit' }];
	// name, the causes with what each alone makes, the order listed
	const rows = [
		['lower case at line 1 before a split at line 2', [[cs, 'ab\ncd-e\nf\n'], [sep, 'Ab\ncd\ne\nf\n']], [cs, sep]],
		['a split and upper case both first at line 2: in the order of the list', [[sep, 'Ab\ncd\ne\nf\n'], [cs, 'Ab\nCD-E\nF\n']], [cs, sep]],
		['a last line end, past every line, after a split', [[lf, 'Ab\ncd-e\nf'], [sep, 'Ab\ncd\ne\nf\n']], [sep, lf]],
		['a read short at line 2 before the system, which changes line 3', [[sys, 'Ab\ncd-e\ng\n'], [lim, 'Ab\ncd\n']], [lim, sys]],
		['one that changes no line stands after those that do', [[sys, mine], [sep, 'Ab\ncd\ne\nf\n']], [sep, sys]],
	];
	for (const [name, changes, want] of rows) {
		const ks = changes.map(([k]) => k);
		assert.deepEqual(byFirstLine([...ks].reverse(), changes.map(([k, made]) => ({ causes: [k], made })), mine), want, name);
	}
});
