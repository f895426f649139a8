#pragma once
// The game's ties to the page around it in the browser (web_page.cpp, built only there): the
// data folder copied to browser storage as each store write commits, the save notice when the
// browser refuses that storage, lasting storage asked for once a level is solved, the page told
// when the level selection shows (where it offers a new build), and no Quit button, since a
// page cannot close itself.

namespace aq {

class Engine;
struct GameScene;

void ConnectToPage(Engine& engine, GameScene& scene);

}  // namespace aq
