// Everything the tests do differently from one platform to another: how the
// program is started, the devices and messages the platform has, and what
// its text streams do to the bytes of "text.in" and "text.out".

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A new directory of its own under the system's temporary directory.
fs::path fresh_temp_dir();

// Runs program with args in directory cwd, its standard input read from in
// and its standard output and error written to out and err.  Returns its
// exit status: -1 (or 127, as a shell says it) if it could not be started,
// -1 if it did not exit normally.
int spawn(const fs::path &program, const std::vector<std::string> &args,
    const fs::path &cwd, const fs::path &in, const fs::path &out,
    const fs::path &err);

extern const char *const null_device;
// Where every write fails for want of space; null where there is no such
// device.
extern const char *const full_device;
// What opening a directory for writing fails with, as strerror says it.
extern const char *const directory_reason;

// Whether text streams translate (Windows), and so which answer a test
// table row holds for this platform.  Where they do:
//  - a CR LF in a file reads as one line feed, and so counts as one
//    character toward the read limit; a lone CR reads as itself;
//  - a byte 0x1A (Ctrl-Z) ends the file;
//  - each line feed written becomes CR LF.
extern const bool text_translated;

// The characters a text stream delivers from a file holding bytes.
std::string as_read(const std::string &bytes);
// The bytes a text stream writing text leaves in a file.
std::string as_written(const std::string &text);
