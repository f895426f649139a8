#pragma once
// Handing a line of text to the player's other apps: the system's share sheet where there is
// one (a phone's browser), the clipboard otherwise (the desktop). Nothing goes over the
// network.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

enum class ShareOutcome {
    Offered,  // the share sheet is open; what the player does there is the system's
    Copied,   // the text is on the clipboard
    Failed,   // neither could be done
};

class TextSharer {
  public:
    virtual ~TextSharer() = default;
    virtual ShareOutcome Share(std::string_view text) = 0;
};

// Keeps every text offered and answers a set outcome; for tests and runs without a window.
class RecordingTextSharer : public TextSharer {
  public:
    ShareOutcome Share(std::string_view text) override {
        texts_.emplace_back(text);
        return outcome_;
    }
    void SetOutcome(ShareOutcome outcome) { outcome_ = outcome; }
    const std::vector<std::string>& texts() const { return texts_; }

  private:
    ShareOutcome outcome_ = ShareOutcome::Copied;
    std::vector<std::string> texts_;
};

}  // namespace aq
