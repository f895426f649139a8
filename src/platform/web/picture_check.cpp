// The start-up picture check in the browser. Every picture in the page's data package was
// rasterised by the desktop build's art check from the very same files, and the package
// arrives whole or not at all; parsing them all again on the page's one thread would cost a
// third of a second before the first frame. So here each picture must only be present, not
// empty and an SVG document: what a broken deployment (a file left out) would break.
#include <fstream>

#include "platform/engine/resources.hpp"
#include "platform/sdl/picture_check.hpp"

namespace aq {
namespace {

std::string Check(const std::string& picture) {
    const std::optional<std::filesystem::path> path = AssetPath(picture);
    if (!path) {
        return "cannot load picture " + picture + ": the name reaches outside the assets folder";
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return "cannot load picture " + path->string() + ": the file is missing";
    }
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (head.find("<svg") == std::string::npos && head.find("<?xml") == std::string::npos) {
        return "cannot load picture " + path->string() + ": not an SVG document";
    }
    return {};
}

}  // namespace

std::vector<std::string> FindBrokenPictures(const std::vector<std::string>& pictures) {
    std::vector<std::string> results;
    for (const std::string& picture : pictures) {
        if (std::string line = Check(picture); !line.empty()) {
            results.push_back(std::move(line));
        }
    }
    return results;
}

}  // namespace aq
