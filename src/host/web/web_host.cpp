// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page: the 320x200 picture on a canvas, the keyboard, the mouse and touch, time
// and the end of the program. The program's waits park in a Promise that the next input
// event or a timer resolves, so a page waiting for the player does no work at all. What the
// page itself does (drawing, the strip of controls, the files) is in page/noctila-page.js.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <ctime>
#include <string>

#include "common/text_codec.h"
#include "host/host.h"
#include "host/shared/frame.h"
#include "host/shared/input_queue.h"
#include "host/shared/picture_fit.h"
#include "host/shared/speech.h"
#include "host/web/web_files.h"
#include "host/web/web_host_internal.h"

namespace {

constexpr const char* SCREEN = "#screen";
constexpr const char* KEY_PROXY = "#keys";  // brings up a touch device's own keyboard

struct WebHost {
    bool video_ready = false;
    const uint8_t* framebuffer = nullptr;
    Frame frame;
    uint32_t frame_rgba[SCREEN_BYTES] = {};  // the frame as ImageData takes it: R, G, B, A
    bool need_present = true;
    bool cursor_visible = false;
    bool pointer_inside = false;
    InputQueue input;  // the keys, and the mouse in driver coordinates
    // Counts input taken from the page; a wait returns at once when some came since the last.
    uint32_t input_serial = 0, idle_serial = 0;
    Rect picture{0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};  // in the stage's device pixels
    void (*quit_handler)() = nullptr;
};

WebHost host;

}  // namespace

// The page's side. Each call is short: the page's script does the work.
EM_JS(void, web_js_open_display, (), { Module.noctilaPage.openDisplay(); });
EM_JS(void, web_js_draw, (const uint32_t* rgba),
      { Module.noctilaPage.draw(HEAPU8.subarray(rgba, rgba + 256000)); });
EM_JS(void, web_js_wake, (), { Module.noctilaPage.wake(); });
EM_JS(void, web_js_waiting_for_input, (), { Module.noctilaPage.waitingForInput(); });
EM_JS(void, web_js_toggle_fullscreen, (), { Module.noctilaPage.toggleFullscreen(); });
EM_JS(void, web_js_tapped, (), { Module.noctilaPage.tapped(); });
// A point of the page in the stage's device pixels, packed as x * 65536 + y.
EM_JS(int, web_js_stage_point, (double client_x, double client_y),
      { return Module.noctilaPage.stagePoint(client_x, client_y); });
EM_JS(void, web_js_error, (const char* utf8), { Module.noctilaPage.error(UTF8ToString(utf8)); });
EM_JS(void, web_js_ended, (int status), { Module.noctilaPage.ended(status); });
EM_JS(void, web_js_tone, (int hz, int ms), { Module.noctilaPage.tone(hz, ms); });
// Until the next input event or `ms` milliseconds (none when negative).
EM_ASYNC_JS(void, web_js_wait, (int ms), { await Module.noctilaPage.wait(ms); });
// `ms` milliseconds, whatever comes meanwhile.
EM_ASYNC_JS(void, web_js_pause, (int ms), { await Module.noctilaPage.pause(ms); });
// For ever: the program has ended.
EM_ASYNC_JS(void, web_js_park, (), { await new Promise(function(){}); });

namespace {

void push_key_bytes(const uint8_t* bytes, int n) {
    if (n <= 0) return;
    ++host.input_serial;
    web_js_wake();
    queue_key_bytes(&host.input, bytes, n);  // lost when the buffer is full
}

int modifiers_of(const EmscriptenKeyboardEvent* e) {
    return (e->shiftKey ? WEB_SHIFT : 0) | (e->ctrlKey ? WEB_CTRL : 0) | (e->altKey ? WEB_ALT : 0) |
           (e->metaKey ? WEB_META : 0);
}

EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* e, void*) {
    int modifiers = modifiers_of(e);
    bool enter = std::strcmp(e->code, "Enter") == 0 || std::strcmp(e->code, "NumpadEnter") == 0;
    if (enter && (modifiers & WEB_ALT) != 0) {
        if (!e->repeat) web_js_toggle_fullscreen();
        return EM_TRUE;
    }
    if (speech_key(web_speech_key_of(e->code, modifiers), e->repeat != 0)) {
        ++host.input_serial;  // the wait ends, so the next one reads the page
        web_js_wake();
        return EM_TRUE;
    }
    uint8_t bytes[2];
    int n = web_key_to_dos(e->code, e->key, modifiers, bytes);
    push_key_bytes(bytes, n);
    return web_key_stops_default(e->code, e->key, modifiers) ? EM_TRUE : EM_FALSE;
}

