// Where a Stryker report's mutant stands in the source it mutated, and
// that source with the mutant in place: for the scripts that try a
// report's mutants again.

export function placed(file) {
	const src = file.source;
	const starts = [0];
	for (let i = 0; i < src.length; i++) {
		if (src[i] === '\n')
			starts.push(i + 1);
	}
	// Stryker's lines and columns count from 1.
	const at = (p) => starts[p.line - 1] + p.column - 1;
	return {
		src,
		was: (m) => src.slice(at(m.location.start), at(m.location.end)),
		with: (m) => src.slice(0, at(m.location.start)) + m.replacement + src.slice(at(m.location.end)),
	};
}
