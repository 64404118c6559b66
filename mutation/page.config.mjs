// Mutation testing of the page's DOM modules (the drawing, the controls,
// the check's and the class's views, the requests) with the page's own
// test in Chromium, a sample of their mutants: a run of that test takes
// a minute or more.  From the repository's root, after the web build:
//
//   npm run --prefix mutation mutate-page
//   node mutation/sample.mjs
//
// page-test.mjs is the command run for each mutant; sample.mjs picks the
// sample and makes the report of it, in build-mutation/page/.

export default {
	packageManager: 'npm',
	testRunner: 'command',
	commandRunner: { command: 'node mutation/page-test.mjs' },
	coverageAnalysis: 'off',
	mutate: ['web/check.js', 'web/class.js', 'web/controls.js', 'web/draw.js', 'web/request.js'],
	ignorePatterns: ['/build*', '/dist', '/bench', '/mutation/node_modules', '/node_modules', '/web/node_modules',
		'/packaging', '/tests', '/.git'],
	reporters: ['json', 'clear-text', 'progress'],
	jsonReporter: { fileName: 'build-mutation/page/mutation.json' },
	tempDirName: 'build-mutation/page-tmp',
	// Several browsers at once disturb the timing of the page's test.
	concurrency: Number(process.env.CONCURRENCY || 3),
	timeoutMS: 240000,
};
