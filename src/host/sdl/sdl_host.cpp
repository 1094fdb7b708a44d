// The real machine: an SDL2 window showing the 320x200 picture, the keyboard and mouse,
// time and the process. Presents only when the picture, the palette or the pointer changed.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>

#include "common/text_codec.h"
#include "graphics/graphics.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"

namespace {

constexpr int INITIAL_SCALE = 3;
constexpr size_t KEY_BUFFER_LIMIT = 128;

struct MouseSample {
    int x;  // driver coordinates
    int y;
    int buttons;
};

struct SdlHost {
    bool video_ready = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;   // 320x200, nearest
    SDL_Texture* upscaled = nullptr;  // 320k x 200k, shown at 4:3 with smoothing
    int upscaled_factor = 0;
    const uint8_t* framebuffer = nullptr;
    uint8_t shown_frame[SCREEN_BYTES] = {};
    uint32_t frame_rgb[SCREEN_BYTES] = {};
    uint32_t palette[256] = {};
    bool palette_dirty = true;
    bool need_present = true;
    bool cursor_visible = false;
    int cursor_shown_x = -1, cursor_shown_y = -1;
    int presents = 0;
    std::deque<uint8_t> keys;
    std::deque<MouseSample> mouse_events;
    MouseSample mouse{320, 100, 0};
    bool sysrq_down = false;
    bool sysrq_latched = false;
    void (*quit_handler)() = nullptr;
};

SdlHost host;

// A classic arrow: 'X' black outline, 'o' white.
constexpr const char* CURSOR_ART[] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",      "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XX",
};

bool driver_means_no_display(const char* driver) {
    if (driver == nullptr) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    // Tests ask for these drivers by name; otherwise SDL fell back to them for lack of one.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::strcmp(asked, driver) != 0;
}

SDL_Rect picture_rect() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(host.renderer, &w, &h);
    int k =
        w / SCREEN_WIDTH < h / DISPLAY_ASPECT_HEIGHT ? w / SCREEN_WIDTH : h / DISPLAY_ASPECT_HEIGHT;
    SDL_Rect r;
    if (k >= 1) {
        r.w = SCREEN_WIDTH * k;
        r.h = DISPLAY_ASPECT_HEIGHT * k;
    } else if (w * DISPLAY_ASPECT_HEIGHT < h * SCREEN_WIDTH) {  // too small: fit, keeping 4:3
        r.w = w;
        r.h = w * DISPLAY_ASPECT_HEIGHT / SCREEN_WIDTH;
    } else {
        r.h = h;
        r.w = h * SCREEN_WIDTH / DISPLAY_ASPECT_HEIGHT;
    }
    if (r.w < 1) r.w = 1;
    if (r.h < 1) r.h = 1;
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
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
    const long driver_width = SCREEN_WIDTH * MOUSE_X_PER_PIXEL;
    long x = (ox - r.x) * driver_width / r.w;
    long y = (oy - r.y) * SCREEN_HEIGHT / r.h;
    *dx = static_cast<int>(x < 0 ? 0 : x > driver_width - 1 ? driver_width - 1 : x);
    *dy = static_cast<int>(y < 0 ? 0 : y > 199 ? 199 : y);
}

void push_key_bytes(const uint8_t* bytes, int n) {
    if (host.keys.size() + static_cast<size_t>(n) > KEY_BUFFER_LIMIT) return;  // buffer full
    for (int i = 0; i < n; ++i)
        host.keys.push_back(bytes[i]);
}

