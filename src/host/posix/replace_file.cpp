// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file whole on a POSIX system: a new file beside it, renamed over it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "host/posix/posix_files.h"
#include "host/system.h"

namespace {

// The file a write to `path` must replace: `path` itself, or for a symbolic link the file
// it leads to. False when there is no such file to be had.
bool resolve_target(const char* path, std::string* target) {
    struct stat st;
    if (lstat(path, &st) != 0) {
        if (errno != ENOENT) return false;
        *target = path;  // a new file
        return true;
    }
    if (!S_ISLNK(st.st_mode)) {
        *target = path;
        return true;
    }
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr) return false;  // a link to nowhere, or a loop
    *target = resolved;
    std::free(resolved);
    return true;
}

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

int replace_begin(const char* path, ReplacedFile* out) {
    *out = ReplacedFile();
    if (path == nullptr || path[0] == 0) return -1;
    std::string target;
    if (!resolve_target(path, &target)) return -1;
    mode_t mask = umask(0);
    umask(mask);
    mode_t mode = 0666 & ~mask;  // as any new file would be, not mkstemp's private mode
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        // The rename would replace anything, even a file the user may not write: ask the
        // file itself whether it can be written.
        int fd = open_regular(target.c_str(), O_WRONLY);
        if (fd < 0) return -1;
        close(fd);
        mode = st.st_mode & 07777;  // the new file keeps the old one's permissions
    } else if (errno != ENOENT) {
        return -1;
    }
    std::string pattern = folder_of(target) + "/.noctila-XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back(0);
    int fd = mkstemp(temp.data());
    if (fd < 0) return -1;
    fchmod(fd, mode);
    FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        close(fd);
        unlink(temp.data());
        return -1;
    }
    out->file = f;
    out->temp_path = temp.data();
    out->target_path = target;
    return 0;
}

int replace_commit(ReplacedFile* f) {
    if (f->file == nullptr) return -1;
    bool ok = std::ferror(f->file) == 0;
    ok = std::fflush(f->file) == 0 && ok;
    ok = fsync(fileno(f->file)) == 0 && ok;
    ok = std::fclose(f->file) == 0 && ok;
    f->file = nullptr;
    if (!ok || std::rename(f->temp_path.c_str(), f->target_path.c_str()) != 0) {
        unlink(f->temp_path.c_str());
        return -1;
    }
    return 0;
}

void replace_abort(ReplacedFile* f) {
    if (f->file != nullptr) std::fclose(f->file);
    f->file = nullptr;
    if (!f->temp_path.empty()) unlink(f->temp_path.c_str());
    f->temp_path.clear();
}
