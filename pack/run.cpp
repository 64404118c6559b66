// run.exe: runs a splitter of your own once on every case of its folder,
// in a copy of the case's folder, and compares the text.out it writes,
// byte for byte, with the right one.  The Windows twin of run.sh, one
// program since cmd.exe has no byte comparison and no time limit to lean
// on; see README.txt.
//
//   run.exe [-t SECONDS] [--linux | --windows] PROGRAM [ARGUMENTS...]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

static std::wstring pack;	// the folder run.exe is in, with its '\'
static std::wstring scratch;	// where the cases run

static void
usage()
{
	fprintf(stderr, "usage: run.exe [-t SECONDS] [--linux | --windows] PROGRAM [ARGUMENTS...]\n");
	exit(2);
}

static std::string
narrow(const std::wstring &w)
{
	int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
	std::string s(n > 0 ? n - 1 : 0, '\0');
	if (n > 1)
		WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, &s[0], n, nullptr, nullptr);
	return s;
}

// An argument as the C runtime's parser reads it back: quoted where it
// holds a space, a tab or a quotation mark, its backslashes doubled only
// before a quotation mark.
static std::wstring
quoted(const std::wstring &a)
{
	if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos)
		return a;
	std::wstring q = L"\"";
	size_t slashes = 0;
	for (wchar_t c : a) {
		if (c == L'\\') {
			slashes++;
			continue;
		}
		q.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
		slashes = 0;
		q += c;
	}
	q.append(2 * slashes, L'\\');
	return q + L"\"";
}

static bool
read(const std::wstring &path, std::string &bytes)
{
	FILE *f = _wfopen(path.c_str(), L"rb");
	if (f == nullptr)
		return false;
	char buf[65536];
	size_t n;
	bytes.clear();
	while ((n = fread(buf, 1, sizeof buf, f)) > 0)
		bytes.append(buf, n);
	fclose(f);
	return true;
}

static void
remove_all(const std::wstring &dir)
{
	WIN32_FIND_DATAW e;
	HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &e);
	if (h != INVALID_HANDLE_VALUE) {
		do {
			std::wstring name = e.cFileName;
			if (name == L"." || name == L"..")
				continue;
			std::wstring path = dir + L"\\" + name;
			SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
			if (e.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
				remove_all(path);
			else
				DeleteFileW(path.c_str());
		} while (FindNextFileW(h, &e));
		FindClose(h);
	}
	RemoveDirectoryW(dir.c_str());
}

// A line of text.out: its bytes from p, size of them before its end.
struct line {
	size_t size, next;
	const char *end;
};

static line
scan(const std::string &x, size_t p)
{
	size_t q = x.find('\n', p);
	if (q == std::string::npos)
		return {x.size() - p, x.size(), "with no line end"};
	if (q > p && x[q - 1] == '\r')
		return {q - 1 - p, q + 1, "ended by CR LF"};
	return {q - p, q + 1, "ended by LF"};
}

// The length of the UTF-8 character at x[k], of the line's bytes up to
// end, or 0 if the bytes there are none.
static size_t
utf8(const std::string &x, size_t k, size_t end)
{
	unsigned char v = x[k];
	size_t n = v >= 0xC2 && v <= 0xDF ? 2 : v >= 0xE0 && v <= 0xEF ? 3 : v >= 0xF0 && v <= 0xF4 ? 4 : 0;
	if (n == 0 || k + n > end)
		return 0;
	unsigned char lo = v == 0xE0 ? 0xA0 : v == 0xF0 ? 0x90 : 0x80;
	unsigned char hi = v == 0xED ? 0x9F : v == 0xF4 ? 0x8F : 0xBF;
	for (size_t j = 1; j < n; j++, lo = 0x80, hi = 0xBF) {
		unsigned char w = x[k + j];
		if (w < lo || w > hi)
			return 0;
	}
	return n;
}

// A line as it is shown: a tab as \t, a CR \r, a quotation mark and a
// backslash escaped, any other control byte and any byte that is no part
// of a UTF-8 character as \xHH; its first 60 bytes, and its size if longer.
static std::string
shown(const std::string &x, size_t p, size_t size)
{
	std::string s = "\"";
	char hex[8];
	for (size_t k = 0; k < size && k < 60; k++) {
		unsigned char c = x[p + k];
		if (c == '\t')
			s += "\\t";
		else if (c == '\r')
			s += "\\r";
		else if (c == '"' || c == '\\')
			s += '\\', s += c;
		else if (c < 32 || c == 127)
			snprintf(hex, sizeof hex, "\\x%02x", c), s += hex;
		else if (c < 128)
			s += c;
		else if (size_t u = utf8(x, p + k, p + size)) {
			s.append(x, p + k, u);
			k += u - 1;
		} else
			snprintf(hex, sizeof hex, "\\x%02x", c), s += hex;
	}
	s += '"';
	if (size > 60)
		s += "... (" + std::to_string(size) + " bytes)";
	return s;
}

