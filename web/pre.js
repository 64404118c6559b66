// Built into the program's module, where its embedded .wasm and its file
// system are in reach: the page compiles the .wasm once a page load and
// starts every run from it, and puts and takes the run's files through
// these, whose names in quotes survive the minifier.
Module['wasmBytes'] = function () {
	return tryParseAsDataURI(wasmBinaryFile);
};
Module['put'] = function (name, bytes) {
	FS.writeFile(name, bytes);
};
Module['take'] = function (name) {
	return FS.readFile(name);
};
