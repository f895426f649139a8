#pragma once
// What the build says about itself: the release, the commit it was built from and the
// application id (desktop entry, AppStream file and window class share it).

#include <string>
#include <string_view>

namespace aq {

extern const char* const kVersion;  // "0.1.0"
extern const char* const kCommit;   // the git commit, or empty when not known
extern const char* const kAppId;    // reverse-DNS id

// The line --version prints: "aqueduct 0.1.0 (abc123def456)", without the commit when it is
// not known.
std::string VersionLine();

}  // namespace aq
