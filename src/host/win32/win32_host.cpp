// SPDX-License-Identifier: GPL-3.0-or-later
// The real machine on Windows: a plain Win32 window showing the 320x200 picture, the keyboard
// and mouse, time and the process. Presents only when the picture, the palette or the pointer
// changed; every wait sleeps in MsgWaitForMultipleObjectsEx until a message or its timeout.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "common/own_files.h"
#include "common/text_codec.h"
#include "host/host.h"
#include "host/shared/debug_notes.h"
#include "host/shared/frame.h"
#include "host/shared/input_queue.h"
#include "host/shared/picture_fit.h"
#include "host/shared/speech.h"
#include "host/system.h"
#include "host/win32/win32_host_internal.h"

namespace {

constexpr const wchar_t* WINDOW_CLASS = L"NoctilaWindow";
constexpr const wchar_t* WINDOW_TITLE = L"Noctila";
constexpr DWORD WINDOW_STYLE = WS_OVERLAPPEDWINDOW;

// One step of the smoothing: an output pixel's two source pixels and the second's weight,
// in 256ths.
struct Tap {
    int first = 0, second = 0;
    uint32_t weight = 0;
};

struct Win32Host {
    bool video_ready = false;
    HWND window = nullptr;
    const uint8_t* framebuffer = nullptr;
    Frame frame;
    bool need_present = true;
    bool integer_scale = false;  // NOCTILA_SCALE=integer
    bool cursor_visible = false;
    bool pointer_inside = false;  // the mouse is over the window's inside
    bool tracking = false;        // its leaving is watched (TrackMouseEvent)
    InputQueue input;             // the keys, and the mouse in driver coordinates
    // Counts input taken from the system; a wait returns at once when some came since the
    // last one.
    uint32_t input_serial = 0, idle_serial = 0;
    bool sysrq_down = false, sysrq_latched = false;
    bool fullscreen = false;
    WINDOWPLACEMENT windowed{};  // the window as it was before full screen
    WindowMemory memory;         // the window as it is when not full screen, to remember
    void (*quit_handler)() = nullptr;
    // The picture as shown: `scaled` holds picture.w x picture.h pixels for the rectangle
    // `picture` of the inside, made from frame.rgb through the taps.
    Rect picture{0, 0, -1, -1};
    std::vector<uint32_t> scaled;
    std::vector<Tap> columns, rows;
    int scaled_w = 0, scaled_h = 0;
    // What host_write_error said when there is no standard error to say it on (a start from
    // Explorer): shown in a message box at the end.
    std::string untold;
};

Win32Host host;

// Started from Explorer or a shortcut, the current folder may be any: the program reads and
// writes the folder it is in, and its files are beside the .exe. Done before main(), as the
// first thing start-up does is look for them.
bool enter_own_folder() {
    const char* first = RESOURCE_FILES[0].name;
    std::wstring name(first, first + std::char_traits<char>::length(first));
    if (GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    std::vector<wchar_t> exe(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (n == 0) return false;
        if (n < exe.size()) break;
        exe.resize(exe.size() * 2);
    }
    std::wstring folder(exe.data());
    size_t slash = folder.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    folder.resize(slash);
    if (GetFileAttributesW((folder + L"\\" + name).c_str()) == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    return SetCurrentDirectoryW(folder.c_str()) != 0;
}
const bool started_in_own_folder = enter_own_folder();

// Each process is as sharp as the monitor it is on: Windows 10's per-monitor awareness where
// there is one, else the system's.
void become_dpi_aware() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    using SetContext = BOOL(WINAPI*)(HANDLE);
    auto set_context = user32 ? reinterpret_cast<SetContext>(reinterpret_cast<void*>(
                                    GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                              : nullptr;
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (set_context && set_context(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)))) return;
    SetProcessDPIAware();
}

Rect client_rect() {
    RECT r{};
    GetClientRect(host.window, &r);
    return Rect{0, 0, r.right - 1, r.bottom - 1};
}

void push_key_bytes(const uint8_t* bytes, int n) {
    if (n > 0) ++host.input_serial;
    queue_key_bytes(&host.input, bytes, n);  // lost when the buffer is full
}

bool cursor_shown() {
    return host.cursor_visible && host.pointer_inside;
}

// Window pixels to mouse-driver coordinates, clamped to the picture's edges.
void window_to_driver(LPARAM lp) {
    int x = static_cast<short>(LOWORD(lp));
    int y = static_cast<short>(HIWORD(lp));
    output_to_driver(host.picture, x, y, &host.input.mouse.x, &host.input.mouse.y);
}

// The taps that smooth `enlarged` pixels (whole factor `factor` of `source`) down to `out`,
// as a linear filter samples at each output pixel's middle.
void make_taps(std::vector<Tap>* taps, int out, int source, int factor) {
    int enlarged = source * factor;
    taps->assign(static_cast<size_t>(out), Tap{});
    for (int o = 0; o < out; ++o) {
        double at = (o + 0.5) * enlarged / out - 0.5;
        if (at < 0) at = 0;
        int i = static_cast<int>(at);
        if (i > enlarged - 1) i = enlarged - 1;
        int next = i + 1 < enlarged ? i + 1 : i;
        Tap& t = (*taps)[static_cast<size_t>(o)];
        t.first = i / factor;
        t.second = next / factor;
        t.weight = static_cast<uint32_t>((at - i) * 256 + 0.5);
        if (t.first == t.second || t.weight == 0) {
            t.second = t.first;
            t.weight = 0;
        }
    }
}

uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    if (w == 0) return a;
    uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
    uint32_t g = ((a & 0x00FF00) * (256 - w) + (b & 0x00FF00) * w) >> 8;
    return 0xFF000000u | (rb & 0xFF00FF) | (g & 0x00FF00);
}

// Sharp at every size: the picture is enlarged by whole factors with hard pixel edges, then
// smoothed down to its final size, so only the edges between pixels blend (as the desktop
// host does it with its textures).
void scale_frame() {
    int w = host.picture.x2 - host.picture.x1 + 1;
    int h = host.picture.y2 - host.picture.y1 + 1;
    if (w != host.scaled_w || h != host.scaled_h) {
        int fx = 1, fy = 1;
        upscale_factors(host.picture, &fx, &fy);
        make_taps(&host.columns, w, SCREEN_WIDTH, fx);
        make_taps(&host.rows, h, SCREEN_HEIGHT, fy);
        host.scaled.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        host.scaled_w = w;
        host.scaled_h = h;
    }
    const uint32_t* rgb = host.frame.rgb;
    uint32_t* out = host.scaled.data();
    for (const Tap& row : host.rows) {
        const uint32_t* a = rgb + row.first * SCREEN_WIDTH;
        const uint32_t* b = rgb + row.second * SCREEN_WIDTH;
        for (const Tap& col : host.columns) {
            uint32_t top = blend(a[col.first], a[col.second], col.weight);
            uint32_t bottom = row.weight ? blend(b[col.first], b[col.second], col.weight) : top;
            *out++ = blend(top, bottom, row.weight);
        }
    }
}

void paint(HDC dc) {
    Rect c = client_rect();
    if (c.x2 < 0 || c.y2 < 0 || host.scaled.empty()) return;
    const Rect& p = host.picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = host.scaled_w;
    info.bmiHeader.biHeight = -host.scaled_h;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, p.x1, p.y1, static_cast<DWORD>(host.scaled_w),
                      static_cast<DWORD>(host.scaled_h), 0, 0, 0, static_cast<UINT>(host.scaled_h),
                      host.scaled.data(), &info, DIB_RGB_COLORS);
    // The bars beside the picture, black, drawn apart so nothing flickers.
    auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT bars[] = {{0, 0, c.x2 + 1, p.y1},
                   {0, p.y2 + 1, c.x2 + 1, c.y2 + 1},
                   {0, p.y1, p.x1, p.y2 + 1},
                   {p.x2 + 1, p.y1, c.x2 + 1, p.y2 + 1}};
    for (const RECT& r : bars) {
        if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, black);
    }
}

