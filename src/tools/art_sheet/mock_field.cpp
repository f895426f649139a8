#include "tools/art_sheet/mock_field.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "puzzle/game_variables.hpp"
#include "tools/level_frame.hpp"

namespace aq::art_sheet {
namespace fs = std::filesystem;

namespace {

// Long enough after the last turn for the window to be up and the fireworks to burst.
constexpr float kCompleteSeconds = 1.5f;

// A data folder of its own, so the screens are a new player's and nothing of the player's
// own progress is read or written; removed when done.
class FreshDataFolder {
  public:
    FreshDataFolder() {
        std::string pattern = (fs::temp_directory_path() / "aqueduct-mock-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary data folder in " +
                                     fs::temp_directory_path().string());
        }
        path_ = pattern;
    }
    ~FreshDataFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void Draw(const MockFieldOptions& o, std::optional<int32_t> level, const fs::path& out) {
    cli::FrameRequest request;
    request.level = level;
    request.launch.size = {o.width, o.height};
    if (!o.biome.empty()) {
        request.biom = ParseBiom(o.biome, /*anyCase=*/true);
        if (!request.biom) {
            throw std::runtime_error("unknown biome " + o.biome + " (one of " + BiomNames() + ")");
        }
    }
    if (level && o.complete) {
        request.solvedFor = kCompleteSeconds;
    }
    const FreshDataFolder data;
    request.launch.dataDir = data.path();
    cli::DrawFrame(request, out.string());
}

}  // namespace

void WriteMockField(const MockFieldOptions& options, const fs::path& out) {
    Draw(options, options.level, out);
}

void WriteMockLevels(const MockFieldOptions& options, const fs::path& out) {
    Draw(options, std::nullopt, out);
}

}  // namespace aq::art_sheet
