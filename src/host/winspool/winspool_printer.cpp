// SPDX-License-Identifier: GPL-3.0-or-later
// The print service on Windows: the default printer, its state from the spooler, and the
// sheet's page (host/shared/printer_page.h) printed as a GDI text page in a monospace font
// that has the box-drawing characters, the sheet's 57 lines filling the page's height.
#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "host/shared/debug_notes.h"
#include "host/shared/printer_page.h"

namespace {

// The sheet's lines to a page, and the widest line it has.
constexpr int PAGE_LINES = 57;
constexpr int PAGE_COLUMNS = 80;
// Each has the box-drawing characters, in this order of preference.
constexpr const wchar_t* FONTS[] = {L"Consolas", L"Lucida Console", L"Courier New"};

// Set by print_service_start and reused by the status check and the send, so a default printer
// changed later is not noticed until the start runs again.
std::wstring printer_name;  // the default printer found at the start; "" when none

// The first call passes no buffer and only learns the size in characters, terminating null
// included; zero means there is no default printer.
std::wstring default_printer() {
    DWORD n = 0;
    GetDefaultPrinterW(nullptr, &n);
    if (n == 0) return L"";
    std::wstring name(n, L'\0');
    if (!GetDefaultPrinterW(name.data(), &n)) return L"";
    // Drops the terminator that the size counted: a three-letter name comes back with n = 4 and
    // must end at length 3.
    name.resize(wcslen(name.c_str()));
    return name;
}

PrinterAnswer spooler_answer() {
    if (printer_name.empty()) return PRINTER_ANSWER_NONE;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(printer_name.data(), &printer, nullptr)) return PRINTER_ANSWER_NONE;
    DWORD needed = 0;
    // This call is expected to fail for want of room; it is made for the byte count it leaves in
    // needed.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed > 0 ? needed : 1);
    PrinterAnswer answer = PRINTER_ANSWER_READY;
    if (needed == 0 || !GetPrinterW(printer, 2, buffer.data(), needed, &needed)) {
        answer = PRINTER_ANSWER_NO_RESPONSE;
    } else {
        const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        // Status is a bit mask, so one of these bits is enough to count as stopped. Other bits,
        // such as PRINTER_STATUS_PRINTING, leave the answer READY.
        const DWORD stopped = PRINTER_STATUS_PAUSED | PRINTER_STATUS_ERROR |
                              PRINTER_STATUS_OFFLINE | PRINTER_STATUS_PAPER_OUT |
                              PRINTER_STATUS_NOT_AVAILABLE | PRINTER_STATUS_PENDING_DELETION |
                              PRINTER_STATUS_USER_INTERVENTION | PRINTER_STATUS_DOOR_OPEN;
        if ((info->Status & stopped) != 0 || (info->Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE))
            answer = PRINTER_ANSWER_NOT_READY;
    }
    ClosePrinter(printer);
    return answer;
}

// Asks for the length, then converts. With flags 0, malformed bytes become replacement characters
// instead of failing the call; empty text gives an empty string.
std::wstring widen(const std::string& utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

// The page's lines, without their line ends and form feeds.
std::vector<std::wstring> lines_of(const std::wstring& page) {
    std::vector<std::wstring> lines(1);
    for (wchar_t c : page) {
        if (c == L'\n') {
            lines.emplace_back();
        } else if (c != L'\r' && c != L'\f') {
            lines.back() += c;
        }
    }
    // A page ending in a newline and a form feed leaves an empty last entry here, which would
    // otherwise count as one more line to print.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

// The first of FONTS the printer has, as tall as a line allows and no wider than the page.
HFONT page_font(HDC dc, int line_height, int page_width) {
    int height = line_height;
    for (const wchar_t* face : FONTS) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                     DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, face);
            if (font == nullptr) break;
            HGDIOBJ old = SelectObject(dc, font);
            wchar_t chosen[LF_FACESIZE] = {};
            GetTextFaceW(dc, LF_FACESIZE, chosen);
            SIZE cell{};
            GetTextExtentPoint32W(dc, L"M", 1, &cell);
            SelectObject(dc, old);
            // GDI silently substitutes another face for a missing one, so the name really selected
            // decides whether to go on to the next.
            if (lstrcmpiW(chosen, face) != 0) {
                DeleteObject(font);
                break;
            }
            // With 4800 pixels across and a 66-pixel cell, 80 columns need 5280, so a height of
            // 120 shrinks to 120 * 4800 / 5281 = 109. The second attempt is accepted whatever its
            // width.
            if (cell.cx * PAGE_COLUMNS <= page_width || attempt == 1) return font;
            DeleteObject(font);
            // Narrower: the height that makes the widest line fit.
            height = static_cast<int>(static_cast<long>(height) * page_width /
                                      (static_cast<long>(cell.cx) * PAGE_COLUMNS + 1));
        }
    }
    return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       FIXED_PITCH | FF_MODERN, nullptr);
}

}  // namespace

// Must come before the other two calls: until it runs, the name is empty, the status is NONE and a
// send fails.
PrinterAnswer print_service_start() {
    printer_name = default_printer();
    return spooler_answer();
}

PrinterAnswer print_service_status() {
    return spooler_answer();
}

int print_service_send(const std::string& utf8_page) {
    if (printer_name.empty()) return PRINTER_JOB_FAILED;
    HDC dc = CreateDCW(L"WINSPOOL", printer_name.c_str(), nullptr, nullptr);
    if (dc == nullptr) {
        host_debug_note("CreateDCW failed for the default printer");
        return PRINTER_JOB_FAILED;
    }
    int width = GetDeviceCaps(dc, HORZRES);
    int height = GetDeviceCaps(dc, VERTRES);
    // Rounds down so that 57 lines fit: 6600 pixels give 115 each, with 45 left at the foot.
    int line_height = height / PAGE_LINES;
    HFONT font = page_font(dc, line_height, width);
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = L"Noctila";
    int result = PRINTER_JOB_FAILED;
    if (StartDocW(dc, &doc) > 0) {
        bool ok = true;
        std::vector<std::wstring> lines = lines_of(widen(utf8_page));
        for (size_t first = 0; ok && (first == 0 || first < lines.size()); first += PAGE_LINES) {
            ok = StartPage(dc) > 0;
            HGDIOBJ old = SelectObject(dc, font);
            // An opaque background could paint over the foot of the line above, since a character
            // cell may be taller than the line step.
            SetBkMode(dc, TRANSPARENT);
            for (size_t i = first; ok && i < lines.size() && i < first + PAGE_LINES; ++i) {
                const std::wstring& line = lines[i];
                int y = static_cast<int>(i - first) * line_height;
                TextOutW(dc, 0, y, line.c_str(), static_cast<int>(line.size()));
            }
            SelectObject(dc, old);
            // EndPage is skipped when StartPage failed, and either failure ends the loop and leads
            // to AbortDoc.
            ok = ok && EndPage(dc) > 0;
        }
        if (ok && EndDoc(dc) > 0) {
            result = PRINTER_JOB_SENT;
        } else {
            AbortDoc(dc);
        }
    }
    DeleteObject(font);
    DeleteDC(dc);
    return result;
}
