#pragma once
// Which of SDL's video drivers shows the game. The desktop build insists on a real display
// unless a window in memory was asked for; the browser build has only its canvas (web/).

#include <string>

namespace aq {

// Before SDL starts: sets SDL's driver hint. False with the reason when there is no display.
bool ChooseVideoDriver(bool offscreen, std::string* error);
// After SDL started on `driver`: false with the reason when nobody could see its window.
bool IsVisibleVideoDriver(bool offscreen, const std::string& driver, std::string* error);

}  // namespace aq
