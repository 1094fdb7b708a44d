// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing and text over vga_memory. Everything is clipped to the 320x200 screen.
#include "graphics/graphics.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "graphics/font_bitmap.h"
#include "graphics/font_chr.h"
#include "graphics/graphics_state.h"

// Drawing writes straight into this buffer. Lines, pixels and text stay inside the clip rectangle,
// while putimage and getpixel test only the screen's edges.
uint8_t vga_memory[SCREEN_BYTES];

GraphicsState graphics_state;

namespace {

// Callers speak 16-bit coordinates; wider values wrap as they would there.
int to16(int v) {
    // For example, 40000 becomes -25536 and 65546 becomes 10.
    return static_cast<int16_t>(v);
}

// A rectangle in 16-bit coordinates with its corners in order: top left, then bottom right.
void order_corners(int* x1, int* y1, int* x2, int* y2) {
    *x1 = to16(*x1);
    *y1 = to16(*y1);
    *x2 = to16(*x2);
    *y2 = to16(*y2);
    // Wrapping comes first because it can reverse the order: 0 to 40000 turns into 0 to -25536,
    // which is swapped here.
    if (*x2 < *x1) std::swap(*x1, *x2);
    if (*y2 < *y1) std::swap(*y1, *y2);
}

// Rounds down where C++ division rounds towards zero: -7 / 4 gives -1 with a remainder, so the
// result is -2. Without this, scaled strokes would bunch up around zero, since everything from -3
// to 3 over 4 would land on 0.
int floor_div(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The clip rectangle is inclusive and already cut to the screen, so this one test also keeps the
// index inside vga_memory.
void plot(int x, int y, int colour) {
    const GraphicsState& g = graphics_state;
    if (x < g.clip_x1 || y < g.clip_y1 || x > g.clip_x2 || y > g.clip_y2) return;
    vga_memory[y * SCREEN_WIDTH + x] = static_cast<uint8_t>(colour);
}

// Draws both end points. Sloping lines use Bresenham's error term: (0,0) to (3,1) starts with err
// 2 and plots (0,0), (1,0), (2,1), (3,1).
void draw_line(int x1, int y1, int x2, int y2, int colour) {
    int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    int dy = y2 > y1 ? y2 - y1 : y1 - y2;
    int sx = x1 < x2 ? 1 : -1;
    int sy = y1 < y2 ? 1 : -1;
    if (dy == 0) {  // the common case: a row, written as one run
        int a = x1 < x2 ? x1 : x2;
        int b = x1 < x2 ? x2 : x1;
        const GraphicsState& g = graphics_state;
        // Rows wholly outside must leave before the ends are cut: a row from -10 to -5 would
        // otherwise become 0 to -5, and its negative length a huge size_t.
        if (y1 < g.clip_y1 || y1 > g.clip_y2 || b < g.clip_x1 || a > g.clip_x2) return;
        if (a < g.clip_x1) a = g.clip_x1;
        if (b > g.clip_x2) b = g.clip_x2;
        std::memset(vga_memory + y1 * SCREEN_WIDTH + a, colour, static_cast<size_t>(b - a + 1));
        return;
    }
    int err = dx - dy;
    for (;;) {
        plot(x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        // Taken once, before err changes, so both tests judge the same point; when both pass, the
        // step is diagonal.
        int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x1 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// Null means the bitmap font is in use; textwidth and outtextxy choose their method by it.
const StrokeFont* current_stroke_font() {
    int index = graphics_state.font - FIRST_USER_FONT;
    if (index < 0 || index >= graphics_state.font_count) return nullptr;
    return &graphics_state.fonts[index].font;
}

// Stroked text scales by mult/div in each direction: n/4 for size n, the user size for 0.
void stroke_scale(int* mx, int* dx, int* my, int* dy) {
    if (graphics_state.char_size == 0) {
        *mx = graphics_state.user_mult_x;
        *dx = graphics_state.user_div_x;
        *my = graphics_state.user_mult_y;
        *dy = graphics_state.user_div_y;
        // A zero or negative divisor counts as 1, so floor_div never divides by zero.
        if (*dx <= 0) *dx = 1;
        if (*dy <= 0) *dy = 1;
        return;
    }
    *mx = *my = graphics_state.char_size;
    *dx = *dy = 4;
}

// Size 0 selects the user size for stroked text only; bitmap text is then drawn at size 1.
int bitmap_scale() {
    return graphics_state.char_size > 0 ? graphics_state.char_size : 1;
}

}  // namespace

int getcolor() {
    return graphics_state.colour;
}
void setcolor(int colour) {
    graphics_state.colour = colour & 0xFF;
}
void setbkcolor(int colour) {
    graphics_state.bk_colour = colour & 0xFF;
}

void setfillstyle(int pattern, int colour) {
    graphics_state.fill_pattern = pattern;
    graphics_state.fill_colour = colour & 0xFF;
}

// The cut to the screen happens here because plot and draw_line compare with this rectangle alone.
void setcliprect(int x1, int y1, int x2, int y2) {
    order_corners(&x1, &y1, &x2, &y2);
    graphics_state.clip_x1 = std::max(x1, 0);
    graphics_state.clip_y1 = std::max(y1, 0);
    graphics_state.clip_x2 = std::min(x2, SCREEN_WIDTH - 1);
    graphics_state.clip_y2 = std::min(y2, SCREEN_HEIGHT - 1);
}

void getcliprect(int* x1, int* y1, int* x2, int* y2) {
    *x1 = graphics_state.clip_x1;
    *y1 = graphics_state.clip_y1;
    *x2 = graphics_state.clip_x2;
    *y2 = graphics_state.clip_y2;
}

void putpixel(int x, int y, int colour) {
    plot(to16(x), to16(y), colour & 0xFF);
}

// Ignores the clip rectangle. The 0 for points off the screen is what getimage stores for them.
int getpixel(int x, int y) {
    x = to16(x);
    y = to16(y);
    if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return 0;
    return vga_memory[y * SCREEN_WIDTH + x];
}

void line(int x1, int y1, int x2, int y2) {
    draw_line(to16(x1), to16(y1), to16(x2), to16(y2), graphics_state.colour);
}

// A bad font or size leaves the current style as it was and only records the error for
// graphresult. Size 0 is valid and selects the user size.
void settextstyle(int font, int direction, int char_size) {
    bool known = font == DEFAULT_FONT ||
                 (font >= FIRST_USER_FONT && font < FIRST_USER_FONT + graphics_state.font_count);
    if (!known || char_size < 0 || char_size > 10) {
        graphics_state.result = GR_INVALID_FONT_NUM;
        return;
    }
    graphics_state.font = font;
    graphics_state.direction = direction;
    graphics_state.char_size = char_size;
}

// Takes effect only while the text size is 0; the divisors are checked on use, in stroke_scale.
void setusercharsize(int mult_x, int div_x, int mult_y, int div_y) {
    graphics_state.user_mult_x = mult_x;
    graphics_state.user_div_x = div_x;
    graphics_state.user_mult_y = mult_y;
    graphics_state.user_div_y = div_y;
}

int textwidth(const char* text) {
    if (text == nullptr) return 0;
    const StrokeFont* font = current_stroke_font();
    if (font == nullptr) {
        int n = 0;
        for (const char* p = text; *p; ++p)
            n += bitmap_glyph_width(static_cast<uint8_t>(*p));
        return n * bitmap_scale();
    }
    int units = 0;
    for (const char* p = text; *p; ++p)
        units += chr_char_width(*font, static_cast<uint8_t>(*p));
    int mx, dx, my, dy;
    stroke_scale(&mx, &dx, &my, &dy);
    // The units are summed before scaling so that rounding happens once: three characters of 7
    // units at size 1 give 21 / 4 = 5 pixels, where rounding each would give 3.
    return floor_div(units * mx, dx);
}

void (*graphics_text_drawn)(const char* text) = nullptr;

void outtextxy(int x, int y, const char* text) {
    if (text == nullptr) return;
    // Called before any clipping, so the hook also gets text that ends up off the screen.
    if (graphics_text_drawn != nullptr) graphics_text_drawn(text);
    x = to16(x);
    y = to16(y);
    int colour = graphics_state.colour;
    const StrokeFont* font = current_stroke_font();
    if (font == nullptr) {
        int s = bitmap_scale();
        for (const char* p = text; *p; ++p) {
            uint8_t c = static_cast<uint8_t>(*p);
            const uint8_t* rows = bitmap_glyph(c);
            if (rows != nullptr) {
                for (int r = 0; r < 8; ++r) {
                    for (int b = 0; b < 8; ++b) {
                        // Clear bits are skipped, so the background shows through; each set bit
                        // becomes a square of s by s pixels.
                        if (!(rows[r] & (0x80 >> b))) continue;
                        for (int yy = 0; yy < s; ++yy) {
                            for (int xx = 0; xx < s; ++xx) {
                                plot(x + b * s + xx, y + r * s + yy, colour);
                            }
                        }
                    }
                }
            }
            // Advances even when there is no glyph, so such a character leaves a gap of its own
            // width.
            x += bitmap_glyph_width(c) * s;
        }
        return;
    }
    int mx, dx, my, dy;
    stroke_scale(&mx, &dx, &my, &dy);
    // y is the top of the capitals, but strokes are measured from the baseline: with capitals 20
    // units high at size 2, y = 50 puts the baseline at 60.
    int baseline = y + floor_div(font->org_to_cap * my, dy);
    int pen_units = 0;
    Stroke strokes[256];
    for (const char* p = text; *p; ++p) {
        uint8_t c = static_cast<uint8_t>(*p);
        int n = chr_char_strokes(*font, c, strokes, 256);
        int cx = 0, cy = 0;
        for (int i = 0; i < n; ++i) {
            // The pen stays in font units and is scaled with the stroke, which keeps positions in
            // step with textwidth.
            int px = x + floor_div((pen_units + strokes[i].x) * mx, dx);
            // Font units grow upwards and screen rows downwards, hence the subtraction.
            int py = baseline - floor_div(strokes[i].y * my, dy);
            if (strokes[i].draw) draw_line(cx, cy, px, py, colour);
            cx = px;
            cy = py;
        }
        pen_units += chr_char_width(*font, c);
    }
}

// A full screen needs 4 + 320 * 200 = 64004 bytes. The sum is done in 64 bits because wrapped
// corners can span 65536 each way, which overflows an int.
unsigned imagesize(int x1, int y1, int x2, int y2) {
    int64_t w = static_cast<int64_t>(to16(x2)) - to16(x1);
    int64_t h = static_cast<int64_t>(to16(y2)) - to16(y1);
    w = (w < 0 ? -w : w) + 1;
    h = (h < 0 ? -h : h) + 1;
    int64_t size = 4 + w * h;
    return size >= MAX_BLOCK_BYTES ? MAX_BLOCK_BYTES : static_cast<unsigned>(size);
}

// The block must have room for what imagesize answers for the same corners.
void getimage(int x1, int y1, int x2, int y2, void* block) {
    if (block == nullptr) return;
    order_corners(&x1, &y1, &x2, &y2);
    int64_t w = x2 - x1 + 1;
    int64_t h = y2 - y1 + 1;
    // A rectangle too big for one block keeps as many of its top rows as fit in the bytes
    // imagesize asked for, so the header always tells what the block really holds.
    constexpr int64_t MAX_PIXELS = MAX_BLOCK_BYTES - 4;
    // Width is limited first, so the division below gives at least one row. A 400 by 200 area
    // exceeds 65531 pixels and keeps 65531 / 400 = 163 rows.
    if (w > MAX_PIXELS) w = MAX_PIXELS;
    if (w * h > MAX_PIXELS) h = MAX_PIXELS / w;
    uint8_t* b = static_cast<uint8_t*>(block);
    // Sizes are stored less one, low byte first: a width of 320 is 319, written as 0x3F, 0x01.
    b[0] = static_cast<uint8_t>((w - 1) & 0xFF);
    b[1] = static_cast<uint8_t>((w - 1) >> 8);
    b[2] = static_cast<uint8_t>((h - 1) & 0xFF);
    b[3] = static_cast<uint8_t>((h - 1) >> 8);
    uint8_t* out = b + 4;
    for (int64_t yy = 0; yy < h; ++yy) {
        for (int64_t xx = 0; xx < w; ++xx)
            *out++ = static_cast<uint8_t>(
                getpixel(static_cast<int>(x1 + xx), static_cast<int>(y1 + yy)));
    }
}

void putimage(int x, int y, const void* block, int op) {
    if (block == nullptr) return;
    x = to16(x);
    y = to16(y);
    const uint8_t* b = static_cast<const uint8_t*>(block);
    int w = (b[0] | (b[1] << 8)) + 1;
    int h = (b[2] | (b[3] << 8)) + 1;
    // No block getimage made is bigger: such a header is not one, and reading by it would
    // run past the block.
    if (static_cast<int64_t>(w) * h > MAX_BLOCK_BYTES - 4) return;
    const uint8_t* in = b + 4;
    for (int yy = 0; yy < h; ++yy) {
        int py = y + yy;
        for (int xx = 0; xx < w; ++xx) {
            // Read before the screen test, so skipped pixels still use up their byte and the rest
            // of the row stays aligned.
            uint8_t v = *in++;
            int px = x + xx;
            if (px < 0 || py < 0 || px >= SCREEN_WIDTH || py >= SCREEN_HEIGHT) continue;
            uint8_t& d = vga_memory[py * SCREEN_WIDTH + px];
            switch (op) {
                case XOR_PUT:
                    // Putting the same block twice at the same place restores what was there.
                    d ^= v;
                    break;
                case OR_PUT:
                    d |= v;
                    break;
                case AND_PUT:
                    d &= v;
                    break;
                case NOT_PUT:
                    d = static_cast<uint8_t>(~v);
                    break;
                default:
                    d = v;
                    break;
            }
        }
    }
}

// Reading clears the error, so a caller that needs it twice must keep the answer.
int graphresult() {
    int r = graphics_state.result;
    graphics_state.result = GR_OK;
    return r;
}
