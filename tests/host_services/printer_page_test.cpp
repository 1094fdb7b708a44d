// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's page as every host keeps it over its print service: the bytes of one page,
// in UTF-8, each page on its own, and the service's answers as the BIOS's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "host/shared/printer_page.h"

namespace {

std::vector<std::string> sent;
int send_result = PRINTER_JOB_SENT;
PrinterAnswer answer = PRINTER_ANSWER_READY;

}  // namespace

PrinterAnswer print_service_start() {
    return answer;
}
PrinterAnswer print_service_status() {
    return answer;
}
int print_service_send(const std::string& utf8_page) {
    sent.push_back(utf8_page);
    return send_result;
}

TEST(PrinterPage, EachPageIsSentAloneInUtf8AndAFreshStartForgetsAPageLeftHalfWay) {
    sent.clear();
    send_result = PRINTER_JOB_SENT;
    answer = PRINTER_ANSWER_READY;
    EXPECT_EQ(host_printer_initialize(), printer_start_byte(PRINTER_ANSWER_READY));
    const char first[] =
        "Nombre: Nu\xa4"
        "ez\r\n";  // cp437's ñ
    EXPECT_EQ(host_printer_write(first, sizeof first - 1), 0);
    EXPECT_EQ(host_printer_end_page(), PRINTER_JOB_SENT);
    EXPECT_EQ(host_printer_write("Clan", 4), 0);
    EXPECT_EQ(host_printer_end_page(), PRINTER_JOB_SENT);
    // A page cut off (the player gave up on a printer that did not answer), then a new start.
    host_printer_write("medio", 5);
    host_printer_initialize();
    host_printer_write("otra", 4);
    host_printer_end_page();
    EXPECT_EQ(sent, (std::vector<std::string>{"Nombre: Nuñez\r\n", "Clan", "otra"}));
}

TEST(PrinterPage, TheServicesAnswersAndAFailedJobReachTheProgram) {
    for (PrinterAnswer a : {PRINTER_ANSWER_READY, PRINTER_ANSWER_NOT_READY, PRINTER_ANSWER_NONE,
                            PRINTER_ANSWER_NO_RESPONSE}) {
        answer = a;
        EXPECT_EQ(host_printer_initialize(), printer_start_byte(a)) << a;
        EXPECT_EQ(host_printer_status(), printer_status_byte(a)) << a;
    }
    for (int result : {PRINTER_JOB_FAILED, PRINTER_JOB_UNCONFIRMED, PRINTER_JOB_SENT}) {
        send_result = result;
        host_printer_initialize();
        host_printer_write("x", 1);
        EXPECT_EQ(host_printer_end_page(), result);
    }
}
