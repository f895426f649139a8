#include "screens/sound_clips.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <future>
#include <mutex>
#include <numbers>
#include <system_error>
#include <thread>

#include "platform/base/log.hpp"
#include "platform/base/version.hpp"
#include "screens/clip_cache.hpp"

namespace aq {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

int SamplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kClipSampleRate));
}

// Raised-cosine fade in over `attack` seconds and out over `release` seconds: exactly 0 at the
// first and the last sample, with no corner anywhere.
double Envelope(int i, int n, double attack, double release) {
    const double a = std::max(1.0, attack * kClipSampleRate);
    const double r = std::max(1.0, release * kClipSampleRate);
    double g = 1.0;
    if (i < a) {
        g *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / a);
    }
    const int fromEnd = n - 1 - i;
    if (fromEnd < r) {
        g *= 0.5 - 0.5 * std::cos(std::numbers::pi * fromEnd / r);
    }
    return g;
}

// Fixed-seed white noise in -1..1, so every build makes the same clip.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

  private:
    std::uint32_t state_;
};

// Scales the signal so its peak is kClipPeak of full scale and quantises it to 16 bits.
PcmClip Finish(std::string name, const std::vector<double>& signal) {
    double peak = 0.0;
    for (double v : signal) {
        peak = std::max(peak, std::abs(v));
    }
    const double gain = peak > 0.0 ? kClipPeak * 32767.0 / peak : 0.0;
    PcmClip clip{std::move(name), {}};
    clip.samples.reserve(signal.size());
    for (double v : signal) {
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(v * gain)));
    }
    return clip;
}

// Runs `voice(t)` for every sample of a clip of `seconds` and applies the envelope. A template,
// so the voice is inlined into the loop rather than called through a pointer per sample.
template <typename Voice>
std::vector<double> Render(double seconds, double attack, double release, Voice&& voice) {
    const int n = SamplesFor(seconds);
    std::vector<double> out(n);
    for (int i = 0; i < n; ++i) {
        out[i] = voice(static_cast<double>(i) / kClipSampleRate) * Envelope(i, n, attack, release);
    }
    return out;
}

// A button click: a bright tone that drops a little in pitch, a low body and a tiny burst of
// smoothed noise for the finger's tap.
PcmClip Click(int variant, double tone, double seconds) {
    Noise noise(0x9E3779B9u + variant);
    double smooth = 0.0;
    double phase = 0.0;
    auto voice = [&](double t) {
        const double f = tone * (1.0 - 0.18 * t / seconds);
        phase += kTwoPi * f / kClipSampleRate;
        smooth += 0.35 * (noise.Next() - smooth);
        return std::sin(phase) * std::exp(-t / 0.007) +
               0.5 * std::sin(kTwoPi * tone * 0.4 * t) * std::exp(-t / 0.012) +
               0.3 * smooth * std::exp(-t / 0.0015);
    };
    return Finish("click-" + std::to_string(variant), Render(seconds, 0.001, 0.008, voice));
}

// A pipe turn: a bubble-like tone gliding up (a drop falling into water) over a short knock.
PcmClip Turn(int variant, double base, double seconds) {
    Noise noise(0x85EBCA6Bu + variant);
    double band = 0.0;
    double bandPrev = 0.0;
    double phase = 0.0;
    auto voice = [&](double t) {
        const double glide = std::min(t / 0.06, 1.0);
        const double f = base * std::pow(2.2, glide);
        phase += kTwoPi * f / kClipSampleRate;
        const double bubble = std::sin(phase) * (1.0 - std::exp(-t / 0.004)) * std::exp(-t / 0.03);
        // A crude band-pass: a difference of two smoothings of the noise.
        const double x = noise.Next();
        band += 0.5 * (x - band);
        bandPrev += 0.12 * (x - bandPrev);
        const double knock = (band - bandPrev) * std::exp(-t / 0.003);
        return bubble + 0.6 * knock +
               0.25 * std::sin(kTwoPi * base * 0.5 * t) * std::exp(-t / 0.02);
    };
    return Finish("pipe-" + std::to_string(variant), Render(seconds, 0.003, 0.02, voice));
}

