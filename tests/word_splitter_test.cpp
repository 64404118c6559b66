// Runs the built word_splitter as a real process in a fresh temporary
// directory and checks "text.out" byte for byte, the exit status and what
// reached the console.  What a platform does differently is in platform.h.

#include "platform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

struct Result {
	int status = -1; // exit status, as spawn gives it
	std::string out; // what it printed on standard output
	std::string err; // what it printed on standard error
};

std::string
slurp(const fs::path &p)
{
	std::ifstream f(p, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(f), {});
}

void
spit(const fs::path &p, const std::string &data)
{
	std::ofstream f(p, std::ios::binary | std::ios::trunc);
	f << data;
	ASSERT_TRUE(f.good()) << "cannot write " << p;
}

std::string
repeat(const std::string &s, size_t n)
{
	std::string r;
	while (n-- > 0)
		r += s;
	return r;
}

// A word of n bytes in which no 19-byte piece repeats nearby, so a piece
// lost, doubled or moved shows in the output.
std::string
word(size_t n)
{
	static const char abc[] =
	    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
	std::string w;
	for (size_t i = 0; i < n; i++)
		w += abc[i % (sizeof abc - 1)];
	return w;
}

class WordSplitter : public ::testing::Test {
protected:
	fs::path root, dir;

	void SetUp() override
	{
		root = fresh_temp_dir();
		dir = root / "work";
		fs::create_directory(dir);
	}

	void TearDown() override
	{
		std::error_code ec;
		fs::remove_all(root, ec);
	}

	void input(const std::string &text) { spit(dir / "text.in", text); }
	std::string output() { return slurp(dir / "text.out"); }

	// Runs the program in dir with the given arguments and, if stdin_file
	// is set, that file as standard input (the null device otherwise).
	Result run(const std::vector<std::string> &args = {},
	    const fs::path &stdin_file = null_device)
	{
		// Absolute, so that it does not depend on the directory it runs in.
		static const fs::path program = fs::absolute(WORD_SPLITTER_PATH);
		fs::path out = root / "stdout", err = root / "stderr";
		Result r;
		r.status = spawn(program, args, dir, stdin_file, out, err);
		r.out = slurp(out);
		r.err = slurp(err);
		return r;
	}

	// The common case: silent success, and exactly these lines written
	// to "text.out".
	void expect_words(const Result &r, const std::string &lines)
	{
		EXPECT_EQ(r.status, 0);
		EXPECT_EQ(r.out, "");
		EXPECT_EQ(r.err, "");
		EXPECT_EQ(output(), as_written(lines));
	}
};

// ---- splitting: text.in in, text.out out ----------------------------------

struct Split {
	const char *name;
	std::string in;
	std::string out;
	// The answer where text streams translate, when it is another one.
	std::optional<std::string> translated = std::nullopt;
};

// Show the row's name, not its bytes, in test names and failures.
void
PrintTo(const Split &c, std::ostream *os)
{
	*os << c.name;
}

class Splits : public WordSplitter,
	       public ::testing::WithParamInterface<Split> {};

TEST_P(Splits, Writes)
{
	const Split &c = GetParam();
	input(c.in);
	expect_words(run(), text_translated && c.translated ? *c.translated : c.out);
}