// The first line where yours differs from right, and what each has there;
// a line ends with LF, or with CR LF, said as such.
static std::string
difference(const std::string &right, const std::string &yours)
{
	size_t pa = 0, pb = 0;
	for (size_t n = 1;; n++) {
		std::string at = "differs at line " + std::to_string(n) + ": ";
		std::string none = "no line " + std::to_string(n);
		if (pa >= right.size() && pb >= yours.size())
			return at + "the same lines";	// cannot be: the bytes differ
		if (pa >= right.size()) {
			line b = scan(yours, pb);
			return at + "the program wrote " + none + ", yours has " + shown(yours, pb, b.size);
		}
		if (pb >= yours.size()) {
			line a = scan(right, pa);
			return at + "the program wrote " + shown(right, pa, a.size) + ", yours has " + none;
		}
		line a = scan(right, pa), b = scan(yours, pb);
		if (right.compare(pa, a.size, yours, pb, b.size) != 0)
			return at + "the program wrote " + shown(right, pa, a.size) +
			    ", yours has " + shown(yours, pb, b.size);
		if (strcmp(a.end, b.end) != 0)
			return at + "the program wrote " + shown(right, pa, a.size) + " " + a.end +
			    ", yours has " + shown(yours, pb, b.size) + " " + b.end;
		pa = a.next;
		pb = b.next;
	}
}

// What a program writes on a pipe: its first 64 KiB kept, and how many
// bytes more counted.  It is read to its end, so that the program's writes
// never fail, however much it writes.
struct sink {
	HANDLE from = nullptr, thread = nullptr;
	CRITICAL_SECTION lock;
	std::string kept;
	unsigned long long more = 0;
};

static DWORD WINAPI
drain(void *p)
{
	sink *s = static_cast<sink *>(p);
	char buf[4096];
	DWORD n;
	while (ReadFile(s->from, buf, sizeof buf, &n, nullptr) && n > 0) {
		EnterCriticalSection(&s->lock);
		size_t room = s->kept.size() < 65536 ? 65536 - s->kept.size() : 0;
		size_t k = n < room ? n : room;
		s->kept.append(buf, k);
		s->more += n - k;
		LeaveCriticalSection(&s->lock);
	}
	return 0;
}

// A pipe for the program to write on, its end to write returned, read by
// a thread of its own into s.
static HANDLE
open_sink(sink *s)
{
	SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
	HANDLE to;
	InitializeCriticalSection(&s->lock);
	if (!CreatePipe(&s->from, &to, &inherit, 0))
		return nullptr;
	SetHandleInformation(s->from, HANDLE_FLAG_INHERIT, 0);
	s->thread = CreateThread(nullptr, 0, drain, s, 0, nullptr);
	return to;
}

// What came on s, once the program has ended: a process it started may
// hold the pipe open, so what came within 2 s is taken; a sink still read
// then is left to its thread.
static std::string
close_sink(sink *s, unsigned long long &more)
{
	bool done = WaitForSingleObject(s->thread, 2000) == WAIT_OBJECT_0;
	EnterCriticalSection(&s->lock);
	std::string kept = s->kept;
	more = s->more;
	LeaveCriticalSection(&s->lock);
	if (done) {
		CloseHandle(s->thread);
		CloseHandle(s->from);
		DeleteCriticalSection(&s->lock);
		delete s;
	}
	return kept;
}

static bool
write(const std::wstring &path, const std::string &bytes)
{
	FILE *f = _wfopen(path.c_str(), L"wb");
	if (f == nullptr)
		return false;
	bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	return fclose(f) == 0 && ok;
}

// The first line of what a program wrote, as a line is shown, its line end
// (LF or CR LF) left out.
static std::string
first_line(const std::string &x)
{
	size_t q = x.find('\n');
	size_t size = q == std::string::npos ? x.size() : q;
	if (q != std::string::npos && size > 0 && x[size - 1] == '\r')
		size--;
	return shown(x, 0, size);
}

