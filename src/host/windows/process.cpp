// SPDX-License-Identifier: GPL-3.0-or-later
// The process's set-up on Windows, and its current folder.
#include <fcntl.h>
#include <io.h>

#include <vector>

#include "host/system.h"
#include "host/windows/windows_files.h"

namespace {

// A program started from Explorer, or by another with its standard handles closed, has no
// standard input, output or error. The next file opened would then take that descriptor and
// what is written to standard output would go into it. Each missing one is opened on the
// null device for reading only: it is taken, standard input reads as empty, and writing to
// the others fails as on a closed one.
void occupy_closed_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) >= 0) continue;
        int opened = _open("NUL", _O_RDONLY | _O_BINARY);
        if (opened >= 0 && opened != fd) {
            _dup2(opened, fd);
            _close(opened);
        }
    }
}

}  // namespace

void system_set_up_process() {
    // No dialog box for a missing disk, a crash or a file that cannot be opened: an error
    // the program reports itself, or its end.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    occupy_closed_standard_streams();
    // The bytes as they are written, as on every other system: a sheet or a JSON file sent
    // to standard output must not have its line ends changed on the way.
    for (int fd = 0; fd <= 2; ++fd)
        _setmode(fd, _O_BINARY);
}

int system_current_folder(std::string* out) {
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return -1;
    std::vector<wchar_t> buffer(n + 1);
    DWORD got = GetCurrentDirectoryW(n + 1, buffer.data());
    if (got == 0 || got > n) return -1;
    std::string folder = narrow(std::wstring(buffer.data(), got));
    if (folder.empty()) return -1;
    *out = folder;
    return 0;
}

int system_change_folder(const char* path) {
    if (path == nullptr || path[0] == 0) return -1;
    std::wstring wide = widen(path);
    return !wide.empty() && SetCurrentDirectoryW(wide.c_str()) ? 0 : -1;
}
