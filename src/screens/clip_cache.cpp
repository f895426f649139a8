#include "screens/clip_cache.hpp"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace aq {
namespace {

// The layout: magic, key, clip count, each clip's name and sample count, the samples (16-bit
// little-endian), then a 64-bit FNV-1a sum of everything before it.
constexpr char kMagic[8] = {'A', 'Q', 'C', 'L', 'I', 'P', 'S', '1'};
constexpr std::uint32_t kMaxClips = 64;
constexpr std::uint32_t kMaxName = 64;
constexpr std::uint32_t kMaxKey = 1024;
// Ten seconds a clip: far above any the game makes, far below a size that could hurt.
constexpr std::uint32_t kMaxSamples = 10 * kClipSampleRate;

std::uint64_t Fnv1a(const std::string& bytes, std::size_t length) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < length; ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 0x100000001b3ull;
    }
    return h;
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

void PutText(std::string& out, std::string_view text) {
    Put32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

// Reads forward through the file's bytes; every read checks that the bytes are there.
class Reader {
  public:
    Reader(const std::string& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
    bool U32(std::uint32_t& v) {
        if (end_ - pos_ < 4) {
            return false;
        }
        v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i]))
                 << (8 * i);
        }
        pos_ += 4;
        return true;
    }
    bool Text(std::string& text, std::uint32_t limit) {
        std::uint32_t n = 0;
        if (!U32(n) || n > limit || end_ - pos_ < n) {
            return false;
        }
        text.assign(bytes_, pos_, n);
        pos_ += n;
        return true;
    }
    bool Bytes(void* out, std::size_t n) {
        if (end_ - pos_ < n) {
            return false;
        }
        std::memcpy(out, bytes_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ == end_; }

  private:
    const std::string& bytes_;
    std::size_t end_;
    std::size_t pos_ = 0;
};

std::optional<std::vector<PcmClip>> Fail(std::string* why, std::string reason) {
    if (why) {
        *why = std::move(reason);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<PcmClip>> ReadClipCache(const std::filesystem::path& file,
                                                  std::string_view key, std::string* why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Fail(why, "missing");
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return Fail(why, "unreadable");
    }
    if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic)) {
        return Fail(why, "not a clip file, or cut short");
    }
    const std::size_t body = bytes.size() - 8;
    std::uint64_t sum = 0;
    for (int i = 0; i < 8; ++i) {
        sum |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[body + i])) << (8 * i);
    }
    if (sum != Fnv1a(bytes, body)) {
        return Fail(why, "damaged or cut short (its sum does not match)");
    }
    Reader r(bytes, body);
    char magic[sizeof kMagic];
    std::string storedKey;
    std::uint32_t count = 0;
    if (!r.Bytes(magic, sizeof magic) || !r.Text(storedKey, kMaxKey) || !r.U32(count) ||
        count > kMaxClips) {
        return Fail(why, "damaged (a bad header)");
    }
    if (storedKey != key) {
        return Fail(why, "made by another build (" + storedKey + ")");
    }
    std::vector<PcmClip> clips(count);
    for (PcmClip& clip : clips) {
        std::uint32_t n = 0;
        if (!r.Text(clip.name, kMaxName) || !r.U32(n) || n > kMaxSamples) {
            return Fail(why, "damaged (a bad clip header)");
        }
        clip.samples.resize(n);
    }
    for (PcmClip& clip : clips) {
        for (std::int16_t& s : clip.samples) {
            unsigned char two[2];
            if (!r.Bytes(two, 2)) {
                return Fail(why, "cut short");
            }
            s = static_cast<std::int16_t>(static_cast<std::uint16_t>(two[0] | (two[1] << 8)));
        }
    }
    if (!r.AtEnd()) {
        return Fail(why, "damaged (bytes after the clips)");
    }
    return clips;
}

bool WriteClipCache(const std::filesystem::path& file, std::string_view key,
                    const std::vector<PcmClip>& clips, std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) {
            *why = std::move(reason);
        }
        return false;
    };
    if (key.size() > kMaxKey || clips.size() > kMaxClips) {
        return fail("too large to keep");
    }
    std::string bytes(kMagic, sizeof kMagic);
    PutText(bytes, key);
    Put32(bytes, static_cast<std::uint32_t>(clips.size()));
    for (const PcmClip& clip : clips) {
        if (clip.name.size() > kMaxName || clip.samples.size() > kMaxSamples) {
            return fail("too large to keep");
        }
        PutText(bytes, clip.name);
        Put32(bytes, static_cast<std::uint32_t>(clip.samples.size()));
    }
    for (const PcmClip& clip : clips) {
        for (std::int16_t s : clip.samples) {
            const auto u = static_cast<std::uint16_t>(s);
            bytes.push_back(static_cast<char>(u & 0xff));
            bytes.push_back(static_cast<char>(u >> 8));
        }
    }
    const std::uint64_t sum = Fnv1a(bytes, bytes.size());
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<char>((sum >> (8 * i)) & 0xff));
    }

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        return fail("cannot create " + file.parent_path().string() + ": " + ec.message());
    }
    // Named for this process, so two games starting at once never write into one file.
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return fail("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        const std::string reason = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return fail(reason);
    }
    return true;
}

}  // namespace aq
