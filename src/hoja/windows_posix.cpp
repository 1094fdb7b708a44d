// SPDX-License-Identifier: GPL-3.0-or-later
#include "hoja/windows_posix.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Converts in two passes, one to count and one to fill. Malformed UTF-8 gives an empty string,
// just as empty input does.
std::wstring widen(const char* utf8) {
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::vector<wchar_t> out(static_cast<size_t>(n));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, out.data(), n);
    // The count includes the terminator ("a" gives 2), so copying up to it keeps it out of the
    // length.
    return std::wstring(out.data());
}

}  // namespace

char* realpath(const char* path, char* resolved) {
    std::wstring wide = path == nullptr ? std::wstring() : widen(path);
    // Needed because GetFullPathNameW works on the text alone and succeeds for files that do not
    // exist.
    if (wide.empty() || GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) {
        errno = ENOENT;
        return nullptr;
    }
    wchar_t full[32768];
    DWORD n = GetFullPathNameW(wide.c_str(), 32768, full, nullptr);
    // A result of 32768 or more is the size needed, not a length written, so `full` must not be
    // read then.
    int bytes = n == 0 || n >= 32768 ? 0
                                     : WideCharToMultiByte(CP_UTF8, 0, full, -1, resolved, PATH_MAX,
                                                           nullptr, nullptr);
    if (bytes <= 0) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    return resolved;
}