const Split splits[] = {
	{"typical_two_lines", "Hello, world!\nHow are you?\n",
	    "Hello\nworld\nHow\nare\nyou\n"},
	{"separator_run_gives_no_empty_line", "one,  two", "one\ntwo\n"},
	{"separators_at_both_ends_give_nothing", " ,.\none two!? \n\n",
	    "one\ntwo\n"},
	{"every_separator_splits", "a?b:c;d!e.f,g h\ni",
	    "a\nb\nc\nd\ne\nf\ng\nh\ni\n"},
	{"only_separators", "?:;!., \n \n..", ""},
	{"empty_file", "", ""},
	{"last_word_without_separator", "first last", "first\nlast\n"},
	{"punctuation_that_is_not_a_separator",
	    "well-known don't \"q\" (a) [b] {c} 3/4 a_b #1 @x 'y' <z>",
	    "well-known\ndon't\n\"q\"\n(a)\n[b]\n{c}\n3/4\na_b\n#1\n@x\n'y'\n<z>\n"},
	{"tab_is_inside_a_word", "left\tright", "left\tright\n"},
	{"leading_tab_starts_first_word", "\tfirst word", "\tfirst\nword\n"},
	{"form_feed_and_vertical_tab_are_word_bytes", "a\fb\vc d",
	    "a\fb\vc\nd\n"},
	{"carriage_return_joins_last_word", "one two\r\nthree\r\n",
	    "one\ntwo\r\nthree\r\n", "one\ntwo\nthree\n"},
	{"carriage_return_after_separator_is_a_word", "end.\r\n",
	    "end\n\r\n", "end\n"},
	{"lone_carriage_return_is_a_word_byte", "a\rb c\r", "a\rb\nc\r\n"},
	{"ctrl_z_is_a_word_byte_or_the_end", "one two\x1athree four",
	    "one\ntwo\x1athree\nfour\n", "one\ntwo\n"},
	{"high_bytes_are_word_bytes", "caf\xc3\xa9 \x80\xfe \xa0x",
	    "caf\xc3\xa9\n\x80\xfe\n\xa0x\n"},
	{"byte_order_mark_is_part_of_first_word", "\xef\xbb\xbfHello you",
	    "\xef\xbb\xbfHello\nyou\n"},
	{"case_repeats_and_order_kept", "the The THE the zebra apple",
	    "the\nThe\nTHE\nthe\nzebra\napple\n"},
	{"ff_ends_the_text", "one two\xffthree four", "one\ntwo\n"},
	{"ff_inside_a_word_cuts_it", "ab\xff" "cd", "ab\n"},
	{"ff_first_gives_nothing", "\xffhidden words", ""},
	{"nul_ends_the_text", "one two\0three four"s, "one\ntwo\n"},
	{"nul_inside_a_word_cuts_it", "ab\0cd"s, "ab\n"},
	{"nul_first_gives_nothing", "\0hidden words"s, ""},
	{"exactly_9999_characters_split_whole",
	    std::string(9996, ' ') + "end", "end\n"},
	{"word_across_the_limit_is_cut", std::string(9997, ' ') + "okay",
	    "ok\n"},
	// 13,999 bytes, 9,999 characters once each CR LF reads as one.
	{"crlf_counts_once_toward_the_limit",
	    repeat("\r\n", 4000) + std::string(5996, ' ') + "end",
	    repeat("\r\n", 4000), "end\n"},
	{"text_past_the_limit_is_ignored",
	    std::string(9999, '.') + "beyond limit", ""},
	{"many_words_up_to_the_limit", repeat("ab ", 3333) + "cd",
	    repeat("ab\n", 3333)},
	{"word_of_19", word(19), word(19) + "\n"},
	{"word_of_20", word(20), word(20) + "\n"},
	{"word_of_21", word(21), word(21) + "\n"},
	{"word_of_38", word(38), word(38) + "\n"},
	{"word_of_39", word(39), word(39) + "\n"},
	{"long_words_between_short_ones",
	    "a " + word(40) + ", b\n" + word(77) + "!c",
	    "a\n" + word(40) + "\nb\n" + word(77) + "\nc\n"},
	{"one_word_of_9999", word(9999), word(9999) + "\n"},
	{"one_word_longer_than_the_limit_is_cut", word(12000),
	    word(9999) + "\n"},
};

INSTANTIATE_TEST_SUITE_P(Row, Splits, ::testing::ValuesIn(splits),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the files around the text ---------------------------------------------

TEST_F(WordSplitter, MissingInputGivesEmptyOutput)
{
	expect_words(run(), "");
	EXPECT_TRUE(fs::is_regular_file(dir / "text.out"));
}

TEST_F(WordSplitter, UnreadableInputGivesEmptyOutput)
{
	// Root reads through permissions, so make the read itself fail.
	fs::create_directory(dir / "text.in");
	expect_words(run(), "");
}

TEST_F(WordSplitter, StaleOutputIsEmptied)
{
	spit(dir / "text.out", "stale\nwords\n");
	expect_words(run(), "");

	spit(dir / "text.out", "stale\nwords\nand more than the new ones\n");
	input("new");
	expect_words(run(), "new\n");
}

TEST_F(WordSplitter, OutputLinkedToInputLosesTheText)
{
	// As documented: "text.out" is emptied at start-up, before the text
	// is read, so a text.out that is text.in leaves nothing of either.
	input("some words");
	std::error_code ec;
	fs::create_hard_link(dir / "text.in", dir / "text.out", ec);
	if (ec) // Emscripten's file system has none: a symbolic link then
		fs::create_symlink("text.in", dir / "text.out", ec);
	if (ec)
		GTEST_SKIP() << "no links here: " << ec.message();
	expect_words(run(), "");
	EXPECT_EQ(slurp(dir / "text.in"), "");
}

TEST_F(WordSplitter, ArgumentsAndStandardInputAreIgnored)
{
	input("from file");
	spit(root / "stdin", "from console\n");
	expect_words(run({"-h", "--help", "other.in"}, root / "stdin"),
	    "from\nfile\n");
}

// ---- a "text.out" that cannot be written -----------------------------------

struct Failure {
	const char *name;
	bool directory;	    // "text.out" is a directory, else a full device
	std::string in;	    // "text.in", or none when empty
	const char *reason; // what the error line should give as the reason
};

void
PrintTo(const Failure &f, std::ostream *os)
{
	*os << f.name;
}

class OutputFails : public WordSplitter,
		    public ::testing::WithParamInterface<Failure> {};

TEST_P(OutputFails, ExitsOneAndSaysWhy)
{
	const Failure &f = GetParam();
	if (f.directory)
		fs::create_directory(dir / "text.out");
	else if (full_device)
		fs::create_symlink(full_device, dir / "text.out");
	else
		GTEST_SKIP() << "this platform has no device that is always full";
	if (!f.in.empty())
		input(f.in);
	Result r = run();
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, as_written("word_splitter: text.out: "s + f.reason + "\n"));
}

