// Written by rule.mjs from the program's runs on probe texts, at each
// build: what word_splitter does with the bytes of a text.  Page.Rule fails
// where this and the program disagree; edit word_splitter.cpp, never this.

// The bytes that end a word, in byte order.
export const separators = '\x0a !,.:;?';
// The bytes that end the text where they stand.
export const ends = '\x00\xff';
// The bytes of text.in that the program reads (null: all of them).
export const limit = 9999;
