// The three browser engines that the page's test and bench/page drive, behind
// one small interface: Debian's chromium and firefox-esr through
// puppeteer-core (the DevTools protocol and WebDriver BiDi), and WebKitGTK's
// MiniBrowser through WebKitWebDriver, spoken to directly (WebDriver classic
// is a few HTTP requests) on an Xvfb display of its own.  Every browser is
// the system's; nothing here fetches one.
//
//   const b = await launch('firefox', { downloads: dir });
//   await b.load(pathToFileURL(page).href, { width: 360 });
//
// Programs, where not on PATH: CHROMIUM, FIREFOX, WEBKIT_DRIVER, MINIBROWSER,
// XVFB.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

// Installed by npm ci, which a fresh clone has not run yet: say so.
let puppeteer;
try {
	({ default: puppeteer } = await import('puppeteer-core'));
} catch (e) {
	if (e.code !== 'ERR_MODULE_NOT_FOUND')
		throw e;
	console.error('web/browsers.mjs: puppeteer-core is not installed: run npm ci in the repository\'s folder first');
	process.exit(2);
}

export const engines = ['chromium', 'firefox', 'webkit'];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function which(...names) {
	for (const n of names) {
		if (n.includes('/'))
			return n;
		for (const d of (process.env.PATH || '').split(':')) {
			const p = path.join(d, n);
			if (fs.existsSync(p))
				return p;
		}
	}
	return null;
}

function minibrowser() {
	for (const d of ['/usr/lib', '/usr/libexec']) {
		for (const sub of fs.existsSync(d) ? ['', ...fs.readdirSync(d)] : []) {
			const p = path.join(d, sub, 'webkit2gtk-4.1', 'MiniBrowser');
			if (fs.existsSync(p))
				return p;
		}
	}
	return null;
}

function need(p, what) {
	if (!p)
		throw new Error(`${what}: not found; install it or name it in the environment`);
	return p;
}

// Run in the page after every load: what the page reports of itself, for
// engines whose driver shows no console, and for every engine the CSP
// refusals and the files it loaded.
function watch() {
	if (window.problems)
		return;
	window.problems = [];
	for (const k of ['error', 'warn']) {
		const f = console[k];
		console[k] = function (...a) {
			window.problems.push(`console.${k}: ${a.join(' ')}`);
			return f.apply(this, a);
		};
	}
	addEventListener('error', (e) => window.problems.push(`error: ${e.message}` +
		(e.filename ? ` (${e.filename.replace(/.*\//, '')}:${e.lineno}:${e.colno})` : '')));
	addEventListener('unhandledrejection', (e) =>
		window.problems.push(`unhandled rejection: ${e.reason}`));
	document.addEventListener('securitypolicyviolation', (e) =>
		window.problems.push(`refused by the CSP (${e.violatedDirective}): ${e.blockedURI}`));
	// Records the size of every part of a file the page reads.
	window.readSizes = [];
	const read = Blob.prototype.arrayBuffer;
	Blob.prototype.arrayBuffer = function () {
		window.readSizes.push(this.size);
		return read.call(this);
	};
}

