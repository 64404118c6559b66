// word_splitter: write each word of "text.in" on a line of its own in
// "text.out".  A word is a maximal run of bytes holding none of ?:;!., space
// and line feed; only the first 9,999 characters count, and a 0xFF or NUL
// byte ends the text.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

// Constructed in this order so that "text.out" is created or emptied at
// start-up whatever happens later.
static std::ifstream fin("text.in");
static std::ofstream fout("text.out");

static char s[10000];
static char cuv[20];
static char sep[] = "?:;!., \n";

int
main()
{
	size_t i, n, k;

	// 0xFF as a character, not EOF: the read stops at that byte.
	fin.getline(s, sizeof s, static_cast<char>(0xff));

	for (i = 0; s[i] != '\0';) {
		n = strcspn(s + i, sep);
		if (n == 0) {
			i++;
			continue;
		}
		// cuv holds 19 characters; a longer word passes through it in
		// pieces, all on the one line.
		for (; n > 0; i += k, n -= k) {
			k = n < sizeof cuv - 1 ? n : sizeof cuv - 1;
			strncpy(cuv, s + i, k);
			cuv[k] = '\0';
			fout << cuv;
		}
		fout << '\n';
	}

	// A full disk shows only when the buffer is written out, so close
	// here, where the failure can still set the status.
	fout.close();
	if (fout.fail()) {
		fprintf(stderr, "word_splitter: text.out: %s\n",
		    errno != 0 ? strerror(errno) : "write error");
		return 1;
	}
	return 0;
}
