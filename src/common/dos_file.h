// SPDX-License-Identifier: GPL-3.0-or-later
// File names as DOS matched them: without regard to letter case, so "Menu.pan" is the file
// MENU.PAN or menu.pan. The folder itself is read by the system services (host/system.h).
#pragma once

// 1 when `entry`, the name of an entry of a folder, is the file DOS would take for
// `dos_name`: the same name in any letter case. A name holding a '/' is no name of a folder's
// entry and matches nothing.
int dos_name_matches(const char* entry, const char* dos_name);

// 1 when `a` and `b` are the same text but for the letter case of A-Z, as DOS compared file
// names (the bytes above 127 compare as they are, whatever the locale).
int same_dos_text(const char* a, const char* b);
