// The files of a class to check: picked, several at once, or found in a
// folder, picked or dropped, at any depth.  A folder's files are those
// whose names match a pattern, so that the students' sources and programs
// are left out; files picked by hand are all checked.

import { most } from './bytes.js';

export const mostFiles = 1000; // a folder's files checked, at most

// A name matcher for a pattern: globs, * and ?, split at spaces or commas.
export function matcher(p) {
	const globs = p.split(/[\s,]+/).filter(Boolean).map((g) => new RegExp('^' +
		g.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*').replace(/\?/g, '.') + '$', 'i'));
	return (name) => globs.some((g) => g.test(name));
}

// A file's read error as the browser says it (a folder is one case of
// many), as a sentence.
export const why = (e) => `${e?.message || e?.name || e}`.replace(/[^.]$/, '$&.');

const base = (path) => path.slice(path.lastIndexOf('/') + 1);
// Entries in the order of their paths, as the code units compare.
const byPath = (a, b) => a.path < b.path ? -1 : a.path > b.path ? 1 : 0;

// The set to check, of entries [{ path, file }] found in the folder named
// folder, or picked (''): sorted by path, each with why it is not checked,
// if it is not, or undefined until its size is known (skipped()); with how
// many the pattern left out, and how many more there were than are checked.
export function gather(entries, folder, p) {
	const match = matcher(p);
	const kept = folder ? entries.filter((e) => match(base(e.path))) : [...entries];
	kept.sort(byPath);
	// Files picked by hand from two folders may share a name.
	const seen = new Map();
	const files = kept.slice(0, mostFiles).map((e) => {
		const n = (seen.get(e.path) || 0) + 1;
		seen.set(e.path, n);
		return {
			path: n > 1 ? `${e.path} (${n})` : e.path, file: e.file,
			// A file's size is asked for when it is reached: Chromium asks
			// the disk for each, which for thirty files is a long task.
			skip: e.path.split('/').some((c) => c.startsWith('.')) ? 'hidden' : kept.length > 1 ? undefined : '',
		};
	});
	return { files, left: entries.length - kept.length, more: kept.length - files.length, folder };
}

// Why file f of a set is not checked ('' if it is): in a set of several,
// one over 1 MiB is left out.
export const skipped = (f) => f.skip ??= f.file.size > most ? 'over 1 MiB' : '';

// A pack of cases after its runner has run: results/NN-name.out beside
// each case's folder NN-name/, which holds the case's text.in (but for the
// case that has none) and its right text.out for each system.  Its files to
// check are the results, each named by its case and checked against that
// case's text.in (null: no text.in, an empty text); null if entries are no
// pack.
export function pack(entries) {
	const paths = new Map(entries.map((e) => [e.path, e.file]));
	const cases = [];
	for (const e of entries) {
		const m = /^(.*\/)?results\/(\d\d-[^/]+)\.out$/.exec(e.path);
		const at = m && `${m[1] || ''}${m[2]}/`;
		if (m && (paths.has(`${at}linux/text.out`) || paths.has(`${at}windows/text.out`)))
			cases.push({ path: m[2], file: e.file, textIn: paths.get(`${at}text.in`) || null, skip: '' });
	}
	cases.sort(byPath);
	// Two digits name a case: a hundred at most.
	return cases.length ? cases : null;
}

// A folder's files, from a handle (Chromium, where a page opened from a
// folder cannot read a dropped one's entries) or an entry.
async function walkHandle(h, at, out) {
	for await (const c of h.values()) {
		if (out.length > 20 * mostFiles)
			return;
		if (c.kind === 'directory')
			await walkHandle(c, `${at}${c.name}/`, out);
		else
			out.push({ path: at + c.name, file: await c.getFile() });
	}
}
async function walkEntry(e, at, out) {
	const r = e.createReader();
	for (;;) {
		const some = await new Promise((resolve, reject) => r.readEntries(resolve, reject));
		if (!some.length || out.length > 20 * mostFiles)
			return;
		for (const c of some) {
			if (c.isDirectory)
				await walkEntry(c, `${at}${c.name}/`, out);
			else
				out.push({ path: at + c.name, file: await new Promise((resolve, reject) => c.file(resolve, reject)) });
		}
	}
}

// What a drop holds: { entries, folder } where folder names the folder
// dropped, if one was.  Each item's handle or entry is asked for before
// any await: the drop's items are gone after it.
export async function dropped(dt) {
	const items = Array.from(dt.items || []).filter((i) => i.kind === 'file');
	const ways = items.map((i) => ({
		handle: i.getAsFileSystemHandle ? i.getAsFileSystemHandle().catch(() => null) : null,
		entry: i.webkitGetAsEntry ? i.webkitGetAsEntry() : null,
		file: i.getAsFile(),
	}));
	const entries = [];
	let folder = '';
	for (const w of ways) {
		const h = w.handle && await w.handle;
		if (h && h.kind === 'directory') {
			folder ||= h.name;
			await walkHandle(h, `${h.name}/`, entries);
		} else if (!h && w.entry && w.entry.isDirectory) {
			folder ||= w.entry.name;
			await walkEntry(w.entry, `${w.entry.name}/`, entries);
		} else if (w.file)
			entries.push({ path: w.file.name, file: w.file });
	}
	if (!items.length)
		entries.push(...Array.from(dt.files || [], (f) => ({ path: f.name, file: f })));
	return { entries, folder };
}

// A folder picked: its files, each named by its path in it.
export const picked = (list) => Array.from(list, (f) => ({ path: f.webkitRelativePath || f.name, file: f }));
