// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file whole on a POSIX system: a new file beside it, renamed over it; in place
// only once the new bytes are complete and their room is reserved; a stream as it comes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "host/posix/posix_files.h"
#include "host/system.h"

namespace {

int fail(int error) {
    errno = error;
    return -1;
}

// Closes `fd` keeping the errno of the failure that made us give up.
void close_quietly(int fd) {
    int saved = errno;
    close(fd);
    errno = saved;
}

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a write to `path` must replace: `path` itself, or for a symbolic link the file it
// leads to.
bool resolve_target(const char* path, std::string* target) {
    struct stat st;
    if (lstat(path, &st) != 0) return false;
    if (!S_ISLNK(st.st_mode)) {
        *target = path;
        return true;
    }
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr) return false;
    *target = resolved;
    std::free(resolved);
    return true;
}

// A new file beside `target`: its descriptor, or -1 with errno.
int new_file_beside(const std::string& target, std::string* temp_path) {
    std::string pattern = folder_of(target) + "/.noctila-XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back(0);
    int fd = mkstemp(temp.data());
    if (fd >= 0) *temp_path = temp.data();
    return fd;
}

// `fd`, open on `path`, written to as a stream.
int stream_on(int fd, const char* path, ReplacedFile* out) {
    out->file = fdopen(fd, "wb");
    if (out->file == nullptr) {
        close_quietly(fd);
        return -1;
    }
    out->target_path = path;
    out->kind = REPLACE_AS_STREAM;
    return 0;
}

int begin_stream(const char* path, ReplacedFile* out) {
    // No O_CREAT, no O_TRUNC: a device or a pipe is only written to, never made or emptied.
    int fd = open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) {
        close(fd);  // it changed under us: better no write than a wrong one
        return fail(EAGAIN);
    }
    return stream_on(fd, path, out);
}

// One of the process's own descriptors, named as /dev/stdout or /dev/fd/N: written through
// a copy of it, so the bytes go where it points and as it was opened (appending, say).
int begin_descriptor(const char* path, int descriptor, ReplacedFile* out) {
    int fd = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return -1;
    return stream_on(fd, path, out);
}

int begin_new_file(const char* path, ReplacedFile* out) {
    mode_t mask = umask(0);
    umask(mask);
    int fd = new_file_beside(path, &out->temp_path);
    if (fd < 0) return -1;
    fchmod(fd, 0666 & ~mask);  // as any new file would be, not mkstemp's private mode
    out->file = fdopen(fd, "wb");
    if (out->file == nullptr) {
        close_quietly(fd);
        unlink(out->temp_path.c_str());
        return -1;
    }
    out->target_path = path;
    return 0;
}

int begin_regular(const char* path, const struct stat& st, ReplacedFile* out) {
    std::string target;
    if (!resolve_target(path, &target)) return -1;
    // The rename would replace anything, even a file the user may not write: ask the file
    // itself. A file with no write permission for anyone is kept from the superuser too,
    // whom the system lets write it: someone made it so on purpose.
    int target_fd = open_regular(target.c_str(), O_WRONLY);
    if (target_fd < 0) return -1;
    if ((st.st_mode & 0222) == 0) {
        close(target_fd);
        return fail(EACCES);
    }
    out->target_path = target;
    std::string temp_path;
    int fd = new_file_beside(target, &temp_path);
    bool beside = fd >= 0;
    if (!beside && errno != EACCES && errno != EPERM) {
        close_quietly(target_fd);
        return -1;
    }
    // The new file takes the old one's owner and group (the superuser writing a user's file
    // leaves it the user's); where it cannot, the old file is rewritten and keeps them.
    bool in_place = !beside;
    if (beside && (st.st_uid != geteuid() || st.st_gid != getegid()) &&
        fchown(fd, st.st_uid, st.st_gid) != 0) {
        in_place = true;
    }
    if (beside) fchmod(fd, st.st_mode & 07777);
    if (in_place) {
        // The new bytes are gathered first: beside the file when its folder allows, else in
        // a file of the system's temporary folder.
        if (!beside) {
            FILE* staged = std::tmpfile();
            fd = staged == nullptr ? -1 : dup(fileno(staged));
            if (staged != nullptr) std::fclose(staged);
            if (fd < 0) {
                close_quietly(target_fd);
                return -1;
            }
        }
        out->target_fd = target_fd;
        out->kind = REPLACE_IN_PLACE;
    } else {
        close(target_fd);
    }
    out->temp_path = temp_path;
    out->file = fdopen(fd, "w+b");  // in place, the staged bytes are read back
    if (out->file == nullptr) {
        int error = errno;
        close(fd);
        replace_abort(out);
        return fail(error);
    }
    return 0;
}

