// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_host.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/text_codec.h"
#include "graphics/graphics.h"
#include "graphics/graphics_state.h"
#include "host/host.h"
#include "host/shared/input_queue.h"
#include "png/png_write.h"
#include "shell/main_menu.h"

namespace {

// Program-side state of the host, in the child process.
struct ScriptedState {
    Script script;
    // Index of the first step not yet applied. Steps are taken strictly in order and none is taken
    // twice.
    size_t next_step = 0;
    // True only in the child. Without it host_idle and host_sleep_seconds just move the clock, and
    // host_exit aborts.
    bool in_scenario = false;
    int result_fd = -1;
    RunResult result;
    // Borrowed from the program between host_open_display and host_close_display; null means there
    // is nothing to present.
    const uint8_t* framebuffer = nullptr;
    // The picture last presented. It starts as all zeros, so a first screen of zeros alone records
    // no PRESENT event.
    std::vector<uint8_t> shown = std::vector<uint8_t>(SCREEN_BYTES, 0);
    uint8_t palette[768] = {};
    int cursor = 0;
    // The keys typed, in a buffer as full as the real host's can get. Button changes are
    // queued only when made while the program slept, reported one per poll afterwards as the
    // real host's queue reports them.
    InputQueue input;
    bool sysrq = false;          // held
    bool sysrq_pressed = false;  // since the program last looked
    int64_t now_ms = 0;
    void (*quit_handler)() = nullptr;
    void (*at_end)() = nullptr;
    std::string printer_page;
    size_t printer_status_index = 0;
    HostPageReader page_reader;
    bool page_read_wanted = false;
};

// One per process: the child resets its own copy after the fork, so what a scenario does here
// reaches the test only through the encoded RunResult.
ScriptedState state;

constexpr int64_t CLOCK_BASE_SECONDS = 1767225600;  // 2026-01-01
constexpr int64_t SCRIPTED_EVENT_WAIT_MS = 25;

// ---- the record, sent from the child to the parent as a byte stream ------------------

void put_u32(std::string& out, uint32_t v) {
    // Lowest byte first, whatever the machine: 0x01020304 goes out as 04 03 02 01, the order
    // Reader::u32 expects.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put_i64(std::string& out, int64_t v) {
    // Low half first, as Reader::i64 reads it. The high half is shifted as unsigned, so a negative
    // value keeps its bit pattern.
    put_u32(out, static_cast<uint32_t>(v));
    put_u32(out, static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}
void put_str(std::string& out, const std::string& s) {
    // The length goes in front, so text holding zero bytes survives: "Ok" becomes 2 0 0 0 and then
    // its two letters.
    put_u32(out, static_cast<uint32_t>(s.size()));
    out += s;
}
void put_bytes(std::string& out, const std::vector<uint8_t>& v) {
    put_str(out, std::string(v.begin(), v.end()));
}

// Reads back what the put_ functions wrote. `in` is a reference, so the string must outlive the
// reader. Once a read would pass the end, `ok` stays false for good, and values read from then on
// mean nothing.
struct Reader {
    const std::string& in;
    size_t at = 0;
    bool ok = true;
    uint32_t u32() {
        if (at + 4 > in.size()) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at++])) << (8 * i);
        return v;
    }
    int64_t i64() {
        // Two statements, because the order of two u32 calls within one expression is not fixed
        // and the halves could be swapped.
        uint64_t lo = u32();
        uint64_t hi = u32();
        return static_cast<int64_t>(lo | (hi << 32));
    }
    std::string str() {
        uint32_t n = u32();
        if (!ok || at + n > in.size()) {
            ok = false;
            return {};
        }
        std::string s = in.substr(at, n);
        at += n;
        return s;
    }
    std::vector<uint8_t> bytes() {
        std::string s = str();
        return std::vector<uint8_t>(s.begin(), s.end());
    }
};

