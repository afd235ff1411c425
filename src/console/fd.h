// Writing to a file descriptor for the consoles: the whole text, retrying
// after a signal; false when the output failed.
#pragma once

#include <string_view>

namespace kanalnetz {

bool SchreibeAllesAufFd(int fd, std::string_view bytes);

}  // namespace kanalnetz
