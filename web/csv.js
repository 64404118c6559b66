// Rows as CSV (RFC 4180), for a spreadsheet: UTF-8 with a byte-order mark,
// so that it is read as UTF-8; CR LF between records.  No DOM here.

// A field as it is written: quoted where it holds a comma, a quote or a
// line end; one a spreadsheet would run as a formula (=, +, -, @, or a tab
// or CR first) made text by a quote mark before it.
export function field(v) {
	let s = String(v ?? '');
	if (/^[=+\-@\t\r]/.test(s))
		s = `'${s}`;
	return /[",\r\n]/.test(s) ? `"${s.replace(/"/g, '""')}"` : s;
}

export const csv = (rows) => '\ufeff' + rows.map((r) => r.map(field).join(',') + '\r\n').join('');
