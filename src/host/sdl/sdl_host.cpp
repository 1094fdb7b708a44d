// SPDX-License-Identifier: GPL-3.0-or-later
// The real machine: an SDL2 window showing the 320x200 picture, the keyboard and mouse,
// time and the process. Presents only when the picture, the palette or the pointer changed.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "common/text_codec.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"
#include "host/shared/frame.h"
#include "host/shared/input_queue.h"
#include "host/shared/picture_fit.h"
#include "host/shared/sharp_scale.h"
#include "host/shared/speech.h"

namespace {

// A display that is named (DISPLAY, WAYLAND_DISPLAY) but cannot be reached, or a window that
// cannot be made, is tried again a few times: under load an X server can refuse or drop a
// connection for a moment. Without a named display one try is enough.
constexpr int DISPLAY_ATTEMPTS = 4;
constexpr Uint32 DISPLAY_RETRY_MS = 200;
constexpr const char* WINDOW_TITLE = "Noctila";
// A wait without a display (never in a real run): a pause, so no loop can spin.
constexpr Uint32 POLL_FALLBACK_MS = 25;

struct SdlHost {
    bool video_ready = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;  // 320x200
    SDL_Texture* scaled = nullptr;   // the picture at its size in the window, drawn by us
    int scaled_w = 0, scaled_h = 0;
    SharpScale sharp;
    // The textures' pixel format: the window's, where it lays pixels out as the frame does.
    Uint32 texture_format = SDL_PIXELFORMAT_ARGB8888;
    bool integer_scale = false;  // NOCTILA_SCALE=integer
    const uint8_t* framebuffer = nullptr;
    Frame frame;
    bool need_present = true;
    bool cursor_visible = false;
    bool pointer_inside = false;  // the mouse is over the window
    int presents = 0;
    InputQueue input;  // the keys, and the mouse in driver coordinates
    // Counts input taken from SDL; a wait returns at once when some came since the last one.
    uint32_t input_serial = 0, idle_serial = 0;
    bool sysrq_down = false;
    bool sysrq_latched = false;
    bool manual_fullscreen = false;
    SDL_Rect windowed{};  // the window's inside when not full screen
    // Where its frame's outer corner was then: what is remembered between runs, because a
    // new window is placed by that corner, not by its inside.
    int frame_x = 0, frame_y = 0;
    void (*quit_handler)() = nullptr;
    bool display_lost = false;  // nothing may be asked of the display any more
};

SdlHost host;

bool driver_means_no_display(const char* driver) {
    if (driver == nullptr) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    // Tests ask for these drivers by name; otherwise SDL fell back to them for lack of one.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::strcmp(asked, driver) != 0;
}

bool display_named() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && x[0] != 0) || (wayland != nullptr && wayland[0] != 0);
}

void note_sdl_error(const char* what) {
    std::string text = std::string(what) + ": " + SDL_GetError();
    host_debug_note(text.c_str());
}

void log_to_debug_note(void*, int, SDL_LogPriority, const char* message) {
    host_debug_note(message);
}

SDL_Rect picture_rect() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(host.renderer, &w, &h);
    return sdl_picture_layout(w, h, host.integer_scale);
}

// Window coordinates to mouse-driver coordinates, clamped to the picture's edges.
void window_to_driver(int wx, int wy, int* dx, int* dy) {
    int win_w = 1, win_h = 1, out_w = 1, out_h = 1;
    SDL_GetWindowSize(host.window, &win_w, &win_h);
    SDL_GetRendererOutputSize(host.renderer, &out_w, &out_h);
    if (win_w <= 0) win_w = 1;
    if (win_h <= 0) win_h = 1;
    long ox = static_cast<long>(wx) * out_w / win_w;
    long oy = static_cast<long>(wy) * out_h / win_h;
    SDL_Rect r = picture_rect();
    output_to_driver(Rect{r.x, r.y, r.x + r.w - 1, r.y + r.h - 1}, ox, oy, dx, dy);
}

