// SPDX-License-Identifier: GPL-3.0-or-later
// Where the output may go, and writing it there: never onto a file read nor onto one of the
// program's own files, whichever name leads to it.
#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "formats/own_file_check.h"
#include "hoja/cli.h"
#include "hoja/messages.h"
#include "host/system.h"

namespace {

// The name standard output has among the files, to compare it with them.
const char* const STDOUT_NAME = "/dev/stdout";

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file an input names: standard input's for "-".
std::string input_path(const std::string& file) {
    return file == "-" ? std::string("/dev/stdin") : dos_path_name(file.c_str());
}

// Why `path` must not be the output: it is one of the files read, or one of the program's
// own files of its folder (by name, or the file a link or a descriptor leads to), which the
// program itself refuses as a sheet's name. TEXT_COUNT when it may be.
TextId refused_output(const std::string& path, const std::vector<std::string>& inputs) {
    // Only a file can be one that is read: a terminal may be standard input and output.
    struct stat st;
    bool regular = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    for (const std::string& f : inputs) {
        if (regular && system_same_file(path.c_str(), input_path(f).c_str())) {
            return TEXT_HOJA_IS_AN_INPUT;
        }
    }
    if (system_descriptor_named(path.c_str()) < 0 &&
        is_own_file_of(path.c_str(), folder_of(path).c_str())) {
        return TEXT_HOJA_IS_OWN_FILE;
    }
    // The file that would be written: a link's target, or the descriptor's file.
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr &&
        is_own_file_of(resolved, folder_of(resolved).c_str())) {
        return TEXT_HOJA_IS_OWN_FILE;
    }
    return TEXT_COUNT;
}

// Writes everything to standard output: 0, or -1 with errno.
int write_stdout(const std::string& bytes) {
    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    ok = std::fflush(stdout) == 0 && ok;
    if (!ok && errno == 0) errno = EIO;
    return ok ? 0 : -1;
}

// Writes everything to the file, pipe, terminal or device `path` names, through the
// program's own writer. 0, or -1 (said).
int write_file(const std::string& path, HojaFormat format, const std::string& bytes) {
    ReplacedFile out;
    if (replace_begin(path.c_str(), &out, REPLACE_OR_STREAM) != 0) {
        int error = errno;
        struct stat st;
        // A name that exists but leads to nothing is a link to nowhere, not a missing folder.
        bool dangling = error == ENOENT && lstat(path.c_str(), &st) == 0;
        say(hoja_message(
            TEXT_HOJA_CANNOT_WRITE,
            {path, dangling ? hoja_text(TEXT_HOJA_DANGLING_LINK) : failure_reason(error)}));
        return -1;
    }
    if (format == FORMAT_PDF && out.kind == REPLACE_AS_STREAM && system_is_terminal(out.file)) {
        replace_abort(&out);
        say(hoja_message(TEXT_HOJA_PDF_ONTO_TERMINAL, {path}));
        return -1;
    }
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.file) == bytes.size();
    int error = errno;
    if (!written) {
        replace_abort(&out);
    } else if (replace_commit(&out) != 0) {
        error = errno;
        written = false;
    }
    if (!written) say(hoja_message(TEXT_HOJA_CANNOT_WRITE, {path, failure_reason(error)}));
    return written ? 0 : -1;
}

}  // namespace

int check_output(const HojaOptions& o, const std::vector<std::string>& inputs) {
    // Standard output is judged by the file it was opened on, as `noctila-hoja pj001.dat >>
    // pj001.dat` or `1<>PJ002.DAT` would add the page to a save.
    bool to_stdout = output_is_stdout(o);
    TextId refused = refused_output(to_stdout ? STDOUT_NAME : o.output, inputs);
    if (refused == TEXT_COUNT) return 0;
    if (to_stdout) {
        say(hoja_message(TEXT_HOJA_CANNOT_WRITE_STDOUT, {hoja_text(refused)}));
    } else {
        say(hoja_message(TEXT_HOJA_CANNOT_WRITE, {o.output, hoja_text(refused)}));
    }
    return -1;
}

int write_output(const HojaOptions& o, const std::string& bytes) {
    if (!output_is_stdout(o)) return write_file(o.output, o.format, bytes);
    if (write_stdout(bytes) == 0) return 0;
    say(hoja_message(TEXT_HOJA_CANNOT_WRITE_STDOUT, {failure_reason(errno)}));
    return -1;
}
