// SPDX-License-Identifier: GPL-3.0-or-later
// Files of the current directory named as on DOS: the name is matched without regard to
// letter case, so "Menu.pan" finds MENU.PAN or menu.pan.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

// The name of the entry of the current directory that matches `dos_name` in any letter
// case; the name itself when none matches. Names holding a '/' never match an entry.
std::string dos_file_name(const char* dos_name);

// 1 when an entry of the current directory matches `dos_name` in any letter case.
int dos_file_exists(const char* dos_name);

// fopen of the matching entry through fopen_regular; a new file gets `dos_name` as written.
FILE* dos_file_open(const char* dos_name, const char* mode);

// Every file the program reads or writes is opened here. open(2) with `flags` (and `mode`
// for a new file), but without waiting: a FIFO or a device would otherwise hold the program
// in open until someone opened its other end. Anything but a regular file is refused. The
// descriptor, in blocking mode again, or -1.
int open_regular(const char* path, int flags, mode_t mode = 0666);

// The same as a stream, for fopen's modes ("rb", "wb", "ab", "r+b" ...); nullptr on failure.
FILE* fopen_regular(const char* path, const char* mode);
