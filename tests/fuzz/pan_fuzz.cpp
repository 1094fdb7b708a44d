// libFuzzer target: any bytes as a PAN picture file, loaded with and without its palette.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "toolkit/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path;
    if (path.empty()) {
        char pattern[] = "/tmp/noctila-pan-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return 0;
        path = std::string(pattern) + "/fuzz.pan";
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    static uint8_t page[SCREEN_BYTES];
    load_pan(path.c_str(), 1, page);
    load_pan(path.c_str(), 0, page);
    return 0;
}
