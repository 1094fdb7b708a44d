// The printer host against a real, private CUPS server whose queue writes into a file.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "common/cp437.h"
#include "common/text_codec.h"
#include "host/host.h"

namespace {

std::string server_dir;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int admin(const std::string& command) {
    std::string line = "CUPS_SERVER=" + server_dir + "/cups.sock " + command + " hojas";
    return std::system(line.c_str());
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

class Cups : public ::testing::Environment {
  public:
    void SetUp() override {
        char pattern[] = "/tmp/noctila-cups-XXXXXX";
        server_dir = mkdtemp(pattern);
        std::string start =
            std::string(NOCTILA_CUPSD_SCRIPT) + " start " + server_dir + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(start.c_str()), 0);
        cupsSetServer((server_dir + "/cups.sock").c_str());
    }
    void TearDown() override {
        std::string stop = std::string(NOCTILA_CUPSD_SCRIPT) + " stop " + server_dir;
        std::system(stop.c_str());
        std::system(("rm -rf " + server_dir).c_str());
    }
};

TEST(CupsPrinter, APageGoesOutAsUtf8Text) {
    ASSERT_EQ(host_printer_initialize() & 0x40, 0);
    EXPECT_NE(host_printer_status() & 0x80, 0);
    std::string page = "\r"_cp437 + std::string("═══ NOCTILA ═══ \r\n"_cp437) +
                       "Generación: 13º\r\n"_cp437 + "┌──┐ ñ\r\n"_cp437;
    EXPECT_EQ(host_printer_write(page.data(), page.size() / 2), 0);
    EXPECT_EQ(host_printer_write(page.data() + page.size() / 2, page.size() - page.size() / 2), 0);
    ASSERT_EQ(host_printer_end_page(), 0);
    EXPECT_EQ(printed(), "\r═══ NOCTILA ═══ \r\nGeneración: 13º\r\n┌──┐ ñ\r\n");
}

TEST(CupsPrinter, AStoppedOrRejectingQueueIsNotReady) {
    ASSERT_EQ(host_printer_initialize() & 0x40, 0);
    ASSERT_EQ(admin("cupsdisable"), 0);
    EXPECT_EQ(host_printer_status() & 0x80, 0);
    ASSERT_EQ(admin("cupsenable"), 0);
    EXPECT_NE(host_printer_status() & 0x80, 0);
    ASSERT_EQ(admin("cupsreject"), 0);
    EXPECT_EQ(host_printer_status() & 0x80, 0);
    EXPECT_EQ(host_printer_write("x", 1), 0);
    EXPECT_EQ(host_printer_end_page(), -1);  // the job cannot be sent
    ASSERT_EQ(admin("cupsaccept"), 0);
}

TEST(CupsPrinter, NoServerMeansNoPrinter) {
    cupsSetServer((server_dir + "/none.sock").c_str());
    EXPECT_NE(host_printer_initialize() & 0x40, 0);
    cupsSetServer((server_dir + "/cups.sock").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Cups);
    return RUN_ALL_TESTS();
}
