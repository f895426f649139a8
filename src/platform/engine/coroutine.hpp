#pragma once
// A waiting routine: a C++20 coroutine run by the engine on the main thread.
//
//   Coroutine Blink() {
//       while (true) {
//           co_await WaitSeconds{1.0f};   // resumes on the first frame 1 s of game time later
//           ...
//           co_await NextFrame{};         // resumes in the next frame
//       }
//   }
//   component->StartCoroutine("Blink", Blink());
//
// Only WaitSeconds and NextFrame can be awaited. Write routines as member functions of the
// owning component (or free functions taking what they need by value): a routine made from a
// capturing lambda outlives the lambda's captures.

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser toolchain's libc++ still has coroutines only as experimental; its compiler looks
// the traits up there, so only the handle and awaitables are brought into std.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <exception>
#include <utility>

namespace aq {

// Resumes on the first frame whose accumulated game time reaches the wait (never the frame
// that started the wait, even for zero seconds).
struct WaitSeconds {
    float seconds = 0.0f;
};

// Resumes in the next frame.
struct NextFrame {};

class Coroutine {
  public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        float seconds = 0.0f;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w) noexcept {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) noexcept {
            wait = Wait::Frame;
            seconds = 0.0f;
            return {};
        }
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs the routine up to its next wait or its end.
    void Resume() {
        if (handle_ && !handle_.done()) {
            handle_.resume();
        }
    }
    promise_type& promise() const { return handle_.promise(); }

  private:
    explicit Coroutine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    std::coroutine_handle<promise_type> handle_;
};

}  // namespace aq