// The stream has no tags: a field is known only by its place, so a change here needs the same
// change, at the same place, in decode. The signal is not sent; the parent sets it itself.
std::string encode(const RunResult& r) {
    std::string out;
    put_u32(out, static_cast<uint32_t>(r.status));
    put_u32(out, r.returned ? 1 : 0);
    put_u32(out, r.script_done ? 1 : 0);
    put_str(out, r.stderr_text);
    put_i64(out, r.time_ms);
    put_u32(out, static_cast<uint32_t>(r.events.size()));
    for (const HostEvent& e : r.events) {
        put_u32(out, static_cast<uint32_t>(e.kind));
        put_u32(out, static_cast<uint32_t>(e.a));
        put_u32(out, static_cast<uint32_t>(e.b));
        put_i64(out, e.time_ms);
    }
    put_u32(out, static_cast<uint32_t>(r.snapshots.size()));
    for (const Snapshot& s : r.snapshots) {
        put_str(out, s.name);
        put_bytes(out, s.pixels);
        put_bytes(out, s.palette);
        put_u32(out, static_cast<uint32_t>(s.cursor_visible));
        put_i64(out, s.time_ms);
        put_u32(out, static_cast<uint32_t>(s.step));
    }
    put_u32(out, static_cast<uint32_t>(r.reports.size()));
    for (const auto& kv : r.reports) {
        put_str(out, kv.first);
        put_str(out, kv.second);
    }
    put_u32(out, static_cast<uint32_t>(r.printed.size()));
    for (const std::string& page : r.printed)
        put_str(out, page);
    put_u32(out, static_cast<uint32_t>(r.printer_status_reads));
    put_u32(out, static_cast<uint32_t>(r.spoken.size()));
    for (const std::string& said : r.spoken)
        put_str(out, said);
    return out;
}

bool decode(const std::string& in, RunResult* r) {
    // The same order as encode. On a short stream it returns false with `r` partly filled: the
    // loops stop at the first failed read, but the element being read then is still added.
    Reader rd{in};
    r->status = static_cast<int>(rd.u32());
    r->returned = rd.u32() != 0;
    r->script_done = rd.u32() != 0;
    r->stderr_text = rd.str();
    r->time_ms = rd.i64();
    uint32_t n = rd.u32();
    for (uint32_t i = 0; i < n && rd.ok; ++i) {
        HostEvent e;
        e.kind = static_cast<EventKind>(rd.u32());
        e.a = static_cast<int>(rd.u32());
        e.b = static_cast<int>(rd.u32());
        e.time_ms = rd.i64();
        r->events.push_back(e);
    }
    n = rd.u32();
    for (uint32_t i = 0; i < n && rd.ok; ++i) {
        Snapshot s;
        s.name = rd.str();
        s.pixels = rd.bytes();
        s.palette = rd.bytes();
        s.cursor_visible = static_cast<int>(rd.u32());
        s.time_ms = rd.i64();
        s.step = static_cast<int>(rd.u32());
        r->snapshots.push_back(std::move(s));
    }
    n = rd.u32();
    for (uint32_t i = 0; i < n && rd.ok; ++i) {
        // Named variables fix the order of the two reads; as arguments of one call they could be
        // evaluated value first.
        std::string k = rd.str();
        std::string v = rd.str();
        r->reports.emplace_back(std::move(k), std::move(v));
    }
    n = rd.u32();
    for (uint32_t i = 0; i < n && rd.ok; ++i)
        r->printed.push_back(rd.str());
    r->printer_status_reads = static_cast<int>(rd.u32());
    n = rd.u32();
    for (uint32_t i = 0; i < n && rd.ok; ++i)
        r->spoken.push_back(rd.str());
    return rd.ok;
}

// ---- the child's side -----------------------------------------------------------------

