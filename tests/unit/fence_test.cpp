// The program sees SDL and CUPS only through the host: no file outside src/platform/
// includes their headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Reads each .cpp and .h file under src line by line and fails for every include of SDL, CUPS or
// the host's internal header outside a folder named platform.
TEST(Fence, OnlyThePlatformIncludesSdlOrCups) {
    namespace fs = std::filesystem;
    fs::path src = fs::path(NOCTILA_SOURCE_DIR) / "src";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        ++files;
        // Only the immediate parent folder counts; a subfolder of platform would be held to the
        // rule.
        bool platform = entry.path().parent_path().filename() == "platform";
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            bool foreign = line.rfind("#include", 0) == 0 &&
                           (line.find("<SDL") != std::string::npos ||
                            line.find("cups/") != std::string::npos ||
                            line.find("sdl_host_internal.h") != std::string::npos);
            if (foreign && !platform) ADD_FAILURE() << entry.path() << ": " << line;
        }
    }
    // With few or no files found the loop would pass without checking anything.
    EXPECT_GT(files, 30);
}
