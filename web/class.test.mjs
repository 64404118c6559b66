// A class's files, without a browser: which files of a folder or a pick
// are checked (files.js), where a file first differs before its proof
// (compare.js), and the table as CSV (csv.js).
//
//   node --test web/class.test.mjs

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { csv, field } from './csv.js';
import { aProgram, cases as caseRows, dropped, firstLine, gather, matcher, natural, pack, packed, picked, record, texts, why } from './files.js';
import { where } from './compare.js';

const pattern = 'text.out *.out *.txt';

test('a folder\'s files are checked when their names match the pattern', () => {
	const cases = [
		// pattern, name, matched
		[pattern, 'text.out', true],
		[pattern, 'a.out', true],
		[pattern, 'TEXT.OUT', true],
		[pattern, 'notes.txt', true],
		[pattern, 'main.c', false],
		[pattern, 'text.out.bak', false],
		[pattern, 'textXout', false],
		[pattern, 'out', false],
		['text.out', 'mytext.out', false],
		['text.out', 'text.outs', false],
		['a?.in, *.csv', 'ab.in', true],
		['a?.in, *.csv', 'abc.in', false],
		['a?.in, *.csv', 'check.csv', true],
		['', 'text.out', false],
		// Any character, a line feed too.
		[pattern, 'a\nb.out', true],
		['a?b.out', 'a\nb.out', true],
		['a?b.out', 'a\n\nb.out', false],
	];
	for (const [p, name, want] of cases)
		assert.equal(matcher(p)(name), want, `${JSON.stringify(p)} ${name}`);
});

const file = (size) => ({ size });