void push_key_bytes(const uint8_t* bytes, int n) {
    if (n > 0) ++host.input_serial;
    queue_key_bytes(&host.input, bytes, n);  // lost when the buffer is full
}

bool is_fullscreen() {
    return host.manual_fullscreen ||
           (SDL_GetWindowFlags(host.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void remember_windowed() {
    if (is_fullscreen()) return;
    SDL_GetWindowPosition(host.window, &host.windowed.x, &host.windowed.y);
    SDL_GetWindowSize(host.window, &host.windowed.w, &host.windowed.h);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(host.window, &top, &left, &bottom, &right) != 0) top = left = 0;
    host.frame_x = host.windowed.x - left;
    host.frame_y = host.windowed.y - top;
}

void set_fullscreen(bool on) {
    if (on == is_fullscreen()) return;
    if (on) {
        remember_windowed();
        if (sdl_window_manager_present(host.window)) {
            SDL_SetWindowFullscreen(host.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            // SDL would believe the window filled the screen while the X server kept its
            // size, and lay the picture out for a size it does not have: done by hand.
            SDL_Rect b;
            int display = SDL_GetWindowDisplayIndex(host.window);
            if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &b) != 0) return;
            host.manual_fullscreen = true;
            SDL_SetWindowBordered(host.window, SDL_FALSE);
            SDL_SetWindowPosition(host.window, b.x, b.y);
            SDL_SetWindowSize(host.window, b.w, b.h);
            SDL_RaiseWindow(host.window);
        }
    } else if (host.manual_fullscreen) {
        host.manual_fullscreen = false;
        SDL_SetWindowBordered(host.window, SDL_TRUE);
        SDL_SetWindowSize(host.window, host.windowed.w, host.windowed.h);
        SDL_SetWindowPosition(host.window, host.windowed.x, host.windowed.y);
    } else {
        SDL_SetWindowFullscreen(host.window, 0);
        // Not every video driver gives the window its size back.
        SDL_SetWindowSize(host.window, host.windowed.w, host.windowed.h);
        SDL_SetWindowPosition(host.window, host.windowed.x, host.windowed.y);
    }
    host.need_present = true;
}

bool is_sysrq(const SDL_Keysym& k) {
    return k.scancode == SDL_SCANCODE_SYSREQ ||
           (k.scancode == SDL_SCANCODE_PRINTSCREEN && (k.mod & KMOD_ALT) != 0);
}

void handle_window_event(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_ENTER:
            host.pointer_inside = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // The drawn pointer goes with the mouse; it is not left at the picture's edge.
            host.pointer_inside = false;
            break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            remember_windowed();
            break;
        default:
            break;
    }
    // Any change of size, mode or exposure: the picture is laid out again at the next present,
    // for the size the renderer has then.
    host.need_present = true;
}

void handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (host.quit_handler) host.quit_handler();
            host_exit(EXIT_STATUS_END);
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            if (is_sysrq(k)) {
                host.sysrq_down = host.sysrq_latched = true;
                ++host.input_serial;
                break;
            }
            if ((k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER) &&
                (k.mod & KMOD_ALT) != 0) {
                if (!e.key.repeat) set_fullscreen(!is_fullscreen());
                break;
            }
            int speech = sdl_speech_key_of(k.scancode, k.mod);
            if (speech_key(speech, e.key.repeat != 0)) break;
            uint8_t bytes[2];
            int n = sdl_key_to_dos(k.scancode, k.mod, bytes);
            push_key_bytes(bytes, n);
            break;
        }
        case SDL_KEYUP:
            if (is_sysrq(e.key.keysym) || e.key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
                host.sysrq_down = false;
            }
            break;
        case SDL_TEXTINPUT: {
            // Left Alt makes extended codes; the text it may also produce is not typed.
            if (SDL_GetModState() & KMOD_LALT) break;
            std::string text = utf8_to_cp437(e.text.text);
            for (char c : text) {
                uint8_t b = static_cast<uint8_t>(c);
                if (b != 0) push_key_bytes(&b, 1);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            window_to_driver(e.motion.x, e.motion.y, &host.input.mouse.x, &host.input.mouse.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int bit = e.button.button == SDL_BUTTON_LEFT    ? MOUSE_LEFT_BUTTON
                      : e.button.button == SDL_BUTTON_RIGHT ? MOUSE_RIGHT_BUTTON
                                                            : 0;
            if (bit == 0) break;
            window_to_driver(e.button.x, e.button.y, &host.input.mouse.x, &host.input.mouse.y);
            int buttons = host.input.mouse.buttons;
            queue_mouse_buttons(&host.input,
                                e.type == SDL_MOUSEBUTTONDOWN ? buttons | bit : buttons & ~bit);
            ++host.input_serial;
            break;
        }
        case SDL_WINDOWEVENT:
            handle_window_event(e.window);
            break;
        default:
            break;
    }
}

