// Keeps the page's files, once it has been opened from a web host, so that
// it opens and splits with no network.  The cache is named by a digest of
// the files, filled in as the page is built: a new release is fetched whole
// into a cache of its own, which then replaces the old one.
'use strict';

const cache = 'word_splitter-@digest@';
const files = [@files@];

self.addEventListener('install', (e) => {
	// Past the browser's HTTP cache, so that no file is of an older release.
	e.waitUntil(caches.open(cache)
		.then((c) => c.addAll(files.map((f) => new Request(f, { cache: 'reload' }))))
		.then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
	e.waitUntil(caches.keys()
		.then((keys) => Promise.all(keys.filter((k) => k !== cache)
			.map((k) => caches.delete(k))))
		.then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
	if (e.request.method !== 'GET')
		return;
	e.respondWith(caches.open(cache)
		.then((c) => c.match(e.request, { ignoreSearch: true }))
		.then((r) => r || fetch(e.request)));
});
