// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX names the command line uses that Windows' C library lacks, for the Windows
// build alone (src/hoja/windows.cmake reads it before each file).
#pragma once

#include <sys/stat.h>

#include <cerrno>

// Windows has no disk quotas that fail a write with their own error.
#ifndef EDQUOT
#define EDQUOT 10122
#endif

// Windows has no symbolic links that stat would follow: lstat is stat.
inline int lstat(const char* path, struct stat* st) {
    return stat(path, st);
}

// The whole path of an existing file or folder (UTF-8), in `resolved` of PATH_MAX bytes;
// nullptr with errno when it does not exist or does not fit.
char* realpath(const char* path, char* resolved);
