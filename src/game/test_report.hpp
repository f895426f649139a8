#pragma once
// For end-to-end tests of the real window: writes what the player can see and reach to a file,
// one JSON object a line, each time the screen changes (the selection shown, a level started,
// the completion window come to rest, a panel opened, a new hint count). A line holds the
// screen's name, the level, the texts of the level and hint labels, the centres (window pixels,
// top-left origin) of the screen's buttons that a click would reach, the same for every reachable
// button of the scene by object name ("reachable": the windows and ads of other parts of the game
// too) and, during a level, each network tile's centre with the number of taps that turns it back
// into place; on the level selection, the colours its ornaments took. Nothing here changes the
// game.
//
//   {"screen":"game","level":1,"starts":1,"labels":{"level":"1","hints":"4"},
//    "buttons":{"menu":[40,42],...},"tiles":[{"cell":[0,2],"at":[61,804],"taps":3},...]}

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/component.hpp"

namespace aq {

struct GameScene;

class Engine;

class TestReport : public Component {
  public:
    // The scene whose screens are reported; it must outlive this component.
    const GameScene* scene = nullptr;

    // Taps that bring a tile turned by `rotatedAngle` (0, -90, ... -360) back to 0.
    static int TapsToPlace(int32_t rotatedAngle);

    // Opens (and empties) the file; false when it cannot be written.
    bool Open(const std::filesystem::path& file);
    void CountStart() { ++starts_; }

  protected:
    void Update(float dt) override;

  private:
    std::string ScreenName() const;
    std::string Snapshot(const std::string& screen) const;
    // Every usable button in the scene that a tap on its centre reaches, by object name.
    nlohmann::json ReachableButtons() const;

    std::ofstream out_;
    std::string last_;
    std::string candidate_;
    int32_t starts_ = 0;
};

// Adds a report over `scene` to the engine, writing to `file`. Null, with the reason in
// `error`, when the file cannot be written.
TestReport* AttachTestReport(Engine& engine, const GameScene& scene,
                             const std::filesystem::path& file, std::string* error);

}  // namespace aq