void take_snapshot(const std::string& name) {
    Snapshot s;
    s.name = name;
    // Taken from the program's screen memory and not from `shown`, so drawing not yet presented is
    // in the snapshot too.
    s.pixels.assign(vga_memory, vga_memory + SCREEN_BYTES);
    s.palette.assign(state.palette, state.palette + 768);
    s.cursor_visible = state.cursor;
    s.time_ms = state.now_ms;
    // For a snapshot asked for by the script this already counts the snapshot's own step, since
    // apply_steps advances the index first.
    s.step = static_cast<int>(state.next_step);
    state.result.snapshots.push_back(std::move(s));
}

void record(EventKind kind, int a, int b) {
    state.result.events.push_back(HostEvent{kind, a, b, state.now_ms});
}

[[noreturn]] void finish() {
    // Runs before the record is encoded, so what the function reports is still sent. The pointer
    // is cleared first: if the function itself ends in host_exit, finish is entered again and must
    // not call it a second time.
    if (state.at_end) {
        void (*fn)() = state.at_end;
        state.at_end = nullptr;
        fn();
    }
    state.result.time_ms = state.now_ms;
    std::string bytes = encode(state.result);
    const char* p = bytes.data();
    size_t left = bytes.size();
    // A pipe may take fewer bytes than offered, so the rest is offered again. If writing fails,
    // the parent gets a cut stream and decode tells it so.
    while (left > 0) {
        ssize_t n = write(state.result_fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    close(state.result_fd);
    // _exit skips the exit handlers and stream flushing the child inherited from the test process.
    _exit(0);
}

void apply(const ScriptStep& s, bool sleeping) {
    switch (s.kind) {
        case StepKind::KEYS:
            // Key by key, as typed: a 0 and the scan code after it are one key.
            for (size_t i = 0; i < s.bytes.size(); ++i) {
                const uint8_t* key = reinterpret_cast<const uint8_t*>(s.bytes.data() + i);
                // For the bytes 0, 77, 13 the first pass takes two bytes and moves `i` to 1, the
                // loop moves it to 2, and 13 goes in as a key of its own. A 0 at the very end
                // counts as a one-byte key.
                int n = key[0] == 0 && i + 1 < s.bytes.size() ? 2 : 1;
                queue_key_bytes(&state.input, key, n);
                i += static_cast<size_t>(n - 1);
            }
            break;
        case StepKind::MOUSE_MOVE:
            state.input.mouse.x = s.x;
            state.input.mouse.y = s.y;
            break;
        case StepKind::MOUSE_BUTTONS:
            // A press and a release within one sleep must both be queued; set directly, the second
            // would overwrite the first before the program could poll.
            if (sleeping) {
                queue_mouse_buttons(&state.input, s.buttons);
            } else {
                state.input.mouse.buttons = s.buttons;
            }
            break;
        case StepKind::SYSRQ:
            // The second flag outlives a release, so a press let go before the program looks is
            // still seen once.
            state.sysrq = state.sysrq_pressed = true;
            break;
        case StepKind::SYSRQ_RELEASE:
            state.sysrq = false;
            break;
        case StepKind::SNAPSHOT:
            take_snapshot(s.name);
            break;
        case StepKind::CALL:
            s.call();
            break;
        case StepKind::CLOSE_WINDOW:
            // The handler gets its chance first; if it returns, the run ends with status 1.
            // host_exit does not come back, so no break is needed.
            if (state.quit_handler) state.quit_handler();
            host_exit(1);
        case StepKind::SPEECH_REPEAT:
            if (!state.result.spoken.empty()) {
                // Copied first, because host_speak appends to the same vector, whose storage can
                // move as it grows. The repeat is recorded as one more utterance.
                std::string again = state.result.spoken.back();
                host_speak(again.c_str());
            }
            break;
        case StepKind::SPEECH_READ_PAGE:
            state.page_read_wanted = true;  // read at the next wait, as the real host does
            break;
    }
}

// How many sleeps the program has begun, the one going on included.
int sleeps_begun() {
    // host_sleep_seconds records its event before it applies steps, so during the first sleep this
    // is already 1.
    int n = 0;
    for (const HostEvent& e : state.result.events)
        n += e.kind == EventKind::SLEEP;
    return n;
}

// Applies the next step, and those joined to it. Returns false when none could be.
bool apply_steps(bool sleeping) {
    const std::vector<ScriptStep>& steps = state.script.steps;
    bool applied = false;
    while (state.next_step < steps.size()) {
        const ScriptStep& s = steps[state.next_step];
        // A step of the other sort at the front holds back all those behind it, even ones that
        // would fit now.
        if (s.during_sleep != sleeping) break;
        // A step tied to sleep 2 stays in place during the first sleep, where the count is 1, and
        // goes in during the second. With 0 any sleep will do.
        if (sleeping && s.sleep > 0 && s.sleep != sleeps_begun()) break;
        // Advanced before applying: a called function may itself wait and come back here, and must
        // find the next step, not this one.
        ++state.next_step;
        apply(s, sleeping);
        applied = true;
        // While sleeping, every key typed meanwhile arrives; while waiting, one step at a time.
        bool input = s.kind != StepKind::SNAPSHOT && s.kind != StepKind::CALL;
        // One input per wait lets the program answer each before the next. With key, snapshot,
        // key, the first wait gives the first key; the second takes the snapshot, which shows that
        // key's effect, and then gives the second key. Snapshots and calls use up no wait.
        if (!sleeping && input && !s.with_next) break;
    }
    return applied;
}

void present_if_changed() {
    if (state.framebuffer == nullptr) return;
    // Only a change of pixels counts as a PRESENT; a new palette alone is recorded by
    // host_set_palette.
    if (std::memcmp(state.shown.data(), state.framebuffer, SCREEN_BYTES) == 0) return;
    std::memcpy(state.shown.data(), state.framebuffer, SCREEN_BYTES);
    record(EventKind::PRESENT, 0, 0);
}

}  // namespace

// ---- the host interface ---------------------------------------------------------------

int host_probe_display() {
    return state.script.display_available ? 0 : -1;
}

int host_open_display(const uint8_t* framebuffer) {
    if (!state.script.display_available) return -1;
    // The pointer is kept, not the picture: later presents read whatever the program has drawn
    // there since.
    state.framebuffer = framebuffer;
    return 0;
}

void host_close_display() {
    state.framebuffer = nullptr;
}

void host_set_palette(const uint8_t* rgb768) {
    std::memcpy(state.palette, rgb768, 768);
    record(EventKind::PALETTE, 0, 0);
}

void host_present() {
    present_if_changed();
}

int host_key_waiting() {
    return queue_key_waiting(state.input);
}

int host_read_key_byte() {
    return queue_read_key_byte(&state.input);
}

int host_sysrq_held() {
    // Either flag counts, and looking clears the latched one: after a press and release the first
    // call gives 1 and the next 0.
    bool held = state.sysrq || state.sysrq_pressed;
    state.sysrq_pressed = false;
    return held ? 1 : 0;
}

int host_mouse_present() {
    return state.script.mouse_available ? 1 : 0;
}

void host_mouse_state(int* x, int* y, int* buttons) {
    MouseSample s = queue_mouse_poll(&state.input);
    *x = s.x;
    *y = s.y;
    *buttons = s.buttons;
}

void host_mouse_discard_pending() {
    queue_mouse_discard(&state.input);
}

void host_mouse_cursor(int visible) {
    // Only changes are recorded. The pointer starts hidden, so hiding it first adds no event.
    if (state.cursor != visible) record(EventKind::CURSOR, visible, 0);
    state.cursor = visible;
}

void host_idle(int ms) {
    if (state.page_read_wanted) {
        // Cleared before the call, so a reader that waits in turn does not start the reading
        // again.
        state.page_read_wanted = false;
        if (state.page_reader.read) state.page_reader.read(state.page_reader.context);
    }
    // The order matters: the screen is presented at the time the wait begins, then the clock
    // moves, and only then does the next input arrive.
    present_if_changed();
    // A wait with no timeout lasts until the next step; on the virtual clock, one poll's time.
    state.now_ms += ms >= 0 ? ms : SCRIPTED_EVENT_WAIT_MS;
    if (!state.in_scenario) return;
    // No step fits this wait: the script is used up, or its next step is kept for a sleep. Either
    // way the run ends here, with a last snapshot named "end".
    if (!apply_steps(false)) {
        state.result.script_done = true;
        take_snapshot("end");
        finish();
    }
}

void host_sleep_seconds(int seconds) {
    present_if_changed();
    // Recorded before the steps are applied, since sleeps_begun counts these events to find steps
    // tied to this sleep.
    record(EventKind::SLEEP, seconds, 0);
    // Steps go in at the sleep's start, so their snapshots and events carry the time before it.
    // Finding none is no end of the script, unlike in host_idle.
    if (state.in_scenario) apply_steps(true);
    // Virtual time only: nothing really waits. Widened before multiplying, so a long sleep does
    // not overflow int.
    state.now_ms += static_cast<int64_t>(seconds) * 1000;
}

int64_t host_time_seconds() {
    // Whole seconds, rounded down: 2,500 ms into the run gives the base plus 2.
    return CLOCK_BASE_SECONDS + state.now_ms / 1000;
}

void host_tone(int hz, int ms) {
    present_if_changed();
    record(EventKind::TONE, hz, ms);
    // The tone takes its full length on the virtual clock, and no script step is applied
    // meanwhile.
    state.now_ms += ms;
}

void host_start_speech(int) {}

void host_speak(const char* cp437_text) {
    state.result.spoken.emplace_back(cp437_text ? cp437_text : "");
}

SpeechDetail host_speech_detail() {
    return SPEECH_NORMAL;
}

void host_earcon(Earcon) {}

HostPageReader host_set_page_reader(HostPageReader reader) {
    // The former reader is handed back so that the caller can restore it.
    HostPageReader before = state.page_reader;
    state.page_reader = reader;
    return before;
}

int host_printer_initialize() {
    return state.script.printer_init_status;
}

int host_printer_status() {
    ++state.result.printer_status_reads;
    const std::vector<int>& answers = state.script.printer_statuses;
    // Scripted answers are used once each, in order; with two of them, the third call onwards gets
    // the fixed answer below. Each call is counted, whichever answer it gets.
    if (state.printer_status_index < answers.size()) return answers[state.printer_status_index++];
    return PRINTER_NOT_BUSY | PRINTER_SELECTED;
}

int host_printer_write(const char* bytes, size_t count) {
    // Only gathered here: the text becomes a printed page when host_printer_end_page succeeds.
    state.printer_page.append(bytes, count);
    return 0;
}

int host_printer_end_page() {
    // Failure is looked at before lack of confirmation, so it wins when a script sets both. Either
    // one drops the gathered text, which then does not turn up in `printed` or on the next page.
    if (state.script.printer_job_fails) {
        state.printer_page.clear();
        return PRINTER_JOB_FAILED;
    }
    if (state.script.printer_job_unconfirmed) {
        state.printer_page.clear();
        return PRINTER_JOB_UNCONFIRMED;
    }
    state.result.printed.push_back(state.printer_page);
    state.printer_page.clear();
    return PRINTER_JOB_SENT;
}

void host_write_error(const char* cp437_text) {
    state.result.stderr_text += cp437_text;
}

void host_exit(int status) {
    // Outside a scenario there is no pipe to report through, and finish would silently end the
    // test process itself.
    if (!state.in_scenario) {
        std::fprintf(stderr, "scripted host: exit(%d) outside a scenario\n", status);
        std::abort();
    }
    state.result.status = status;
    // Named "exit", not "end", so a test can tell this ending from a used-up script or a body that
    // returned.
    take_snapshot("exit");
    finish();
}

void host_set_quit_handler(void (*handler)()) {
    state.quit_handler = handler;
}

// ---- the test's side ------------------------------------------------------------------

void scripted_report(const std::string& key, const std::string& value) {
    // Reaches the test only when called in the child. A key may be reported repeatedly; each value
    // is kept, in order.
    state.result.reports.emplace_back(key, value);
}

void scripted_report(const std::string& key, long value) {
    scripted_report(key, std::to_string(value));
}

const uint8_t* scripted_palette() {
    // The live palette, not a copy: it changes with the next host_set_palette.
    return state.palette;
}

void scripted_at_end(void (*fn)()) {
    // There is one slot, and a later call replaces the function. run_scenario resets it in the
    // child, so it has to be set from within the scenario.
    state.at_end = fn;
}

void dump_snapshots(const RunResult& r, const std::string& dir, const std::string& name) {
    for (const Snapshot& s : r.snapshots) {
        // A snapshot cut short in a broken stream has too few bytes to draw from.
        if (s.pixels.size() != SCREEN_BYTES || s.palette.size() != 768) continue;
        std::string path = dir + "/" + name + "_" + s.name + ".png";
        write_png(path.c_str(), s.pixels.data(), s.palette.data(), 320, 200, 2);
    }
}

// Runs the program in a forked child, so its globals, current folder, exit or crash leave the test
// process alone. The parent collects the record until the pipe closes, then reads how the child
// ended.
RunResult run_scenario(const Script& script, const std::string& folder,
                       const std::function<void()>& body) {
    RunResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // A scenario is a run of the program from its start. Tests that draw in this process
        // leave fonts installed, and a font is found again by its file's name: the scenario
        // would draw with theirs and never read its own folder's file of that name.
        graphics_state = GraphicsState();
        // Must come before the fields below are set, as it clears whatever this process's host
        // held before the fork.
        state = ScriptedState();
        state.script = script;
        state.in_scenario = true;
        state.result_fd = fds[1];
        // The program then finds its files by relative names. On failure it does not run at all:
        // the reason is in stderr_text and there are no snapshots.
        if (chdir(folder.c_str()) != 0) {
            state.result.stderr_text = "scripted host: no such folder " + folder;
            finish();
        }
        if (body) {
            body();
        } else {
            main_menu();
        }
        // Set only when the body or menu came back by itself; host_exit and a used-up script leave
        // it false.
        state.result.returned = true;
        take_snapshot("end");
        finish();
    }
    // While the parent holds a write end open, read would not report the end of the stream and the
    // loop below would hang.
    close(fds[1]);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // Read to the end before waitpid: a record with a few snapshots of 64,000 pixels can be
        // more than the pipe holds, and the child would block in write while the parent waited for
        // it.
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    // decode stands first so that it runs even after a signal. A signal of -1 means that no signal
    // ended the child but its record is missing or incomplete.
    if (!decode(bytes, &result) && result.signal == 0) result.signal = -1;
    // NOCTILA_SNAPSHOT_DIR=DIR writes every snapshot as a PNG, to look at the screens.
    if (const char* dir = std::getenv("NOCTILA_SNAPSHOT_DIR")) {
        // Keeps several runs within one test apart: the files are named after suite and test, this
        // number, and the snapshot.
        static int run_number = 0;
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = t ? std::string(t->test_suite_name()) + "." + t->name() : "run";
        dump_snapshots(result, dir, name + "_" + std::to_string(++run_number));
    }
    return result;
}

