// SPDX-License-Identifier: GPL-3.0-or-later
// The files and folders of Windows, through the W functions.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/dos_file.h"
#include "host/system.h"
#include "host/windows/windows_files.h"

namespace {

bool has_separator(const char* name) {
    return std::strpbrk(name, "/\\:") != nullptr;
}

// Of the entries of `folder` DOS would take for `dos_name`, always the same one whatever the
// spelling asked (a folder Wine shows from a Linux disk may hold MENU.PAN and menu.pan): the
// first in byte order. `folder` is "" for the current one, or ends in a separator or ':'.
bool find_entry_in(const std::string& folder, const char* dos_name, std::string* found) {
    if (dos_name == nullptr || dos_name[0] == 0 || has_separator(dos_name)) return false;
    std::wstring pattern = widen(folder + "*");
    if (pattern.empty()) return false;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool ok = false;
    do {
        std::string name = narrow(entry.cFileName);
        if (!name.empty() && dos_name_matches(name.c_str(), dos_name) &&
            (!ok || std::strcmp(name.c_str(), found->c_str()) < 0)) {
            *found = name;
            ok = true;
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return ok;
}

// The volume and the file's number on it: the file itself, whatever name led to it.
bool file_identity(const char* path, BY_HANDLE_FILE_INFORMATION* info) {
    if (path == nullptr || path[0] == 0 || is_device_name(path)) return false;
    std::wstring wide = widen(path);
    if (wide.empty()) return false;
    // No access asked and every sharing allowed: a file open elsewhere is still told.
    // FILE_FLAG_BACKUP_SEMANTICS opens folders too.
    HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileInformationByHandle(h, info) != 0;
    CloseHandle(h);
    return ok;
}

}  // namespace

std::string dos_file_name(const char* dos_name) {
    std::string found;
    if (find_entry_in("", dos_name, &found)) return found;
    return dos_name == nullptr ? std::string() : std::string(dos_name);
}

int dos_file_exists(const char* dos_name) {
    std::string found;
    return find_entry_in("", dos_name, &found) ? 1 : 0;
}

std::string dos_path_name(const char* path) {
    if (path == nullptr) return std::string();
    // The folder is everything up to the last separator; "C:name" is a name in drive C's
    // current folder.
    const char* name = path;
    for (const char* c = path; *c != 0; ++c) {
        if (*c == '/' || *c == '\\' || (*c == ':' && c == path + 1)) name = c + 1;
    }
    if (name == path) return dos_file_name(path);
    std::string folder(path, static_cast<size_t>(name - path));
    std::string found;
    if (!find_entry_in(folder, name, &found)) return path;
    return folder + found;
}

FILE* dos_file_open(const char* dos_name, const char* mode) {
    if (dos_name == nullptr || dos_name[0] == 0) return nullptr;
    return fopen_regular(dos_file_name(dos_name).c_str(), mode);
}

FILE* stream_of_handle(HANDLE handle, const char* mode) {
    int flags = _O_BINARY;
    if (mode[0] == 'r' && std::strchr(mode, '+') == nullptr) flags |= _O_RDONLY;
    if (mode[0] == 'a') flags |= _O_APPEND;
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (fd == -1) {
        CloseHandle(handle);
        errno = EMFILE;
        return nullptr;
    }
    FILE* f = _fdopen(fd, mode);
    if (f == nullptr) _close(fd);
    return f;
}

HANDLE open_regular_handle(const std::string& path, DWORD access, DWORD disposition) {
    if (path.empty()) {
        errno = ENOENT;
        return INVALID_HANDLE_VALUE;
    }
    if (is_device_name(path.c_str())) {
        errno = EINVAL;
        return INVALID_HANDLE_VALUE;
    }
    std::wstring wide = widen(path);
    if (wide.empty()) {
        errno = ENOENT;  // not UTF-8: no file has that name
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h =
        CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // A folder opened as a file is refused as "access denied": say what it is.
        DWORD attributes = GetFileAttributesW(wide.c_str());
        bool folder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        errno = folder ? EISDIR : errno_of_last_error();
        return INVALID_HANDLE_VALUE;
    }
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        errno = EINVAL;
        return INVALID_HANDLE_VALUE;
    }
    // A read-only file is not written, even where the system would let us (Wine as the
    // superuser): someone made it so on purpose.
    BY_HANDLE_FILE_INFORMATION info;
    if ((access & GENERIC_WRITE) != 0 && GetFileInformationByHandle(h, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        CloseHandle(h);
        errno = EACCES;
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

FILE* fopen_regular(const char* path, const char* mode) {
    if (mode == nullptr || path == nullptr) return nullptr;
    bool plus = std::strchr(mode, '+') != nullptr;
    DWORD access = 0, disposition = 0;
    switch (mode[0]) {
        case 'r':
            access = GENERIC_READ | (plus ? GENERIC_WRITE : 0);
            disposition = OPEN_EXISTING;
            break;
        case 'w':
        case 'a':
            access = GENERIC_WRITE | (plus ? GENERIC_READ : 0);
            disposition = OPEN_ALWAYS;
            break;
        default:
            errno = EINVAL;
            return nullptr;
    }
    HANDLE h = open_regular_handle(path, access, disposition);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    // Emptied only once it is known to be a regular file.
    if (mode[0] == 'w' && !SetEndOfFile(h)) {
        errno = errno_of_last_error();
        CloseHandle(h);
        return nullptr;
    }
    return stream_of_handle(h, mode);
}

int64_t system_file_size(FILE* file) {
    if (file == nullptr) return -1;
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    LARGE_INTEGER size;
    if (h == INVALID_HANDLE_VALUE || !GetFileSizeEx(h, &size)) return -1;
    return static_cast<int64_t>(size.QuadPart);
}

int system_same_file(const char* a, const char* b) {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    if (!file_identity(a, &ia) || !file_identity(b, &ib)) return 0;
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
                   ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow
               ? 1
               : 0;
}

const char* system_path_separators() {
    return "/\\:";
}

int system_remove_file(const char* path) {
    if (path == nullptr || path[0] == 0 || is_device_name(path)) return -1;
    std::wstring wide = widen(path);
    return !wide.empty() && DeleteFileW(wide.c_str()) ? 0 : -1;
}

// Windows names no descriptor of the process by a path: "CON" is the console itself, which
// the device names above stand for.
int system_descriptor_named(const char*) {
    return -1;
}
