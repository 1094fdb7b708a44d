// SPDX-License-Identifier: GPL-3.0-or-later
// Random players: seeded random keys and clicks drive the whole program from the menu. It
// never crashes (the suite runs under AddressSanitizer, so a write outside the screen or any
// buffer fails too), never changes its artwork, and writes no file but the save slots and
// character sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "host/dos_keys.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

Script random_script(uint32_t seed, int steps) {
    std::mt19937 rng(seed);
    Script s;
    const int scans[] = {SCAN_UP,        SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT,
                         SCAN_SHIFT_TAB, SCAN_HOME, SCAN_END,  SCAN_DEL};
    // Few Escapes and no "s": a session that quits at once explores little.
    const char keys[] = "\t\t\r\r\x08nNfFiIcCxa1.";
    for (int i = 0; i < steps; ++i) {
        uint32_t r = static_cast<uint32_t>(rng() % 100);
        if (r < 3) {
            s.key(DOS_ESC);
        } else if (r < 45) {
            s.key(static_cast<uint8_t>(keys[rng() % (sizeof keys - 1)]));
        } else if (r < 70) {
            s.ext(scans[rng() % (sizeof scans / sizeof *scans)]);
        } else if (r < 72) {
            s.key(154);  // the extra-point key
        } else if (r < 73) {
            s.ext(SCAN_F1);  // F1: the title and credits again
        } else {
            int x = static_cast<int>(rng() % 340) - 10, y = static_cast<int>(rng() % 220) - 10;
            s.click(std::clamp(x, 0, 319), std::clamp(y, 0, 199), rng() % 4 == 0 ? 2 : 1);
        }
    }
    return s;
}

bool is_slot_file(const std::string& name) {
    if (name.size() != 9) return false;
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.substr(0, 2) != "pj" || lower.substr(5) != ".dat") return false;
    int n = std::atoi(lower.substr(2, 3).c_str());
    return n >= 1 && n <= 20;
}

TEST(RandomSessions, NeverCrashAndWriteOnlySlotsAndSheets) {
    const std::set<std::string> resources(std::begin(RESOURCE_NAMES), std::end(RESOURCE_NAMES));
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        TempFolder dir;
        lay_out_game(dir);
        std::vector<std::string> before;
        for (const char* name : RESOURCE_NAMES)
            before.push_back(dir.read(name));
        RunResult r = run_scenario(random_script(seed, 400), dir.path);
        ASSERT_EQ(r.signal, 0) << "seed " << seed;
        EXPECT_TRUE(r.script_done || r.status == 1 || r.status == 3) << "seed " << seed;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(dir.read(RESOURCE_NAMES[i]), before[static_cast<size_t>(i)]) << seed;
        }
        for (auto& e : std::filesystem::directory_iterator(dir.path)) {
            std::string name = e.path().filename().string();
            if (resources.count(name) || is_slot_file(name)) continue;
            // Anything else was asked for as a sheet, and holds one.
            std::string bytes = dir.read(name);
            EXPECT_EQ(bytes.substr(0, 2), "\r\xcd") << "seed " << seed << " wrote " << name;
        }
    }
}

}  // namespace
