// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icons, with alpha: the desktop theme's PNGs, Windows' icon and the window's
// own icon.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A size x size RGBA picture (8 bits a channel, rows top to bottom); empty when the Hershey
// fonts cannot be read.
std::vector<uint8_t> paint_rgba_icon(int size);

// Writes noctila_48.png, noctila_64.png, noctila_128.png, noctila_256.png, the browser page's
// web_512.png and web_maskable_512.png, Windows' icon (noctila.ico: 16 to 256 pixels,
// PNG-compressed) and the window's 64-pixel icon as C++ source (window_icon.inc) into `dir`.
// 0 on success, -1 on failure.
int write_icons(const std::string& dir);
