// The SDL host tests run on SDL's offscreen video driver and its silent audio driver,
// asked for by name.
#include <gtest/gtest.h>

#include <cstdlib>

// The system graphics libraries SDL loads keep some allocations until the process ends;
// they are not ours to free.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
