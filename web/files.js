// The files of a class to check: picked, several at once, or found in a
// folder, picked or dropped, at any depth.  A folder's files are those
// whose names match a pattern, so that the students' sources and programs
// are left out; files picked by hand are all checked.

const mostFiles = 1000; // a folder's files checked, at most

// A name matcher for a pattern: globs, * and ?, split at spaces or commas;
// * and ? take any character, a line feed too.
export function matcher(p) {
	const globs = p.split(/[\s,]+/).filter(Boolean).map((g) => new RegExp('^' +
		g.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*').replace(/\?/g, '.') + '$', 'is'));
	return (name) => globs.some((g) => g.test(name));
}

// A file's read error as the browser says it (a folder is one case of
// many), as a sentence.
export const why = (e) => `${e?.message || e?.name || e}`.replace(/[^.]$/, '$&.');

const base = (path) => path.slice(path.lastIndexOf('/') + 1);
// Paths in natural order: a run of digits by its number (student2 before
// student10), the rest, and digits of the same number (02, 2), as the code
// units compare.
export function natural(a, b) {
	const x = a.split(/(\d+)/);
	const y = b.split(/(\d+)/);
	for (let i = 0; i < x.length && i < y.length; i++) {
		if (x[i] === y[i])
			continue;
		const [p, q] = [x[i].replace(/^0+/, ''), y[i].replace(/^0+/, '')];
		if (i % 2 && p !== q)
			return p.length !== q.length ? p.length - q.length : p < q ? -1 : 1;
		return x[i] < y[i] ? -1 : 1;
	}
	return x.length - y.length;
}
const byPath = (a, b) => natural(a.path, b.path);

// Whether a file's first bytes are a program's: an ELF, PE or Mach-O
// header, or a #! line.  A compiled a.out matches *.out.
export function aProgram(b) {
	const at = (i, ...v) => v.every((x, k) => b[i + k] === x);
	if (at(0, 0x7f, 0x45, 0x4c, 0x46) || at(0, 0x23, 0x21, 0x2f) || at(0, 0x23, 0x21, 0x20, 0x2f))
		return true;
	if ([[0xfe, 0xed, 0xfa, 0xce], [0xfe, 0xed, 0xfa, 0xcf], [0xce, 0xfa, 0xed, 0xfe], [0xcf, 0xfa, 0xed, 0xfe],
		[0xca, 0xfe, 0xba, 0xbe]].some((m) => at(0, ...m)))
		return true;
	// MZ, and where its header says, PE and two NULs (a file too short to
	// say has none there).
	const pe = b[0x3c] | b[0x3d] << 8 | b[0x3e] << 16 | b[0x3f] << 24;
	return at(0, 0x4d, 0x5a) && pe >= 0x40 && at(pe, 0x50, 0x45, 0, 0);
}

// The text.in among a set's entries, given in folder (''; picked): at its
// top, the one its files are checked against (top, or null); in its
// folders, each the text of the files under it (own(path): the nearest
// text.in in a folder above path, or null); and the entries that are
// none of them (rest).
export function texts(entries, folder) {
	const isText = (e) => /^text\.in$/i.test(base(e.path));
	const depth = (e) => e.path.split('/').length - (folder && e.path.startsWith(`${folder}/`) ? 1 : 0);
	const ins = entries.filter(isText);
	const top = ins.filter((e) => depth(e) === 1).sort(byPath)[0] || null;
	const inFolders = new Map(ins.filter((e) => depth(e) > 1).map((e) => [e.path.slice(0, e.path.lastIndexOf('/') + 1), e]));
	const own = (path) => {
		for (let at = path.lastIndexOf('/'); at > 0; at = path.lastIndexOf('/', at - 1)) {
			const t = inFolders.get(path.slice(0, at + 1));
			if (t)
				return t;
		}
		return null;
	};
	return { top, own, rest: entries.filter((e) => !isText(e)), folders: inFolders.size };
}

// The set to check, of entries [{ path, file }] found in the folder named
// folder, or picked (''): sorted by path, each with why it is not checked
// (skip), if it is not; with how many the pattern left out, and how many
// more there were than are checked.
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
			// A program, known once its first bytes are read, is left out
			// then (f.skip 'a program').
			skip: e.path.split('/').some((c) => c.startsWith('.')) ? 'hidden' : '',
		};
	});
	return { files, left: entries.length - kept.length, more: kept.length - files.length, folder };
}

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

// Where a pack stands in entries: { root, record } for a pack whose runner
// has run (the folder of its cases, with a results/ beside them; record,
// its results/status.tsv, or null for the 1.0 runner's, which wrote none);
// { alone: folder } for a pack's results/ without its cases; { notRun } for
// cases with no results/; null for no pack.
export function packed(entries) {
	const roots = new Set();
	const results = new Set();
	for (const e of entries) {
		const c = /^(.*\/)?\d\d-[^/]+\/(linux|windows)\/text\.out$/.exec(e.path);
		if (c)
			roots.add(c[1] || '');
		const r = /^(.*\/)?results\/(\d\d-[^/]+\.(out|stdout|stderr)|status\.tsv)$/.exec(e.path);
		if (r)
			results.add(r[1] || '');
	}
	const root = [...roots].sort().find((x) => results.has(x));
	if (root !== undefined)
		return { root, record: entries.find((e) => e.path === `${root}results/status.tsv`)?.file || null };
	// A folder of results named as a pack's, or holding its record.
	const named = entries.filter((e) => /^results\/\d\d-[^/]+\.out$/.test(e.path));
	if ([...results].some((x) => entries.some((e) => e.path === `${x}results/status.tsv`)) ||
		(named.length && !roots.size && named.length === entries.filter((e) => /\.out$/.test(e.path)).length))
		return { alone: 'results' };
	return roots.size ? { notRun: true } : null;
}

