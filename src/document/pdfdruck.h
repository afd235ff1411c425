// The document printed to PDF by a headless Chromium. The browser is a
// program of its own: it is started with fork and execv (no shell, so no
// file name is ever read as a command), in a process group of its own with
// a fresh profile in a temporary directory, and given a time limit. The PDF
// is written to a temporary file in the target's directory and renamed over
// the target only when it is complete, so a failure leaves no half file.
#pragma once

#include <string>
#include <string_view>

namespace kanalnetz::plan {

// The browsers looked for on the search path, in this order.
inline constexpr const char* Browsernamen[] = {"chromium", "chromium-browser", "google-chrome"};

// The browser to print with: `gewaehlt` when it is not empty (the program
// named by KANALPLAN_BROWSER; a name with "/" taken as it stands, another
// looked up on the search path), else the first of Browsernamen found on
// `suchpfad` (the value of PATH, directories separated by ":"; an empty
// entry is the current directory). A candidate counts when it is an
// executable regular file. Empty when none is found.
std::string BrowserSuchen(std::string_view gewaehlt, std::string_view suchpfad);

// Prints `html` to the PDF file `ziel` with the browser `browser` (a path),
// within `sekunden` seconds. Adds --no-sandbox only when run as root, which
// Chromium's sandbox refuses. A target that exists but refuses writing is
// not replaced, and the browser not started; a complete PDF replaces the
// target through the files room (a link followed, a device written into,
// owner and permission bits kept). An interrupt
// (SIGINT, SIGTERM, SIGHUP) during the print stops the browser and counts
// as a failure. Returns true, or false with the German reason in `fehler`;
// on failure `ziel` is as it was and no temporary file is left.
bool PdfDrucken(const std::string& browser, const std::string& html, const std::string& ziel,
                int sekunden, std::string& fehler);

}  // namespace kanalnetz::plan
