// SPDX-License-Identifier: GPL-3.0-or-later
// The files and folders of a POSIX system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/dos_file.h"
#include "common/own_files.h"
#include "host/posix/posix_files.h"
#include "host/system.h"

namespace {

// The entry of `folder` DOS would take for `dos_name`. A name that exists as written is
// that file: what the user typed (a sheet's name, noctila-hoja's files) is never passed over
// for a twin in another letter case. The program's own names (its resources and save
// slots) instead always give the same one of their twins (as when the DOS release's files
// are copied beside ours), whatever the spelling asked: the first in byte order, capitals
// before small letters, so the file start-up checks is the file loaded later under another
// spelling, and the game and noctila-hoja read the same file for a slot.
bool find_entry_in(const std::string& folder, const char* dos_name, std::string* found) {
    if (dos_name == nullptr || dos_name[0] == 0 || std::strchr(dos_name, '/') != nullptr) {
        return false;
    }
    if (!is_own_file_name(dos_name)) {
        struct stat st;
        if (lstat((folder + "/" + dos_name).c_str(), &st) == 0) {
            *found = dos_name;
            return true;
        }
    }
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return false;
    bool ok = false;
    while (dirent* e = readdir(dir)) {
        if (dos_name_matches(e->d_name, dos_name) &&
            (!ok || std::strcmp(e->d_name, found->c_str()) < 0)) {
            *found = e->d_name;
            ok = true;
        }
    }
    closedir(dir);
    return ok;
}

bool find_entry(const char* dos_name, std::string* found) {
    return find_entry_in(".", dos_name, found);
}

}  // namespace

std::string dos_file_name(const char* dos_name) {
    std::string found;
    if (find_entry(dos_name, &found)) return found;
    // With no match the name comes back as asked, so dos_file_open can still create a new file
    // under that spelling.
    return dos_name == nullptr ? std::string() : std::string(dos_name);
}

int dos_file_exists(const char* dos_name) {
    std::string found;
    return find_entry(dos_name, &found) ? 1 : 0;
}

// Only the last part is matched the DOS way; the folders must be spelled as they are on disk. For
// "saves/game.dat" the folder is "saves", and the entry found there is put back after "saves/".
std::string dos_path_name(const char* path) {
    if (path == nullptr) return std::string();
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) return dos_file_name(path);
    std::string folder(path, static_cast<size_t>(slash - path));
    std::string found;
    // An empty folder means the slash came first, as in "/game.dat", so the root is searched. A
    // path ending in a slash asks for an empty name, finds nothing and is returned unchanged.
    if (!find_entry_in(folder.empty() ? "/" : folder, slash + 1, &found)) return path;
    return std::string(path, static_cast<size_t>(slash + 1 - path)) + found;
}

FILE* dos_file_open(const char* dos_name, const char* mode) {
    if (dos_name == nullptr || dos_name[0] == 0) return nullptr;
    return fopen_regular(dos_file_name(dos_name).c_str(), mode);
}

int open_regular(const char* path, int flags, mode_t mode) {
    if (path == nullptr || path[0] == 0) {
        errno = ENOENT;
        return -1;
    }
    // Without O_NONBLOCK, opening a FIFO with nobody at its other end would hang here, before
    // fstat could tell what it is. Checking the descriptor rather than the path ensures that the
    // file examined is the one opened.
    int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        // Set after close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    int fl = fcntl(fd, F_GETFL);
    // Only the one flag is cleared; the others read back, such as O_APPEND, stay.
    if (fl == -1 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) == -1) {
        close(fd);
        return -1;
    }
    return fd;
}

FILE* fopen_regular(const char* path, const char* mode) {
    if (mode == nullptr) return nullptr;
    // The plus may stand before or after the b: "r+b" and "rb+" give the same flags.
    bool plus = std::strchr(mode, '+') != nullptr;
    int flags = 0;
    switch (mode[0]) {
        case 'r':
            flags = plus ? O_RDWR : O_RDONLY;
            break;
        case 'w':
            flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
            break;
        case 'a':
            flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
            break;
        default:
            errno = EINVAL;
            return nullptr;
    }
    int fd = open_regular(path, flags);
    if (fd < 0) return nullptr;
    // fdopen neither creates nor empties a file, so the flags above must already have done both.
    // Once it succeeds, fclose closes the descriptor too; until then it is ours to close.
    FILE* f = fdopen(fd, mode);
    if (f == nullptr) close(fd);
    return f;
}

int64_t system_file_size(FILE* file) {
    struct stat st;
    if (file == nullptr || fstat(fileno(file), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

int system_same_file(const char* a, const char* b) {
    struct stat sa, sb;
    if (a == nullptr || b == nullptr || stat(a, &sa) != 0 || stat(b, &sb) != 0) return 0;
    // Inode numbers are unique only within one device, so both must agree. stat follows links, so
    // a link and its target count as the same file.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino ? 1 : 0;
}

const char* system_path_separators() {
    return "/";
}

int system_remove_file(const char* path) {
    if (path == nullptr || path[0] == 0) return -1;
    return unlink(path) == 0 ? 0 : -1;
}

int system_descriptor_named(const char* path) {
    if (path == nullptr || path[0] != '/') return -1;
    std::string p = path;
    if (p.back() == '/') return -1;  // a folder's name, which no descriptor's file is
    // The parts of the path, without empty ones and ".": "//dev/./stdout" is /dev/stdout.
    std::vector<std::string> parts;
    // "/dev/fd/3" gives an empty part, which is dropped, then "dev", "fd" and "3"; `at` then
    // passes the end and the loop stops.
    for (size_t at = 0; at <= p.size();) {
        size_t end = p.find('/', at);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(at, end - at);
        if (!part.empty() && part != ".") parts.push_back(part);
        at = end + 1;
    }
    auto number = [](const std::string& digits) {
        // As the system reads them: decimal, no sign, no leading zero.
        if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) {
            return -1;
        }
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return -1;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    if (parts.size() == 2 && parts[0] == "dev") {
        if (parts[1] == "stdin") return 0;
        if (parts[1] == "stdout") return 1;
        if (parts[1] == "stderr") return 2;
    }
    if (parts.size() == 3 && parts[0] == "dev" && parts[1] == "fd") return number(parts[2]);
    // Another process's number does not match: its descriptors are not ours.
    bool self =
        parts.size() == 4 && parts[0] == "proc" &&
        (parts[1] == "self" || parts[1] == "thread-self" || parts[1] == std::to_string(getpid()));
    if (self && parts[2] == "fd") return number(parts[3]);
    return -1;
}
