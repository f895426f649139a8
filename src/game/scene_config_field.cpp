// The field section of the scene file: cell size, tile pictures, water colours, the pipe
// pictures of each shape and the decoys.

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "game/scene_reader.hpp"
#include "puzzle/pipe.hpp"
#include "puzzle/pipe_block.hpp"

namespace aq {
namespace {

using PipeType = GameTypes::PipeType;

// The shape PipeBlock gives to these pipes, or nullopt when no rule classifies them.
std::optional<PipeType> ShapeOf(const std::vector<PipeBehaviour::PipeStruct>& pipes) {
    PipeBlock block({0.0f, 0.0f}, GameTypes::BlockType::EMPTY);
    block.pipeType = PipeType::EMPTY;
    for (const auto& p : pipes) {
        Pipe pipe;
        for (const Vector2& d : p.directions) {
            pipe.jointDirection.push_back(d);
        }
        block.AddPipe(pipe);
    }
    block.DefinePipeType();
    if (block.pipeType == PipeType::EMPTY && !pipes.empty()) {
        return std::nullopt;
    }
    return block.pipeType;
}

void ReadSprites(const SceneReader& r, const json& list, const std::string& path, float cellSize,
                 SceneConfig& out) {
    r.Array(list, path);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = SceneReader::Index(path, i);
        PipeBehaviour::SpriteType s;
        s.type = r.Type(r.Member(list[i], at, "type"), SceneReader::Key(at, "type"));
        for (const auto& other : out.sprites) {
            if (other.type == s.type) {
                r.Fail(SceneReader::Key(at, "type"), "a type not listed before in " + path);
            }
        }
        const auto readPictures = [&](const json& pictures, const std::string& picturesPath) {
            std::vector<Sprite> out;
            r.Array(pictures, picturesPath);
            for (std::size_t j = 0; j < pictures.size(); ++j) {
                out.push_back(Sprite{r.Picture(pictures[j], SceneReader::Index(picturesPath, j)),
                                     {cellSize, cellSize},
                                     {0.5f, 0.5f}});
            }
            return out;
        };
        const std::string spritePath = SceneReader::Key(at, "sprite");
        s.sprite = readPictures(r.Member(list[i], at, "sprite"), spritePath);
        if (const json* wet = r.Optional(list[i], at, "wetSprite")) {
            const std::string wetPath = SceneReader::Key(at, "wetSprite");
            s.wetSprite = readPictures(*wet, wetPath);
            if (s.wetSprite.size() != s.sprite.size()) {
                r.Fail(wetPath, "one wet picture for each picture of " + spritePath);
            }
        }
        s.direction = r.Directions(r.Member(list[i], at, "direction"),
                                   SceneReader::Key(at, "direction"), Pipe::kMaxJoints);
        out.sprites.push_back(std::move(s));
    }
}

std::size_t PicturesOf(const SceneConfig& config, PipeType type) {
    for (const auto& s : config.sprites) {
        if (s.type == type) {
            return s.sprite.size();
        }
    }
    return 0;
}

void ReadDecoys(const SceneReader& r, const json& list, const std::string& path, SceneConfig& out) {
    r.Array(list, path);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = SceneReader::Index(path, i);
        PipeBehaviour::BlockPipePrefab set;
        set.type = r.Type(r.Member(list[i], at, "type"), SceneReader::Key(at, "type"));
        for (const auto& other : out.pipePrefabs) {
            if (other.type == set.type) {
                r.Fail(SceneReader::Key(at, "type"), "a type not listed before in " + path);
            }
        }
        const std::string pipesPath = SceneReader::Key(at, "pipes");
        const json& pipes = r.Array(r.Member(list[i], at, "pipes"), pipesPath);
        if (pipes.empty() || pipes.size() > PipeBlock::kMaxPipes) {
            r.Fail(pipesPath, "a list of 1 to " + std::to_string(PipeBlock::kMaxPipes) +
                                  " pipes, each a list of directions");
        }
        for (std::size_t j = 0; j < pipes.size(); ++j) {
            set.pipes.push_back(
                {r.Directions(pipes[j], SceneReader::Index(pipesPath, j), Pipe::kMaxJoints)});
        }
        const std::optional<PipeType> shape = ShapeOf(set.pipes);
        if (!shape || *shape != set.type) {
            r.Fail(SceneReader::Key(at, "type"),
                   "the shape these pipes make" +
                       (shape ? std::string(" (") + std::string(Name(*shape)) + ")"
                              : std::string(" (they make none)")));
        }
        if (PicturesOf(out, set.type) < set.pipes.size()) {
            r.Fail(at, "a decoy whose type has a picture for each of its pipes in field.sprites");
        }
        out.pipePrefabs.push_back(std::move(set));
    }
}

}  // namespace

void ReadField(const SceneReader& r, const json& field, SceneConfig& out) {
    const std::string path = "field";
    r.Object(field, path);
    out.cellSize = r.Positive(r.Member(field, path, "cellSize"), "field.cellSize");
    if (std::fabs(out.cellSize * 100.0f - std::round(out.cellSize * 100.0f)) > 1e-3f) {
        r.Fail("field.cellSize", "a number of whole hundredths (the tile pitch is in hundredths)");
    }
    out.tileFace = r.Picture(r.Member(field, path, "tileFace"), "field.tileFace");
    out.startPicture = r.Picture(r.Member(field, path, "startPicture"), "field.startPicture");
    const json& colours = r.Array(r.Member(field, path, "pipeColors"), "field.pipeColors");
    if (colours.empty()) {
        r.Fail("field.pipeColors", "a list of at least one colour");
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        out.pipeColors.push_back(r.ColorOf(colours[i], SceneReader::Index("field.pipeColors", i)));
    }
    ReadSprites(r, r.Member(field, path, "sprites"), "field.sprites", out.cellSize, out);
    // Every shape the generator makes needs its pictures: one per pipe of the cell.
    const std::array<std::pair<PipeType, std::size_t>, 6> network = {
        {{PipeType::LINE, 1},
         {PipeType::ROUND, 1},
         {PipeType::THREE_PIPES, 1},
         {PipeType::END, 1},
         {PipeType::CROSS_TWO_PIPES, 2},
         {PipeType::CROSS_DIAGONAL, 2}}};
    for (const auto& [type, pictures] : network) {
        if (PicturesOf(out, type) < pictures) {
            r.Fail("field.sprites", "an entry of type " + std::string(Name(type)) + " with " +
                                        std::to_string(pictures) + " picture(s)");
        }
    }
    ReadDecoys(r, r.Member(field, path, "pipePrefabs"), "field.pipePrefabs", out);
}

}  // namespace aq
