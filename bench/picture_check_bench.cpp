// The start-up picture check: every shipped picture loaded once, on the check's worker threads.

#include <benchmark/benchmark.h>

#include "game/picture_catalogue.hpp"
#include "platform/sdl/picture_check.hpp"

namespace aq {
namespace {

void BM_StartupPictureCheck(benchmark::State& state) {
    const std::vector<std::string> pictures = LoadShippedPictures();
    for (auto _ : state) {
        const std::vector<std::string> broken = FindBrokenPictures(pictures);
        if (!broken.empty()) {
            state.SkipWithError(broken.front().c_str());
            break;
        }
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
}
BENCHMARK(BM_StartupPictureCheck)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aq
