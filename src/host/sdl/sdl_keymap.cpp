// The one table from physical keys to the DOS keyboard's bytes. Printable characters are
// not here: they come from SDL text input, which knows the keyboard layout.
#include "host/sdl/sdl_host_internal.h"

namespace {

struct KeyEntry {
    SDL_Scancode scancode;
    uint8_t plain;       // character byte, or 0 when the key gives an extended code
    uint8_t scan;        // extended scan code without modifiers (0: none)
    uint8_t shift_scan;  // extended scan code with Shift (0: same as plain)
};

constexpr KeyEntry KEYS[] = {
    {SDL_SCANCODE_RETURN, 13, 0, 0},   {SDL_SCANCODE_KP_ENTER, 13, 0, 0},
    {SDL_SCANCODE_ESCAPE, 27, 0, 0},   {SDL_SCANCODE_BACKSPACE, 8, 0, 0},
    {SDL_SCANCODE_TAB, 9, 0, 15},      {SDL_SCANCODE_F1, 0, 59, 84},
    {SDL_SCANCODE_F2, 0, 60, 85},      {SDL_SCANCODE_F3, 0, 61, 86},
    {SDL_SCANCODE_F4, 0, 62, 87},      {SDL_SCANCODE_F5, 0, 63, 88},
    {SDL_SCANCODE_F6, 0, 64, 89},      {SDL_SCANCODE_F7, 0, 65, 90},
    {SDL_SCANCODE_F8, 0, 66, 91},      {SDL_SCANCODE_F9, 0, 67, 92},
    {SDL_SCANCODE_F10, 0, 68, 93},     {SDL_SCANCODE_F11, 0, 133, 135},
    {SDL_SCANCODE_F12, 0, 134, 136},   {SDL_SCANCODE_UP, 0, 72, 0},
    {SDL_SCANCODE_DOWN, 0, 80, 0},     {SDL_SCANCODE_LEFT, 0, 75, 0},
    {SDL_SCANCODE_RIGHT, 0, 77, 0},    {SDL_SCANCODE_HOME, 0, 71, 0},
    {SDL_SCANCODE_END, 0, 79, 0},      {SDL_SCANCODE_PAGEUP, 0, 73, 0},
    {SDL_SCANCODE_PAGEDOWN, 0, 81, 0}, {SDL_SCANCODE_INSERT, 0, 82, 0},
    {SDL_SCANCODE_DELETE, 0, 83, 0},
};

// The keypad with Num Lock off: the cursor keys printed on it.
constexpr KeyEntry KEYPAD[] = {
    {SDL_SCANCODE_KP_7, 0, 71, 0},      {SDL_SCANCODE_KP_8, 0, 72, 0},
    {SDL_SCANCODE_KP_9, 0, 73, 0},      {SDL_SCANCODE_KP_4, 0, 75, 0},
    {SDL_SCANCODE_KP_5, 0, 76, 0},      {SDL_SCANCODE_KP_6, 0, 77, 0},
    {SDL_SCANCODE_KP_1, 0, 79, 0},      {SDL_SCANCODE_KP_2, 0, 80, 0},
    {SDL_SCANCODE_KP_3, 0, 81, 0},      {SDL_SCANCODE_KP_0, 0, 82, 0},
    {SDL_SCANCODE_KP_PERIOD, 0, 83, 0},
};

// PC keyboard scan codes of the letters A..Z, for Alt+letter.
constexpr uint8_t LETTER_SCAN[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

int emit(const KeyEntry& k, bool shift, uint8_t out[2]) {
    uint8_t scan = (shift && k.shift_scan) ? k.shift_scan : k.scan;
    if (k.plain != 0 && !(shift && k.shift_scan)) {
        out[0] = k.plain;
        return 1;
    }
    out[0] = 0;
    out[1] = scan;
    return 2;
}

}  // namespace

int sdl_key_to_dos(SDL_Scancode scancode, uint16_t modifiers, uint8_t out[2]) {
    bool shift = (modifiers & KMOD_SHIFT) != 0;
    bool left_alt = (modifiers & KMOD_LALT) != 0;
    bool ctrl = (modifiers & KMOD_CTRL) != 0;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        int letter = scancode - SDL_SCANCODE_A;
        if (left_alt) {
            out[0] = 0;
            out[1] = LETTER_SCAN[letter];
            return 2;
        }
        if (ctrl) {
            out[0] = static_cast<uint8_t>(letter + 1);
            return 1;
        }
        return 0;
    }
    if (left_alt && scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        out[0] = 0;
        out[1] = static_cast<uint8_t>(120 + (scancode - SDL_SCANCODE_1));
        return 2;
    }
    for (const KeyEntry& k : KEYS) {
        if (k.scancode == scancode) return emit(k, shift, out);
    }
    if ((modifiers & KMOD_NUM) == 0) {
        for (const KeyEntry& k : KEYPAD) {
            if (k.scancode == scancode) return emit(k, false, out);
        }
    }
    return 0;
}
