// Files of the current directory named as on DOS: the name is matched without regard to
// letter case, so "Menu.pan" finds MENU.PAN or menu.pan.
#pragma once

#include <cstdio>
#include <string>

// The name of the entry of the current directory that matches `dos_name` in any letter
// case; the name itself when none matches. Names holding a '/' never match an entry.
std::string dos_file_name(const char* dos_name);

// 1 when an entry of the current directory matches `dos_name` in any letter case.
int dos_file_exists(const char* dos_name);

// fopen of the matching entry; a new file gets `dos_name` as written.
FILE* dos_file_open(const char* dos_name, const char* mode);
