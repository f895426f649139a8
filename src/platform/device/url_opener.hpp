#pragma once
// Leaving the game for a link: the browser, the mail program, the store. The desktop opener
// hands the URL to xdg-open as a single argument, never through a shell; --print-urls prints
// it instead, and tests record it.

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

// http://, https:// (with a host) or mailto: links with no whitespace or control characters,
// and file:// addresses of .html pages (the documents shipped with the game). Anything else
// (other files, javascript:, an app scheme, text that is not a URL, text that could pass for
// a command-line option) is not handed to the system.
bool IsOpenableUrl(std::string_view url);

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the URL was handed on; the outcome beyond that is not observed.
    virtual bool Open(std::string_view url) = 0;
};

// The platform's own way of opening a link: xdg-open on the desktop, a new tab in the browser.
std::unique_ptr<UrlOpener> MakeSystemUrlOpener();

// Starts `program` (xdg-open by default, looked up in PATH) with the URL as its only argument
// and does not wait for it: the browser may stay in front for as long as the player likes.
class SpawnUrlOpener : public UrlOpener {
  public:
    explicit SpawnUrlOpener(std::string program = "xdg-open");
    ~SpawnUrlOpener() override;
    SpawnUrlOpener(const SpawnUrlOpener&) = delete;
    SpawnUrlOpener& operator=(const SpawnUrlOpener&) = delete;

    bool Open(std::string_view url) override;
    // Waits until every program started so far has ended; for tests.
    void WaitForAll();

  private:
    void ReapFinished();

    std::string program_;
    std::mutex mutex_;
    std::vector<pid_t> children_;
};

// Writes each URL as one line instead of opening it, so runs without a desktop (and tests of
// the real binary) see what would have opened. Prints any single-line URL, also the ones the
// desktop opener refuses.
class PrintUrlOpener : public UrlOpener {
  public:
    explicit PrintUrlOpener(std::FILE* out = stdout) : out_(out) {}
    bool Open(std::string_view url) override;

  private:
    std::FILE* out_;
};

// Keeps every URL asked for; for tests.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool Open(std::string_view url) override;
    std::vector<std::string> urls() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> urls_;
};

}  // namespace aq
