// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/frame.h"

#include <cstring>

#include "host/shared/palette.h"
#include "host/shared/pointer.h"

namespace {

constexpr uint32_t POINTER_OUTLINE = 0xFF000000u;
constexpr uint32_t POINTER_FILL = 0xFFFFFFFFu;

}  // namespace

void frame_set_palette(Frame* frame, const uint8_t* rgb768) {
    expand_palette(rgb768, frame->palette);
    // The pixels stay as they are for now; the flag makes frame_out_of_date answer true until
    // compose_frame clears it.
    frame->palette_changed = true;
}

bool frame_out_of_date(const Frame& frame, const uint8_t* screen, bool pointer_shown, int mouse_x,
                       int mouse_y) {
    if (frame.palette_changed) return true;
    if (std::memcmp(frame.shown, screen, SCREEN_BYTES) != 0) return true;
    if (frame.pointer_drawn != pointer_shown) return true;
    // A hidden pointer may move without a new frame; its stored position is compared only while it
    // is drawn.
    return frame.pointer_drawn && (frame.pointer_x != mouse_x || frame.pointer_y != mouse_y);
}

void compose_frame(Frame* frame, const uint8_t* screen, bool pointer_shown, int mouse_x,
                   int mouse_y) {
    // The pixels are made from this copy, so the next memcmp compares against exactly what was
    // drawn.
    std::memcpy(frame->shown, screen, SCREEN_BYTES);
    for (int i = 0; i < SCREEN_BYTES; ++i)
        frame->rgb[i] = frame->palette[frame->shown[i]];
    frame->palette_changed = false;
    frame->pointer_drawn = pointer_shown;
    if (!pointer_shown) return;
    // The driver counts two units across a pixel, so x 321 falls on column 160; y already counts
    // rows.
    draw_pointer(frame->rgb, mouse_x / MOUSE_X_PER_PIXEL, mouse_y, POINTER_OUTLINE, POINTER_FILL);
    frame->pointer_x = mouse_x;
    frame->pointer_y = mouse_y;
}