// Handles the events already in SDL's queue, without asking the system for more: only the
// waits fetch from the system, once each, which keeps an idle program cheap.
void drain_events() {
    if (!host.video_ready) return;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handle_event(e);
    }
}

// Waits for an event for `ms` milliseconds, or with no timeout when `ms` is negative. A
// sound device left open after a beep is closed on the way, when its time comes.
void wait_for_event(int ms) {
    Uint64 end = ms >= 0 ? SDL_GetTicks64() + static_cast<Uint64>(ms) : 0;
    for (;;) {
        Uint64 now = SDL_GetTicks64();
        int timeout = -1;
        if (ms >= 0) {
            if (now >= end) return;
            timeout = static_cast<int>(end - now);
        }
        Uint64 due = sdl_audio_close_due();
        bool for_audio = false;
        if (due != 0 && now >= due) {
            sdl_audio_close_if_due(now);
            continue;
        } else if (due != 0 && (timeout < 0 || due - now < static_cast<Uint64>(timeout))) {
            timeout = static_cast<int>(due - now);
            for_audio = true;
        }
        if (SDL_WaitEventTimeout(nullptr, timeout)) return;
        if (!for_audio) return;
    }
}

bool cursor_shown() {
    return host.cursor_visible && host.pointer_inside;
}

void ensure_scaled(int w, int h) {
    if (host.scaled && host.scaled_w == w && host.scaled_h == h) return;
    if (host.scaled) SDL_DestroyTexture(host.scaled);
    host.scaled =
        SDL_CreateTexture(host.renderer, host.texture_format, SDL_TEXTUREACCESS_STREAMING, w, h);
    host.scaled_w = w;
    host.scaled_h = h;
    if (host.scaled) SDL_SetTextureBlendMode(host.scaled, SDL_BLENDMODE_NONE);
}

// The textures' pixel format: the window's own where it lays the frame's 0xAARRGGBB pixels out
// alike (with or without alpha), so the software renderer copies and stretches straight into
// the window. In another format, or blending, it makes and blends a window-sized copy at every
// present.
Uint32 texture_format_for(SDL_Window* window) {
    Uint32 f = SDL_GetWindowPixelFormat(window);
    return f == SDL_PIXELFORMAT_RGB888 ? f : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

// Black around the picture, which covers the rest: only the borders are cleared.
void fill_borders(const SDL_Rect& picture) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(host.renderer, &w, &h);
    int right = picture.x + picture.w, bottom = picture.y + picture.h;
    SDL_Rect borders[4] = {{0, 0, picture.x, h},
                           {right, 0, w - right, h},
                           {picture.x, 0, picture.w, picture.y},
                           {picture.x, bottom, picture.w, h - bottom}};
    for (const SDL_Rect& r : borders) {
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(host.renderer, &r);
    }
}

void destroy_window() {
    if (host.scaled) SDL_DestroyTexture(host.scaled);
    if (host.picture) SDL_DestroyTexture(host.picture);
    if (host.renderer) SDL_DestroyRenderer(host.renderer);
    if (host.window) SDL_DestroyWindow(host.window);
    host.scaled = host.picture = nullptr;
    host.scaled_w = host.scaled_h = 0;
    host.renderer = nullptr;
    host.window = nullptr;
}

int video_init_status = 0;

