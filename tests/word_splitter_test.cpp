// Runs the built word_splitter as a real process in a fresh temporary
// directory and checks "text.out" byte for byte, the exit status and what
// reached the console.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

struct Result {
	int status = -1; // exit status, or -1 if it did not exit normally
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
		char tmpl[] = "/tmp/word_splitter_test.XXXXXX";
		ASSERT_NE(mkdtemp(tmpl), nullptr);
		root = tmpl;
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
	// is set, that file as standard input (/dev/null otherwise).
	Result run(const std::vector<std::string> &args = {},
	    const fs::path &stdin_file = "/dev/null")
	{
		fs::path out = root / "stdout", err = root / "stderr";
		pid_t pid = fork();
		if (pid == 0) {
			int in = open(stdin_file.c_str(), O_RDONLY);
			int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 ||
			    dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(dir.c_str()) < 0)
				_exit(127);
			std::vector<char *> argv{const_cast<char *>(WORD_SPLITTER_PATH)};
			for (const auto &a : args)
				argv.push_back(const_cast<char *>(a.c_str()));
			argv.push_back(nullptr);
			execv(argv[0], argv.data());
			_exit(127);
		}
		Result r;
		int st = 0;
		if (pid < 0 || waitpid(pid, &st, 0) != pid)
			return r;
		if (WIFEXITED(st))
			r.status = WEXITSTATUS(st);
		r.out = slurp(out);
		r.err = slurp(err);
		return r;
	}

	// The common case: silent success, and this exact "text.out".
	void expect_words(const Result &r, const std::string &want)
	{
		EXPECT_EQ(r.status, 0);
		EXPECT_EQ(r.out, "");
		EXPECT_EQ(r.err, "");
		EXPECT_EQ(output(), want);
	}
};

// ---- splitting: text.in in, text.out out ----------------------------------

struct Split {
	const char *name;
	std::string in;
	std::string out;
};

// Show the row's name, not its bytes, in test names and failures.
void
PrintTo(const Split &c, std::ostream *os)
{
	*os << c.name;
}

class Splitting : public WordSplitter,
		  public ::testing::WithParamInterface<Split> {};

TEST_P(Splitting, WritesExactlyTheWords)
{
	input(GetParam().in);
	expect_words(run(), GetParam().out);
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
	    "one\ntwo\r\nthree\r\n"},
	{"carriage_return_after_separator_is_a_word", "end.\r\n",
	    "end\n\r\n"},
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
	{"text_past_the_limit_is_ignored",
	    std::string(9999, '.') + "beyond limit", ""},
	{"many_words_up_to_the_limit", [] {
		 std::string t;
		 while (t.size() < 9999)
			 t += "ab ";
		 return t + "cd";
	 }(),
	    [] {
		    std::string t;
		    for (int i = 0; i < 3333; i++)
			    t += "ab\n";
		    return t;
	    }()},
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

INSTANTIATE_TEST_SUITE_P(Table, Splitting, ::testing::ValuesIn(splits),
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
	bool directory;	  // "text.out" is a directory, else a link to /dev/full
	std::string in;	  // "text.in", or none when empty
	std::string err;  // expected standard error
};

void
PrintTo(const Failure &f, std::ostream *os)
{
	*os << f.name;
}

class OutputFailure : public WordSplitter,
		      public ::testing::WithParamInterface<Failure> {};

TEST_P(OutputFailure, ExitsOneAndSaysWhy)
{
	const Failure &f = GetParam();
	if (f.directory)
		fs::create_directory(dir / "text.out");
	else
		fs::create_symlink("/dev/full", dir / "text.out");
	if (!f.in.empty())
		input(f.in);
	Result r = run();
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.out, "");
	EXPECT_EQ(r.err, f.err);
}

const Failure failures[] = {
	{"directory", true, "some words", "word_splitter: text.out: Is a directory\n"},
	{"directory_and_no_input", true, "",
	    "word_splitter: text.out: Is a directory\n"},
	{"full_disk", false, "some words",
	    "word_splitter: text.out: No space left on device\n"},
	// More than one buffer of output, so a write fails before the end.
	{"full_disk_mid_run", false, [] {
		 std::string t;
		 while (t.size() < 9990)
			 t += "w ";
		 return t;
	 }(),
	    "word_splitter: text.out: No space left on device\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, OutputFailure, ::testing::ValuesIn(failures),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WordSplitter, FullDiskWithNothingToWriteIsSuccess)
{
	// No word means no write, so nothing is lost.
	fs::create_symlink("/dev/full", dir / "text.out");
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
	// NUL and 0xFF rarely, so most texts reach the limit.
	const std::string alphabet = "ab-'\t\r\x80\xfe" + seps + seps + seps;
	std::mt19937 rng(20261222);

	for (int t = 0; t < 200; t++) {
		std::uniform_int_distribution<size_t> len(0, t % 4 ? 200 : 12000);
		std::string text;
		size_t n = len(rng);
		for (size_t i = 0; i < n; i++) {
			uint32_t r = rng();
			if (r % 4000 == 0)
				text += r % 8000 ? '\0' : '\xff';
			else if (r % 50 == 0)
				text += std::string(r % 60, 'L'); // a long word
			else
				text += alphabet[r % alphabet.size()];
		}
		SCOPED_TRACE("text " + std::to_string(t) + " of " +
		    std::to_string(text.size()) + " bytes");
		input(text);
		Result r = run();
		ASSERT_EQ(r.status, 0);
		ASSERT_EQ(r.err, "");

		// What the program may see: up to the limit, NUL or 0xFF.
		std::string seen = text.substr(0, 9999);
		seen = seen.substr(0, seen.find_first_of("\0\xff"s));

		// Each line is the next run of word bytes: after skipping
		// separators it stands there, and a separator or the end follows.
		std::istringstream lines(output());
		std::string line;
		size_t at = 0;
		while (std::getline(lines, line)) {
			ASSERT_FALSE(line.empty());
			ASSERT_EQ(line.find_first_of(seps), std::string::npos);
			at = seen.find_first_not_of(seps, at);
			ASSERT_NE(at, std::string::npos) << "extra line " << line;
			ASSERT_EQ(seen.compare(at, line.size(), line), 0);
			at += line.size();
			ASSERT_TRUE(at == seen.size() ||
			    seps.find(seen[at]) != std::string::npos);
		}
		ASSERT_TRUE(output().empty() || output().back() == '\n');
		// No word was left out after the last line.
		EXPECT_EQ(seen.find_first_not_of(seps, at), std::string::npos);
	}
}

} // namespace
