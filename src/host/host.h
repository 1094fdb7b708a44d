// SPDX-License-Identifier: GPL-3.0-or-later
// The few services the machine gives the program. Every host implements all of it (the SDL2
// host for the desktop program, the scripted host for the tests, the null host for the
// fuzzers and as the template of a new one), chosen at link time. Nothing here names a
// library; texts crossing this boundary are cp437.
#pragma once

#include <cstddef>
#include <cstdint>

// Display ------------------------------------------------------------------------------

// The screen: 320x200 pixels of one palette index each, row after row.
inline constexpr int SCREEN_WIDTH = 320;
inline constexpr int SCREEN_HEIGHT = 200;
inline constexpr int SCREEN_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT;

// 0 when a real display can be opened, -1 otherwise. Opens nothing.
int host_probe_display();
// Opens the display showing `framebuffer` (SCREEN_BYTES palette indices, kept by the caller
// for the whole run). 0 on success, -1 when no display can be had.
int host_open_display(const uint8_t* framebuffer);
void host_close_display();
// 256 entries of red, green, blue, 6-bit components as a VGA DAC takes them.
void host_set_palette(const uint8_t* rgb768);
// Shows the framebuffer now if it or the palette changed since the last present.
void host_present();

// Keyboard -----------------------------------------------------------------------------

// 1 when a key byte is waiting in the keyboard buffer.
int host_key_waiting();
// The next key byte: a cp437 character, or 0 followed by a scan code for extended keys.
// Called only when a byte is waiting.
int host_read_key_byte();
// 1 while the SysRq key is held (or was pressed since the last call).
int host_sysrq_held();

// Mouse --------------------------------------------------------------------------------

// 1 when a pointing device is there.
int host_mouse_present();
// The mouse driver counts twice as many columns as the 320-pixel mode has.
inline constexpr int MOUSE_X_PER_PIXEL = 2;
// The button bits of the mouse state.
inline constexpr int MOUSE_LEFT_BUTTON = 1;
inline constexpr int MOUSE_RIGHT_BUTTON = 2;
// Pointer state in mouse-driver coordinates (x 0..639, y 0..199) and button bits. Each call
// reports one change at most, so no click is lost between polls.
void host_mouse_state(int* x, int* y, int* buttons);
// Whether the pointer is drawn over the picture.
void host_mouse_cursor(int visible);
// Forgets the presses and releases not yet reported, as a mouse driver without a queue
// would have: the state reported next is the pointer's as it is now.
void host_mouse_discard_pending();

// Time ---------------------------------------------------------------------------------

// host_idle's time for a wait with no timeout: until an event arrives, however long.
inline constexpr int HOST_WAIT_FOR_EVENT = -1;
// Presents what changed, then waits until an event arrives (input, or one of the window's)
// or `ms` milliseconds pass; with HOST_WAIT_FOR_EVENT there is no timeout and a program
// waiting for input costs nothing. Input that came since the last wait and that the program
// may not have seen yet (a key, a click still to be read) ends the wait at once.
void host_idle(int ms);
// Presents what changed, then waits whole seconds without looking at input.
void host_sleep_seconds(int seconds);
// Seconds since the epoch, for seeding.
int64_t host_time_seconds();

// Sound --------------------------------------------------------------------------------

// The speaker at `hz` for `ms` milliseconds; returns when the tone has ended.
void host_tone(int hz, int ms);

// Speech -------------------------------------------------------------------------------

// Decides once, at start, whether the program speaks: `asked` is 1 when the player asked for
// it on the command line; the host may also switch it on by its own settings or the
// desktop's. Tells the player by voice when it is on.
void host_start_speech(int asked);
// Says `cp437_text`, cutting off what was being said. Returns at once, whatever the speech
// service does; does nothing while speech is off.
void host_speak(const char* cp437_text);
// What the key that reads the whole page calls: it says the screen in front of the player,
// from `context`, the screen's own record of what it shows (nullptr where it needs none).
// The host calls it while the program waits for input, never in the middle of a drawing.
// `read_focus`, when given, says the focused control alone (the review key), without moving.
struct HostPageReader {
    void (*read)(const void* context) = nullptr;
    const void* context = nullptr;
    void (*read_focus)(const void* context) = nullptr;
};
// Sets the page reader; gives the one it replaces, to put back when that screen returns.
HostPageReader host_set_page_reader(HostPageReader reader);

// How much the voice says, as the player set it: values only, the usual words, or with the
// controls' kinds and hints too. The core chooses its words by it.
enum SpeechDetail : int { SPEECH_BRIEF, SPEECH_NORMAL, SPEECH_FULL };
SpeechDetail host_speech_detail();
// The short sounds that go with speech; each host plays them through its own sound output,
// returns at once, and plays nothing while speech is off or the player turned them off
// (Shift+F7).
enum Earcon : int { EARCON_REFUSED, EARCON_WRAPPED, EARCON_SAVED, EARCON_ERROR };
void host_earcon(Earcon earcon);

// Printer ------------------------------------------------------------------------------

// The bits of the printer's status byte, as the BIOS reported them.
inline constexpr int PRINTER_NOT_BUSY = 0x80;     // ready for a job
inline constexpr int PRINTER_ACKNOWLEDGE = 0x40;  // after a start: no printer to be had
inline constexpr int PRINTER_OUT_OF_PAPER = 0x20;
inline constexpr int PRINTER_SELECTED = 0x10;  // on line
inline constexpr int PRINTER_IO_ERROR = 0x08;
inline constexpr int PRINTER_TIMED_OUT = 0x01;

// Starts the printer: its status byte as the BIOS gave it (PRINTER_ACKNOWLEDGE set when it
// cannot be had).
int host_printer_initialize();
// The printer's status byte now: PRINTER_NOT_BUSY set while it is ready for a job.
int host_printer_status();
// Adds cp437 bytes to the page being printed. 0, or -1.
int host_printer_write(const char* bytes, size_t count);
// What became of a page sent to the printer.
inline constexpr int PRINTER_JOB_SENT = 0;
inline constexpr int PRINTER_JOB_FAILED = -1;  // not sent, and it will not print
// The printer took the page but stopped answering, and the job could not be taken back: it
// may still print.
inline constexpr int PRINTER_JOB_UNCONFIRMED = -2;
// Sends the page as one job: PRINTER_JOB_SENT, PRINTER_JOB_FAILED or PRINTER_JOB_UNCONFIRMED.
int host_printer_end_page();

// Process ------------------------------------------------------------------------------

// Writes cp437 text to standard error in the locale's character set.
void host_write_error(const char* cp437_text);
// The program's exit statuses: every end of the program, the normal quit too, gives 1;
// SysRq's emergency exit gives 3.
inline constexpr int EXIT_STATUS_END = 1;
inline constexpr int EXIT_STATUS_EMERGENCY = 3;
// Ends the process with `status`.
[[noreturn]] void host_exit(int status);
// Called when the user closes the window; it must end the program.
void host_set_quit_handler(void (*handler)());
