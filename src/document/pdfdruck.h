// The document printed to PDF by a headless Chromium. The browser is a
// program of its own: it is started with fork and execve (no shell, so no
// file name is ever read as a command), in a process group of its own with
// a fresh profile in a private work directory, and given a time limit. The
// PDF comes back as bytes, only when it is complete, so a failure leaves
// no half file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kanalnetz::plan {

// The browsers looked for on the search path, in this order: Chromium's
// headless shells first (Debian's and Google's), made for printing without
// a window, which start in less than half a full browser's time and print a
// 200-reach document about a second sooner, with the same pages and
// structure tags; then the full browsers.
inline constexpr const char* Browsernamen[] = {"chromium-headless-shell", "chrome-headless-shell",
                                               "chromium", "chromium-browser", "google-chrome"};

// The browser to print with: `gewaehlt` when it is not empty (the program
// named by KANALPLAN_BROWSER; a name with "/" taken as it stands, another
// looked up on the search path), else the first of Browsernamen found on
// `suchpfad` (the value of PATH, directories separated by ":"; an empty
// entry is the current directory). A candidate counts when it is an
// executable regular file. Empty when none is found.
std::string BrowserSuchen(std::string_view gewaehlt, std::string_view suchpfad);

// The largest PDF taken from the browser; a document of 200 reaches has a
// few MiB.
inline constexpr std::size_t PdfHoechstens = std::size_t{256} << 20;

// Prints `html` to PDF with the browser `browser` (a path) within
// `sekunden` seconds and gives its bytes in `pdf`; the caller replaces its
// targets with them. Adds --no-sandbox only when run as root, which
// Chromium's sandbox refuses. The browser gets its home and XDG
// directories inside the work directory, no descriptor of the run but
// /dev/null and its log, and dies with the run (also with kill -9). The
// work directories that killed runs left are removed first. An interrupt
// (SIGINT, SIGTERM, SIGHUP) during the print stops the browser, removes
// the work directory and ends the run by that signal. Returns true, or
// false with the German reason in `fehler`; no file is left either way.
bool PdfDrucken(const std::string& browser, const std::string& html, int sekunden, std::string& pdf,
                std::string& fehler);

}  // namespace kanalnetz::plan