// Starts SDL's video once: the drivers SDL tries and fails (Wayland without a compositor,
// X without a server) would otherwise say so on standard error.
int start_video_once() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return 0;
    sdl_keep_off_silent_bus();
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    with_stderr_silenced([] { video_init_status = SDL_InitSubSystem(SDL_INIT_VIDEO); });
    if (video_init_status != 0) {
        note_sdl_error("SDL_InitSubSystem(SDL_INIT_VIDEO)");
        return -1;
    }
    if (driver_means_no_display(SDL_GetCurrentVideoDriver())) {
        const char* x = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::string text = std::string("no display: SDL fell back to its ") +
                           (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no") +
                           " driver (DISPLAY " + (x ? x : "unset") + ", WAYLAND_DISPLAY " +
                           (wayland ? wayland : "unset") + ")";
        host_debug_note(text.c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return -1;
    }
    return 0;
}

// The place and size of the first window: the remembered ones when they still fit a
// display, else centred at the default size. A window manager puts a new window's frame at
// the place asked for, so the frame's corner is what is remembered.
SDL_Rect initial_window(bool* fullscreen) {
    SDL_Rect usable{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        SDL_GetDisplayBounds(0, &usable);
    }
    SDL_Rect r{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
               0, 0};
    first_window_size(usable, &r.w, &r.h);
    *fullscreen = false;
    WindowMemory m;
    if (read_window_memory(window_memory_path(), &m) != 0) return r;
    *fullscreen = m.fullscreen;
    // Where the desktop has shrunk or a monitor has gone, the remembered window may no longer
    // fit: then the defaults.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) != 0) continue;
        bool fits = m.width <= b.w && m.height <= b.h;
        bool on_it =
            m.x >= b.x && m.y >= b.y && m.x + m.width <= b.x + b.w && m.y + m.height <= b.y + b.h;
        if (fits && on_it) return SDL_Rect{m.x, m.y, m.width, m.height};
        if (fits && i == 0) r = SDL_Rect{r.x, r.y, m.width, m.height};  // centred
    }
    return r;
}

int try_open_window(bool* fullscreen) {
    SDL_Rect r = initial_window(fullscreen);
    host.window = SDL_CreateWindow(WINDOW_TITLE, r.x, r.y, r.w, r.h, SDL_WINDOW_RESIZABLE);
    if (host.window == nullptr) {
        note_sdl_error("SDL_CreateWindow");
        return -1;
    }
    sdl_set_window_icon(host.window);
    host.renderer = SDL_CreateRenderer(host.window, -1, 0);
    if (host.renderer == nullptr) {
        note_sdl_error("SDL_CreateRenderer");
        return -1;
    }
    host.texture_format = texture_format_for(host.window);
    host.picture = SDL_CreateTexture(host.renderer, host.texture_format,
                                     SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT);
    if (host.picture == nullptr) {
        note_sdl_error("SDL_CreateTexture");
        return -1;
    }
    // The picture is opaque: copied, never blended.
    SDL_SetTextureBlendMode(host.picture, SDL_BLENDMODE_NONE);
    return 0;
}

void save_window_memory() {
    if (!host.video_ready) return;
    if (!host.display_lost) remember_windowed();  // else as the last events left it
    std::string path = window_memory_path();
    if (!path.empty() && write_window_memory(path, sdl_host_window_memory()) != 0) {
        std::string text = "could not write " + path;
        host_debug_note(text.c_str());
    }
}

}  // namespace

SDL_Rect sdl_picture_layout(int out_w, int out_h, bool integer_only) {
    Rect r = fit_picture(out_w, out_h, integer_only);
    return SDL_Rect{r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1};
}

void sdl_upscale_factors(const SDL_Rect& picture, int* fx, int* fy) {
    upscale_factors(
        Rect{picture.x, picture.y, picture.x + picture.w - 1, picture.y + picture.h - 1}, fx, fy);
}

