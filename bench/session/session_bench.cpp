// SPDX-License-Identifier: GPL-3.0-or-later
// A whole player session through the scripted host (virtual clock): a complete Brujah from
// the menu through every page and the freebie stage, saved in slot 1 and printed to a file.
#include <benchmark/benchmark.h>

#include "support/player_scripts.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

void scripted_session(benchmark::State& state) {
    Script s = complete_brujah();
    s.key('f').key(13).text("Sesion").key(9).key(9).key(13);  // save in slot 1
    s.key('i').key(13).key(13).text("hoja.txt").key(13);      // print to a file
    for (auto _ : state) {
        TempFolder dir;
        lay_out_game(dir);
        RunResult r = run_scenario(s, dir.path);
        if (!r.script_done || !dir.exists("pj001.dat") || !dir.exists("hoja.txt")) {
            state.SkipWithError("the session did not complete");
            return;
        }
    }
}
BENCHMARK(scripted_session)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