bool write_all(int fd, const char* data, size_t size, off_t at) {
    while (size > 0) {
        ssize_t n = pwrite(fd, data, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
        at += n;
    }
    return true;
}

// Copies the staged bytes over the target. Nothing is changed in it before its room on the
// disk is reserved; the staged copy had already met any limit on a file's size.
bool rewrite_in_place(FILE* staged, int target) {
    struct stat st;
    if (std::fflush(staged) != 0 || fstat(fileno(staged), &st) != 0) return false;
    off_t size = st.st_size;
#if defined(FALLOC_FL_KEEP_SIZE) && !defined(__EMSCRIPTEN__)  // not in the browser
    if (size > 0 && fallocate(target, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        return false;
    }
#endif
    char buffer[65536];
    off_t at = 0;
    while (at < size) {
        ssize_t n = pread(fileno(staged), buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        if (!write_all(target, buffer, static_cast<size_t>(n), at)) return false;
        at += n;
    }
    return ftruncate(target, size) == 0 && fsync(target) == 0;
}

}  // namespace

int replace_begin(const char* path, ReplacedFile* out, ReplaceTargets targets) {
    *out = ReplacedFile();
    if (path == nullptr || path[0] == 0) return fail(ENOENT);
    // Such a name leads, through the system's links, to whatever the descriptor holds: a file
    // opened for appending would be replaced whole, losing what was there.
    int descriptor = descriptor_led_to(path);
    if (descriptor >= 0) {
        if (targets != REPLACE_OR_STREAM) return fail(EINVAL);
        return begin_descriptor(path, descriptor, out);
    }
    struct stat st;
    if (stat(path, &st) != 0) {
        if (errno != ENOENT) return -1;
        struct stat link;
        if (lstat(path, &link) == 0) return fail(ENOENT);  // a link that leads nowhere
        return begin_new_file(path, out);
    }
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    if (S_ISREG(st.st_mode)) return begin_regular(path, st, out);
    if (targets != REPLACE_OR_STREAM) return fail(EINVAL);
    return begin_stream(path, out);
}

int replace_commit(ReplacedFile* f) {
    if (f->file == nullptr) return fail(EINVAL);
    int error = 0;
    auto check = [&error](bool good) {
        if (!good && error == 0) error = errno != 0 ? errno : EIO;
    };
    // A failed write of the caller's left its errno (a full disk, a closed pipe).
    if (std::ferror(f->file) != 0) error = errno != 0 ? errno : EIO;
    errno = 0;
    check(std::fflush(f->file) == 0);
    if (f->kind == REPLACE_AS_STREAM) {
        check(std::fclose(f->file) == 0);
        f->file = nullptr;
    } else if (f->kind == REPLACE_IN_PLACE) {
        if (error == 0) check(rewrite_in_place(f->file, f->target_fd));
        check(close(f->target_fd) == 0);
        f->target_fd = -1;
    } else {
        check(fsync(fileno(f->file)) == 0);
        check(std::fclose(f->file) == 0);
        f->file = nullptr;
        if (error == 0) check(std::rename(f->temp_path.c_str(), f->target_path.c_str()) == 0);
        if (error == 0) f->temp_path.clear();
    }
    replace_abort(f);  // whatever is left: the staged bytes, a new file not put in place
    if (error == 0) return 0;
    errno = error;
    return -1;
}

void replace_abort(ReplacedFile* f) {
    if (f->file != nullptr) std::fclose(f->file);
    f->file = nullptr;
    if (f->target_fd >= 0) close(f->target_fd);
    f->target_fd = -1;
    if (!f->temp_path.empty()) unlink(f->temp_path.c_str());
    f->temp_path.clear();
}
