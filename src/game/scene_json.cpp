#include "game/scene_json.hpp"

#include <optional>
#include <vector>

#include "game/scene_data_error.hpp"
#include "platform/base/text_cut.hpp"
#include "platform/engine/resources.hpp"

namespace aq {
namespace {

using json = nlohmann::json;

// Where the parser is, kept from its callbacks: one frame per open object or list.
class PathTracker {
  public:
    void Open(bool list) { frames_.push_back({list, 0, {}}); }
    void Close() {
        if (!frames_.empty()) {
            frames_.pop_back();
        }
        Completed();
    }
    void Key(const std::string& key) {
        if (!frames_.empty()) {
            frames_.back().key = CutText(key, kMaxQuotedBytes);
        }
    }
    // A value finished inside the innermost frame: a list moves on to its next index.
    void Completed() {
        if (!frames_.empty() && frames_.back().list) {
            ++frames_.back().index;
        }
    }
    std::string Path() const {
        std::string out;
        for (const Frame& f : frames_) {
            if (f.list) {
                out += "[" + std::to_string(f.index) + "]";
            } else if (!f.key.empty()) {
                out += (out.empty() ? "" : ".") + f.key;
            }
        }
        return out.empty() ? "the document" : out;
    }

  private:
    struct Frame {
        bool list = false;
        std::size_t index = 0;
        std::string key;
    };
    std::vector<Frame> frames_;
};

struct TooDeep {};

std::string LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

json ParseDataJson(std::string_view text, std::string_view fileName) {
    PathTracker where;
    const json::parser_callback_t track = [&where](int depth, json::parse_event_t event,
                                                   json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                if (depth >= kMaxJsonDepth) {
                    throw TooDeep{};
                }
                where.Open(event == json::parse_event_t::array_start);
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                where.Close();
                break;
            case json::parse_event_t::key:
                where.Key(parsed.is_string() ? parsed.get_ref<const std::string&>() : "");
                break;
            case json::parse_event_t::value:
                where.Completed();
                break;
        }
        return true;
    };
    const std::string file(fileName);
    try {
        return json::parse(text.begin(), text.end(), track);
    } catch (const TooDeep&) {
        throw SceneDataError(file + ": " + where.Path() + ": expected at most " +
                             std::to_string(kMaxJsonDepth) + " levels of nested objects and lists");
    } catch (const json::parse_error& e) {
        throw SceneDataError(file + ": " + where.Path() + ": not valid JSON (" +
                             LineAndColumn(text, e.byte) + ")");
    } catch (const json::out_of_range&) {
        throw SceneDataError(file + ": " + where.Path() + ": expected a number that fits");
    } catch (const json::exception&) {
        throw SceneDataError(file + ": " + where.Path() + ": not valid JSON");
    }
}

std::string LoadDataText(std::string_view name, std::string_view fileName) {
    std::string why;
    std::optional<std::string> text = LoadTextResource(name, &why);
    if (!text) {
        throw SceneDataError(std::string(fileName) + ": expected the file (" + why + ")");
    }
    return std::move(*text);
}

}  // namespace aq