SDL_Window* sdl_host_window() {
    return host.window;
}
const uint32_t* sdl_host_frame_rgb() {
    return host.frame.rgb;
}
int sdl_host_present_count() {
    return host.presents;
}
SDL_Rect sdl_host_picture_rect() {
    return picture_rect();
}
bool sdl_host_pointer_inside() {
    return host.pointer_inside;
}
WindowMemory sdl_host_window_memory() {
    WindowMemory m;
    m.x = host.frame_x;
    m.y = host.frame_y;
    m.width = host.windowed.w;
    m.height = host.windowed.h;
    m.fullscreen = host.window != nullptr && is_fullscreen();
    return m;
}

int host_probe_display() {
    if (host.video_ready) return 0;
    // What SDL says while the display starts is kept for after the program's own message, or
    // written once the window is there.
    hold_debug_notes();
    SDL_LogSetOutputFunction(log_to_debug_note, nullptr);
    int attempts = display_named() ? DISPLAY_ATTEMPTS : 1;
    for (int attempt = 1;; ++attempt) {
        if (start_video_once() == 0) return 0;
        if (attempt >= attempts) return -1;
        std::string text = "display start " + std::to_string(attempt) + " of " +
                           std::to_string(attempts) + " failed; trying again";
        host_debug_note(text.c_str());
        SDL_Delay(DISPLAY_RETRY_MS * static_cast<Uint32>(attempt));
    }
}

int host_open_display(const uint8_t* framebuffer) {
    if (host.video_ready) return 0;
    hold_debug_notes();
    // A 320x200 picture needs no graphics card: SDL's own renderer draws it, without loading
    // a GL driver and its tens of megabytes. SDL_RENDER_DRIVER in the environment still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* scale = std::getenv("NOCTILA_SCALE");
    host.integer_scale = scale != nullptr && std::strcmp(scale, "integer") == 0;
    bool fullscreen = false;
    int attempts = display_named() ? DISPLAY_ATTEMPTS : 1;
    for (int attempt = 1;; ++attempt) {
        if (host_probe_display() != 0) return -1;
        if (try_open_window(&fullscreen) == 0) break;
        destroy_window();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (attempt >= attempts) return -1;
        std::string text = "window " + std::to_string(attempt) + " of " + std::to_string(attempts) +
                           " failed; trying again";
        host_debug_note(text.c_str());
        SDL_Delay(DISPLAY_RETRY_MS * static_cast<Uint32>(attempt));
    }
    release_debug_notes();
    sdl_watch_display_loss();
    SDL_SetTextureScaleMode(host.picture, SDL_ScaleModeNearest);
    SDL_SetWindowMinimumSize(host.window, SCREEN_WIDTH, DISPLAY_ASPECT_HEIGHT);
    SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
    SDL_StartTextInput();
    host.framebuffer = framebuffer;
    host.input.mouse.buttons = 0;
    host.video_ready = true;
    host.need_present = true;
    host.manual_fullscreen = false;
    remember_windowed();
    if (fullscreen) set_fullscreen(true);
    int x, y;
    SDL_GetMouseState(&x, &y);
    host.pointer_inside = SDL_GetMouseFocus() == host.window;
    window_to_driver(x, y, &host.input.mouse.x, &host.input.mouse.y);
    return 0;
}

void host_close_display() {
    if (!host.video_ready) return;
    save_window_memory();
    if (host.display_lost) {
        // The window and SDL's video went with the display: closing them would only wake
        // Xlib's error again.
        host.video_ready = false;
        host.framebuffer = nullptr;
        sdl_audio_close();
        return;
    }
    destroy_window();
    host.video_ready = false;
    host.framebuffer = nullptr;
    queue_clear(&host.input);
    sdl_audio_close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    with_stderr_silenced([] { SDL_Quit(); });
}

void host_set_palette(const uint8_t* rgb768) {
    frame_set_palette(&host.frame, rgb768);
}

void sdl_host_upload_frame() {
    const MouseSample& m = host.input.mouse;
    compose_frame(&host.frame, host.framebuffer, cursor_shown(), m.x, m.y);
    SDL_UpdateTexture(host.picture, nullptr, host.frame.rgb, SCREEN_WIDTH * 4);
}