void toggle_fullscreen() {
    Uint32 flags = SDL_GetWindowFlags(host.window);
    bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(host.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    host.need_present = true;
}

bool is_sysrq(const SDL_Keysym& k) {
    return k.scancode == SDL_SCANCODE_SYSREQ ||
           (k.scancode == SDL_SCANCODE_PRINTSCREEN && (k.mod & KMOD_ALT) != 0);
}

void handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (host.quit_handler) host.quit_handler();
            host_exit(1);
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            if (is_sysrq(k)) {
                host.sysrq_down = host.sysrq_latched = true;
                break;
            }
            if ((k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER) &&
                (k.mod & KMOD_ALT) != 0) {
                if (!e.key.repeat) toggle_fullscreen();
                break;
            }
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
            window_to_driver(e.motion.x, e.motion.y, &host.mouse.x, &host.mouse.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int bit = e.button.button == SDL_BUTTON_LEFT    ? 1
                      : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                            : 0;
            if (bit == 0) break;
            window_to_driver(e.button.x, e.button.y, &host.mouse.x, &host.mouse.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                host.mouse.buttons |= bit;
            } else {
                host.mouse.buttons &= ~bit;
            }
            host.mouse_events.push_back(host.mouse);
            break;
        }
        case SDL_WINDOWEVENT:
            host.need_present = true;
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

void draw_cursor_into(uint32_t* rgb) {
    int px = host.mouse.x / MOUSE_X_PER_PIXEL;
    int py = host.mouse.y;
    for (int row = 0; row < static_cast<int>(sizeof CURSOR_ART / sizeof *CURSOR_ART); ++row) {
        for (int col = 0; CURSOR_ART[row][col]; ++col) {
            char c = CURSOR_ART[row][col];
            int x = px + col, y = py + row;
            if (c == ' ' || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) continue;
            rgb[y * SCREEN_WIDTH + x] = c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    host.cursor_shown_x = host.mouse.x;
    host.cursor_shown_y = host.mouse.y;
}

void ensure_upscaled(int factor) {
    if (host.upscaled && host.upscaled_factor == factor) return;
    if (host.upscaled) SDL_DestroyTexture(host.upscaled);
    host.upscaled =
        SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          SCREEN_WIDTH * factor, SCREEN_HEIGHT * factor);
    host.upscaled_factor = factor;
    if (host.upscaled) SDL_SetTextureScaleMode(host.upscaled, SDL_ScaleModeLinear);
}

}  // namespace

SDL_Window* sdl_host_window() {
    return host.window;
}
const uint32_t* sdl_host_frame_rgb() {
    return host.frame_rgb;
}
int sdl_host_present_count() {
    return host.presents;
}
SDL_Rect sdl_host_picture_rect() {
    return picture_rect();
}

void with_stderr_silenced(void (*fn)()) {
    std::fflush(stderr);
    int saved = dup(2);
    int null_fd = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null_fd >= 0) dup2(null_fd, 2);
    fn();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (null_fd >= 0) close(null_fd);
}