// ---- Script and RunResult --------------------------------------------------------------

Script& Script::key(int byte) {
    // Each key is a step of its own, so the program gets one per wait unless at_once joins them.
    ScriptStep s;
    s.bytes = std::string(1, static_cast<char>(byte));
    steps.push_back(s);
    return *this;
}

Script& Script::ext(int scan) {
    ScriptStep s;
    // Both bytes go into one step, so apply queues them as a single key. The zero is made by
    // count, since a "\0" literal would convert to an empty string.
    s.bytes = std::string(1, '\0') + static_cast<char>(scan);
    steps.push_back(s);
    return *this;
}

Script& Script::text(const char* utf8) {
    // Converted first, because one accented letter is several bytes in UTF-8 but must be a single
    // key.
    std::string cp = utf8_to_cp437(utf8);
    for (char c : cp)
        key(static_cast<uint8_t>(c));
    return *this;
}

Script& Script::move_driver(int dx, int dy) {
    ScriptStep s;
    s.kind = StepKind::MOUSE_MOVE;
    // Despite the names, a position and not a distance: apply stores it as it stands, in the mouse
    // driver's units.
    s.x = dx;
    s.y = dy;
    s.with_next = true;  // a move alone is no input: it goes with what follows
    steps.push_back(s);
    return *this;
}