void host_present() {
    if (!host.video_ready) return;
    drain_events();  // a resize or an expose asks for a present too
    bool out_of_date = frame_out_of_date(host.frame, host.framebuffer, cursor_shown(),
                                         host.input.mouse.x, host.input.mouse.y);
    if (!out_of_date && !host.need_present) return;
    sdl_host_upload_frame();

    // Sharp at every size: the picture is enlarged by whole factors with hard pixel edges,
    // then smoothed down to the final size, so only the edges between pixels blend. Drawn here
    // in one pass at the final size, then copied to the window as it is.
    SDL_Rect dst = picture_rect();
    int fx, fy;
    sdl_upscale_factors(dst, &fx, &fy);
    ensure_scaled(dst.w, dst.h);
    void* pixels = nullptr;
    int pitch = 0;
    SDL_SetRenderDrawColor(host.renderer, 0, 0, 0, 255);
    if (host.scaled && SDL_LockTexture(host.scaled, nullptr, &pixels, &pitch) == 0) {
        sharp_scale(&host.sharp, host.frame.rgb, fx, fy, dst.w, dst.h,
                    static_cast<uint32_t*>(pixels), pitch / 4);
        SDL_UnlockTexture(host.scaled);
        fill_borders(dst);
        SDL_RenderCopy(host.renderer, host.scaled, nullptr, &dst);
    } else {
        SDL_RenderClear(host.renderer);
        SDL_RenderCopy(host.renderer, host.picture, nullptr, &dst);
    }
    SDL_RenderPresent(host.renderer);
    host.need_present = false;
    ++host.presents;
}

int host_key_waiting() {
    drain_events();
    return queue_key_waiting(host.input);
}

int host_read_key_byte() {
    drain_events();
    return queue_read_key_byte(&host.input);
}

int host_sysrq_held() {
    drain_events();
    bool held = host.sysrq_down || host.sysrq_latched;
    host.sysrq_latched = false;
    return held ? 1 : 0;
}

int host_mouse_present() {
    return host.video_ready ? 1 : 0;
}

void host_mouse_state(int* x, int* y, int* buttons) {
    drain_events();
    MouseSample s = queue_mouse_poll(&host.input);
    *x = s.x;
    *y = s.y;
    *buttons = s.buttons;
}

void host_mouse_cursor(int visible) {
    if (host.cursor_visible != (visible != 0)) host.need_present = true;
    host.cursor_visible = visible != 0;
}

void host_idle(int ms) {
    speech_before_wait();
    host_present();
    if (!host.video_ready) {
        SDL_Delay(ms >= 0 ? static_cast<Uint32>(ms) : POLL_FALLBACK_MS);
        return;
    }
    // Input that came in since the last wait (taken from SDL's queue by a poll) or a click
    // still to be read: the program has not seen it yet, so no wait.
    bool pending = !host.input.mouse_changes.empty() || host.input_serial != host.idle_serial;
    if (!pending) {
        // Waiting fetches from the system; what it fetched is then in SDL's queue.
        wait_for_event(ms);
        drain_events();
    }
    host.idle_serial = host.input_serial;
}

void host_sleep_seconds(int seconds) {
    Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds) * 1000;
    for (;;) {
        host_present();
        Uint64 now = SDL_GetTicks64();
        if (now >= end) return;
        int left = static_cast<int>(end - now);
        if (host.video_ready) {
            wait_for_event(left);  // an event (an expose, a key) is handled and the wait goes on
            drain_events();
        } else {
            SDL_Delay(static_cast<Uint32>(left));
        }
    }
}

int64_t host_time_seconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void host_exit(int status) {
    save_window_memory();  // the emergency exit leaves the window open, but not unremembered
    release_debug_notes();
    std::exit(status);
}

void host_set_quit_handler(void (*handler)()) {
    host.quit_handler = handler;
}

void sdl_end_without_display() {
    host.display_lost = true;
    if (host.quit_handler) host.quit_handler();
    host_exit(EXIT_STATUS_END);
}

void host_mouse_discard_pending() {
    drain_events();
    queue_mouse_discard(&host.input);
}
