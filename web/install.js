// Installable, and kept for use with no network, once loaded from a web
// host.  From a file there is nothing to install or keep: the browser would
// refuse to read the manifest and to register the worker, and say so.

if (/^https?:$/.test(location.protocol)) {
	const manifest = document.createElement('link');
	manifest.rel = 'manifest';
	manifest.href = 'manifest.webmanifest';
	document.head.append(manifest);
	if ('serviceWorker' in navigator)
		navigator.serviceWorker.register('sw.js').catch((e) =>
			console.warn('word_splitter: the page is not kept for use offline:', e));
}