void remember_windowed() {
    if (host.fullscreen || IsIconic(host.window) || IsZoomed(host.window)) return;
    RECT frame{}, inside{};
    GetWindowRect(host.window, &frame);
    GetClientRect(host.window, &inside);
    host.memory.x = frame.left;
    host.memory.y = frame.top;
    host.memory.width = inside.right;
    host.memory.height = inside.bottom;
}

void save_window_memory() {
    if (host.window == nullptr) return;
    WindowMemory m = host.memory;
    m.fullscreen = host.fullscreen;
    if (m.width > 0 && m.height > 0) write_window_memory(window_memory_path(), m);
}

void set_fullscreen(bool on) {
    if (on == host.fullscreen) return;
    if (on) {
        remember_windowed();
        host.windowed.length = sizeof host.windowed;
        GetWindowPlacement(host.window, &host.windowed);
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        if (!GetMonitorInfoW(MonitorFromWindow(host.window, MONITOR_DEFAULTTONEAREST), &mi)) {
            return;
        }
        host.fullscreen = true;
        SetWindowLongPtrW(host.window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        const RECT& r = mi.rcMonitor;
        SetWindowPos(host.window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    } else {
        host.fullscreen = false;
        SetWindowLongPtrW(host.window, GWL_STYLE, WINDOW_STYLE | WS_VISIBLE);
        SetWindowPlacement(host.window, &host.windowed);
        SetWindowPos(host.window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    host.need_present = true;
}

void key_down(WPARAM vk, LPARAM lp) {
    bool repeat = (lp & (1 << 30)) != 0;
    bool extended = (lp & (1 << 24)) != 0;
    KeyModifiers m = current_key_modifiers();
    if (vk == VK_SNAPSHOT) {  // Print Screen; with Alt, SysRq
        host.sysrq_down = host.sysrq_latched = true;
        ++host.input_serial;
        return;
    }
    if (vk == VK_RETURN && (GetKeyState(VK_MENU) & 0x8000) != 0) {
        if (!repeat) set_fullscreen(!host.fullscreen);
        return;
    }
    if (speech_key(win32_speech_key_of(vk, m), repeat)) return;
    uint8_t bytes[2];
    push_key_bytes(bytes, win32_key_to_dos(vk, extended, m, bytes));
}

// Typed text, from the layout: every character cp437 has; control characters come from the
// key table (Enter, Tab, Ctrl and a letter), and what left Alt types is not text.
void typed(WPARAM unit) {
    auto c = static_cast<wchar_t>(unit);
    // Half of a character beyond the first 65536 (outside cp437 anyway), or a control one.
    if ((c >= 0xD800 && c < 0xE000) || c < 0x20 || c == 0x7F) return;
    if (current_key_modifiers().left_alt) return;
    for (char b : wide_to_cp437(&c, 1)) {
        auto byte = static_cast<uint8_t>(b);
        if (byte != 0) push_key_bytes(&byte, 1);
    }
}

void mouse_button(LPARAM lp, int bit, bool pressed) {
    window_to_driver(lp);
    int buttons = host.input.mouse.buttons;
    buttons = pressed ? buttons | bit : buttons & ~bit;
    queue_mouse_buttons(&host.input, buttons);
    ++host.input_serial;
    // Held outside the window, a button's release still comes here.
    if (buttons != 0) {
        SetCapture(host.window);
    } else {
        ReleaseCapture();
    }
}

void pointer_moved(LPARAM lp) {
    int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
    Rect c = client_rect();
    bool over = x >= 0 && y >= 0 && x <= c.x2 && y <= c.y2;
    // A move reported while a button holds the mouse outside the window moves no pointer in.
    if (!host.pointer_inside && !over) {
        window_to_driver(lp);
        return;
    }
    if (!host.pointer_inside || !host.tracking) {
        host.pointer_inside = host.tracking = true;
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = host.window;
        TrackMouseEvent(&track);
    }
    window_to_driver(lp);
}

// The keyboard's and the mouse's messages: true when taken, `*result` then what the window
// procedure returns; false for Windows' own handling.
bool input_message(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
    *result = 0;
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the window, as everywhere on Windows; no other Alt key is the
            // system's, so Alt alone never opens the window menu.
            if (message == WM_SYSKEYDOWN && wp == VK_F4) return false;
            key_down(wp, lp);
            return true;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Windows keeps Print Screen's press for itself: its release is all that comes.
            if (wp == VK_SNAPSHOT) {
                if (!host.sysrq_down) {
                    host.sysrq_latched = true;
                    ++host.input_serial;
                }
                host.sysrq_down = false;
            }
            return true;
        case WM_CHAR:
            typed(wp);
            return true;
        case WM_SYSCHAR:
            return true;  // left Alt and a key: no beep, no menu
        case WM_SYSCOMMAND:
            return (wp & 0xFFF0) == SC_KEYMENU;
        case WM_SETCURSOR:
            if (LOWORD(lp) != HTCLIENT) return false;
            SetCursor(nullptr);  // the program draws its own pointer
            *result = TRUE;
            return true;
        case WM_MOUSEMOVE:
            pointer_moved(lp);
            return true;
        case WM_MOUSELEAVE:
            // The drawn pointer goes with the mouse; it is not left at the picture's edge.
            host.pointer_inside = host.tracking = false;
            host.need_present = true;
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            mouse_button(lp, MOUSE_LEFT_BUTTON, message == WM_LBUTTONDOWN);
            return true;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            mouse_button(lp, MOUSE_RIGHT_BUTTON, message == WM_RBUTTONDOWN);
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (input_message(message, wp, lp, &result)) return result;
    switch (message) {
        case WM_CLOSE:
            if (host.quit_handler) host.quit_handler();
            host_exit(EXIT_STATUS_END);
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            if (host.window != nullptr) paint(dc);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers the whole inside
        case WM_SIZE:
        case WM_MOVE:
            if (host.window != nullptr) {
                remember_windowed();
                host.need_present = true;
            }
            break;
        case WM_DPICHANGED: {
            const RECT* r = reinterpret_cast<const RECT*>(lp);
            SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_GETMINMAXINFO: {
            RECT r{0, 0, SCREEN_WIDTH, DISPLAY_ASPECT_HEIGHT};
            AdjustWindowRectEx(&r, WINDOW_STYLE, FALSE, 0);
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            info->ptMinTrackSize.x = r.right - r.left;
            info->ptMinTrackSize.y = r.bottom - r.top;
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(window, message, wp, lp);
}

// Handles the messages waiting, without waiting for more.
void drain_messages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Sleeps until a message comes or `ms` milliseconds pass (no timeout when negative). A sound
// device left open after a beep is closed on the way, when its time comes.
void wait_for_message(int ms) {
    uint64_t end = ms >= 0 ? GetTickCount64() + static_cast<uint64_t>(ms) : 0;
    for (;;) {
        uint64_t now = GetTickCount64();
        DWORD timeout = INFINITE;
        if (ms >= 0) {
            if (now >= end) return;
            timeout = static_cast<DWORD>(end - now);
        }
        uint64_t due = win32_audio_close_due();
        bool for_audio = false;
        if (due != 0 && now >= due) {
            win32_audio_close();
        } else if (due != 0 && (timeout == INFINITE || due - now < timeout)) {
            timeout = static_cast<DWORD>(due - now);
            for_audio = true;
        }
        DWORD woke =
            MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke != WAIT_TIMEOUT || !for_audio) return;
    }
}

// The first window: the remembered one where it still lies on a monitor's desktop, else
// centred on the main monitor at the default size. `*frame` is the outer rectangle.
bool initial_window(RECT* frame) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    const RECT& work = mi.rcWork;
    int w = 0, h = 0;
    first_window_size(work.right - work.left, work.bottom - work.top, &w, &h);
    WindowMemory m;
    bool remembered = read_window_memory(window_memory_path(), &m) == 0;
    if (remembered) {
        w = m.width;
        h = m.height;
    }
    RECT r{0, 0, w, h};
    AdjustWindowRectEx(&r, WINDOW_STYLE, FALSE, 0);
    int fw = r.right - r.left, fh = r.bottom - r.top;
    *frame = RECT{work.left + (work.right - work.left - fw) / 2,
                  work.top + (work.bottom - work.top - fh) / 2, 0, 0};
    if (remembered) {
        RECT there{m.x, m.y, m.x + fw, m.y + fh};
        HMONITOR on = MonitorFromRect(&there, MONITOR_DEFAULTTONULL);
        MONITORINFO where{};
        where.cbSize = sizeof where;
        if (on != nullptr && GetMonitorInfoW(on, &where) && there.left >= where.rcWork.left &&
            there.top >= where.rcWork.top && there.right <= where.rcWork.right &&
            there.bottom <= where.rcWork.bottom) {
            *frame = there;
        } else if (fw > work.right - work.left || fh > work.bottom - work.top) {
            remembered = false;  // no longer fits: the defaults
            first_window_size(work.right - work.left, work.bottom - work.top, &w, &h);
            r = RECT{0, 0, w, h};
            AdjustWindowRectEx(&r, WINDOW_STYLE, FALSE, 0);
            fw = r.right - r.left;
            fh = r.bottom - r.top;
            *frame = RECT{work.left + (work.right - work.left - fw) / 2,
                          work.top + (work.bottom - work.top - fh) / 2, 0, 0};
        }
    }
    frame->right = frame->left + fw;
    frame->bottom = frame->top + fh;
    return remembered && m.fullscreen;
}

bool class_registered = false;

}  // namespace

int host_probe_display() {
    if (host.video_ready) return 0;
    if (!class_registered) {
        become_dpi_aware();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = window_procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));  // the .rc's, when it has one
        wc.hCursor = nullptr;
        wc.lpszClassName = WINDOW_CLASS;
        if (RegisterClassExW(&wc) == 0) {
            host_debug_note("RegisterClassExW failed");
            return -1;
        }
        class_registered = true;
    }
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return -1;
    ReleaseDC(nullptr, screen);
    return 0;
}

int host_open_display(const uint8_t* framebuffer) {
    if (host.video_ready) return 0;
    if (host_probe_display() != 0) return -1;
    const char* scale = std::getenv("NOCTILA_SCALE");
    host.integer_scale = scale != nullptr && std::string(scale) == "integer";
    RECT r{};
    bool fullscreen = initial_window(&r);
    host.window = CreateWindowExW(0, WINDOW_CLASS, WINDOW_TITLE, WINDOW_STYLE, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (host.window == nullptr) {
        host_debug_note("CreateWindowExW failed");
        return -1;
    }
    host.framebuffer = framebuffer;
    host.input.mouse.buttons = 0;
    host.video_ready = true;
    host.need_present = true;
    remember_windowed();
    ShowWindow(host.window, SW_SHOWNORMAL);
    if (fullscreen) set_fullscreen(true);
    POINT at{};
    GetCursorPos(&at);
    POINT screen_at = at;
    ScreenToClient(host.window, &at);
    Rect c = client_rect();
    host.pointer_inside = WindowFromPoint(screen_at) == host.window && at.x >= 0 && at.y >= 0 &&
                          at.x <= c.x2 && at.y <= c.y2;
    host.picture = fit_picture(c.x2 + 1, c.y2 + 1, host.integer_scale);
    output_to_driver(host.picture, at.x, at.y, &host.input.mouse.x, &host.input.mouse.y);
    return 0;
}

void host_close_display() {
    if (!host.video_ready) return;
    save_window_memory();
    DestroyWindow(host.window);
    host.window = nullptr;
    host.video_ready = false;
    host.framebuffer = nullptr;
    queue_clear(&host.input);
    win32_audio_close();
    drain_messages();
}

void host_set_palette(const uint8_t* rgb768) {
    frame_set_palette(&host.frame, rgb768);
}

void host_present() {
    if (!host.video_ready) return;
    drain_messages();  // a resize or an exposure asks for a present too
    bool out_of_date = frame_out_of_date(host.frame, host.framebuffer, cursor_shown(),
                                         host.input.mouse.x, host.input.mouse.y);
    if (!out_of_date && !host.need_present) return;
    const MouseSample& m = host.input.mouse;
    compose_frame(&host.frame, host.framebuffer, cursor_shown(), m.x, m.y);
    Rect c = client_rect();
    host.need_present = false;
    if (c.x2 < 0 || c.y2 < 0) return;  // minimised
    host.picture = fit_picture(c.x2 + 1, c.y2 + 1, host.integer_scale);
    scale_frame();
    HDC dc = GetDC(host.window);
    if (dc == nullptr) return;
    paint(dc);
    ReleaseDC(host.window, dc);
    ValidateRect(host.window, nullptr);
}

int host_key_waiting() {
    drain_messages();
    return queue_key_waiting(host.input);
}

int host_read_key_byte() {
    drain_messages();
    return queue_read_key_byte(&host.input);
}

int host_sysrq_held() {
    drain_messages();
    bool held = host.sysrq_down || host.sysrq_latched;
    host.sysrq_latched = false;
    return held ? 1 : 0;
}

int host_mouse_present() {
    return host.video_ready ? 1 : 0;
}

void host_mouse_state(int* x, int* y, int* buttons) {
    drain_messages();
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
    drain_messages();
    queue_mouse_discard(&host.input);
}

void host_idle(int ms) {
    speech_before_wait();
    host_present();
    if (!host.video_ready) {
        Sleep(ms >= 0 ? static_cast<DWORD>(ms) : 25);  // never in a real run
        return;
    }
    // Input that came since the last wait, or a click still to be read: the program has not
    // seen it yet, so no wait.
    bool pending = !host.input.mouse_changes.empty() || host.input_serial != host.idle_serial;
    if (!pending) {
        wait_for_message(ms);
        drain_messages();
    }
    host.idle_serial = host.input_serial;
}

void host_sleep_seconds(int seconds) {
    uint64_t end = GetTickCount64() + static_cast<uint64_t>(seconds) * 1000;
    for (;;) {
        host_present();
        uint64_t now = GetTickCount64();
        if (now >= end) return;
        int left = static_cast<int>(end - now);
        if (host.video_ready) {
            wait_for_message(left);  // a message (an exposure, a key) is handled; the wait goes on
            drain_messages();
        } else {
            Sleep(static_cast<DWORD>(left));
        }
    }
}

int64_t host_time_seconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

void host_write_error(const char* cp437_text) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD type = err != nullptr && err != INVALID_HANDLE_VALUE ? GetFileType(err) : 0;
    DWORD mode = 0;
    // No standard error, or the null device in its place (a start from Explorer: the process's
    // set-up put it there), is no place for a player's message: it waits for a message box.
    if (type == FILE_TYPE_UNKNOWN || (type == FILE_TYPE_CHAR && !GetConsoleMode(err, &mode))) {
        host.untold += cp437_text;
        return;
    }
    system_write_text(stderr, cp437_text);
    std::fflush(stderr);
}

void host_exit(int status) {
    save_window_memory();  // the emergency exit leaves the window open, but not unremembered
    release_debug_notes();
    if (!host.untold.empty()) {
        std::string utf8 = cp437_to_utf8(host.untold);
        int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
        std::wstring text(static_cast<size_t>(n > 0 ? n : 1), L'\0');
        if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), n);
        MessageBoxW(host.window, text.c_str(), WINDOW_TITLE, MB_OK | MB_ICONINFORMATION);
    }
    std::exit(status);
}

void host_set_quit_handler(void (*handler)()) {
    host.quit_handler = handler;
}
