// The page: the program, word_splitter.js, loaded before this by its own
// script, handed to the controls and to the run made while the page is
// idle; and the page made installable where it is hosted.

import { start } from './controls.js';
import './install.js';
import { warmUp } from './warmup.js';

const program = globalThis.word_splitter;
start(program);
warmUp(program, document.getElementById('platform').value);