const Failure failures[] = {
	{"directory", true, "some words", directory_reason},
	{"directory_and_no_input", true, "", directory_reason},
	{"full_disk", false, "some words", "No space left on device"},
	// More than one buffer of output, so a write fails before the end.
	{"full_disk_mid_run", false, repeat("w ", 4995), "No space left on device"},
};

INSTANTIATE_TEST_SUITE_P(Row, OutputFails, ::testing::ValuesIn(failures),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WordSplitter, FullDiskWithNothingToWriteIsSuccess)
{
	if (!full_device)
		GTEST_SKIP() << "this platform has no device that is always full";
	// No word means no write, so nothing is lost.
	fs::create_symlink(full_device, dir / "text.out");
	input(" ,. \n");
	Result r = run();
	EXPECT_EQ(r.status, 0);
	EXPECT_EQ(r.err, "");
}

// ---- what holds for any text -----------------------------------------------

TEST_F(WordSplitter, RandomTextsKeepEveryWordAndOnlyWords)
{
	const std::string seps = "?:;!., \n";
	// Separators often, so words are short and runs of separators common;
	// the bytes that end a text rarely, so most texts reach the limit.
	const std::string alphabet = "ab-'\t\r\x80\xfe" + seps + seps + seps;
	const std::string eol = as_written("\n");
	std::mt19937 rng(20261222);

	for (int t = 0; t < 200; t++) {
		std::uniform_int_distribution<size_t> len(0, t % 4 ? 200 : 12000);
		std::string text;
		size_t n = len(rng);
		for (size_t i = 0; i < n; i++) {
			uint32_t r = rng();
			if (r % 4000 == 0)
				text += "\0\xff\x1a"[r / 4000 % 3];
			else if (r % 50 == 0)
				text += std::string(r % 60, 'L'); // a long word
			else if (r % 50 == 1)
				text += "\r\n";
			else
				text += alphabet[r % alphabet.size()];
		}
		SCOPED_TRACE("text " + std::to_string(t) + " of " +
		    std::to_string(text.size()) + " bytes");
		input(text);
		Result r = run();
		ASSERT_EQ(r.status, 0);
		ASSERT_EQ(r.err, "");

		// What the program may see: the text as its stream reads it, up
		// to the limit, NUL or 0xFF.
		std::string seen = as_read(text).substr(0, 9999);
		seen = seen.substr(0, seen.find_first_of("\0\xff"s));

		// Each line is the next run of word bytes: after skipping
		// separators it stands there, and a separator or the end follows.
		const std::string out = output();
		size_t at = 0;
		for (size_t b = 0, e; b < out.size(); b = e + eol.size()) {
			// A word holds no line feed, so the first line end found
			// is this line's own.
			e = out.find(eol, b);
			ASSERT_NE(e, std::string::npos) << "last line not ended";
			std::string line = out.substr(b, e - b);
			ASSERT_FALSE(line.empty());
			ASSERT_EQ(line.find_first_of(seps), std::string::npos);
			at = seen.find_first_not_of(seps, at);
			ASSERT_NE(at, std::string::npos) << "extra line " << line;
			ASSERT_EQ(seen.compare(at, line.size(), line), 0);
			at += line.size();
			ASSERT_TRUE(at == seen.size() ||
			    seps.find(seen[at]) != std::string::npos);
		}
		// No word was left out after the last line.
		EXPECT_EQ(seen.find_first_not_of(seps, at), std::string::npos);
	}
}

} // namespace
