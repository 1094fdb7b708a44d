// SPDX-License-Identifier: GPL-3.0-or-later
// Our graphics library: the classic operations the program calls, over one 320x200 byte
// framebuffer. Drawing is pure C++ and clipped to the screen; only starting and stopping
// graphics talks to the host.
#pragma once

#include <cstdint>

#include "host/host.h"  // the screen's size

// The display memory: pixel (x, y) is byte y * 320 + x, a palette index.
extern uint8_t vga_memory[SCREEN_BYTES];

// Results of graphresult.
inline constexpr int GR_OK = 0;
inline constexpr int GR_NO_INIT_GRAPH = -1;
inline constexpr int GR_NOT_DETECTED = -2;
inline constexpr int GR_FILE_NOT_FOUND = -3;
inline constexpr int GR_INVALID_DRIVER = -4;
inline constexpr int GR_NO_LOAD_MEM = -5;
inline constexpr int GR_FONT_NOT_FOUND = -8;
inline constexpr int GR_ERROR = -11;
inline constexpr int GR_INVALID_FONT = -13;
inline constexpr int GR_INVALID_FONT_NUM = -14;

// Adapter codes.
inline constexpr int DETECT = 0;
inline constexpr int MCGA = 2;
inline constexpr int VGA = 9;

inline constexpr int DEFAULT_FONT = 0;
inline constexpr int HORIZ_DIR = 0;
inline constexpr int SOLID_FILL = 1;

inline constexpr int COPY_PUT = 0;
inline constexpr int XOR_PUT = 1;
inline constexpr int OR_PUT = 2;
inline constexpr int AND_PUT = 3;
inline constexpr int NOT_PUT = 4;

// Driver and start-up.
int installuserdriver(const char* name, int (*detect)());
void detectgraph(int* driver, int* mode);
void initgraph(int* driver, int* mode, const char* path);
int graphresult();  // the last error, then reset to GR_OK
void closegraph();

// Text.
int installuserfont(const char* file_name);
void settextstyle(int font, int direction, int char_size);
void setusercharsize(int mult_x, int div_x, int mult_y, int div_y);
int textwidth(const char* text);
void outtextxy(int x, int y, const char* text);
// A test's hook, called with each text outtextxy draws (none in the program): what the
// screens show, as text, for the test that finds a text the catalogue lacks.
extern void (*graphics_text_drawn)(const char* text);

// Colours and drawing.
void setcolor(int colour);
int getcolor();
void setbkcolor(int colour);
void setfillstyle(int pattern, int colour);
// Not one of the classic calls: lines, pixels and text outside the rectangle (inclusive,
// cut to the screen) are dropped until it is set again. The whole screen at the start.
void setcliprect(int x1, int y1, int x2, int y2);
// The rectangle drawing is limited to now.
void getcliprect(int* x1, int* y1, int* x2, int* y2);
void line(int x1, int y1, int x2, int y2);
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);

// Saved blocks: a 4-byte header (width - 1, height - 1, 16-bit little-endian), then rows.
// A block is at most MAX_BLOCK_BYTES long; imagesize answers that for anything bigger, and
// getimage then saves the top rows that fit, so every block it writes has a true header.
// Pixels off the screen are saved as 0 and never put back.
inline constexpr unsigned MAX_BLOCK_BYTES = 0xFFFF;
unsigned imagesize(int x1, int y1, int x2, int y2);
void getimage(int x1, int y1, int x2, int y2, void* block);
// A header that no block of getimage could have puts nothing.
void putimage(int x, int y, const void* block, int op);

// The checks start-up makes before it relies on a file: 0 when the driver file starts with
// its signature, when the font file is a stroked font the library can install; else -1.
int check_driver_file(const char* file_name);
int check_font_file(const char* file_name);
