// SPDX-License-Identifier: GPL-3.0-or-later
// The printer host against a real, private CUPS server whose queue writes into a file, and
// against the same server stopped, killed half-way through a job, or absent; against a fake
// one on loopback for what a real one cannot be made to do (answer a line at a time for ever,
// drop a document half-way); and without libcups.
#include "host/cups/cups_printer.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/cp437.h"
#include "host/host.h"

namespace {

// Short, so the calls against a stopped server end quickly.
constexpr const char* TEST_TIMEOUT_MS = "300";
// How long a call may seem to hang before the test wakes the server to get it back. Far above
// any time limit of the host: only a call that waits on the server reaches it.
constexpr auto RESCUE_AFTER = std::chrono::seconds(20);

std::string server_dir;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A shell command's exit status, or -1 when it could not run or did not exit.
int run(const std::string& command) {
    int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int admin(const std::string& command) {
    return run(std::string(NOCTILA_CUPSD_SCRIPT) + " admin " + server_dir + " " + command +
               " hojas >/dev/null 2>&1");
}

int server_script(const std::string& verb) {
    return run(std::string(NOCTILA_CUPSD_SCRIPT) + " " + verb + " " + server_dir +
               " >/dev/null 2>&1");
}

pid_t server_pid() {
    return static_cast<pid_t>(
        std::strtol(read_file(server_dir + "/cupsd.pid").c_str(), nullptr, 10));
}

// Returns once the server `pid` is gone, its files closed (or after 10 s).
void wait_gone(pid_t pid) {
    // The test adopts the server (see main), so it can reap it; a zombie has closed its files.
    for (int i = 0; i < 1000; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
        size_t paren = stat.rfind(')');
        if (stat.empty() || (paren != std::string::npos && stat.compare(paren, 3, ") Z") == 0)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void kill_server() {
    pid_t pid = server_pid();
    if (pid > 0 && kill(pid, SIGKILL) == 0) wait_gone(pid);
}

// What the queue's file holds once the job has gone through (or after 10 s).
std::string printed() {
    std::string path = server_dir + "/printed.txt";
    for (int i = 0; i < 200; ++i) {
        std::string s = read_file(path);
        if (!s.empty()) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return read_file(path);
}

// A second queue NAME beside "hojas", from hojas's PPD with `from` replaced by `to` (a line
// of it), printing into DIR/NAME.txt.
int add_queue(const std::string& name, const std::string& from, const std::string& to) {
    std::string ppd = read_file(server_dir + "/ppd/hojas.ppd");
    size_t at = ppd.find(from);
    if (at == std::string::npos) return -1;
    ppd.replace(at, from.size(), to);
    std::string ppd_path = server_dir + "/ppd/" + name + ".ppd";
    std::ofstream(ppd_path) << ppd;
    std::string out = server_dir + "/" + name + ".txt";
    std::ofstream(out).flush();
    if (chmod(out.c_str(), 0666) != 0) return -1;
    // Through the server script, which finds lpadmin in sbin for users other than root too.
    return run(std::string(NOCTILA_CUPSD_SCRIPT) + " admin " + server_dir + " lpadmin -p " + name +
               " -E -v file://" + out + " -P " + ppd_path + " >/dev/null 2>&1");
}

// The jobs of queue `name` not yet completed, as lpstat lists them.
std::string jobs_of(const std::string& name) {
    std::string list = server_dir + "/jobs.txt";
    run("CUPS_SERVER=" + server_dir + "/cups.sock lpstat -o " + name + " >" + list + " 2>&1");
    return read_file(list);
}

// While `name` stays the destination the host picks, as LPDEST makes it.
struct Destination {
    explicit Destination(const char* name) { setenv("LPDEST", name, 1); }
    ~Destination() { unsetenv("LPDEST"); }
};

// When set, the job state that every answer the host reads back carries in place of the one
// the server sent.
int answered_job_state = 0;

bool sigpipe_ignored() {
    struct sigaction now = {};
    return sigaction(SIGPIPE, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

// Runs `call` while the server sleeps. Reports whether it came back by itself (rather than
// once a watchdog woke the server) and how long it took.
struct Outcome {
    bool returned_alone;
    long ms;
};
Outcome while_server_stopped(const std::function<void()>& call) {
    pid_t pid = server_pid();
    EXPECT_EQ(kill(pid, SIGSTOP), 0);
    std::mutex mutex;
    std::condition_variable done_signal;
    bool done = false;
    bool rescued = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done_signal.wait_for(lock, RESCUE_AFTER, [&] { return done; })) {
            rescued = true;
            kill(pid, SIGCONT);
        }
    });
    auto start = std::chrono::steady_clock::now();
    call();  // in this thread: the CUPS library keeps its server setting per thread
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    done_signal.notify_one();
    watchdog.join();
    EXPECT_EQ(kill(pid, SIGCONT), 0);
    std::printf("[ measured ] %ld ms against the stopped server\n", static_cast<long>(ms));
    return {!rescued, static_cast<long>(ms)};
}

// A fake print server on loopback, each connection served by a thread of its own.
//   TRICKLE: whatever is asked, one header line every 50 ms, never the end of the answer
//     (it gives up after RESCUE_AFTER, so a call without a limit of its own comes back).
//   DROP_DOCUMENT: answers every request but Send-Document, which it takes the start of and
//     then hangs up on; its Create-Job gives job FAKE_JOB.
enum class Fake { TRICKLE, DROP_DOCUMENT };
constexpr int FAKE_JOB = 7;
constexpr uint16_t OP_SEND_DOCUMENT = 0x0006;
struct FakeServer {
    Fake mode;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    std::mutex mutex;
    std::vector<std::thread> connections;
    std::vector<uint16_t> operations;  // the IPP operations asked, in order
};

bool send_all(int fd, const std::string& bytes) {
    return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Reads from `fd` until `in` holds `wanted` bytes or the peer stops; false when it stopped.
bool read_up_to(int fd, std::string* in, size_t wanted) {
    char buffer[4096];
    while (in->size() < wanted) {
        ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) return false;
        in->append(buffer, static_cast<size_t>(n));
    }
    return true;
}

// An IPP answer "successful-ok" to request `id`, with job `job` when not 0.
std::string ipp_ok(const std::string& id, int job) {
    auto attribute = [](char tag, const std::string& name, const std::string& value) {
        std::string a(1, tag);
        a += static_cast<char>(name.size() >> 8);
        a += static_cast<char>(name.size() & 0xff);
        a += name;
        a += static_cast<char>(value.size() >> 8);
        a += static_cast<char>(value.size() & 0xff);
        return a + value;
    };
    std::string body = std::string("\x02\x00\x00\x00", 4) + id + '\x01';
    body += attribute('\x47', "attributes-charset", "utf-8");
    body += attribute('\x48', "attributes-natural-language", "es");
    if (job != 0) {
        body += '\x02';
        body += attribute('\x21', "job-id", std::string("\0\0\0", 3) + static_cast<char>(job));
        body += attribute('\x23', "job-state", std::string("\0\0\0\x04", 4));  // held
    }
    body += '\x03';
    return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

void serve_trickle(FakeServer* server, int fd) {
    std::string in;
    size_t end = std::string::npos;
    while (end == std::string::npos && read_up_to(fd, &in, in.size() + 1)) {
        end = in.find("\r\n\r\n");
    }
    auto give_up = std::chrono::steady_clock::now() + RESCUE_AFTER;
    bool open = send_all(fd, "HTTP/1.1 200 OK\r\n");
    for (int line = 0; open && !server->stopping && std::chrono::steady_clock::now() < give_up;
         ++line) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        open = send_all(fd, "X-Goteo: " + std::to_string(line) + "\r\n");
    }
}

// One request after another on the connection; hangs up on Send-Document.
void serve_requests(FakeServer* server, int fd) {
    std::string in;
    for (;;) {
        size_t end;
        while ((end = in.find("\r\n\r\n")) == std::string::npos) {
            if (!read_up_to(fd, &in, in.size() + 1)) return;
        }
        std::string head = in.substr(0, end + 4);
        in.erase(0, end + 4);
        bool chunked = head.find("chunked") != std::string::npos;
        if (head.find("100-continue") != std::string::npos &&
            !send_all(fd, "HTTP/1.1 100 Continue\r\n\r\n")) {
            return;
        }
        size_t start = 0;
        if (chunked) {  // the first chunk's size line, then its data
            while ((start = in.find("\r\n")) == std::string::npos) {
                if (!read_up_to(fd, &in, in.size() + 1)) return;
            }
            start += 2;
        }
        if (!read_up_to(fd, &in, start + 8)) return;
        uint16_t op = static_cast<uint16_t>((static_cast<unsigned char>(in[start + 2]) << 8) |
                                            static_cast<unsigned char>(in[start + 3]));
        std::string id = in.substr(start + 4, 4);
        {
            std::lock_guard<std::mutex> lock(server->mutex);
            server->operations.push_back(op);
        }
        if (op == OP_SEND_DOCUMENT) return;  // hang up with the document begun
        if (chunked) return;                 // not asked of this server
        size_t length_at = head.find("Content-Length: ");
        if (length_at == std::string::npos) return;
        size_t length = std::strtoul(head.c_str() + length_at + 16, nullptr, 10);
        if (!read_up_to(fd, &in, length)) return;
        in.erase(0, length);
        if (!send_all(fd, ipp_ok(id, op == IPP_OP_CREATE_JOB ? FAKE_JOB : 0))) return;
    }
}

void accept_connections(FakeServer* server) {
    while (!server->stopping) {
        pollfd p = {server->listener, POLLIN, 0};
        if (poll(&p, 1, 20) != 1) continue;
        int fd = accept(server->listener, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(server->mutex);
        server->connections.emplace_back([server, fd] {
            if (server->mode == Fake::TRICKLE) {
                serve_trickle(server, fd);
            } else {
                serve_requests(server, fd);
            }
            close(fd);
        });
    }
}

// While it lives, the fake server is the host's CUPS server.
struct FakeCupsServer {
    FakeServer server;
    explicit FakeCupsServer(Fake mode) {
        server.mode = mode;
        server.listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (bind(server.listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(server.listener, 16) != 0 ||
            getsockname(server.listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "no fake server: " << std::strerror(errno);
        }
        server.port = ntohs(address.sin_port);
        server.acceptor = std::thread(accept_connections, &server);
    }
    void use() { cupsSetServer(("127.0.0.1:" + std::to_string(server.port)).c_str()); }
    std::vector<uint16_t> operations() {
        std::lock_guard<std::mutex> lock(server.mutex);
        return server.operations;
    }
    ~FakeCupsServer() {
        cupsSetServer((server_dir + "/cups.sock").c_str());
        server.stopping = true;
        server.acceptor.join();
        for (std::thread& t : server.connections)
            t.join();
        close(server.listener);
    }
};

// How long `call` took, in milliseconds.
long ms_taken(const std::function<void()>& call) {
    auto start = std::chrono::steady_clock::now();
    call();
    long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    std::printf("[ measured ] %ld ms against the trickling server\n", ms);
    return ms;
}

class Cups : public ::testing::Environment {
  public:
    void SetUp() override {
        char pattern[] = "/tmp/noctila-cups-XXXXXX";
        const char* dir = mkdtemp(pattern);
        ASSERT_NE(dir, nullptr);
        server_dir = dir;
        ASSERT_EQ(server_script("start"), 0);
        cupsSetServer((server_dir + "/cups.sock").c_str());
    }
    void TearDown() override {
        pid_t pid = server_pid();
        EXPECT_EQ(server_script("stop"), 0);
        wait_gone(pid);  // it writes its state files on the way out
        EXPECT_EQ(run("rm -rf " + server_dir), 0);
    }
};

TEST(CupsPrinter, APageGoesOutAsUtf8TextAndTheJobCompletes) {
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    EXPECT_NE(host_printer_status() & PRINTER_NOT_BUSY, 0);
    // One literal: clang 14 crashes on a std::string built from one literal plus another.
    std::string page = "\r═══ NOCTILA ═══ \r\nGeneración: 13º\r\n┌──┐ ñ\r\n"_cp437;
    EXPECT_EQ(host_printer_write(page.data(), page.size() / 2), 0);
    EXPECT_EQ(host_printer_write(page.data() + page.size() / 2, page.size() - page.size() / 2), 0);
    ASSERT_EQ(host_printer_end_page(), 0);
    EXPECT_EQ(printed(), "\r═══ NOCTILA ═══ \r\nGeneración: 13º\r\n┌──┐ ñ\r\n");
}

TEST(CupsPrinter, AStoppedOrRejectingQueueIsNotReady) {
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    ASSERT_EQ(admin("cupsdisable"), 0);
    EXPECT_EQ(host_printer_status() & PRINTER_NOT_BUSY, 0);
    ASSERT_EQ(admin("cupsenable"), 0);
    EXPECT_NE(host_printer_status() & PRINTER_NOT_BUSY, 0);
    ASSERT_EQ(admin("cupsreject"), 0);
    EXPECT_EQ(host_printer_status() & PRINTER_NOT_BUSY, 0);
    EXPECT_EQ(host_printer_write("x", 1), 0);
    EXPECT_EQ(host_printer_end_page(), -1);  // the job cannot be sent
    ASSERT_EQ(admin("cupsaccept"), 0);
}

TEST(CupsPrinter, NoServerMeansNoPrinter) {
    cupsSetServer((server_dir + "/none.sock").c_str());
    testing::internal::CaptureStderr();
    EXPECT_NE(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    EXPECT_EQ(host_printer_status() & PRINTER_NOT_BUSY, 0);
    EXPECT_EQ(host_printer_write("x", 1), 0);
    EXPECT_EQ(host_printer_end_page(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // nothing said by default
    // With NOCTILA_DEBUG, CUPS's own reason is written for each failure.
    setenv("NOCTILA_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    host_printer_initialize();
    std::string said = testing::internal::GetCapturedStderr();
    unsetenv("NOCTILA_DEBUG");
    EXPECT_NE(said.find("noctila: CUPS: "), std::string::npos) << said;
    cupsSetServer((server_dir + "/cups.sock").c_str());
}

TEST(CupsPrinter, AServerThatDoesNotAnswerIsAFailureNotAWait) {
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    int status = 0;
    Outcome o = while_server_stopped([&] { status = host_printer_status(); });
    EXPECT_TRUE(o.returned_alone) << "the status call waited for the server";
    EXPECT_EQ(status & PRINTER_NOT_BUSY, 0);
    EXPECT_NE(status & PRINTER_TIMED_OUT, 0);

    ASSERT_EQ(host_printer_write("x\r\n", 3), 0);
    int sent = 0;
    o = while_server_stopped([&] { sent = host_printer_end_page(); });
    EXPECT_TRUE(o.returned_alone) << "the job waited for the server";
    EXPECT_EQ(sent, -1);

    int started = 0;
    o = while_server_stopped([&] { started = host_printer_initialize(); });
    EXPECT_TRUE(o.returned_alone) << "initialising waited for the server";
    EXPECT_NE(started & PRINTER_ACKNOWLEDGE, 0);  // "Error de impresora."
    EXPECT_NE(started & PRINTER_TIMED_OUT, 0);

    // Awake again, the server is a printer again.
    EXPECT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    EXPECT_NE(host_printer_status() & PRINTER_NOT_BUSY, 0);
}

// A server that answers a line at a time for ever is never silent: the limit is on the whole
// call, not on the silence. Each call comes back near the limit (300 ms here) as a time-out.
TEST(CupsPrinter, AServerThatAnswersALineAtATimeIsCutAtTheLimit) {
    const long generous = 20 * std::strtol(TEST_TIMEOUT_MS, nullptr, 10);  // 6 s, not 20
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    ASSERT_EQ(host_printer_write("x\r\n", 3), 0);
    FakeCupsServer trickle(Fake::TRICKLE);
    trickle.use();
    int status = 0;
    EXPECT_LT(ms_taken([&] { status = host_printer_status(); }), generous);
    EXPECT_EQ(status & PRINTER_NOT_BUSY, 0);
    EXPECT_NE(status & PRINTER_TIMED_OUT, 0);

    int sent = 0;
    EXPECT_LT(ms_taken([&] { sent = host_printer_end_page(); }), generous);
    EXPECT_EQ(sent, PRINTER_JOB_FAILED);

    int started = 0;
    EXPECT_LT(ms_taken([&] { started = host_printer_initialize(); }), generous);
    EXPECT_NE(started & PRINTER_ACKNOWLEDGE, 0);  // "Error de impresora."
    EXPECT_NE(started & PRINTER_TIMED_OUT, 0);
}

// The job was created and the server hung up while the page went out: a failed print, and
// the job it took is cancelled.
TEST(CupsPrinter, AWriteThatFailsInsideAnAcceptedJobIsAFailedJob) {
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    FakeCupsServer dropping(Fake::DROP_DOCUMENT);
    dropping.use();
    std::string page;
    for (int i = 0; i < 4000; ++i)
        page += "Nombre: Dracula, Clan: Tzimisce, Generacion: 13\r\n";
    EXPECT_EQ(host_printer_write(page.data(), page.size()), 0);
    EXPECT_EQ(host_printer_end_page(), PRINTER_JOB_FAILED);
    std::vector<uint16_t> asked = dropping.operations();
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[0], IPP_OP_CREATE_JOB);
    EXPECT_EQ(asked[1], OP_SEND_DOCUMENT);
    EXPECT_EQ(asked.back(), IPP_OP_CANCEL_JOB);
}

TEST(CupsPrinter, WithoutLibcupsThereIsNoPrinter) {
    const char* kept = cups_printer_library;
    cups_printer_library = "libcups-que-no-hay.so.2";
    setenv("NOCTILA_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    int started = host_printer_initialize();
    int status = host_printer_status();
    EXPECT_EQ(host_printer_write("x", 1), 0);
    int sent = host_printer_end_page();
    std::string said = testing::internal::GetCapturedStderr();
    unsetenv("NOCTILA_DEBUG");
    cups_printer_library = kept;
    EXPECT_NE(started & PRINTER_ACKNOWLEDGE, 0);
    EXPECT_EQ(started & PRINTER_TIMED_OUT, 0);
    EXPECT_EQ(status & PRINTER_NOT_BUSY, 0);
    EXPECT_EQ(sent, PRINTER_JOB_FAILED);
    EXPECT_NE(said.find("libcups-que-no-hay.so.2"), std::string::npos) << said;
    // With the library back, the printer is back.
    EXPECT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
}

TEST(CupsPrinter, AServerLostBeforeTheDocumentEndsIsAFailedJob) {
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    // The host must survive writing to the dead server even when SIGPIPE would end a process.
    signal(SIGPIPE, SIG_DFL);
    static bool lost = false;
    lost = false;
    cups_printer_before_finish = [] {
        kill_server();
        lost = true;
    };
    std::string before = read_file(server_dir + "/printed.txt");
    std::string page = "Nombre: Drácula\r\n"_cp437;
    EXPECT_EQ(host_printer_write(page.data(), page.size()), 0);
    int sent = host_printer_end_page();
    cups_printer_before_finish = nullptr;
    ASSERT_TRUE(lost);  // the server died after the page's bytes had gone out
    EXPECT_EQ(sent, -1);
    EXPECT_EQ(read_file(server_dir + "/printed.txt"), before);
    EXPECT_NE(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    ASSERT_EQ(server_script("start"), 0);
    EXPECT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
}

TEST(CupsPrinter, AJobCancelledBeforeItsDocumentEndsIsAFailedJob) {
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    static int cancelled = -1;
    cancelled = -1;
    cups_printer_before_finish = [] { cancelled = admin("cancel -a"); };
    EXPECT_EQ(host_printer_write("x\r\n", 3), 0);
    int sent = host_printer_end_page();
    cups_printer_before_finish = nullptr;
    ASSERT_EQ(cancelled, 0);
    EXPECT_EQ(sent, -1);
}

// The state of the newest job on the queue, once it has left the states on the way to
// printing (pending, processing), or after 20 s.
struct JobSeen {
    int id;
    ipp_jstate_t state;
};
JobSeen newest_job_settled() {
    JobSeen seen{0, IPP_JSTATE_PENDING};
    for (int i = 0; i < 400; ++i) {
        cups_job_t* jobs = nullptr;
        int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "hojas", 0, CUPS_WHICHJOBS_ALL);
        seen = {0, IPP_JSTATE_PENDING};
        for (int j = 0; j < count; ++j) {
            if (jobs[j].id > seen.id) seen = {jobs[j].id, jobs[j].state};
        }
        cupsFreeJobs(count, jobs);
        if (seen.id != 0 && seen.state != IPP_JSTATE_PENDING &&
            seen.state != IPP_JSTATE_PROCESSING) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return seen;
}

ipp_jstate_t state_of_job(int id) {
    cups_job_t* jobs = nullptr;
    int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "hojas", 0, CUPS_WHICHJOBS_ALL);
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    for (int j = 0; j < count; ++j) {
        if (jobs[j].id == id) state = jobs[j].state;
    }
    cupsFreeJobs(count, jobs);
    return state;
}

void stop_server() {
    kill(server_pid(), SIGSTOP);
}

// The player is told the job failed: it must not print once the server goes on, or trying
// again would give two sheets.
TEST(CupsPrinter, AJobTheServerTookTooLongOverNeverPrintsLater) {
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    ASSERT_EQ(admin("cancel -a"), 0);
    cups_printer_before_finish = stop_server;  // the whole page is on its way
    EXPECT_EQ(host_printer_write("Tarde\r\n", 7), 0);
    int sent = host_printer_end_page();
    cups_printer_before_finish = nullptr;
    ASSERT_EQ(kill(server_pid(), SIGCONT), 0);
    EXPECT_EQ(sent, PRINTER_JOB_FAILED);
    JobSeen late = newest_job_settled();
    ASSERT_NE(late.id, 0);
    EXPECT_NE(late.state, IPP_JSTATE_COMPLETED) << "the failed job printed after all";
    // Trying again: the earlier job is gone for good before the new one is sent.
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    EXPECT_EQ(state_of_job(late.id), IPP_JSTATE_CANCELED);
}

// The server took the page and went silent as the job was let go: it may print, and the
// player must hear so, not "Error de impresora.".
TEST(CupsPrinter, AJobLetGoUnansweredMayStillPrint) {
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    cups_printer_before_release = stop_server;
    EXPECT_EQ(host_printer_write("Quiza\r\n", 7), 0);
    int sent = host_printer_end_page();
    cups_printer_before_release = nullptr;
    ASSERT_EQ(kill(server_pid(), SIGCONT), 0);
    EXPECT_EQ(sent, PRINTER_JOB_UNCONFIRMED);
    // Awake again, the server takes the next page.
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    EXPECT_EQ(host_printer_write("Otra\r\n", 6), 0);
    EXPECT_EQ(host_printer_end_page(), PRINTER_JOB_SENT);
    EXPECT_EQ(newest_job_settled().state, IPP_JSTATE_COMPLETED);
}

TEST(CupsPrinter, AJobTheServerAbortsIsAFailedJob) {
    // The scheduler here gives no way to abort a job before it answers for its document, so
    // its answer says so: the job's state in it becomes "aborted".
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    answered_job_state = IPP_JSTATE_ABORTED;
    EXPECT_EQ(host_printer_write("x\r\n", 3), 0);
    int sent = host_printer_end_page();
    answered_job_state = 0;
    EXPECT_EQ(sent, -1);
    // The same answer with the job still to print is a job sent.
    answered_job_state = IPP_JSTATE_PENDING;
    EXPECT_EQ(host_printer_write("x\r\n", 3), 0);
    sent = host_printer_end_page();
    answered_job_state = 0;
    EXPECT_EQ(sent, 0);
}

TEST(CupsPrinter, ADocumentTheServerRefusesLeavesNoJobBehind) {
    // A queue that takes raw bytes only: the job is created, its text document refused.
    ASSERT_EQ(add_queue("crudo", "*cupsFilter: \"text/plain 0 gziptoany\"\n", ""), 0);
    Destination crudo("crudo");
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    EXPECT_EQ(host_printer_write("x\r\n", 3), 0);
    EXPECT_EQ(host_printer_end_page(), -1);
    EXPECT_EQ(jobs_of("crudo"), "");
}

TEST(CupsPrinter, APrinterBusyWithAnotherJobIsReady) {
    // A filter that takes its time keeps the queue printing another user's job.
    std::string slow = server_dir + "/lenta.sh";
    std::ofstream(slow) << "#!/bin/sh\nsleep 30\ncat\n";
    ASSERT_EQ(chmod(slow.c_str(), 0755), 0);
    ASSERT_EQ(add_queue("lenta", "text/plain 0 gziptoany", "text/plain 0 " + slow), 0);
    std::string other = server_dir + "/otra.txt";
    std::ofstream(other) << "otra hoja\n";
    ASSERT_EQ(
        run("CUPS_SERVER=" + server_dir + "/cups.sock lp -d lenta " + other + " >/dev/null 2>&1"),
        0);
    std::string printer = server_dir + "/lenta.state";
    bool printing = false;
    for (int i = 0; i < 200 && !printing; ++i) {
        run("CUPS_SERVER=" + server_dir + "/cups.sock lpstat -p lenta >" + printer + " 2>&1");
        printing = read_file(printer).find("now printing") != std::string::npos;
        if (!printing) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(printing) << read_file(printer);
    Destination lenta("lenta");
    ASSERT_EQ(host_printer_initialize() & PRINTER_ACKNOWLEDGE, 0);
    EXPECT_NE(host_printer_status() & PRINTER_NOT_BUSY, 0);
    EXPECT_EQ(run("CUPS_SERVER=" + server_dir + "/cups.sock cancel -a lenta >/dev/null 2>&1"), 0);
}

TEST(CupsPrinter, SigpipeIsIgnoredFromTheFirstPrinterCall) {
    signal(SIGPIPE, SIG_DFL);
    ASSERT_FALSE(sigpipe_ignored());
    cupsSetServer((server_dir + "/none.sock").c_str());
    host_printer_initialize();  // even when there is no server to talk to
    cupsSetServer((server_dir + "/cups.sock").c_str());
    EXPECT_TRUE(sigpipe_ignored());
}

TEST(CupsPrinter, TheTimeLimitComesFromTheEnvironmentWhenItIsSound) {
    const char* saved = std::getenv("NOCTILA_PRINTER_TIMEOUT_MS");
    ASSERT_NE(saved, nullptr);  // main sets it
    std::string kept = saved;
    struct Case {
        const char* value;
        int ms;
    };
    const Case cases[] = {
        {nullptr, PRINTER_TIMEOUT_MS},
        {"", PRINTER_TIMEOUT_MS},
        {"250", 250},
        {"1", 1},
        {"600000", 600000},
        {"0", PRINTER_TIMEOUT_MS},
        {"-5", PRINTER_TIMEOUT_MS},
        {"600001", PRINTER_TIMEOUT_MS},
        {"12x", PRINTER_TIMEOUT_MS},
        {"abc", PRINTER_TIMEOUT_MS},
    };
    for (const Case& c : cases) {
        if (c.value == nullptr) {
            ASSERT_EQ(unsetenv("NOCTILA_PRINTER_TIMEOUT_MS"), 0);
        } else {
            ASSERT_EQ(setenv("NOCTILA_PRINTER_TIMEOUT_MS", c.value, 1), 0);
        }
        EXPECT_EQ(printer_timeout_ms(), c.ms) << (c.value != nullptr ? c.value : "(unset)");
    }
    ASSERT_EQ(setenv("NOCTILA_PRINTER_TIMEOUT_MS", kept.c_str(), 1), 0);
}

}  // namespace

// The host's calls of cupsGetResponse come here (through its look-up of libcups's functions).
ipp_t* answered_response(http_t* http, const char* resource) {
    ipp_t* response = cupsGetResponse(http, resource);
    ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    if (answered_job_state != 0 && state != nullptr) {
        ippSetInteger(response, &state, 0, answered_job_state);
    }
    return response;
}

void* look_up(void* library, const char* name) {
    if (std::strcmp(name, "cupsGetResponse") == 0)
        return reinterpret_cast<void*>(answered_response);
    return dlsym(library, name);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The server outlives the script that starts it; as its adopter this process can tell
    // when a killed server has really gone.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) std::perror("prctl");
    if (setenv("NOCTILA_PRINTER_TIMEOUT_MS", TEST_TIMEOUT_MS, 1) != 0) return 1;
    cups_printer_look_up = look_up;
    ::testing::AddGlobalTestEnvironment(new Cups);
    return RUN_ALL_TESTS();
}
