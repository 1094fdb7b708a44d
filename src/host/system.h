// SPDX-License-Identifier: GPL-3.0-or-later
// The operating system's services the program uses: its files and folders, the terminal's
// character set and the process's set-up. One implementation per system, chosen at link time
// as host.h's is (src/host/posix/ on Linux and in the browser); the core never sees the
// system's own headers. Paths are the system's bytes; texts for the terminal are cp437.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Files of the current folder named as on DOS -------------------------------------------

// The name of the entry of the current folder that matches `dos_name` in any letter case
// ("Menu.pan" finds MENU.PAN or menu.pan); the name itself when none matches. Names holding a
// '/' never match an entry. An entry named exactly `dos_name` is that file, unless it is
// one of the program's own names (common/own_files.h): of those, always the first of the
// twins in byte order (capitals first), whatever the spelling asked.
std::string dos_file_name(const char* dos_name);
// 1 when an entry of the current folder matches `dos_name` in any letter case.
int dos_file_exists(const char* dos_name);
// `path` with its last part matched as dos_file_name matches a name, among the entries of
// the folder the rest of it names ("sub/PJ001.DAT" finds sub/pj001.dat); a bare name as
// dos_file_name gives it; `path` itself when nothing matches.
std::string dos_path_name(const char* path);
// fopen_regular of the matching entry; a new file gets `dos_name` as written.
FILE* dos_file_open(const char* dos_name, const char* mode);

// Files ---------------------------------------------------------------------------------

// Every file the program reads or writes is opened here, with fopen's modes ("rb", "wb",
// "ab", "r+b" ...). Anything but a regular file is refused, and without waiting: a FIFO or a
// device would otherwise hold the program until someone opened its other end. nullptr on
// failure.
FILE* fopen_regular(const char* path, const char* mode);
// The size in bytes of an open file; -1 when it cannot be told.
int64_t system_file_size(FILE* file);
// 1 when both paths lead to one and the same file (through links, soft or hard, or other
// names of its folder); 0 when they do not or either is missing.
int system_same_file(const char* a, const char* b);
// The characters after which a path's last part begins: "/" on POSIX; "/\\:" on Windows,
// where either slash divides a path and a drive's colon ends one ("C:pj001.dat").
const char* system_path_separators();
// Removes the file `path` (never a folder). 0, or -1 with the file as it was.
int system_remove_file(const char* path);
// The descriptor of this process that `path` names: 1 for "/dev/stdout", 2 for
// "/dev/stderr", 0 for "/dev/stdin", N for "/dev/fd/N" and "/proc/self/fd/N" (also with
// doubled slashes or "." between the parts); -1 for any other path, one ending in '/' too,
// whether or not that descriptor is open. Such a name is the stream the process was given,
// never a file to replace: its file may have been opened for appending.
int system_descriptor_named(const char* path);

// Replacing a file whole -----------------------------------------------------------------
// The one writer of every file the program and noctila-hoja make. A regular file is replaced
// whole: the new bytes go to a new file beside it, which is renamed over it once every byte is
// on disk, with the old file's permissions, owner and group; a failure anywhere leaves the old
// file as it was. Through a symbolic link the file the link points at is replaced, and the
// link stays a link. Where no new file can take its place (its folder takes none, or it
// belongs to someone else) it is rewritten in place, and only once the new bytes are complete
// elsewhere and the room for them is reserved on its disk, so a full disk or a file-size limit
// still leaves it as it was. A file nobody may write (no write permission at all) is refused
// even to the superuser.

// What may be written to besides a regular file.
enum ReplaceTargets {
    REPLACE_REGULAR_ONLY,  // nothing else: a FIFO or a device is refused, and never waited on
    REPLACE_OR_STREAM,     // a pipe, a terminal or a device is written to as a stream
};

// How the new bytes reach the target.
enum ReplaceKind { REPLACE_BY_RENAME, REPLACE_IN_PLACE, REPLACE_AS_STREAM };

struct ReplacedFile {
    FILE* file = nullptr;     // the new contents are written here
    std::string temp_path;    // the new file beside the target, "" when there is none
    std::string target_path;  // the file that is replaced (a link's target)
    int target_fd = -1;       // the target, open for writing, when rewritten in place
    ReplaceKind kind = REPLACE_BY_RENAME;
};

// Starts replacing `path` (or creating it). 0, or -1 with errno set and nothing created when
// it cannot be written: it is a file the user may not write (EACCES, EROFS ...), a folder
// (EISDIR), something other than a regular file and `targets` does not take it (EINVAL), a
// link that points nowhere (ENOENT), or its folder cannot take a new file. A name of one of
// the process's descriptors (system_descriptor_named) is written as a stream to that
// descriptor, where it was opened and as it was opened (appending, say), when `targets` takes
// a stream, and refused (EINVAL) when not, whatever file it is.
int replace_begin(const char* path, ReplacedFile* out,
                  ReplaceTargets targets = REPLACE_REGULAR_ONLY);
// Puts the new contents in place. 0, or -1 with errno set when a write failed (a full disk, a
// closed pipe) or the rename did, a regular file then as it was and the new one removed.
int replace_commit(ReplacedFile* f);
// Gives up: the new file is removed, the old one untouched.
void replace_abort(ReplacedFile* f);

// The terminal ---------------------------------------------------------------------------

// cp437 text in the character set of the current locale (LC_CTYPE), for the terminal. A
// letter the locale cannot show becomes its plain form (cp437_plain_form).
std::string cp437_to_locale(std::string_view cp437);
// Writes cp437 text to `stream` (the terminal's standard output or error) in the locale's
// characters, as cp437_to_locale gives them; the first call takes LC_CTYPE from the
// environment. 0, or -1 when the write failed.
int system_write_text(FILE* stream, std::string_view cp437);

// The process ----------------------------------------------------------------------------

// Called first thing in main(): a printer or terminal that goes away, or a file-size limit
// (ulimit -f), must give a write error, not end the program; a standard stream left closed
// is taken (by a descriptor on which reading or writing fails as on a closed one), so no
// file opened later becomes it.
void system_set_up_process();

// The current folder ---------------------------------------------------------------------

// The whole path of the current folder. 0, or -1 when it cannot be told.
int system_current_folder(std::string* out);
// Makes `path` the current folder. 0, or -1 with the current folder as it was.
int system_change_folder(const char* path);
// 1 when `stream` is a terminal the user reads (on Windows, a console); 0 for a file, a pipe
// or any other device.
int system_is_terminal(FILE* stream);