test('a set is sorted by path, with why a file is not checked', () => {
	const cases = [
		// name, entries [path, size], folder, then the files [path, skip],
		// left out by the pattern, more than are checked
		['a folder', [['c/main.c', 10], ['b/text.out', 10], ['a/out.txt', 10], ['.git/x.out', 1]], 'class',
			[['.git/x.out', 'hidden'], ['a/out.txt', ''], ['b/text.out', '']], 1, 0],
		['a hidden folder\'s file', [['a/.old/text.out', 1], ['a/text.out', 1]], 'c',
			[['a/.old/text.out', 'hidden'], ['a/text.out', '']], 0, 0],
		// Checked on its first 1 MiB.
		['over 1 MiB in a set of several', [['a.out', 2 ** 20 + 1], ['b.out', 2 ** 20]], '',
			[['a.out', ''], ['b.out', '']], 0, 0],
		['a single file, however large', [['huge.bin', 2 ** 30]], '', [['huge.bin', '']], 0, 0],
		['picked by hand: no pattern', [['main.c', 1]], '', [['main.c', '']], 0, 0],
		['two of the same name', [['text.out', 1], ['text.out', 2], ['text.out', 3]], '',
			[['text.out', ''], ['text.out (2)', ''], ['text.out (3)', '']], 0, 0],
		['an empty folder', [], 'empty', [], 0, 0],
		['the pattern on the name, not the path', [['ab/text.out', 1], ['text.out/x', 1]], 'f', [['ab/text.out', '']], 1, 0],
		['sorted, from any order', ['e', 'A', 'k', 'b', 'i', 'B', 'g', 'a', 'j', 'c', 'h', 'd', 'f'].map((n) => [`${n}.out`, 1]), '',
			['A', 'B', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'].map((n) => [`${n}.out`, '']), 0, 0],
		['in natural order', ['s10/text.out', 's2/text.out', 's1/text.out', 's02/text.out'].map((n) => [n, 1]), 'c',
			['s1/text.out', 's02/text.out', 's2/text.out', 's10/text.out'].map((n) => [n, '']), 0, 0],
	];
	for (const [name, entries, folder, files, left, more] of cases) {
		const s = gather(entries.map(([path, size]) => ({ path, file: file(size) })), folder, pattern);
		assert.deepEqual({ files: s.files.map((f) => [f.path, f.skip]), left: s.left, more: s.more, folder: s.folder },
			{ files, left, more, folder }, name);
	}
	// The pattern is of names: a folder's name is not matched, nor the path.
	assert.deepEqual(gather([{ path: 'ab/text.out', file: file(1) }, { path: 'text.out/x', file: file(1) }], 'f', 'text.out')
		.files.map((f) => f.path), ['ab/text.out']);
	// Of one name, in the order picked.
	assert.deepEqual(gather([3, 1, 2].map((size) => ({ path: 'text.out', file: file(size) })), '', pattern).files
		.map((f) => f.file.size), [3, 1, 2]);
});

test('paths in natural order', () => {
	const cases = [
		// a, b, the sign of their order
		['student2', 'student10', -1],
		['student10', 'student2', 1],
		['s2/text.out', 's2/text.out', 0],
		['s02', 's2', -1],
		['s1b', 's02', -1],
		['a', 'a1', -1],
		['B', 'a', -1],
		['9', '10', -1],
		['x99y', 'x100', -1],
		['v1.10', 'v1.9', 1],
		['12345678901234567890', '12345678901234567891', -1],
		['a1', 'a', 1],
		['a1bb', 'a1c', -1], // the rest after a number by its code units
		['s2', 's02', 1], // of the same number, as the code units compare
		['s02', 's002', 1],
	];
	for (const [a, b, want] of cases)
		assert.equal(Math.sign(natural(a, b)), want, `${a} ${b}`);
});

test('a program is known by its first bytes', () => {
	// MZ, and PE and two NULs where its header says, at offset.
	const peAt = (offset) => {
		const b = Buffer.alloc(0x90);
		b.write('MZ', 0, 'latin1');
		b.writeUInt32LE(offset, 0x3c);
		b.write('PE\0\0', offset, 'latin1');
		return b;
	};
	const pe = Buffer.alloc(0x90);
	pe.write('MZ', 0, 'latin1');
	pe.writeUInt32LE(0x80, 0x3c);
	pe.write('PE\0\0', 0x80, 'latin1');
	const cases = [
		// name, first bytes, a program
		['ELF', Buffer.from('\x7fELF\x02\x01\x01\0', 'latin1'), true],
		['PE', pe, true],
		['MZ with no PE header', Buffer.concat([Buffer.from('MZ'), Buffer.alloc(0x90)]), false],
		['a word MZ', Buffer.from('MZ\nab\n'), false],
		['Mach-O 64-bit', Buffer.from([0xcf, 0xfa, 0xed, 0xfe, 7, 0, 0, 1]), true],
		['Mach-O 32-bit', Buffer.from([0xce, 0xfa, 0xed, 0xfe]), true],
		['Mach-O big-endian', Buffer.from([0xfe, 0xed, 0xfa, 0xce]), true],
		['Mach-O universal', Buffer.from([0xca, 0xfe, 0xba, 0xbe]), true],
		['a script', Buffer.from('#!/bin/sh\necho\n'), true],
		['a script, a space after #!', Buffer.from('#! /usr/bin/env python3\n'), true],
		['# and ! in a word', Buffer.from('#!x\n'), false],
		['a text.out', Buffer.from('one\ntwo\n'), false],
		['ELF cut short', Buffer.from('\x7fEL', 'latin1'), false],
		['PE right after the MZ header, at 0x40', peAt(0x40), true],
		['MZ whose PE offset points into its own header', peAt(4), false],
		['a PE header with no MZ', Buffer.concat([Buffer.from('XX'), peAt(0x80).subarray(2)]), false],
		['a text of more than 64 bytes', Buffer.from('one two three '.repeat(10)), false],
		['empty', Buffer.alloc(0), false],
	];
	for (const [name, bytes, want] of cases)
		assert.equal(aProgram(new Uint8Array(bytes)), want, name);
});

test('the text.in of a set: at its top, the text; in a folder, the text of the files under it', () => {
	const cases = [
		// name, paths, folder, then the top text.in, each other path with
		// its own text.in, and how many folders have one
		['picked with files', ['text.in', 'a.out', 'b.out'], '', 'text.in', [['a.out', null], ['b.out', null]], 0],
		['at the top of a folder', ['c/text.in', 'c/a/text.out'], 'c', 'c/text.in', [['c/a/text.out', null]], 0],
		['in its folders', ['c/s1/text.in', 'c/s1/text.out', 'c/s2/text.in', 'c/s2/deep/text.out', 'c/s3/text.out'], 'c', null,
			[['c/s1/text.out', 'c/s1/text.in'], ['c/s2/deep/text.out', 'c/s2/text.in'], ['c/s3/text.out', null]], 2],
		['at the top and in a folder', ['c/TEXT.IN', 'c/s1/text.in', 'c/s1/text.out', 'c/x.out'], 'c', 'c/TEXT.IN',
			[['c/s1/text.out', 'c/s1/text.in'], ['c/x.out', null]], 1],
		['none', ['c/a.out', 'c/text.inx'], 'c', null, [['c/a.out', null], ['c/text.inx', null]], 0],
		['two picked: the first', ['text.in', 'text.in', 'a.out'], '', 'text.in', [['a.out', null]], 0],
		['two at the top: the first by path', ['c/text.in', 'c/TEXT.IN', 'c/a.out'], 'c', 'c/TEXT.IN', [['c/a.out', null]], 0],
		['a name that only ends as text.in', ['c/old-text.in', 'c/a.out'], 'c', null, [['c/old-text.in', null], ['c/a.out', null]], 0],
	];
	for (const [name, paths, folder, top, rest, folders] of cases) {
		const t = texts(paths.map((path) => ({ path })), folder);
		assert.deepEqual([t.top?.path ?? null, t.rest.map((e) => [e.path, t.own(e.path)?.path ?? null]), t.folders],
			[top, rest, folders], name);
	}
});

test('a folder of thousands of files: the first 1,000 checked', () => {
	const entries = Array.from({ length: 1003 }, (_, i) => ({ path: `f/${String(1002 - i).padStart(4, '0')}.out`, file: file(1) }));
	const s = gather(entries, 'f', pattern);
	assert.deepEqual([s.files.length, s.files[0].path, s.files[999].path, s.left, s.more],
		[1000, 'f/0000.out', 'f/0999.out', 0, 3]);
});

test('a pack of cases after its runner: each result with its own case\'s text.in', () => {
	const cases = [
		// name, paths in the folder, then each case found: [its name, its
		// result's path, its text.in's path or null]; or null: no pack
		['a pack', ['p/README.txt', 'p/run.sh', 'p/02-b/text.in', 'p/02-b/linux/text.out', 'p/02-b/windows/text.out',
			'p/01-a/text.in', 'p/01-a/linux/text.out', 'p/results/02-b.out', 'p/results/01-a.out'],
		[['01-a', 'p/results/01-a.out', 'p/01-a/text.in'], ['02-b', 'p/results/02-b.out', 'p/02-b/text.in']]],
		['a case with no text.in, and one with only its Windows answer', ['14-none/linux/text.out', 'results/14-none.out',
			'22-w/windows/text.out', '22-w/text.in', 'results/22-w.out'],
		[['14-none', 'results/14-none.out', null], ['22-w', 'results/22-w.out', '22-w/text.in']]],
		['a case not run: no result, no row', ['p/01-a/text.in', 'p/01-a/linux/text.out', 'p/02-b/text.in',
			'p/02-b/linux/text.out', 'p/results/02-b.out'], [['02-b', 'p/results/02-b.out', 'p/02-b/text.in']]],
		['a result whose case is not there', ['p/results/01-a.out', 'p/01-b/linux/text.out'], null],
		['a case folder with no answer', ['p/results/01-a.out', 'p/01-a/text.in'], null],
		['results not of cases', ['p/results/a.out', 'p/a/linux/text.out', 'p/results/01-a.txt', 'p/01-a/linux/text.out'], null],
		['a class\'s folder', ['c/ana/text.out', 'c/bob/text.out'], null],
		['results beside another pack\'s cases', ['p/results/01-a.out', 'q/01-a/linux/text.out'], null],
		['a pack in folders of long names', ['word_splitter-1.0-cases/results/01-a.out', 'word_splitter-1.0-cases/01-a/linux/text.out'],
			[['01-a', 'word_splitter-1.0-cases/results/01-a.out', null]]],
		['a folder whose name ends in results', ['p/myresults/01-a.out', 'p/my01-a/linux/text.out', '01-a/linux/text.out'], null],
		['a result\'s name with more after it', ['p/results/01-a.out.bak', 'p/01-a/linux/text.out'], null],
	];
	for (const [name, paths, want] of cases) {
		const files = new Map(paths.map((path) => [path, { path }]));
		const got = pack(paths.map((path) => ({ path, file: files.get(path) })));
		assert.deepEqual(got && got.map((c) => [c.path, c.file.path, c.textIn && c.textIn.path]), want, name);
		if (got)
			assert.deepEqual(got.map((f) => f.skip), got.map(() => ''), name);
	}
});

test('where a pack stands: run, its results alone, not run, or no pack', () => {
	const rows = [
		// name, the paths, then what packed() finds: its root and its
		// record's path, or { alone } or { notRun }; or null
		['a pack run, with its record', ['p/01-a/text.in', 'p/01-a/linux/text.out', 'p/results/status.tsv', 'p/results/01-a.out'],
			{ root: 'p/', record: 'p/results/status.tsv' }],
		['a pack run by the 1.0 runner: no record', ['p/01-a/linux/text.out', 'p/results/01-a.out'], { root: 'p/', record: null }],
		['a pack whose results/ holds its record alone', ['01-a/windows/text.out', 'results/status.tsv'],
			{ root: '', record: 'results/status.tsv' }],
		['a pack whose results are only what the program printed', ['p/01-a/linux/text.out', 'p/results/01-a.stdout'],
			{ root: 'p/', record: null }],
		['results/ alone, with its record', ['results/status.tsv', 'results/01-a.out'], { alone: 'results' }],
		['results/ alone, of the 1.0 runner', ['results/01-a.out', 'results/02-b.out'], { alone: 'results' }],
		['a folder of results with another file checked', ['results/01-a.out', 'results/ana.out'], null],
		['cases with no results/', ['p/01-a/text.in', 'p/01-a/linux/text.out'], { notRun: true }],
		['a class\'s folder', ['c/ana/text.out', 'c/bob/text.out'], null],
		['a record beside no case, in a folder', ['x/results/status.tsv'], { alone: 'results' }],
		['a pack of longer names', ['pack/01-alpha/linux/text.out', 'pack/results/01-alpha.out'], { root: 'pack/', record: null }],
		['two packs run: the first by name', ['q/01-a/linux/text.out', 'q/results/01-a.out', 'p/01-a/linux/text.out', 'p/results/01-a.out'],
			{ root: 'p/', record: null }],
		['a copy of a case\'s text.out is no case', ['p/01-a/linux/text.out.orig', 'p/results/01-a.out'], null],
		['a folder whose name only ends as a case\'s', ['p/x01-a/linux/text.out', 'p/results/01-a.out'], null],
		['a copy of a result is no result', ['p/01-a/linux/text.out', 'p/results/01-a.out.orig'], { notRun: true }],
		['a folder whose name only ends in results', ['01-a/linux/text.out', 'xresults/01-a.out'], { notRun: true }],
		['results/ alone, of longer names', ['results/01-alpha.out', 'results/02-beta.out'], { alone: 'results' }],
		['results/ alone with a copy of a result', ['results/01-a.out', 'results/01-a.out.bak'], { alone: 'results' }],
		['a folder of results in a folder, of the 1.0 runner', ['x/results/01-a.out', 'x/results/02-b.out'], null],
		['results/ alone with its record, and another file checked', ['results/status.tsv', 'results/01-a.out', 'results/ana.out'],
			{ alone: 'results' }],
		['a folder with no .out file', ['c/notes.txt', 'c/main.c'], null],
	];
	for (const [name, paths, want] of rows) {
		const got = packed(paths.map((path) => ({ path, file: { path } })));
		assert.deepEqual(got && 'root' in got ? { root: got.root, record: got.record && got.record.path } : got, want, name);
	}
});

test('a pack\'s record: a row a case, with what its runner saw', () => {
	const head = 'case\tstatus\texit\tseconds\tsystem\n';
	assert.equal(record('case,status\n01-a,ok\n'), null, 'not a record');
	assert.equal(record(''), null, 'empty');
	// Columns after the five are the runner's to add; a case is two
	// digits, a hyphen and a name, at the start of its line.
	assert.deepEqual(record('case\tstatus\texit\tseconds\tsystem\tnote\n01-alpha\tok\t0\t0\twindows\tx\nx01-a\tok\t0\t0\tlinux\n01-\ufeffb\tok\t0\t0\tlinux\n'),
		[{ path: '01-alpha', status: 'ok', exit: '0', seconds: '0', system: 'windows' },
			{ path: '01-\ufeffb', status: 'ok', exit: '0', seconds: '0', system: 'linux' }]);
	const lines = record('\ufeff' + head + ['01-a\tok\t0\t0\tlinux', '02-b\tdiffers\t0\t1\tlinux', '03-c\texit\t139\t0\tlinux',
		'04-d\texit\t1\t0\tlinux', '05-e\ttimed-out\t\t5\tlinux', '06-f\tno-text.out\t0\t0\tlinux', '07-g\tno-text.out\t0\t0\tlinux',
		'08-h\texit\t3221225477\t0.031\twindows', '09-i\texit\t2\t0.010\twindows', 'not a case', ''].join('\r\n'));
	assert.deepEqual(lines.map((l) => Object.values(l)), [['01-a', 'ok', '0', '0', 'linux'], ['02-b', 'differs', '0', '1', 'linux'],
		['03-c', 'exit', '139', '0', 'linux'], ['04-d', 'exit', '1', '0', 'linux'], ['05-e', 'timed-out', '', '5', 'linux'],
		['06-f', 'no-text.out', '0', '0', 'linux'], ['07-g', 'no-text.out', '0', '0', 'linux'],
		['08-h', 'exit', '3221225477', '0.031', 'windows'], ['09-i', 'exit', '2', '0.010', 'windows']]);
	const paths = ['p/01-a/text.in', 'p/results/01-a.out', 'p/results/02-b.out', 'p/results/03-c.out', 'p/results/04-d.out',
		'p/results/04-d.stderr', 'p/results/05-e.out', 'p/results/06-f.stdout', 'p/results/08-h.out', 'p/results/09-i.out'];
	const entries = paths.map((path) => ({ path, file: { path, size: path.endsWith('stdout') ? 70000 : 5 } }));
	// Each row: its result's path, its text.in's, its stderr's, its system,
	// what the row says first, why it is not compared, and whether causes
	// are looked for.
	assert.deepEqual(caseRows(entries, 'p/', lines).map((f) => [f.path, f.file?.path ?? null, f.textIn?.path ?? null,
		f.stderr?.path ?? null, f.system, f.status, f.said, f.skip, f.noCauses]), [
		['01-a', 'p/results/01-a.out', 'p/01-a/text.in', null, 'linux', 'ok', '', '', false],
		['02-b', 'p/results/02-b.out', null, null, 'linux', 'differs', '', '', false],
		['03-c', 'p/results/03-c.out', null, null, 'linux', 'exit', 'Exit status 139 (killed by signal 11)',
			'Exit status 139 (killed by signal 11): not compared', true],
		['04-d', 'p/results/04-d.out', null, 'p/results/04-d.stderr', 'linux', 'exit', 'Exit status 1', '', true],
		['05-e', 'p/results/05-e.out', null, null, 'linux', 'timed-out', 'Timed out', 'Timed out: not compared', false],
		['06-f', null, null, null, 'linux', 'no-text.out', 'No text.out; it wrote 64 KiB or more to standard output',
			'No text.out; it wrote 64 KiB or more to standard output', false],
		['07-g', null, null, null, 'linux', 'no-text.out', 'No text.out', 'No text.out', false],
		['08-h', 'p/results/08-h.out', null, null, 'windows', 'exit', 'Exit status 3221225477 (0xC0000005)',
			'Exit status 3221225477 (0xC0000005): not compared', true],
		['09-i', 'p/results/09-i.out', null, null, 'windows', 'exit', 'Exit status 2', '', true],
	]);
});

// What a runner's record says of a case at the edges: a signal's exit
// status is 129 to 191 on Linux, an exception's 0xC0000000 and on under
// Windows; what it wrote to standard output, by its size.
test('what the runner said of a case, at the edges of a signal, an exception and 64 KiB', () => {
	const rows = [
		// name, the record's line, the sizes of its result and its standard
		// output (null: none kept), what the row says, why it is not compared
		['exit 128', ['exit', '128', 'linux'], [5, null], 'Exit status 128', ''],
		['exit 129: signal 1', ['exit', '129', 'linux'], [5, null], 'Exit status 129 (killed by signal 1)', 'Exit status 129 (killed by signal 1): not compared'],
		['exit 191: signal 63', ['exit', '191', 'linux'], [5, null], 'Exit status 191 (killed by signal 63)', 'Exit status 191 (killed by signal 63): not compared'],
		['exit 192', ['exit', '192', 'linux'], [5, null], 'Exit status 192', ''],
		['under Windows, 0xC0000000', ['exit', '3221225472', 'windows'], [5, null], 'Exit status 3221225472 (0xC0000000)',
			'Exit status 3221225472 (0xC0000000): not compared'],
		['under Windows, one below', ['exit', '3221225471', 'windows'], [5, null], 'Exit status 3221225471', ''],
		['under Windows, 129 is no signal', ['exit', '129', 'windows'], [5, null], 'Exit status 129', ''],
		['no text.out, 65,535 bytes printed', ['no-text.out', '0', 'linux'], [null, 65535],
			'No text.out; it wrote 65,535 bytes to standard output', 'No text.out; it wrote 65,535 bytes to standard output'],
		['no text.out, 64 KiB printed', ['no-text.out', '0', 'linux'], [null, 65536],
			'No text.out; it wrote 64 KiB or more to standard output', 'No text.out; it wrote 64 KiB or more to standard output'],
		['an exit with what it printed: only its status said', ['exit', '1', 'linux'], [5, 10], 'Exit status 1', ''],
		['right, but its result not kept', ['ok', '0', 'linux'], [null, null], '', 'No result kept'],
		['a status other than exit: its exit number no kill', ['differs', '139', 'linux'], [5, null], '', ''],
	];
	for (const [name, [status, exit, system], [out, stdout], said, skip] of rows) {
		const entries = [];
		if (out !== null)
			entries.push({ path: 'results/01-a.out', file: { size: out } });
		if (stdout !== null)
			entries.push({ path: 'results/01-a.stdout', file: { size: stdout } });
		const [row] = caseRows(entries, '', [{ path: '01-a', status, exit, seconds: '0', system }]);
		assert.deepEqual([row.said, row.skip], [said, skip], name);
	}
});

// The first line of what a program wrote, as its row shows it.
test('the first line of a file, at most 200 characters, its line end left out', async () => {
	const rows = [
		// name, the file, its first line
		['no file', null, ''],
		['an empty file', new Blob([]), ''],
		['one line', new Blob(['only']), 'only'],
		['CR LF', new Blob(['one\r\ntwo\r\n']), 'one'],
		['a CR alone kept', new Blob(['one\rtwo\nthree']), 'one\rtwo'],
		['a line of 300', new Blob(['x'.repeat(300) + '\n']), 'x'.repeat(200)],
		['UTF-8', new Blob(['\u0219ase\n']), '\u0219ase'],
	];
	assert.deepEqual(await Promise.all(rows.map(([, f]) => firstLine(f))), rows.map(([, , want]) => want));
});

test('a field of the CSV', () => {
	const cases = [
		// value, as written
		['text.out', 'text.out'],
		['', ''],
		[null, ''],
		[3, '3'],
		['a,b', '"a,b"'],
		['say "so"', '"say ""so"""'],
		['two\nlines', '"two\nlines"'],
		['cr\r', '"cr\r"'],
		['=1+1', '\'=1+1'],
		['+1', '\'+1'],
		['-1', '\'-1'],
		['@SUM(A1)', '\'@SUM(A1)'],
		['\tx', '\'\tx'],
		['=a,"b"', '"\'=a,""b"""'],
		['a=1', 'a=1'],
		['separator=0x2D;cut=19', 'separator=0x2D;cut=19'],
	];
	for (const [v, want] of cases)
		assert.equal(field(v), want, JSON.stringify(v));
});

test('the CSV: a byte-order mark, and CR LF after each record', () => {
	assert.equal(csv([['file', 'yours'], ['a/text.out', 'x,y']]), '\ufefffile,yours\r\na/text.out,"x,y"\r\n');
	assert.equal(csv([]), '\ufeff');
});

test('where a file first differs, before its proof', () => {
	const cases = [
		// the program's, yours, then the line, the program's line and yours
		['one\ntwo\n', 'one\nTwo\n', 2, 'two', 'Two'],
		['one\ntwo\n', 'one\ntwo', 2, 'two', 'two'],
		['one\ntwo\n', 'one\n', 2, 'two', undefined],
		['one\n', 'one\ntwo\n', 2, undefined, 'two'],
		['one\n', '', 1, 'one', undefined],
		['one\r\n', 'one\n', 1, 'one\r', 'one'],
		['ab\ncd\n', 'ab\ncx\ny\n', 2, 'cd', 'cx'],
		['a\n', 'b\n', 1, 'a', 'b'],
		['a\n', '\na\n', 1, 'a', ''],
	];
	for (const [ms, ys, line, mine, yours] of cases)
		assert.deepEqual(where(ms, ys), { line, mine, yours }, JSON.stringify([ms, ys]));
});

// A folder as a browser hands it over: each file as { name, size }, each
// folder as [name, ...children]; as handles (Chromium) or entries, whose
// reader gives them two at a time, as Chromium's gives 100.
const named = (name) => ({ name, size: name.length });
function handle(x) {
	if (!Array.isArray(x))
		return { kind: 'file', name: x.name, getFile: async () => { x.read?.(); return x; } };
	const [name, ...children] = x;
	return { kind: 'directory', name, async *values() { for (const c of children) yield handle(c); } };
}
function entry(x) {
	if (!Array.isArray(x))
		return { isDirectory: false, name: x.name, file: (ok) => { x.read?.(); ok(x); } };
	const [name, ...children] = x;
	return { isDirectory: true, name, createReader: () => {
		let at = 0;
		return { readEntries: (ok) => { ok(children.slice(at, at + 2).map(entry)); at += 2; } };
	} };
}
const item = (x, { handles = true, entries = true } = {}) => ({
	kind: 'file',
	getAsFileSystemHandle: handles ? async () => handle(x) : undefined,
	webkitGetAsEntry: entries ? () => entry(x) : undefined,
	getAsFile: () => Array.isArray(x) ? null : x,
});

test('a drop\'s files, at any depth, each named by its path in the folder dropped', async () => {
	const tree = ['class', ['ana', named('text.out'), named('main.c')], ['bob', ['deep', named('text.out')]],
		named('c.txt'), named('d.out'), named('e.out')];
	const paths = (r) => [r.folder, r.entries.map((e) => [e.path, e.file.name])];
	const want = ['class', [['class/ana/text.out', 'text.out'], ['class/ana/main.c', 'main.c'],
		['class/bob/deep/text.out', 'text.out'], ['class/c.txt', 'c.txt'], ['class/d.out', 'd.out'], ['class/e.out', 'e.out']]];
	assert.deepEqual(paths(await dropped({ items: [item(tree)] })), want, 'as handles');
	assert.deepEqual(paths(await dropped({ items: [item(tree, { handles: false })] })), want, 'as entries');
	// A handle that cannot be had: the entry.
	const failing = { ...item(tree), getAsFileSystemHandle: () => Promise.reject(new Error('no')) };
	assert.deepEqual(paths(await dropped({ items: [failing] })), want, 'a handle refused');
	// Files, and a string dragged with them, which is no file.
	const a = named('a.out');
	const b = named('b.out');
	assert.deepEqual(paths(await dropped({ items: [item(a, { handles: false }), { kind: 'string' }, item(b)] })),
		['', [['a.out', 'a.out'], ['b.out', 'b.out']]]);
	// A browser that gives files alone.
	assert.deepEqual(paths(await dropped({ files: [a, b] })), ['', [['a.out', 'a.out'], ['b.out', 'b.out']]]);
	assert.deepEqual(paths(await dropped({ items: [], files: [] })), ['', []]);
	assert.deepEqual(paths(await dropped({})), ['', []]);
	// The items, not the files beside them, which are the same again.
	assert.deepEqual(paths(await dropped({ items: [item(a)], files: [a] })), ['', [['a.out', 'a.out']]]);
	// A folder as a handle alone, and an item that is none of them.
	assert.deepEqual(paths(await dropped({ items: [item(['one', a], { entries: false })] })), ['one', [['one/a.out', 'a.out']]]);
	assert.deepEqual(paths(await dropped({ items: [{ kind: 'file', getAsFile: () => null }] })), ['', []]);
	// Two folders: the first names the drop.
	assert.deepEqual(paths(await dropped({ items: [item(['one', a]), item(['two', b])] })),
		['one', [['one/a.out', 'a.out'], ['two/b.out', 'b.out']]]);
});

test('a folder of thousands is read no further than the files that can be checked', async () => {
	const many = ['f', ...Array.from({ length: 25000 }, (_, i) => named(`${i}.out`))];
	for (const how of [{}, { handles: false }]) {
		const r = await dropped({ items: [item(many, how)] });
		assert.ok(r.entries.length > 20000 && r.entries.length <= 20002, `${JSON.stringify(how)}: ${r.entries.length}`);
	}
});

test('a walk that a later set takes over stops at its next step', async () => {
	// gone() true once k files are read: each walk stops there, the
	// items after it too.
	let reads = 0;
	const counted = (name) => ({ ...named(name), read: () => reads++ });
	const tree = ['class', ['ana', counted('text.out'), counted('main.c')], ['bob', ['deep', counted('text.out')]],
		counted('c.txt'), counted('d.out')];
	const all = ['class/ana/text.out', 'class/ana/main.c', 'class/bob/deep/text.out', 'class/c.txt', 'class/d.out', 'e.out'];
	for (const how of [{}, { handles: false }]) {
		for (const k of [0, 1, 2, 3, 5, Infinity]) {
			reads = 0;
			const r = await dropped({ items: [item(tree, how), item(named('e.out'))] }, () => reads >= k);
			assert.deepEqual(r.entries.map((e) => e.path), all.slice(0, k), `${JSON.stringify(how)} ${k}`);
		}
	}
});

test('a folder picked: each file named by its path in it; a file picked alone by its name', () => {
	assert.deepEqual(picked([{ name: 'text.out', webkitRelativePath: 'class/ana/text.out' }, { name: 'b.out', webkitRelativePath: '' }])
		.map((e) => e.path), ['class/ana/text.out', 'b.out']);
});

test('a read error as a sentence', () => {
	assert.deepEqual([why(new DOMException('The file could not be read', 'NotReadableError')),
		why({ name: 'NotFoundError' }), why('gone.'), why(undefined)],
	['The file could not be read.', 'NotFoundError.', 'gone.', 'undefined.']);
});
