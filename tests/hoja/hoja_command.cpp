// SPDX-License-Identifier: GPL-3.0-or-later
#include "hoja_command.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "support/test_folder.h"

// Runs commands for the tests and hands back their exit status and both output streams as strings.
// One runner forks and executes the program directly, so it can spoil the child's descriptors and
// limits first; the other passes a line to the shell. Both send output to files in a temporary
// folder of their own, read once the command has ended; a file that can't be opened reads as
// empty.
std::string slurp(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    std::string s;
    if (f == nullptr) return s;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

CommandRun hoja(const std::vector<std::string>& args, const std::string& cwd,
                const RunOptions& options) {
    TempFolder io;
    std::string out_path = io.file("out"), err_path = io.file("err");
    int pipe_fds[2] = {-1, -1};
    if (options.closed_pipe && pipe(pipe_fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        int out = options.closed_pipe ? pipe_fds[1]
                                      : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (options.closed_pipe) close(pipe_fds[0]);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(cwd.c_str()) != 0) {
            _exit(99);
        }
        // A negative limit means none. It also binds the captured output file, so a limit of 100
        // leaves at most 100 bytes in `out`.
        if (options.file_size_limit >= 0) {
            std::signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it: the program must cope
            rlimit r{static_cast<rlim_t>(options.file_size_limit),
                     static_cast<rlim_t>(options.file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        if (options.closed_streams) {
            close(0);
            close(1);
            close(2);
        }
        // `argv` only points into `program` and `copy`, so both must live until `execv`.
        std::vector<char*> argv;
        std::string program = HOJA_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when `execv` fails. `_exit` keeps the child from flushing stdio buffers
        // inherited from the test process.
        _exit(98);
    }
    if (options.closed_pipe) {
        close(pipe_fds[0]);  // nobody will read: the command's writes meet a closed pipe
        close(pipe_fds[1]);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    CommandRun r;
    // A death by signal follows the shell's convention: SIGSEGV, 11, gives 139.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.out = slurp(out_path);
    r.err = slurp(err_path);
    return r;
}

CommandRun tool(const std::string& command) {
    TempFolder io;
    // The redirections bind to the last command of a list, so a caller joining several wraps them
    // in parentheses.
    std::string full = command + " >" + io.file("out") + " 2>" + io.file("err");
    int raw = std::system(full.c_str());
    CommandRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = io.read("out");
    r.err = io.read("err");
    return r;
}
