// SPDX-License-Identifier: GPL-3.0-or-later
// Paths on Windows: the program's UTF-8 widened for the W functions, and the device names.
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/dos_file.h"
#include "host/windows/windows_files.h"

// Converts names between UTF-8 and UTF-16, makes paths whole, tells device names from file names
// and turns the last Windows error into an errno value. Both converters measure first and fill a
// buffer of that size afterwards. An empty result stands for empty input and for a failed
// conversion alike, so callers test for it before they use the name, as full_path does.
std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    int size = static_cast<int>(utf8.size());
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, out.data(), n);
    return out;
}

// The size is passed, not -1, so no closing null is counted and nothing has to be cut off.
std::string narrow(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    int size = static_cast<int>(wide.size());
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring full_path(const std::string& path) {
    std::wstring wide = widen(path);
    if (wide.empty()) return std::wstring();
    // Without a buffer the count includes the closing null, while the second call returns the
    // length without it: 5 and then 4 for C:\a. A larger second result means the path grew in
    // between, and it is given up.
    DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return std::wstring();
    std::vector<wchar_t> buffer(n + 1);
    DWORD got = GetFullPathNameW(wide.c_str(), n + 1, buffer.data(), nullptr);
    if (got == 0 || got > n) return std::wstring();
    return std::wstring(buffer.data(), got);
}

// Only the last part of the path counts, whatever its folder or extension: D:\out\NUL.txt is
// tested as NUL and gives 1.
int is_device_name(const char* path) {
    if (path == nullptr) return 0;
    const char* name = path;
    for (const char* c = path; *c != 0; ++c) {
        if (*c == '/' || *c == '\\' || *c == ':') name = c + 1;
    }
    // The name before its extension, without the dots and spaces Windows drops at its end.
    std::string base(name, std::strcspn(name, "."));
    // "NUL .txt" leaves "NUL " after the cut at the dot, and still has to match NUL.
    while (!base.empty() && (base.back() == ' ' || base.back() == '.'))
        base.pop_back();
    static const char* const DEVICES[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : DEVICES) {
        if (same_dos_text(base.c_str(), device)) return 1;
    }
    // COM1 ... COM9 and LPT1 ... LPT9; Windows takes the superscript digits too.
    if (base.size() >= 4 && (same_dos_text(base.substr(0, 3).c_str(), "COM") ||
                             same_dos_text(base.substr(0, 3).c_str(), "LPT"))) {
        std::string digit = base.substr(3);
        if (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') return 1;
        // These are the superscripts 1, 2 and 3, two bytes each in UTF-8, so the one-byte test
        // above misses them. COM0 and COM10 match neither test and stay ordinary names.
        if (digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3") return 1;
    }
    return 0;
}

// Call it straight after the failure: another system call, even a CloseHandle, may replace the
// error it reads. Codes not listed become EINVAL.
int errno_of_last_error() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_DIRECTORY:
            return EISDIR;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_BUFFER_OVERFLOW:
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_NOT_READY:
            return EIO;
        default:
            return EINVAL;
    }
}
