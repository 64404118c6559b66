#include "platform.h"

#include <random>

#ifdef _WIN32
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifdef WORD_SPLITTER_NO_RESOLVER
#include <netdb.h>

extern "C" int
__wrap_getaddrinfo(const char *, const char *, const struct addrinfo *,
    struct addrinfo **)
{
	return EAI_FAIL;
}
#endif

fs::path
fresh_temp_dir()
{
	// create_directory fails on a name that exists, so no other process
	// can hand us its directory.
	std::random_device rd;
	for (;;) {
		fs::path p = fs::temp_directory_path() /
		    ("word_splitter_test." + std::to_string(rd()));
		if (fs::create_directory(p))
			return p;
	}
}

#ifdef _WIN32

const char *const null_device = "NUL";
const char *const full_device = nullptr;
const char *const directory_reason = "Permission denied";
const bool text_translated = true;

static HANDLE
inheritable(const fs::path &p, bool write)
{
	SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
	return CreateFileW(p.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
	    FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
	    write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
	    nullptr);
}

int
spawn(const fs::path &program, const std::vector<std::string> &args,
    const fs::path &cwd, const fs::path &in, const fs::path &out,
    const fs::path &err)
{
	// Plain quoting is enough: no argument the tests pass holds a quote.
	std::wstring cmd = L"\"" + program.wstring() + L"\"";
	for (const auto &a : args)
		cmd += L" \"" + fs::path(a).wstring() + L"\"";

	STARTUPINFOW si{};
	si.cb = sizeof si;
	si.dwFlags = STARTF_USESTDHANDLES;
	si.hStdInput = inheritable(in, false);
	si.hStdOutput = inheritable(out, true);
	si.hStdError = inheritable(err, true);
	PROCESS_INFORMATION pi{};
	bool started = si.hStdInput != INVALID_HANDLE_VALUE &&
	    si.hStdOutput != INVALID_HANDLE_VALUE &&
	    si.hStdError != INVALID_HANDLE_VALUE;
	// Wine, when the machine is busy, now and then fails a CreateProcess
	// with ERROR_INTERNAL_ERROR (twice in some 13,000 starts here); the next try
	// starts the program.  Any other failure is the answer.
	for (int tries = 0; started; tries++) {
		if (CreateProcessW(program.c_str(), cmd.data(), nullptr, nullptr,
			TRUE, 0, nullptr, cwd.c_str(), &si, &pi))
			break;
		started = GetLastError() == ERROR_INTERNAL_ERROR && tries < 5;
		Sleep(10);
	}
	for (HANDLE h : {si.hStdInput, si.hStdOutput, si.hStdError})
		if (h != INVALID_HANDLE_VALUE)
			CloseHandle(h);
	if (!started)
		return -1;

	DWORD code = 0;
	bool exited = WaitForSingleObject(pi.hProcess, INFINITE) ==
		WAIT_OBJECT_0 &&
	    GetExitCodeProcess(pi.hProcess, &code);
	CloseHandle(pi.hThread);
	CloseHandle(pi.hProcess);
	return exited ? static_cast<int>(code) : -1;
}

#elif defined(__EMSCRIPTEN__)

// The tests run under node, on the real file system; node starts the
// program, another node running word_splitter.js.
const char *const null_device = "/dev/null";
const char *const full_device = "/dev/full";
const char *const directory_reason = "Is a directory";
const bool text_translated = false;

// The arguments come one a line: none that the tests pass holds a line feed.
EM_JS(int, node_spawn, (const char *node, const char *program,
    const char *args, const char *cwd, const char *inpath,
    const char *outpath, const char *errpath), {
	const fs = require('fs');
	const argv = [UTF8ToString(program)];
	if (HEAP8[args] != 0)
		argv.push(...UTF8ToString(args).split('\n'));
	let fds = [];
	try {
		fds.push(fs.openSync(UTF8ToString(inpath), 'r'));
		fds.push(fs.openSync(UTF8ToString(outpath), 'w'));
		fds.push(fs.openSync(UTF8ToString(errpath), 'w'));
	} catch (e) {
		fds.forEach(fs.closeSync);
		return 127;
	}
	const r = require('child_process').spawnSync(UTF8ToString(node), argv,
	    { cwd: UTF8ToString(cwd), stdio: fds });
	fds.forEach(fs.closeSync);
	return r.error ? 127 : r.status === null ? -1 : r.status;
});

int
spawn(const fs::path &program, const std::vector<std::string> &args,
    const fs::path &cwd, const fs::path &in, const fs::path &out,
    const fs::path &err)
{
	std::string a;
	for (const auto &s : args)
		a += (a.empty() ? "" : "\n") + s;
	return node_spawn(WORD_SPLITTER_EMULATOR, program.c_str(), a.c_str(),
	    cwd.c_str(), in.c_str(), out.c_str(), err.c_str());
}

#else

const char *const null_device = "/dev/null";
const char *const full_device = "/dev/full";
const char *const directory_reason = "Is a directory";
const bool text_translated = false;

int
spawn(const fs::path &program, const std::vector<std::string> &args,
    const fs::path &cwd, const fs::path &in, const fs::path &out,
    const fs::path &err)
{
	pid_t pid = fork();
	if (pid == 0) {
		int i = open(in.c_str(), O_RDONLY);
		int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 ||
		    dup2(e, 2) < 0 || chdir(cwd.c_str()) < 0)
			_exit(127);
		std::vector<char *> argv;
#ifdef WORD_SPLITTER_EMULATOR
		// A cross build's program runs under the emulator that runs
		// the tests: the kernel cannot start it by itself.
		argv.push_back(const_cast<char *>(WORD_SPLITTER_EMULATOR));
#endif
		argv.push_back(const_cast<char *>(program.c_str()));
		for (const auto &a : args)
			argv.push_back(const_cast<char *>(a.c_str()));
		argv.push_back(nullptr);
		execv(argv[0], argv.data());
		_exit(127);
	}
	int st = 0;
	if (pid < 0 || waitpid(pid, &st, 0) != pid || !WIFEXITED(st))
		return -1;
	return WEXITSTATUS(st);
}

#endif

std::string
as_read(const std::string &bytes)
{
	if (!text_translated)
		return bytes;
	std::string t;
	for (size_t i = 0; i < bytes.size() && bytes[i] != '\x1a'; i++)
		if (bytes.compare(i, 2, "\r\n") != 0)
			t += bytes[i];
	return t;
}

std::string
as_written(const std::string &text)
{
	if (!text_translated)
		return text;
	std::string b;
	for (char c : text) {
		if (c == '\n')
			b += '\r';
		b += c;
	}
	return b;
}