int host_probe_display() {
    if (!host.video_ready && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
    }
    if (driver_means_no_display(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return -1;
    }
    return 0;
}

int host_open_display(const uint8_t* framebuffer) {
    if (host.video_ready) return 0;
    if (host_probe_display() != 0) return -1;
    // A 320x200 picture needs no graphics card: SDL's own renderer draws it, without loading
    // a GL driver and its tens of megabytes. SDL_RENDER_DRIVER in the environment still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    host.window = SDL_CreateWindow("Noctila", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   SCREEN_WIDTH * INITIAL_SCALE,
                                   DISPLAY_ASPECT_HEIGHT * INITIAL_SCALE, SDL_WINDOW_RESIZABLE);
    if (host.window) sdl_set_window_icon(host.window);
    if (host.window) host.renderer = SDL_CreateRenderer(host.window, -1, 0);
    if (host.renderer) {
        host.picture = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    if (!host.picture) {
        if (host.renderer) SDL_DestroyRenderer(host.renderer);
        if (host.window) SDL_DestroyWindow(host.window);
        host.renderer = nullptr;
        host.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return -1;
    }
    SDL_SetTextureScaleMode(host.picture, SDL_ScaleModeNearest);
    SDL_SetWindowMinimumSize(host.window, SCREEN_WIDTH, DISPLAY_ASPECT_HEIGHT);
    SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
    SDL_StartTextInput();
    host.framebuffer = framebuffer;
    host.video_ready = true;
    host.need_present = true;
    int x, y;
    SDL_GetMouseState(&x, &y);
    window_to_driver(x, y, &host.mouse.x, &host.mouse.y);
    return 0;
}

void host_close_display() {
    if (!host.video_ready) return;
    if (host.upscaled) SDL_DestroyTexture(host.upscaled);
    SDL_DestroyTexture(host.picture);
    SDL_DestroyRenderer(host.renderer);
    SDL_DestroyWindow(host.window);
    host.upscaled = host.picture = nullptr;
    host.renderer = nullptr;
    host.window = nullptr;
    host.video_ready = false;
    host.framebuffer = nullptr;
    sdl_audio_close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    with_stderr_silenced([] { SDL_Quit(); });
}

void host_set_palette(const uint8_t* rgb768) {
    for (int i = 0; i < 256; ++i) {
        // A DAC register holds 6 bits; expand them to 8 so 63 becomes 255.
        uint32_t c[3];
        for (int k = 0; k < 3; ++k) {
            uint32_t v = rgb768[i * 3 + k] & 0x3F;
            c[k] = (v << 2) | (v >> 4);
        }
        host.palette[i] = 0xFF000000u | (c[0] << 16) | (c[1] << 8) | c[2];
    }
    host.palette_dirty = true;
}

void sdl_host_upload_frame() {
    std::memcpy(host.shown_frame, host.framebuffer, SCREEN_BYTES);
    for (int i = 0; i < SCREEN_BYTES; ++i)
        host.frame_rgb[i] = host.palette[host.shown_frame[i]];
    if (host.cursor_visible) draw_cursor_into(host.frame_rgb);
    SDL_UpdateTexture(host.picture, nullptr, host.frame_rgb, SCREEN_WIDTH * 4);
}

void host_present() {
    if (!host.video_ready) return;
    drain_events();  // a resize or an expose asks for a present too
    bool frame_changed = std::memcmp(host.shown_frame, host.framebuffer, SCREEN_BYTES) != 0;
    bool cursor_moved = host.cursor_visible && (host.cursor_shown_x != host.mouse.x ||
                                                host.cursor_shown_y != host.mouse.y);
    if (!frame_changed && !cursor_moved && !host.palette_dirty && !host.need_present) return;
    sdl_host_upload_frame();

    SDL_Rect dst = picture_rect();
    int factor = dst.w / SCREEN_WIDTH;
    if (factor < 1) factor = 1;
    ensure_upscaled(factor);
    SDL_SetRenderDrawColor(host.renderer, 0, 0, 0, 255);
    if (host.upscaled && SDL_SetRenderTarget(host.renderer, host.upscaled) == 0) {
        SDL_RenderCopy(host.renderer, host.picture, nullptr, nullptr);
        SDL_SetRenderTarget(host.renderer, nullptr);
        SDL_RenderClear(host.renderer);
        SDL_RenderCopy(host.renderer, host.upscaled, nullptr, &dst);
    } else {
        SDL_RenderClear(host.renderer);
        SDL_RenderCopy(host.renderer, host.picture, nullptr, &dst);
    }
    SDL_RenderPresent(host.renderer);
    host.palette_dirty = false;
    host.need_present = false;
    ++host.presents;
}

int host_key_waiting() {
    drain_events();
    return host.keys.empty() ? 0 : 1;
}

int host_read_key_byte() {
    drain_events();
    if (host.keys.empty()) return 0;
    int b = host.keys.front();
    host.keys.pop_front();
    return b;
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
    MouseSample s = host.mouse;
    if (!host.mouse_events.empty()) {
        s = host.mouse_events.front();
        host.mouse_events.pop_front();
    }
    *x = s.x;
    *y = s.y;
    *buttons = s.buttons;
}

void host_mouse_cursor(int visible) {
    if (host.cursor_visible != (visible != 0)) host.need_present = true;
    host.cursor_visible = visible != 0;
}

void host_idle(int ms) {
    host_present();
    if (!host.video_ready) {
        SDL_Delay(static_cast<Uint32>(ms));
        return;
    }
    // Waiting fetches from the system; what it fetched is then in SDL's queue.
    if (SDL_WaitEventTimeout(nullptr, ms)) drain_events();
}

void host_sleep_seconds(int seconds) {
    Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds) * 1000;
    for (;;) {
        host_present();
        Uint64 now = SDL_GetTicks64();
        if (now >= end) return;
        Uint64 left = end - now;
        int wait = static_cast<int>(left < 50 ? left : 50);
        if (host.video_ready) {
            SDL_WaitEventTimeout(nullptr, wait);
        } else {
            SDL_Delay(static_cast<Uint32>(wait));
        }
    }
}

int64_t host_time_seconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void host_write_error(const char* cp437_text) {
    static bool locale_set = false;
    if (!locale_set) {
        std::setlocale(LC_CTYPE, "");
        locale_set = true;
    }
    std::string text = cp437_to_locale(cp437_text);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void host_exit(int status) {
    std::exit(status);
}

void host_set_quit_handler(void (*handler)()) {
    host.quit_handler = handler;
}

void host_mouse_discard_pending() {
    drain_events();
    host.mouse_events.clear();
}