// The lines of a pack's record, status.tsv, as its runner writes them: a
// header, then a case a line; [{ path: the case, status, exit, seconds,
// system }], or null if it is no record.
export function record(text) {
	const [head, ...lines] = text.replace(/^\ufeff/, '').split(/\r?\n/);
	if (head.split('\t').slice(0, 5).join(' ') !== 'case status exit seconds system')
		return null;
	return lines.filter((l) => /^\d\d-[^/\t]+\t/.test(l)).map((l) => {
		const [path, status, exit, seconds, system] = l.split('\t');
		return { path, status, exit, seconds, system: system === 'windows' ? 'windows' : 'linux' };
	});
}

// Whether a case's program was killed, by a signal (run.sh: 128 + its
// number) or an exception (run.exe: 0xC0000000 and on), or timed out: its
// text.out, if any, is what it had written when it was stopped.
const killed = (r) => r.status === 'timed-out' || (r.status === 'exit' &&
	(r.system === 'windows' ? Number(r.exit) >= 0xC0000000 : Number(r.exit) > 128 && Number(r.exit) < 192));

// What a runner said of case r, as the row says it first ('' for ok and
// differs).
export function said(r) {
	if (r.status === 'timed-out')
		return 'Timed out';
	if (r.status === 'exit') {
		const n = Number(r.exit);
		const how = r.system === 'windows' ? (n >= 0xC0000000 ? ` (0x${n.toString(16).toUpperCase()})` : '') :
			n > 128 && n < 192 ? ` (killed by signal ${n - 128})` : '';
		return `Exit status ${r.exit}${how}`;
	}
	return r.status === 'no-text.out' ? 'No text.out' : '';
}

// A pack's cases, a row each, from its record: each with its result (null
// if none was kept), its text.in, what the runner kept of its standard
// output and error, its system; skip says why one is not compared: killed
// or timed out, or with no result.  A case that exited with a status
// other than 0 is compared, and noCauses: what it wrote may be cut short.
export function cases(entries, root, lines) {
	const paths = new Map(entries.map((e) => [e.path, e.file]));
	return lines.map((r) => {
		const at = `${root}${r.path}/`;
		const file = paths.get(`${root}results/${r.path}.out`) || null;
		const stdout = paths.get(`${root}results/${r.path}.stdout`) || null;
		// Where the words went, if it printed them.
		const stop = said(r) + (r.status === 'no-text.out' && stdout ? `; it wrote ${stdout.size < 65536 ?
			`${stdout.size.toLocaleString('en')} bytes` : '64 KiB or more'} to standard output` : '');
		return {
			path: r.path, file, textIn: paths.get(`${at}text.in`) || null, system: r.system, status: r.status, exit: r.exit,
			said: stop, stderr: paths.get(`${root}results/${r.path}.stderr`) || null,
			stdout,
			noCauses: r.status === 'exit',
			skip: killed(r) ? `${stop}: not compared` : file ? '' : stop || 'No result kept',
		};
	});
}

// The first line of what a program wrote (a file), at most 200 characters
// of it, its line end left out; '' if none.
export const firstLine = async (f) => f ? new TextDecoder().decode(await f.slice(0, 800).arrayBuffer())
	.split(/\r?\n/)[0].slice(0, 200) : '';

// A folder's files, from a handle (Chromium, where a page opened from a
// folder cannot read a dropped one's entries) or an entry; a walk that
// gone() says a later set has taken over stops at its next step.
async function walkHandle(h, at, out, gone) {
	for await (const c of h.values()) {
		if (out.length > 20 * mostFiles || gone())
			return;
		if (c.kind === 'directory')
			await walkHandle(c, `${at}${c.name}/`, out, gone);
		else
			out.push({ path: at + c.name, file: await c.getFile() });
	}
}
async function walkEntry(e, at, out, gone) {
	const r = e.createReader();
	for (;;) {
		const some = await new Promise((resolve, reject) => r.readEntries(resolve, reject));
		if (!some.length || out.length > 20 * mostFiles)
			return;
		for (const c of some) {
			if (gone())
				return;
			if (c.isDirectory)
				await walkEntry(c, `${at}${c.name}/`, out, gone);
			else
				out.push({ path: at + c.name, file: await new Promise((resolve, reject) => c.file(resolve, reject)) });
		}
	}
}

// What a drop holds: { entries, folder } where folder names the folder
// dropped, if one was.  Each item's handle or entry is asked for before
// any await: the drop's items are gone after it.  gone() stops the walk.
export async function dropped(dt, gone = () => false) {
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
		if (gone())
			break;
		if (h && h.kind === 'directory') {
			folder ||= h.name;
			await walkHandle(h, `${h.name}/`, entries, gone);
		} else if (!h && w.entry && w.entry.isDirectory) {
			folder ||= w.entry.name;
			await walkEntry(w.entry, `${w.entry.name}/`, entries, gone);
		} else if (w.file)
			entries.push({ path: w.file.name, file: w.file });
	}
	if (!items.length)
		entries.push(...Array.from(dt.files || [], (f) => ({ path: f.name, file: f })));
	return { entries, folder };
}

// A folder picked: its files, each named by its path in it.
export const picked = (list) => Array.from(list, (f) => ({ path: f.webkitRelativePath || f.name, file: f }));
