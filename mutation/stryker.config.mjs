// Mutation testing of the page's modules that hold no DOM code, with their
// node tests.  Run from the repository's root, after the web build (the
// tests run the program, build-web/word_splitter.js):
//
//   npm ci --prefix mutation
//   PROGRAM=$PWD/build-web/word_splitter.js npm run --prefix mutation mutate
//
// Reports go to build-mutation/.  MODULES picks what is mutated (default:
// all but the proofs, which alone take longer than the rest together);
// CONCURRENCY, how many test runs at once (default: every core the process
// may use); RESULTS.md holds the scores.

import os from 'node:os';

const modules = (process.env.MODULES || 'run encodings told files csv compare bytes causes across').split(/\s+/).filter(Boolean);

export default {
	packageManager: 'npm',
	plugins: ['@stryker-mutator/tap-runner'],
	testRunner: 'tap',
	tap: {
		testFiles: ['web/told.test.mjs', 'web/class.test.mjs', 'web/compare.test.mjs', 'web/proofs.test.mjs', 'web/across.test.mjs', 'web/invariants.test.mjs', 'web/rule.test.mjs'],
		nodeArgs: ['--test-reporter=tap', '{{testFile}}'],
	},
	coverageAnalysis: 'perTest',
	mutate: modules.map((m) => `web/${m}.js`),
	ignorePatterns: ['/build*', '/dist', '/bench', '/mutation', '/node_modules', '/packaging', '/tests', '/.git'],
	reporters: ['html', 'json', 'clear-text', 'progress'],
	htmlReporter: { fileName: 'build-mutation/mutation.html' },
	jsonReporter: { fileName: 'build-mutation/mutation.json' },
	tempDirName: 'build-mutation/tmp',
	concurrency: Number(process.env.CONCURRENCY) || os.availableParallelism(),
	timeoutMS: 60000,
};
