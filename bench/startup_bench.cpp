// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first picture on the screen (the title), without its 4-second hold: the
// resource checks, the window, the fonts, the menu images, the title and its present. Each
// run is a fresh process (a fork), timed from the fork to the present.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "host/host.h"
#include "shell/credits.h"
#include "shell/main_menu.h"

namespace {

double now_seconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void startup_to_title(benchmark::State& state) {
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        double started = now_seconds();
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            if (chdir(NOCTILA_GAME_DIR) != 0) _exit(1);
            start_up();
            show_title();
            host_present();
            double done = now_seconds();
            if (write(fds[1], &done, sizeof done) != sizeof done) _exit(1);
            _exit(0);
        }
        close(fds[1]);
        double done = 0;
        ssize_t n = read(fds[0], &done, sizeof done);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (n != sizeof done) {
            state.SkipWithError("the start-up failed (is there a display?)");
            return;
        }
        state.SetIterationTime(done - started);
    }
}
BENCHMARK(startup_to_title)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