Script& Script::move(int px, int py) {
    // Only x is scaled; the driver's y is already in pixels.
    return move_driver(px * MOUSE_X_PER_PIXEL, py);
}

Script& Script::press(int buttons) {
    ScriptStep s;
    s.kind = StepKind::MOUSE_BUTTONS;
    // The whole state of the buttons after the change, which is why release is a press of 0.
    s.buttons = buttons;
    steps.push_back(s);
    return *this;
}

Script& Script::release() {
    return press(0);
}

Script& Script::click(int px, int py, int buttons) {
    // Takes two waits: the move goes in together with the press, and the release comes with the
    // next one.
    return move(px, py).press(buttons).release();
}

Script& Script::sysrq() {
    ScriptStep s;
    s.kind = StepKind::SYSRQ;
    steps.push_back(s);
    return *this;
}

Script& Script::sysrq_released() {
    ScriptStep s;
    s.kind = StepKind::SYSRQ_RELEASE;
    steps.push_back(s);
    return *this;
}

Script& Script::call(void (*fn)()) {
    ScriptStep s;
    s.kind = StepKind::CALL;
    s.call = fn;
    steps.push_back(s);
    return *this;
}

Script& Script::close_window() {
    ScriptStep s;
    s.kind = StepKind::CLOSE_WINDOW;
    steps.push_back(s);
    return *this;
}