// One bell note started at `start`: the fundamental with two quickly fading partials.
double Bell(double t, double start, double f) {
    const double u = t - start;
    if (u < 0.0) {
        return 0.0;
    }
    const double attack = std::min(u / 0.004, 1.0);
    const double body = std::sin(kTwoPi * f * u) +
                        0.35 * std::sin(kTwoPi * 2.0 * f * u) * std::exp(-u / 0.15) +
                        0.12 * std::sin(kTwoPi * 3.01 * f * u) * std::exp(-u / 0.08);
    return attack * body * std::exp(-u / 0.35);
}

// The completion chime: a rising arpeggio of four notes, the last held the longest.
PcmClip Chime(int variant, const double (&notes)[4], double seconds) {
    auto voice = [&](double t) {
        double s = 0.0;
        for (int k = 0; k < 4; ++k) {
            s += Bell(t, 0.09 * k, notes[k]) * (k == 3 ? 1.0 : 0.8);
        }
        return s;
    };
    return Finish("complete-" + std::to_string(variant), Render(seconds, 0.003, 0.15, voice));
}

// The short clips every screen may play at once; the chimes, which take most of the synthesis,
// come after them, as only a completed level plays one.
struct QuickClips {
    std::vector<PcmClip> click;
    std::vector<PcmClip> pipe;
};

QuickClips SynthesiseQuick() {
    return {{Click(1, 1750.0, 0.045), Click(2, 1400.0, 0.050), Click(3, 2100.0, 0.040)},
            {Turn(1, 420.0, 0.12), Turn(2, 520.0, 0.11), Turn(3, 360.0, 0.13)}};
}

std::vector<PcmClip> SynthesiseChimes() {
    // C, F and G major, each from its root up to the octave.
    static const double kC[4] = {1046.50, 1318.51, 1567.98, 2093.00};
    static const double kF[4] = {698.46, 880.00, 1046.50, 1396.91};
    static const double kG[4] = {783.99, 987.77, 1174.66, 1567.98};
    return {Chime(1, kC, 1.05), Chime(2, kF, 1.10), Chime(3, kG, 1.05)};
}

// What made a set of clips: the build, and the synthesis here. Raise the revision with any
// change that alters a sample, so that a build from uncommitted code reads no older clips.
constexpr int kSynthesisRevision = 1;

std::string ClipKey(std::string_view set) {
    return std::string("aqueduct ") + kVersion + " " + kCommit + " synthesis " +
           std::to_string(kSynthesisRevision) + " " + std::to_string(kClipSampleRate) + " Hz " +
           std::string(set);
}

// Making clips waits until the first frame is shown, or until a sound is wanted, so that it
// takes no time from the first frame; a set read from the cache folder need not wait. (The
// thread's priority is not lowered instead: the game's own thread may come to wait for it.)
class MayMake {
  public:
    void Allow() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            allowed_ = true;
        }
        changed_.notify_all();
    }
    void Await() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Bounded, should nobody ever tell.
        changed_.wait_for(lock, std::chrono::seconds(3), [this] { return allowed_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool allowed_ = false;
};
MayMake mayMake;

// The set from the cache folder's file, else made and written there for the next start.
std::vector<PcmClip> CachedOrMade(const std::filesystem::path& folder, std::string_view set,
                                  std::vector<PcmClip> (*make)()) {
    const std::filesystem::path file = folder / ("sounds-" + std::string(set) + ".clips");
    const std::string key = ClipKey(set);
    std::string why;
    if (std::optional<std::vector<PcmClip>> kept = ReadClipCache(file, key, &why)) {
        return std::move(*kept);
    }
    if (why != "missing") {
        Log("sound clips: " + file.string() + " not used (" + why + "); made again");
    }
    mayMake.Await();
    std::vector<PcmClip> made = make();
    if (!WriteClipCache(file, key, made, &why)) {
        Log("sound clips: not kept for the next start: " + why);
    }
    return made;
}

std::vector<PcmClip> QuickList() {
    QuickClips q = SynthesiseQuick();
    std::vector<PcmClip> all = std::move(q.click);
    all.insert(all.end(), std::make_move_iterator(q.pipe.begin()),
               std::make_move_iterator(q.pipe.end()));
    return all;
}

QuickClips SplitQuick(std::vector<PcmClip> all) {
    QuickClips q;
    for (PcmClip& clip : all) {
        (clip.name.rfind("click-", 0) == 0 ? q.click : q.pipe).push_back(std::move(clip));
    }
    return q;
}

// The clips are made once per process: on another thread when StartClipSynthesis asked for
// it early, else by the first caller.
std::mutex clipsMutex;
std::shared_future<QuickClips> quick;
std::shared_future<std::vector<PcmClip>> chimes;
// Joined before the game ends, so that it never writes a file or a log line while the process
// is taking itself down.
struct Synthesis {
    std::thread thread;
    ~Synthesis() {
        if (thread.joinable()) {
            thread.join();
        }
    }
} synthesis;

template <class T>
const T& Wait(std::shared_future<T>& future, T (*make)()) {
    std::shared_future<T> made;
    {
        std::lock_guard<std::mutex> lock(clipsMutex);
        if (!future.valid()) {
            future = std::async(std::launch::deferred, make).share();
        }
        made = future;
    }
    mayMake.Allow();
    return made.get();  // the shared state lives on in `future`
}

}  // namespace

