// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host tests run on SDL's offscreen video driver and its silent audio driver,
// asked for by name, with the window remembered in a folder of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The system graphics libraries SDL loads keep some allocations until the process ends;
// they are not ours to free.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("NOCTILA_DEBUG");
    unsetenv("NOCTILA_SCALE");
    char config[] = "/tmp/noctila-sdl-tests-XXXXXX";
    if (mkdtemp(config) == nullptr) return 1;
    setenv("XDG_CONFIG_HOME", config, 1);
    ::testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    std::string cleanup = std::string("rm -rf '") + config + "'";
    if (std::system(cleanup.c_str()) != 0) return 1;
    return status;
}
