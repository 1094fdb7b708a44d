// SPDX-License-Identifier: GPL-3.0-or-later
// What the Windows files share among themselves: the program's UTF-8 paths as the wide
// strings of the W functions, the names Windows keeps for its devices, errno from the
// system's errors.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

// UTF-8 to UTF-16 and back; broken UTF-8 gives "" (no file has such a name).
std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);

// The whole path `path` names, from the current folder, as GetFullPathNameW gives it; ""
// when it cannot be told.
std::wstring full_path(const std::string& path);

// 1 when the last part of `path` is one of Windows' device names (CON, PRN, AUX, NUL, COM1
// ... COM9, LPT1 ... LPT9, CONIN$, CONOUT$), in any letter case, with or without an
// extension or trailing dots and spaces ("nul.txt", "Com1 .dat"): Windows opens the device,
// wherever the folder, for such a name.
int is_device_name(const char* path);

// errno for the error GetLastError() gives now.
int errno_of_last_error();

// The file a handle is open on as a C stream with `mode` ("rb", "wb" ...); the handle
// belongs to the stream from then on, or is closed on failure. nullptr on failure.
FILE* stream_of_handle(HANDLE handle, const char* mode);

// Opens `path` with CreateFileW's `access` and `disposition`, shared for reading and
// writing, refusing anything but a regular file (a device name, a folder). INVALID_HANDLE_VALUE
// with errno on failure.
HANDLE open_regular_handle(const std::string& path, DWORD access, DWORD disposition);
