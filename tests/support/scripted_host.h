// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted host: the program's machine for tests. Input comes from a script, time is
// virtual, and everything the program shows, plays or writes is recorded. A scenario runs
// in a child process, so the program can end as it likes; the parent gets the record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/dos_keys.h"
#include "host/host.h"

enum class StepKind {
    KEYS,
    MOUSE_MOVE,
    MOUSE_BUTTONS,
    SYSRQ,
    SYSRQ_RELEASE,
    SNAPSHOT,
    CLOSE_WINDOW,
    CALL,
    SPEECH_REPEAT,
    SPEECH_READ_PAGE,
    SPEECH_REVIEW_FOCUS,
    SPEECH_DETAIL
};

// The keys a script types most, by the names the tests read best.
inline constexpr int TAB = DOS_TAB, ENTER = DOS_ENTER, ESC = DOS_ESC;

struct ScriptStep {
    StepKind kind = StepKind::KEYS;
    std::string bytes;  // key bytes (cp437, or 0 + scan code)
    int x = 0;          // driver coordinates
    int y = 0;
    int buttons = 0;
    std::string name;           // of a snapshot
    void (*call)() = nullptr;   // run in the program's process when the step is applied
    bool with_next = false;     // applied together with the following step
    bool during_sleep = false;  // applied while the program sleeps, not while it waits
    int sleep = 0;              // with during_sleep: at that sleep of the run (1 the first)
    SpeechDetail detail = SPEECH_NORMAL;  // of a change of the level of detail
};

// A script of input. Steps are applied one at a time whenever the program waits for input
// (or, for steps marked during_sleep, all of them together when it next sleeps). When the program
// waits and no step is left, the scenario ends.
struct Script {
    std::vector<ScriptStep> steps;
    bool display_available = true;
    bool mouse_available = true;
    int printer_init_status = PRINTER_NOT_BUSY | PRINTER_SELECTED;  // ready and on line
    std::vector<int> printer_statuses;           // answers of successive status reads, then ready
    bool printer_job_fails = false;              // the job cannot be sent
    bool printer_job_unconfirmed = false;        // the printer went silent once it had the page
    SpeechDetail speech_detail = SPEECH_NORMAL;  // the voice's level of detail at the start

    Script& key(int byte);  // one character byte
    Script& ext(int scan);  // an extended key: 0 then its scan code
    Script& text(const char* utf8);
    Script& move(int px, int py);  // picture coordinates, x 0..319
    Script& move_driver(int dx, int dy);
    Script& press(int buttons);
    Script& release();
    Script& click(int px, int py, int buttons = 1);  // move, press, release
    // SysRq pressed, and held until sysrq_released: as the real host has it, a press is
    // reported by the next look even when it was released before.
    Script& sysrq();
    Script& sysrq_released();
    Script& close_window();  // the user closes the program's window
    // The two keys the host keeps while speech is on: say the last utterance again, read
    // the whole screen.
    Script& repeat_speech();
    Script& read_page();
    // The review key (the focused control alone), and the player choosing another level of
    // detail for the voice.
    Script& review_focus();
    Script& detail(SpeechDetail level);
    // `fn` runs in the program's process at this point of the input: what another program
    // or the user does to the folder meanwhile.
    Script& call(void (*fn)());
    Script& snapshot(const std::string& name);
    Script& at_once();            // the last step happens together with the next one
    Script& during_sleep();       // the last step happens during the next sleep
    Script& during_sleep(int n);  // ... during the run's n-th sleep (1 the first)
};

enum class EventKind { SLEEP, TONE, PRESENT, PALETTE, CURSOR };

// A short sound that goes with speech, and how many utterances had been said before it.
struct EarconHeard {
    Earcon earcon;
    size_t after_spoken;
};

struct HostEvent {
    EventKind kind;
    int a;  // seconds slept, tone hz, cursor visibility
    int b;  // tone ms
    int64_t time_ms;
};

struct Snapshot {
    std::string name;
    std::vector<uint8_t> pixels;   // 64,000 palette indices
    std::vector<uint8_t> palette;  // 768 bytes, 6-bit
    int cursor_visible = 0;
    int64_t time_ms = 0;
    int step = 0;  // how many script steps had been applied
};

struct RunResult {
    int status = -1000;        // exit status; -1000 when the program did not exit
    int signal = 0;            // the signal that killed the child, if any
    bool returned = false;     // the body returned
    bool script_done = false;  // the program waited with no step left
    std::string stderr_text;   // cp437, as the program wrote it
    std::vector<HostEvent> events;
    std::vector<Snapshot> snapshots;  // named ones, then "end" or "exit"
    std::vector<std::pair<std::string, std::string>> reports;
    std::vector<std::string> printed;  // one entry per page sent to the printer (cp437)
    std::vector<std::string> spoken;   // every host_speak, in order (cp437)
    std::vector<EarconHeard> earcons;  // every host_earcon, in order
    int printer_status_reads = 0;
    int64_t time_ms = 0;

    const Snapshot* find(const std::string& name) const;
    const Snapshot& last() const { return snapshots.back(); }
    std::vector<HostEvent> of_kind(EventKind k) const;
    std::string report(const std::string& key) const;  // first value, or ""
    std::vector<std::string> reports_of(const std::string& key) const;
    std::string last_spoken() const { return spoken.empty() ? "" : spoken.back(); }
};

// Runs `body` (main_menu by default) with `script`, in `folder` as the current directory.
RunResult run_scenario(const Script& script, const std::string& folder,
                       const std::function<void()>& body = {});

// From inside a scenario body: a value handed back to the test.
void scripted_report(const std::string& key, const std::string& value);
void scripted_report(const std::string& key, long value);

// From inside a scenario body: `fn` runs in the program's process when the scenario ends
// (the program exits or waits with no step left), to report what it holds then.
void scripted_at_end(void (*fn)());

// Writes a run's snapshots as PNG files NAME_SNAPSHOT.png into `dir`.
void dump_snapshots(const RunResult& r, const std::string& dir, const std::string& name);

// The palette the program set last (768 bytes), for in-process tests.
const uint8_t* scripted_palette();
