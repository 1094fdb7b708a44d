// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file whole on Windows: a new file beside it, flushed, then put in its place
// with ReplaceFileW (which keeps the old file's attributes and security), or MoveFileExW
// writing through where that fails; in place only once the new bytes are complete and their
// room is reserved; a device as a stream.
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "host/system.h"
#include "host/windows/windows_files.h"

namespace {

int fail(int error) {
    errno = error;
    return -1;
}

HANDLE handle_of(FILE* f) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
}

HANDLE handle_of_fd(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) return path.substr(0, slash + 1);
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return std::string();
}

// A new, empty file beside `target` (in its folder), open for reading and writing: its
// handle, or INVALID_HANDLE_VALUE with the system's error left for GetLastError.
HANDLE new_file_beside(const std::string& target, std::string* temp_path) {
    static unsigned counter = 0;
    std::string folder = folder_of(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned long long seed = GetTickCount64() * 2654435761ULL ^
                                  (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^
                                  ++counter;
        char name[32];
        std::snprintf(name, sizeof name, ".noctila-%06llx", seed & 0xFFFFFF);
        std::string path = folder + name;
        HANDLE h = CreateFileW(widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            *temp_path = path;
            return h;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

// The file a name leads to through a symbolic link or junction: the link's target.
bool resolve_target(const std::string& path, DWORD attributes, std::string* target) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        *target = path;
        return true;
    }
    HANDLE h =
        CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    wchar_t buffer[MAX_PATH * 4];
    DWORD n = GetFinalPathNameByHandleW(h, buffer, MAX_PATH * 4, FILE_NAME_NORMALIZED);
    CloseHandle(h);
    if (n == 0 || n >= MAX_PATH * 4) return false;
    *target = narrow(std::wstring(buffer, n));
    return true;
}

int begin_stream(const std::string& path, ReplacedFile* out) {
    // Only written to: a device is never made or emptied.
    HANDLE h = CreateFileW(widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return fail(errno_of_last_error());
    if (GetFileType(h) == FILE_TYPE_DISK) {
        CloseHandle(h);  // it changed under us: better no write than a wrong one
        return fail(EAGAIN);
    }
    out->file = stream_of_handle(h, "wb");
    if (out->file == nullptr) return -1;
    out->target_path = path;
    out->kind = REPLACE_AS_STREAM;
    return 0;
}

int begin_new_file(const std::string& path, ReplacedFile* out) {
    HANDLE h = new_file_beside(path, &out->temp_path);
    if (h == INVALID_HANDLE_VALUE) return fail(errno_of_last_error());
    out->file = stream_of_handle(h, "wb");
    if (out->file == nullptr) {
        DeleteFileW(widen(out->temp_path).c_str());
        out->temp_path.clear();
        return -1;
    }
    out->target_path = path;
    return 0;
}

// The staged bytes of an in-place rewrite, in the user's temporary folder, gone when closed.
HANDLE staging_file() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    if (n == 0 || n > MAX_PATH || GetTempFileNameW(folder, L"noc", 0, name) == 0) {
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

int begin_regular(const std::string& path, DWORD attributes, ReplacedFile* out) {
    std::string target;
    if (!resolve_target(path, attributes, &target)) return fail(errno_of_last_error());
    // A read-only file was made so on purpose; ReplaceFileW and MoveFileExW would not ask.
    DWORD target_attributes = GetFileAttributesW(widen(target).c_str());
    if (target_attributes == INVALID_FILE_ATTRIBUTES) return fail(errno_of_last_error());
    if ((target_attributes & FILE_ATTRIBUTE_READONLY) != 0) return fail(EACCES);
    // The file itself must let us write it (not locked, not denied to us).
    HANDLE target_handle = open_regular_handle(target, GENERIC_WRITE, OPEN_EXISTING);
    if (target_handle == INVALID_HANDLE_VALUE) return -1;
    out->target_path = target;
    HANDLE h = new_file_beside(target, &out->temp_path);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(target_handle);
        out->file = stream_of_handle(h, "w+b");
    } else {
        DWORD error = GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT) {
            CloseHandle(target_handle);
            SetLastError(error);
            return fail(errno_of_last_error());
        }
        // The folder takes no new file: the new bytes are gathered elsewhere first, and the
        // file rewritten once they are complete.
        h = staging_file();
        if (h == INVALID_HANDLE_VALUE) {
            int staged_error = errno_of_last_error();
            CloseHandle(target_handle);
            return fail(staged_error);
        }
        out->target_fd = _open_osfhandle(reinterpret_cast<intptr_t>(target_handle), 0);
        if (out->target_fd == -1) {
            CloseHandle(target_handle);
            CloseHandle(h);
            return fail(EMFILE);
        }
        out->kind = REPLACE_IN_PLACE;
        out->file = stream_of_handle(h, "w+b");
    }
    if (out->file == nullptr) {
        int error = errno;
        replace_abort(out);
        return fail(error);
    }
    return 0;
}

bool write_all(HANDLE h, const char* data, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(h, data, size, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

// Copies the staged bytes over the target. Nothing is changed in it before its room on the
// disk is reserved.
bool rewrite_in_place(FILE* staged, HANDLE target) {
    if (std::fflush(staged) != 0) return false;
    HANDLE from = handle_of(staged);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(from, &size)) return false;
    FILE_ALLOCATION_INFO room;
    room.AllocationSize = size;
    if (!SetFileInformationByHandle(target, FileAllocationInfo, &room, sizeof room) &&
        GetLastError() != ERROR_INVALID_PARAMETER && GetLastError() != ERROR_NOT_SUPPORTED) {
        return false;
    }
    LARGE_INTEGER start;
    start.QuadPart = 0;
    if (!SetFilePointerEx(from, start, nullptr, FILE_BEGIN) ||
        !SetFilePointerEx(target, start, nullptr, FILE_BEGIN)) {
        return false;
    }
    std::vector<char> buffer(65536);
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr)) {
            return false;
        }
        if (n == 0) break;
        if (!write_all(target, buffer.data(), n)) return false;
    }
    return SetEndOfFile(target) && FlushFileBuffers(target);
}