Script& Script::repeat_speech() {
    ScriptStep s;
    s.kind = StepKind::SPEECH_REPEAT;
    steps.push_back(s);
    return *this;
}

Script& Script::read_page() {
    ScriptStep s;
    s.kind = StepKind::SPEECH_READ_PAGE;
    steps.push_back(s);
    return *this;
}

Script& Script::snapshot(const std::string& name) {
    ScriptStep s;
    s.kind = StepKind::SNAPSHOT;
    s.name = name;
    steps.push_back(s);
    return *this;
}

Script& Script::at_once() {
    // Joins the last step to the one added after it. After text() that means only its final
    // character.
    if (!steps.empty()) steps.back().with_next = true;
    return *this;
}

Script& Script::during_sleep() {
    // Marks the last step alone; a click meant for a sleep needs the mark on its move, press and
    // release.
    if (!steps.empty()) steps.back().during_sleep = true;
    return *this;
}

Script& Script::during_sleep(int n) {
    during_sleep();
    if (!steps.empty()) steps.back().sleep = n;
    return *this;
}

const Snapshot* RunResult::find(const std::string& name) const {
    for (const Snapshot& s : snapshots) {
        // The first of that name. The pointer leads into this result, so it must not be used after
        // the result is gone.
        if (s.name == name) return &s;
    }
    return nullptr;
}

std::vector<HostEvent> RunResult::of_kind(EventKind k) const {
    std::vector<HostEvent> out;
    for (const HostEvent& e : events) {
        if (e.kind == k) out.push_back(e);
    }
    return out;
}

std::string RunResult::report(const std::string& key) const {
    for (const auto& kv : reports) {
        if (kv.first == key) return kv.second;
    }
    // A missing key and one reported as empty look the same here; reports_of tells them apart by
    // its size.
    return {};
}

std::vector<std::string> RunResult::reports_of(const std::string& key) const {
    std::vector<std::string> out;
    for (const auto& kv : reports) {
        if (kv.first == key) out.push_back(kv.second);
    }
    return out;
}
