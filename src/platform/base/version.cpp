#include "platform/base/version.hpp"

namespace aq {

std::string VersionLine() {
    std::string line = std::string("aqueduct ") + kVersion;
    if (*kCommit != '\0') {
        line += std::string(" (") + kCommit + ")";
    }
    return line;
}

}  // namespace aq