void move_to(double client_x, double client_y) {
    int packed = web_js_stage_point(client_x, client_y);
    output_to_driver(host.picture, packed >> 16, packed & 0xFFFF, &host.input.mouse.x,
                     &host.input.mouse.y);
}

void button_change(int bit, bool down) {
    int buttons = host.input.mouse.buttons;
    queue_mouse_buttons(&host.input, down ? buttons | bit : buttons & ~bit);
    ++host.input_serial;
    web_js_wake();
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void*) {
    double cx = static_cast<double>(e->clientX), cy = static_cast<double>(e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEENTER:
            host.pointer_inside = true;
            host.need_present = true;
            web_js_wake();
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            // The drawn pointer goes with the mouse; it is not left at the picture's edge.
            host.pointer_inside = false;
            host.need_present = true;
            web_js_wake();
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            host.pointer_inside = true;
            move_to(cx, cy);
            if (host.cursor_visible) web_js_wake();
            return EM_FALSE;
        default:
            break;
    }
    int bit = e->button == 0 ? 1 : e->button == 2 ? 2 : 0;
    if (bit == 0 || !host.video_ready) return EM_FALSE;
    bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // A release only counts for a press the picture saw (the window hears every release).
    if (!down && (host.input.mouse.buttons & bit) == 0) return EM_FALSE;
    move_to(cx, cy);
    button_change(bit, down);
    return EM_FALSE;
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void*) {
    const EmscriptenTouchPoint* t = nullptr;
    for (int i = 0; i < e->numTouches; ++i) {
        if (e->touches[i].isChanged) {
            t = &e->touches[i];
            break;
        }
    }
    if (t == nullptr) return EM_TRUE;
    move_to(static_cast<double>(t->clientX), static_cast<double>(t->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            // A finger needs no arrow under it: the drawn pointer is for a mouse.
            host.pointer_inside = false;
            if ((host.input.mouse.buttons & 1) == 0) button_change(1, true);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            web_js_wake();
            break;
        default:  // the end of a tap counts as the release of a click, as on the desktop
            if ((host.input.mouse.buttons & 1) != 0) button_change(1, false);
            if (type == EMSCRIPTEN_EVENT_TOUCHEND) web_js_tapped();
            break;
    }
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
}

void listen() {
    for (const char* target : {SCREEN, KEY_PROXY}) {
        emscripten_set_keydown_callback(target, nullptr, EM_FALSE, on_key_down);
    }
    emscripten_set_mousedown_callback(SCREEN, nullptr, EM_FALSE, on_mouse);
    emscripten_set_mousemove_callback(SCREEN, nullptr, EM_FALSE, on_mouse);
    emscripten_set_mouseenter_callback(SCREEN, nullptr, EM_FALSE, on_mouse);
    emscripten_set_mouseleave_callback(SCREEN, nullptr, EM_FALSE, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_mouse);
    emscripten_set_touchstart_callback(SCREEN, nullptr, EM_FALSE, on_touch);
    emscripten_set_touchmove_callback(SCREEN, nullptr, EM_FALSE, on_touch);
    emscripten_set_touchend_callback(SCREEN, nullptr, EM_FALSE, on_touch);
    emscripten_set_touchcancel_callback(SCREEN, nullptr, EM_FALSE, on_touch);
}

bool cursor_shown() {
    return host.cursor_visible && host.pointer_inside;
}

void upload_frame() {
    const MouseSample& m = host.input.mouse;
    compose_frame(&host.frame, host.framebuffer, cursor_shown(), m.x, m.y);
    // 0xAARRGGBB to the bytes R, G, B, A of a little-endian word.
    for (int i = 0; i < SCREEN_BYTES; ++i) {
        uint32_t p = host.frame.rgb[i];
        host.frame_rgba[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

// Waits until `deadline_ms` (emscripten_get_now's clock), waking for input on the way.
void wait_until(double deadline_ms) {
    double left = deadline_ms - emscripten_get_now();
    if (left > 0) web_js_wait(static_cast<int>(left + 0.999));
}

}  // namespace

// Called by the page for typed text that comes without a key event: a touch device's keyboard.
extern "C" EMSCRIPTEN_KEEPALIVE void web_typed_text(const char* utf8) {
    std::string text = utf8_to_cp437(utf8);
    for (char c : text) {
        uint8_t b = static_cast<uint8_t>(c);
        if (b != 0) push_key_bytes(&b, 1);
    }
}

// Called by the page for keys a touch keyboard sends only as editing: Backspace, Enter.
extern "C" EMSCRIPTEN_KEEPALIVE void web_press_key(int byte) {
    uint8_t b = static_cast<uint8_t>(byte);
    push_key_bytes(&b, 1);
}

// The picture's place in the page's stage of w x h device pixels, by the desktop window's
// rule, for the page's script: x, y, width, height and the two enlarging factors.
extern "C" EMSCRIPTEN_KEEPALIVE void web_fit_picture(int w, int h, int* out) {
    host.picture = fit_picture(w, h, false);
    const Rect& r = host.picture;
    out[0] = r.x1;
    out[1] = r.y1;
    out[2] = r.x2 - r.x1 + 1;
    out[3] = r.y2 - r.y1 + 1;
    upscale_factors(r, &out[4], &out[5]);
    host.need_present = true;
}

int host_probe_display() {
    return 0;
}

int host_open_display(const uint8_t* framebuffer) {
    if (host.video_ready) return 0;
    host.framebuffer = framebuffer;
    host.input.mouse.buttons = 0;
    host.need_present = true;
    host.video_ready = true;
    web_js_open_display();
    listen();
    return 0;
}

void host_close_display() {
    host.video_ready = false;
    host.framebuffer = nullptr;
    queue_clear(&host.input);
}

void host_set_palette(const uint8_t* rgb768) {
    frame_set_palette(&host.frame, rgb768);
}

void host_present() {
    // A file the program has written is in the browser's storage before the screen that
    // follows (the program's word that all went well) is shown.
    web_files_sync_if_changed();
    if (!host.video_ready) return;
    bool out_of_date = frame_out_of_date(host.frame, host.framebuffer, cursor_shown(),
                                         host.input.mouse.x, host.input.mouse.y);
    if (!out_of_date && !host.need_present) return;
    upload_frame();
    web_js_draw(host.frame_rgba);
    host.need_present = false;
}

int host_key_waiting() {
    return queue_key_waiting(host.input);
}

int host_read_key_byte() {
    return queue_read_key_byte(&host.input);
}

int host_sysrq_held() {
    return 0;  // a browser never hands the page SysRq
}

int host_mouse_present() {
    return host.video_ready ? 1 : 0;
}

void host_mouse_state(int* x, int* y, int* buttons) {
    MouseSample s = queue_mouse_poll(&host.input);
    *x = s.x;
    *y = s.y;
    *buttons = s.buttons;
}

void host_mouse_cursor(int visible) {
    if (host.cursor_visible != (visible != 0)) host.need_present = true;
    host.cursor_visible = visible != 0;
}

void host_mouse_discard_pending() {
    queue_mouse_discard(&host.input);
}

void host_idle(int ms) {
    speech_before_wait();
    host_present();
    bool pending = !host.input.mouse_changes.empty() || host.input_serial != host.idle_serial;
    if (!pending) {
        if (ms < 0) web_js_waiting_for_input();
        web_js_wait(ms);
    }
    host.idle_serial = host.input_serial;
}

void host_sleep_seconds(int seconds) {
    double end = emscripten_get_now() + seconds * 1000.0;
    for (;;) {
        host_present();
        if (emscripten_get_now() >= end) return;
        wait_until(end);  // input is kept for later; a resize or a file only asks for a present
    }
}

int64_t host_time_seconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void host_tone(int hz, int ms) {
    host_present();
    if (hz > 0 && ms > 0) web_js_tone(hz, ms);
    if (ms > 0) web_js_pause(ms);
}

void host_write_error(const char* cp437_text) {
    web_js_error(cp437_to_utf8(cp437_text).c_str());
}

void host_exit(int status) {
    web_files_sync_if_changed();
    host.video_ready = false;
    web_js_ended(status);  // the page offers to start again
    for (;;)
        web_js_park();
}

void host_set_quit_handler(void (*handler)()) {
    host.quit_handler = handler;  // a page is closed without asking the program
}
