// Built into the program's module, where its embedded .wasm is in reach: the
// page compiles that once a page load and starts every run from it.
Module['wasmBytes'] = function () {
	return tryParseAsDataURI(wasmBinaryFile);
};