// Puts the flushed new file in the old one's place. ReplaceFileW wants whole paths (Wine
// fails it on relative ones); where it fails (another volume's folder, a file system without
// it), a move that replaces and writes through.
bool put_in_place(const std::string& temp, const std::string& target, bool replacing) {
    std::wstring from = full_path(temp);
    std::wstring to = full_path(target);
    if (from.empty() || to.empty()) return false;
    if (replacing && ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return true;
    }
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

int replace_begin(const char* path, ReplacedFile* out, ReplaceTargets targets) {
    *out = ReplacedFile();
    if (path == nullptr || path[0] == 0) return fail(ENOENT);
    std::string p = path;
    std::wstring wide = widen(p);
    if (wide.empty()) return fail(ENOENT);
    // CON, PRN, NUL ...: the device, wherever the folder; never a file to make.
    if (is_device_name(path)) {
        if (targets != REPLACE_OR_STREAM) return fail(EINVAL);
        return begin_stream(p, out);
    }
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return fail(errno_of_last_error());
        return begin_new_file(p, out);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail(EISDIR);
    return begin_regular(p, attributes, out);
}

int replace_commit(ReplacedFile* f) {
    if (f->file == nullptr) return fail(EINVAL);
    int error = 0;
    auto check = [&error](bool good, int otherwise) {
        if (!good && error == 0) error = otherwise;
    };
    // A failed write of the caller's left its errno (a full disk).
    if (std::ferror(f->file) != 0) error = errno != 0 ? errno : EIO;
    errno = 0;
    if (std::fflush(f->file) != 0) check(false, errno != 0 ? errno : EIO);
    if (f->kind == REPLACE_AS_STREAM) {
        check(std::fclose(f->file) == 0, EIO);
        f->file = nullptr;
    } else if (f->kind == REPLACE_IN_PLACE) {
        if (error == 0) {
            bool done = rewrite_in_place(f->file, handle_of_fd(f->target_fd));
            check(done, done ? 0 : errno_of_last_error());
        }
        check(_close(f->target_fd) == 0, EIO);
        f->target_fd = -1;
    } else {
        bool flushed = FlushFileBuffers(handle_of(f->file)) != 0;
        check(flushed, flushed ? 0 : errno_of_last_error());
        check(std::fclose(f->file) == 0, EIO);
        f->file = nullptr;
        if (error == 0) {
            DWORD attributes = GetFileAttributesW(widen(f->target_path).c_str());
            bool placed =
                put_in_place(f->temp_path, f->target_path, attributes != INVALID_FILE_ATTRIBUTES);
            check(placed, placed ? 0 : errno_of_last_error());
            if (placed) f->temp_path.clear();
        }
    }
    replace_abort(f);  // whatever is left: the staged bytes, a new file not put in place
    if (error == 0) return 0;
    errno = error;
    return -1;
}

void replace_abort(ReplacedFile* f) {
    if (f->file != nullptr) std::fclose(f->file);
    f->file = nullptr;
    if (f->target_fd >= 0) _close(f->target_fd);
    f->target_fd = -1;
    if (!f->temp_path.empty()) DeleteFileW(widen(f->temp_path).c_str());
    f->temp_path.clear();
}
