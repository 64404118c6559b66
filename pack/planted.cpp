// A splitter of someone's own with one mistake planted, the one its
// argument names, for the runners' tests.  It reads and writes through
// text streams, as such a program would, so that on Windows it meets the
// C runtime's text mode as the real program does.
//
//   planted hyphen|cut19|crash|none|hang|print|complain|flood|line255
//   planted copy FILE      writes FILE's bytes as its text.out
#include <csignal>
#include <cstdio>
#include <cstring>

int
main(int argc, char **argv)
{
	const char *mistake = argc > 1 ? argv[1] : "";
	auto is = [&](const char *m) { return strcmp(mistake, m) == 0; };
	if (is("copy") && argc > 2) {
		FILE *from = fopen(argv[2], "rb"), *to = fopen("text.out", "wb");
		int c;
		while (from != nullptr && to != nullptr && (c = getc(from)) != EOF)
			putc(c, to);
		return from == nullptr || to == nullptr || fclose(to) != 0;
	}
	FILE *in = fopen("text.in", "r");
	if (in == nullptr && is("complain")) {
		fputs("cannot open text.in: no such file\nthat is all\n", stderr);
		return 1;
	}
	// More than is kept of either, and the words all the same.
	if (is("flood")) {
		static char a[300000];
		for (size_t i = 0; i < sizeof a; i++)
			a[i] = static_cast<char>('a' + i % 26);
		fwrite(a, 1, sizeof a, stdout);
		fwrite(a, 1, sizeof a, stderr);
	}
	if (in == nullptr && is("crash")) {
		// The classic: a missing file's null pointer used.  The signal's
		// own action, whatever a sanitizer put in its place.
		signal(SIGSEGV, SIG_DFL);
		volatile int *p = nullptr;
		*p = 1;
	}
	static char s[10000];
	size_t n = 0;
	int c;
	while (in != nullptr && n < 9999 && (c = getc(in)) != EOF && c != 0xff && c != 0)
		s[n++] = static_cast<char>(c);
	if (n > 0 && s[0] == '\t' && is("hang"))
		for (volatile unsigned long spin = 0;; spin++)
			;
	const char *sep = is("hyphen") ? "?:;!., \n-" : "?:;!., \n";
	// "print" writes its words on standard output.
	FILE *out = is("none") ? nullptr : is("print") ? stdout : fopen("text.out", "w");
	for (size_t i = 0; i < n;) {
		size_t k = strcspn(s + i, sep);
		if (k == 0) {
			i++;
			continue;
		}
		// "line255" reads a line 255 bytes at a time, as fgets into 256
		// bytes does, and ends a word where each piece ends.
		if (is("line255")) {
			size_t line = i;
			while (line > 0 && s[line - 1] != '\n')
				line--;
			size_t piece = 255 - (i - line) % 255;
			if (k > piece)
				k = piece;
		}
		// "none" opens text.out only for a first word.
		if (out == nullptr)
			out = fopen("text.out", "w");
		fwrite(s + i, 1, is("cut19") && k > 19 ? 19 : k, out);
		fputc('\n', out);
		i += k;
	}
	return out != nullptr && fclose(out) != 0;
}