static std::string
exit_status(DWORD status)
{
	static const struct {
		DWORD code;
		const char *name;
	} names[] = {
		{0xC0000005, ", an access violation"},
		{0xC0000094, ", a division by zero"},
		{0xC00000FD, ", a stack overflow"},
		{0xC0000409, ", a stack buffer overrun"},
	};
	std::string s = "exit status " + std::to_string(status);
	if (status >= 0xC0000000) {
		char hex[16];
		snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(status));
		std::string name;
		for (auto &n : names)
			if (n.code == status)
				name = n.name;
		s += " (" + std::string(hex) + name + ")";
	}
	return s;
}

int
main()
{
	int argc;
	wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
	if (argv == nullptr)
		usage();
	bool on_linux = false;
	unsigned long limit = 5;
	int i = 1;
	for (; i < argc && argv[i][0] == L'-'; i++) {
		std::wstring a = argv[i];
		if (a == L"-t" && i + 1 < argc) {
			wchar_t *end;
			// A whole number of seconds, at least 1: with 0 a right
			// program would be ended as it starts, or not, at random.
			limit = wcstoul(argv[++i], &end, 10);
			if (*argv[i] == L'\0' || *end != L'\0' || limit == 0 || limit > 86400) {
				fprintf(stderr, "run.exe: -t %s: the time limit is a whole number of seconds, 1 to 86400\n",
				    narrow(argv[i]).c_str());
				return 2;
			}
		} else if (a == L"--linux" || a == L"--windows") {
			on_linux = a == L"--linux";
		} else if (a == L"--") {
			i++;
			break;
		} else {
			usage();
		}
	}
	if (i >= argc)
		usage();

	// The program runs in another folder: a path is made whole, a bare
	// name looked for as cmd.exe would, .exe added if it has none.
	std::wstring name = argv[i], program(MAX_PATH, L'\0');
	DWORD n;
	if (name.find_first_of(L"\\/:") != std::wstring::npos)
		n = GetFullPathNameW(name.c_str(), MAX_PATH, &program[0], nullptr);
	else
		n = SearchPathW(nullptr, name.c_str(), L".exe", MAX_PATH, &program[0], nullptr);
	program.resize(n > 0 && n < MAX_PATH ? n : 0);
	DWORD attributes = program.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(program.c_str());
	if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
		fprintf(stderr, "run.exe: %s: a folder, not a program\n", narrow(name).c_str());
		return 2;
	}
	if (attributes == INVALID_FILE_ATTRIBUTES) {
		fprintf(stderr, "run.exe: %s: no such program\n", narrow(name).c_str());
		return 2;
	}
	std::wstring command = quoted(program);
	for (i++; i < argc; i++)
		command += L" " + quoted(argv[i]);

	std::wstring self(MAX_PATH, L'\0');
	self.resize(GetModuleFileNameW(nullptr, &self[0], MAX_PATH));
	pack = self.substr(0, self.find_last_of(L"\\/") + 1);
	std::vector<std::wstring> cases;
	WIN32_FIND_DATAW e;
	HANDLE h = FindFirstFileW((pack + L"*").c_str(), &e);
	if (h != INVALID_HANDLE_VALUE) {
		do {
			const wchar_t *c = e.cFileName;
			if ((e.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && iswdigit(c[0]) &&
			    iswdigit(c[1]) && c[2] == L'-')
				cases.push_back(c);
		} while (FindNextFileW(h, &e));
		FindClose(h);
	}
	std::sort(cases.begin(), cases.end());

	wchar_t temp[MAX_PATH + 1];
	GetTempPathW(MAX_PATH + 1, temp);
	scratch = std::wstring(temp) + L"word_splitter-cases-" + std::to_wstring(GetCurrentProcessId());
	std::wstring results = pack + L"results";
	remove_all(results);
	if (!CreateDirectoryW(scratch.c_str(), nullptr) || !CreateDirectoryW(results.c_str(), nullptr)) {
		fprintf(stderr, "run.exe: cannot make its folders (error %lu)\n", GetLastError());
		return 2;
	}

	// No standard input; what the program writes is kept.
	SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
	HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
	    OPEN_EXISTING, 0, nullptr);
	FILE *record = _wfopen((results + L"\\status.tsv").c_str(), L"wb");
	if (record == nullptr) {
		fprintf(stderr, "run.exe: cannot write results\\status.tsv\n");
		return 2;
	}
	fprintf(record, "case\tstatus\texit\tseconds\tsystem\n");
	const char *system = on_linux ? "linux" : "windows";

	// A program that crashes ends with its status, rather than waiting for
	// someone to close the error report's window: the mode is inherited.
	SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

	size_t right = 0;
	for (auto &c : cases) {
		std::wstring folder = pack + c, work = scratch + L"\\" + c;
		std::wstring answer = folder + (on_linux ? L"\\linux" : L"\\windows") + L"\\text.out";
		std::string expected, yours, said;
		if (!read(answer, expected)) {
			fprintf(stderr, "run.exe: %s: missing, so there is nothing to compare with\n",
			    narrow(answer.substr(pack.size())).c_str());
			remove_all(scratch);
			return 2;
		}
		CreateDirectoryW(work.c_str(), nullptr);
		CopyFileW((folder + L"\\text.in").c_str(), (work + L"\\text.in").c_str(), FALSE);
		sink *out = new sink, *err = new sink;
		STARTUPINFOW si = {};
		si.cb = sizeof si;
		si.dwFlags = STARTF_USESTDHANDLES;
		si.hStdInput = in;
		si.hStdOutput = open_sink(out);
		si.hStdError = open_sink(err);
		ULONGLONG start = GetTickCount64();
		PROCESS_INFORMATION pi;
		// Wine, on a busy machine, now and then fails a start with
		// ERROR_INTERNAL_ERROR, and the next try starts the program; any
		// other failure is the answer.
		DWORD error = ERROR_INTERNAL_ERROR;
		for (int tries = 0; error == ERROR_INTERNAL_ERROR && tries < 5; tries++) {
			std::wstring line = command;
			if (CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr,
			    work.c_str(), &si, &pi))
				error = 0;
			else {
				error = GetLastError();
				Sleep(10);
			}
		}
		CloseHandle(si.hStdOutput);
		CloseHandle(si.hStdError);
		if (error == ERROR_BAD_EXE_FORMAT) {
			// A script, most likely: its interpreter runs it.
			std::string n = narrow(name);
			size_t dot = n.find_last_of('.');
			std::string ext = dot == std::string::npos ? "" : n.substr(dot);
			const char *interpreter = ext == ".py" ? "python" : ext == ".js" ? "node" :
			    ext == ".pl" ? "perl" : ext == ".rb" ? "ruby" : "INTERPRETER";
			fprintf(stderr, "run.exe: %s: not a program Windows can start; give its interpreter: "
			    "run.exe %s %s\n", n.c_str(), interpreter, n.c_str());
			remove_all(scratch);
			return 2;
		}
		if (error != 0) {
			fprintf(stderr, "run.exe: %s: cannot start it (error %lu)\n",
			    narrow(program).c_str(), error);
			remove_all(scratch);
			return 2;
		}
		bool timed_out = WaitForSingleObject(pi.hProcess, limit * 1000) == WAIT_TIMEOUT;
		if (timed_out) {
			TerminateProcess(pi.hProcess, 1);
			WaitForSingleObject(pi.hProcess, INFINITE);
		}
		DWORD status = 0;
		GetExitCodeProcess(pi.hProcess, &status);
		CloseHandle(pi.hThread);
		CloseHandle(pi.hProcess);
		double seconds = (GetTickCount64() - start) / 1000.0;
		unsigned long long printed, wrote_err;
		std::string stdout_kept = close_sink(out, printed), stderr_kept = close_sink(err, wrote_err);
		printed += stdout_kept.size();
		if (!stdout_kept.empty())
			write(results + L"\\" + c + L".stdout", stdout_kept);
		if (!stderr_kept.empty())
			write(results + L"\\" + c + L".stderr", stderr_kept);

		bool wrote = read(work + L"\\text.out", yours);
		if (wrote)
			CopyFileW((work + L"\\text.out").c_str(), (results + L"\\" + c + L".out").c_str(), FALSE);
		const char *st;
		std::string code = std::to_string(status);
		if (timed_out)
			said = "timed out after " + std::to_string(limit) + " s", st = "timed-out", code = "";
		else if (status != 0)
			said = exit_status(status), st = "exit";
		else if (!wrote) {
			said = "no text.out", st = "no-text.out";
			if (printed > 0)
				said += "; it wrote " + std::to_string(printed) + " bytes to standard output";
		} else if (expected == yours)
			said = "ok", st = "ok", right++;
		else
			said = difference(expected, yours), st = "differs";
		if (strcmp(st, "ok") != 0 && !stderr_kept.empty())
			said += "; standard error: " + first_line(stderr_kept);
		printf("%s: %s\n", narrow(c).c_str(), said.c_str());
		fprintf(record, "%s\t%s\t%s\t%.3f\t%s\n", narrow(c).c_str(), st, code.c_str(), seconds, system);
		remove_all(work);
	}
	remove_all(scratch);
	fclose(record);
	printf("%lu of %lu cases right\n", static_cast<unsigned long>(right),
	    static_cast<unsigned long>(cases.size()));
	return right == cases.size() ? 0 : 1;
}