// What the page has told watch(), and every file it loaded from outside
// its own folder.
function report() {
	const dir = location.href.replace(/[^/]*([?#].*)?$/, '');
	const outside = performance.getEntriesByType('resource').map((e) => e.name)
		.filter((u) => !u.startsWith(dir) && !/^(blob|data):/.test(u));
	return [...(window.problems || []), ...outside.map((u) => `loaded: ${u}`)];
}

// The part that every engine shares, on top of a few primitives.
class Browser {
	constructor(engine, downloads) {
		this.engine = engine;
		this.downloads = downloads;
		this.seen = []; // problems the driver itself reported
		this.during = []; // what the caller said it did since the last load
		this.loaded = false;
		this.lastSave = 0;
	}

	async load(url, { width = 1280, height = 800 } = {}) {
		await this.collect();
		await this.open(url, width, height);
		await this.eval(watch);
		this.loaded = true;
	}

	async collect() {
		if (this.loaded) {
			const during = this.during.length ? ` (during: ${this.during.join('; ')})` : '';
			this.seen.push(...(await this.eval(report)).map((p) => p + during));
		}
		this.loaded = false;
		this.during = [];
	}

	async problems() {
		await this.collect();
		return this.seen;
	}

	// The browser's languages, as navigator.languages gives them, for
	// the pages loaded after; false where the driver cannot set them.
	async language() {
		return false;
	}

	// The system the browser says it runs on (os: 'Windows', say, or
	// null for its own), as navigator.userAgentData and navigator.platform
	// give it, for the pages loaded after; false where the driver cannot
	// set it.
	async platform() {
		return false;
	}

	async waitFor(fn, ...args) {
		for (const t0 = Date.now(); ; await sleep(20)) {
			const v = await this.eval(fn, ...args);
			if (v)
				return v;
			if (Date.now() - t0 > Number(process.env.WAIT || 20000))
				throw new Error(`timed out waiting for ${fn}`);
		}
	}

	// Saves text.out with the page's link, as a user would, and returns
	// its bytes; or the file name that another link, id, saves.  An engine
	// may make the file before it has written it: the save is done when the
	// file holds size bytes, if the caller knows how many, else when it has
	// stopped growing.
	async download(size, id = 'download', name = 'text.out') {
		for (const f of fs.readdirSync(this.downloads))
			fs.rmSync(path.join(this.downloads, f), { recursive: true });
		// Chromium drops downloads past ten a second, silently.
		await sleep(Math.max(0, this.lastSave + 150 - Date.now()));
		this.lastSave = Date.now();
		// In view, though each save in WebKit adds a bar above the page
		// that pushes its foot out of the window.
		await this.eval((i) => document.getElementById(i).scrollIntoView({ block: 'center' }), id);
		await this.click(`#${id}`);
		const f = path.join(this.downloads, name);
		let last = -1, same = 0;
		for (const t0 = Date.now(); Date.now() - t0 < 20000; await sleep(50)) {
			const files = fs.readdirSync(this.downloads);
			if (files.length !== 1 || files[0] !== name)
				continue;
			const now = fs.statSync(f).size;
			same = now === last ? same + 1 : 0;
			last = now;
			if (size === undefined ? same >= 6 : now === size)
				break;
		}
		if (last < 0)
			throw new Error(`no ${name} saved in ${this.downloads}: ${fs.readdirSync(this.downloads)}`);
		this.saves = (this.saves || 0) + 1;
		return fs.readFileSync(f);
	}
}

class Puppeteer extends Browser {
	async start(options) {
		this.browser = await puppeteer.launch({ headless: true, ...options });
		this.version = await this.browser.version();
		this.page = await this.browser.newPage();
		this.page.on('console', (m) => {
			if (m.type() === 'error' || m.type() === 'warn')
				this.seen.push(`console ${m.type()}: ${m.text()}`);
		});
		this.page.on('pageerror', (e) => this.seen.push(`page error: ${e.message}`));
	}

	async open(url, width, height) {
		await this.page.setViewport({ width, height });
		await this.page.goto(url);
	}

	eval(fn, ...args) {
		return this.page.evaluate(fn, ...args);
	}

	// A script's text run as it stands (a library for the test to call).
	async evalSource(src) {
		await this.page.evaluate(src);
	}

	async pick(selector, ...files) {
		const h = await this.page.$(selector);
		await h.uploadFile(...files);
		await h.dispose();
	}

	click(selector) {
		return this.page.click(selector);
	}

	press(key) {
		return this.page.keyboard.press(key);
	}

	type(text) {
		return this.page.keyboard.type(text);
	}

	close() {
		return this.browser?.close();
	}
}

class Chromium extends Puppeteer {
	cannotSee = [];
	keyActivates = true;

	async start() {
		const args = ['--disable-background-networking', '--disable-component-update',
			'--disable-sync', '--no-first-run', '--disable-quic'];
		// Chromium will not start as root with its sandbox on.
		if (process.getuid?.() === 0)
			args.push('--no-sandbox');
		await super.start({
			executablePath: need(which(process.env.CHROMIUM || 'chromium', 'chromium-browser'), 'chromium'),
			args,
		});
		const cdp = await this.browser.target().createCDPSession();
		await cdp.send('Browser.setDownloadBehavior',
			{ behavior: 'allow', downloadPath: this.downloads });
		// Every folder a page was opened from: a page's late request (its
		// icon, say) can come after the next page is being opened.
		this.pageDirs = new Set();
		this.page.on('request', (r) => {
			const u = r.url();
			if (!u.startsWith('blob:') && !u.startsWith('data:') &&
			    ![...this.pageDirs].some((d) => u.startsWith(d)))
				this.seen.push(`request: ${u}`);
		});
	}

	async open(url, width, height) {
		this.pageDirs.add(url.replace(/[^/]*$/, ''));
		await super.open(url, width, height);
	}

	async language(tags) {
		this.tags = tags;
		return this.identify();
	}

	async platform(os) {
		this.os = os;
		return this.identify();
	}

	// The browser's languages and system as the DevTools protocol
	// overrides them, for the pages loaded after.
	async identify() {
		// Kept open: the override ends with its session.
		this.identity ??= await this.page.createCDPSession();
		const o = { userAgent: await this.browser.userAgent(), acceptLanguage: this.tags };
		if (this.os) {
			o.platform = { Windows: 'Win32' }[this.os] ?? this.os;
			o.userAgentMetadata = { brands: [], fullVersionList: [], platform: this.os,
				platformVersion: '10.0.0', architecture: 'x86', model: '', mobile: false };
		}
		await this.identity.send('Emulation.setUserAgentOverride', o);
		return true;
	}

	// Files dragged from outside the browser, as from a file manager.
	// Dropped on the element that selector names, or near the top.
	async dropPaths(files, selector = null) {
		const { x, y } = selector ? await this.page.$eval(selector, (e) => {
			e.scrollIntoView({ block: 'center' });
			const r = e.getBoundingClientRect();
			return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
		}) : { x: 100, y: 100 };
		const cdp = await this.page.createCDPSession();
		const data = { items: [], files, dragOperationsMask: 1 };
		for (const type of ['dragEnter', 'dragOver', 'drop'])
			await cdp.send('Input.dispatchDragEvent', { type, x, y, data });
		await cdp.detach();
		return true;
	}
}

class Firefox extends Puppeteer {
	cannotSee = [
		'requests: WebDriver BiDi reports no file:// loads, so only what the ' +
		'page itself lists (performance entries, CSP refusals) is seen',
		'a real drag of files from outside the browser: the drop is made in the page',
		'Enter on a focused button: over BiDi it does not press it, on any page',
	];

	keyActivates = false;

	async start() {
		// Firefox writes under $HOME even with a profile of its own.
		const home = fs.mkdtempSync(path.join(os.tmpdir(), 'word_splitter_firefox.'));
		this.home = home;
		await super.start({
			browser: 'firefox',
			executablePath: need(which(process.env.FIREFOX || 'firefox-esr', 'firefox'), 'firefox'),
			env: { ...process.env, HOME: home },
			extraPrefsFirefox: {
				'browser.download.folderList': 2,
				'browser.download.dir': this.downloads,
				'browser.download.useDownloadDir': true,
				'browser.download.alwaysOpenPanel': false,
			},
		});
	}

	async dropPaths() {
		return false;
	}

	async close() {
		await super.close();
		fs.rmSync(this.home, { recursive: true, force: true });
	}
}

// WebDriver classic, over HTTP, to WebKitWebDriver.
class WebKit extends Browser {
	cannotSee = [
		'console messages and errors before the page\'s own watcher is in ' +
		'place after each load: the driver gives no console log',
		'requests: only what the page itself lists (performance entries, CSP refusals)',
		'a real drag of files from outside the browser: the drop is made in the page',
		'widths under 447 px for the window itself: the narrow view is the ' +
		'page in an iframe of that width',
	];

	keyActivates = true;

	async start() {
		const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'word_splitter_webkit.'));
		this.tmp = tmp;
		// A display of its own: WebKitGTK has no headless mode.
		this.xvfb = spawn(need(which(process.env.XVFB || 'Xvfb'), 'Xvfb'),
			['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1400x1000x24'],
			{ stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
		const display = await new Promise((resolve, reject) => {
			let s = '';
			this.xvfb.on('exit', (c) => reject(new Error(`Xvfb exited, status ${c}`)));
			this.xvfb.stdio[3].on('data', (d) => {
				s += d;
				if (s.includes('\n'))
					resolve(s.trim());
			});
		});
		// Downloads go to the XDG download folder.
		const config = path.join(tmp, 'config');
		fs.mkdirSync(config);
		fs.writeFileSync(path.join(config, 'user-dirs.dirs'),
			`XDG_DOWNLOAD_DIR="${this.downloads}"\n`);
		const port = await new Promise((resolve) => {
			const s = net.createServer().listen(0, '127.0.0.1', () => {
				const p = s.address().port;
				s.close(() => resolve(p));
			});
		});
		// What the driver and the browser it starts print, kept for the
		// error that says the browser has gone.
		this.log = path.join(tmp, 'driver.log');
		const log = fs.openSync(this.log, 'w');
		this.driver = spawn(need(which(process.env.WEBKIT_DRIVER || 'WebKitWebDriver'), 'WebKitWebDriver'),
			[`--port=${port}`, '--host=local'], {
				stdio: ['ignore', log, log],
				// Skia paints on the CPU: on Xvfb its GPU painting runs
				// on Mesa's software rasterizer, which now and then
				// crashes the web process (a segfault in swrast_dri.so).
				env: { ...process.env, DISPLAY: `:${display}`, HOME: tmp, XDG_CONFIG_HOME: config,
					WEBKIT_SKIA_ENABLE_CPU_RENDERING: '1' },
			});
		fs.closeSync(log);
		this.base = `http://127.0.0.1:${port}`;
		const s = await this.send('POST', '/session', {
			capabilities: {
				alwaysMatch: {
					'webkitgtk:browserOptions': {
						binary: need(process.env.MINIBROWSER || minibrowser(), 'MiniBrowser'),
						args: ['--automation'],
					},
				},
			},
		});
		this.base += `/session/${s.sessionId}`;
		this.version = `MiniBrowser, WebKitGTK ${s.capabilities.browserVersion}`;
	}

	async send(method, url, body) {
		for (let tries = 0; ; tries++) {
			let r;
			try {
				r = await fetch(this.base + url, {
					method,
					headers: { 'content-type': 'application/json' },
					body: body && JSON.stringify(body),
				});
			} catch (e) {
				// The driver is still starting.
				if (e.cause?.code === 'ECONNREFUSED' && tries < 100) {
					await sleep(50);
					continue;
				}
				throw e;
			}
			const j = await r.json();
			if (j.value?.error === 'invalid session id' && this.log) {
				const said = fs.readFileSync(this.log, 'utf8').trim().split('\n').slice(-20).join('\n');
				throw new Error(`WebDriver ${method} ${url}: the browser has gone; what it and the driver printed:\n${said}`);
			}
			if (j.value?.error)
				throw new Error(`WebDriver ${method} ${url}: ${j.value.error}: ${j.value.message}`);
			return j.value;
		}
	}

	async open(url, width, height) {
		// Each save adds a bar to the window, above the page, until the
		// page is a pixel high: a new window has none.
		if (this.saves) {
			const { handle } = await this.send('POST', '/window/new', { type: 'window' });
			await this.send('DELETE', '/window');
			await this.send('POST', '/window', { handle });
			this.saves = 0;
		}
		// The window is never narrower than 447 px: a narrower view is
		// the page in an iframe of that width.
		await this.send('POST', '/window/rect', { width: Math.max(width, 447), height: height + 100 });
		if (width >= 447) {
			await this.send('POST', '/url', { url });
			return;
		}
		const frame = path.join(this.tmp, `frame-${width}.html`);
		fs.writeFileSync(frame, '<!DOCTYPE html><title>frame</title><style>body{margin:0}</style>' +
			`<iframe src="${url}" style="width:${width}px;height:${height}px;border:0"></iframe>`);
		await this.send('POST', '/url', { url: `file://${frame}` });
		const iframe = await this.send('POST', '/element', { using: 'css selector', value: 'iframe' });
		await this.send('POST', '/frame', { id: iframe });
		await this.waitFor(() => document.readyState === 'complete');
	}

	async eval(fn, ...args) {
		const r = await this.send('POST', '/execute/async', {
			script: `const done = arguments[arguments.length - 1];
				Promise.resolve().then(() => (${fn}).apply(null, ${JSON.stringify(args)}))
				.then((v) => done({ v: v === undefined ? null : v }),
					(e) => done({ e: String(e && e.stack || e) }));`,
			args: [],
		});
		if (r.e)
			throw new Error(`in the page: ${r.e}`);
		return r.v;
	}

	async evalSource(src) {
		await this.send('POST', '/execute/sync', { script: src, args: [] });
	}

	async element(selector) {
		return Object.values(await this.send('POST', '/element',
			{ using: 'css selector', value: selector }))[0];
	}

	// Several files, a line each.
	async pick(selector, ...files) {
		await this.send('POST', `/element/${await this.element(selector)}/value`, { text: files.join('\n') });
	}

	async click(selector) {
		await this.send('POST', `/element/${await this.element(selector)}/click`, {});
	}

	async keys(values) {
		const actions = values.flatMap((value) =>
			[{ type: 'keyDown', value }, { type: 'keyUp', value }]);
		await this.send('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
	}

	press(key) {
		return this.keys([{ Tab: '\uE004', Enter: '\uE007', ' ': ' ', End: '\uE010', Home: '\uE011',
			ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015' }[key]]);
	}

	type(text) {
		return this.keys([...text]);
	}

	async dropPaths() {
		return false;
	}

	async close() {
		if (this.base?.includes('/session/'))
			await this.send('DELETE', '').catch(() => {});
		this.driver?.kill();
		this.xvfb?.kill();
		fs.rmSync(this.tmp, { recursive: true, force: true });
	}
}

// The page's folder dir over HTTP on 127.0.0.1, as a static web host serves
// it: on port (any free one by default), gzipped where the client takes it
// if gzip is set.  Resolves to its address and a stop(), after which the
// port is free to serve again, as when a network comes back.
export function serve(dir, { port = 0, gzip = false } = {}) {
	const types = {
		'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
		'.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
	};
	const server = http.createServer((req, res) => {
		const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).slice(1) || 'index.html';
		const f = path.join(dir, name);
		if (name.includes('/') || !fs.existsSync(f)) {
			res.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
			return;
		}
		let body = fs.readFileSync(f);
		const headers = { 'content-type': types[path.extname(f)] || 'application/octet-stream',
			'cache-control': 'no-cache' };
		if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '') && !f.endsWith('.png')) {
			body = zlib.gzipSync(body, { level: 9 });
			headers['content-encoding'] = 'gzip';
		}
		res.writeHead(200, headers).end(body);
	});
	return new Promise((resolve) => server.listen(port, '127.0.0.1', () => {
		const p = server.address().port;
		resolve({ url: `http://127.0.0.1:${p}/`, port: p, stop: () => new Promise((r) => server.close(r)) });
	}));
}

// Starts engine; downloads is the folder its saves land in.
export async function launch(engine, { downloads }) {
	const kinds = { chromium: Chromium, firefox: Firefox, webkit: WebKit };
	if (!kinds[engine])
		throw new Error(`no such engine: ${engine} (${engines.join(', ')})`);
	const b = new kinds[engine](engine, downloads);
	try {
		await b.start();
	} catch (e) {
		await b.close().catch(() => {});
		throw e;
	}
	return b;
}