void StartClipSynthesis(const std::filesystem::path& cacheFolder) {
    std::lock_guard<std::mutex> lock(clipsMutex);
    if (quick.valid() || chimes.valid()) {
        return;
    }
    // A thread of our own rather than std::async, which waits forever where no thread can be
    // had (the browser build has one); there the first caller makes the clips.
    std::promise<QuickClips> quickPromise;
    std::promise<std::vector<PcmClip>> chimesPromise;
    std::shared_future<QuickClips> quickMade = quickPromise.get_future().share();
    std::shared_future<std::vector<PcmClip>> chimesMade = chimesPromise.get_future().share();
    try {
        synthesis.thread = std::thread(
            [q = std::move(quickPromise), c = std::move(chimesPromise), cacheFolder]() mutable {
                try {
                    q.set_value(cacheFolder.empty()
                                    ? SynthesiseQuick()
                                    : SplitQuick(CachedOrMade(cacheFolder, "quick", QuickList)));
                } catch (...) {
                    q.set_exception(std::current_exception());
                }
                try {
                    c.set_value(cacheFolder.empty()
                                    ? SynthesiseChimes()
                                    : CachedOrMade(cacheFolder, "chimes", SynthesiseChimes));
                } catch (...) {
                    c.set_exception(std::current_exception());
                }
            });
        quick = std::move(quickMade);
        chimes = std::move(chimesMade);
    } catch (const std::system_error&) {
    }
}

void AllowClipSynthesis() {
    mayMake.Allow();
}

void FinishClipSynthesis() {
    std::thread running;
    {
        std::lock_guard<std::mutex> lock(clipsMutex);
        running = std::move(synthesis.thread);
    }
    if (running.joinable()) {
        running.join();
    }
}

std::vector<PcmClip> ButtonClickClips() {
    return Wait(quick, SynthesiseQuick).click;
}

std::vector<PcmClip> PipeTurnClips() {
    return Wait(quick, SynthesiseQuick).pipe;
}

std::vector<PcmClip> CompleteChimeClips() {
    return Wait(chimes, SynthesiseChimes);
}

std::shared_ptr<const AudioClip> ToAudioClip(const PcmClip& clip) {
    std::vector<float> samples;
    samples.reserve(clip.samples.size());
    for (std::int16_t s : clip.samples) {
        samples.push_back(static_cast<float>(s) / 32768.0f);
    }
    return std::make_shared<const AudioClip>(clip.name, kClipSampleRate, 1, std::move(samples));
}

std::vector<std::shared_ptr<const AudioClip>> ToAudioClips(const std::vector<PcmClip>& clips) {
    std::vector<std::shared_ptr<const AudioClip>> out;
    out.reserve(clips.size());
    for (const auto& c : clips) {
        out.push_back(ToAudioClip(c));
    }
    return out;
}

}  // namespace aq
