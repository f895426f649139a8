// The fewest turns of a scrambled field against an exhaustive search: from the source, every
// cell the water reaches is tried in each of its distinct orientations (its cost the clockwise
// quarter turns from the scramble), cells it never reaches stay as they are, and an arrangement
// counts when the water check would complete it. The tiles' own counts always complete the
// field; every generated 3 x 3 field, scrambled from a fixed seed, needs exactly that, and so do
// most 5 x 5 ones: a few can be completed another way, with fewer turns.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/random.hpp"
#include "puzzle/create_level.hpp"
#include "puzzle/ext_vectror2.hpp"
#include "puzzle/fewest_turns.hpp"
#include "puzzle/water_flood.hpp"

namespace aq {
namespace {

class Search {
  public:
    Search(FieldArr& field, Vector2 start, int32_t ends)
        : field_(field), start_(start), ends_(ends), decided_(field.CellCount(), 0) {}

    // The fewest turns of any completing arrangement below `bound`; `bound` when none.
    int32_t Fewest(int32_t bound) {
        best_ = bound;
        Grow(0);
        return best_;
    }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Floods over the decided cells. Answers the first undecided cell the water runs into, or
    // kNone with `complete` set when the water stops inside decided cells.
    std::size_t Flood(bool& complete) {
        complete = false;
        const PipeBlock* first = Cell(start_);
        if (!first || first->pipesList.empty()) {
            return kNone;
        }
        if (!decided_[field_.IndexOf(*first)]) {
            return field_.IndexOf(*first);
        }
        std::vector<const Pipe*> wet{&first->pipesList[0]};
        std::vector<const Pipe*> stack{&first->pipesList[0]};
        int32_t wetEnds = 0;
        while (!stack.empty()) {
            const Pipe* pipe = stack.back();
            stack.pop_back();
            const PipeBlock* own = Cell(pipe->position);
            wetEnds += own->pipeType == GameTypes::PipeType::END ? 1 : 0;
            for (const Vector2& joint : pipe->jointDirection) {
                const PipeBlock* next = Cell(pipe->position + joint);
                if (!next) {
                    return kNone;  // an open end at the border
                }
                if (!decided_[field_.IndexOf(*next)]) {
                    return field_.IndexOf(*next);
                }
                const Pipe* into = next->DefinePipe(joint);
                if (!into) {
                    return kNone;  // an open end
                }
                if (std::find(wet.begin(), wet.end(), into) == wet.end()) {
                    wet.push_back(into);
                    stack.push_back(into);
                }
            }
        }
        complete = wetEnds == ends_;
        return kNone;
    }

    void Grow(int32_t cost) {
        bool complete = false;
        const std::size_t cell = Flood(complete);
        if (cell == kNone) {
            if (complete && cost < best_) {
                best_ = cost;
            }
            return;
        }
        PipeBlock& block = field_.begin()[cell];
        const int32_t period = QuarterTurnPeriod(block);
        decided_[cell] = 1;
        for (int32_t k = 0; k < period && cost + k < best_; ++k) {
            block.RotatePipes(-90 * k);
            Grow(cost + k);
            block.RotatePipes(90 * k);
        }
        decided_[cell] = 0;
    }

    PipeBlock* Cell(Vector2 at) {
        return field_.Find(ExtVectror2::intX(at), ExtVectror2::intY(at));
    }

    FieldArr& field_;
    Vector2 start_;
    int32_t ends_;
    std::vector<uint8_t> decided_;
    int32_t best_ = 0;
};

TEST(FewestTurns, PeriodsOfTheCellShapes) {
    const auto block = [](std::initializer_list<std::initializer_list<Vector2>> pipes) {
        PipeBlock b({0.0f, 0.0f}, GameTypes::BlockType::EMPTY);
        for (const auto& joints : pipes) {
            Pipe p;
            for (const Vector2& j : joints) {
                p.AddJoint(j);
            }
            b.AddPipe(p);
        }
        return b;
    };
    const Vector2 u = Vector2::up(), d = Vector2::down(), l = Vector2::left(), r = Vector2::right();
    EXPECT_EQ(QuarterTurnPeriod(block({{u, d}})), 2) << "straight";
    EXPECT_EQ(QuarterTurnPeriod(block({{u, r}})), 4) << "bend";
    EXPECT_EQ(QuarterTurnPeriod(block({{u, r, d}})), 4) << "tee";
    EXPECT_EQ(QuarterTurnPeriod(block({{u, r, d, l}})), 1) << "cross";
    EXPECT_EQ(QuarterTurnPeriod(block({{u}})), 4) << "end";
    EXPECT_EQ(QuarterTurnPeriod(block({{u, d}, {l, r}})), 1)
        << "a bridge: turned a quarter, its pipes swap, but every side still leads across";
    EXPECT_EQ(QuarterTurnPeriod(block({{u, r}, {d, l}})), 2) << "two bends back to back";

    // Scrambled k clockwise quarter turns past the solution: taps until it looks solved.
    const struct {
        int32_t angle, period, taps;
    } cases[] = {{0, 4, 0},   {-90, 4, 3},  {-180, 4, 2}, {-270, 4, 1}, {-360, 4, 0},
                 {-90, 2, 1}, {-180, 2, 0}, {-270, 2, 1}, {-90, 1, 0},  {-270, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(FewestTurnsBack(c.angle, c.period), c.taps)
            << c.angle << " degrees, period " << c.period;
    }
}

TEST(FewestTurns, SmallFieldsNeedWhatTheirTilesAddUpToOrLessByAnotherWay) {
    int fields = 0;
    int otherWays = 0;
    for (const int size : {3, 5}) {
        for (int seed = 1; seed <= (size == 3 ? 60 : 40); ++seed) {
            SCOPED_TRACE(testing::Message() << size << " x " << size << ", seed " << seed);
            EngineRandom().InitState(static_cast<uint64_t>(seed));
            CreateLevel level;
            level.CreateLevelField(size, size);
            Random scramble(static_cast<uint64_t>(seed) * 7919u + static_cast<uint64_t>(size));
            int32_t figure = 0;
            std::vector<bool> network(CreateLevel::fieldArr.CellCount(), false);
            for (const Vector2& c : level.pipesListToCheck) {
                if (const PipeBlock* b =
                        CreateLevel::fieldArr.Find(ExtVectror2::intX(c), ExtVectror2::intY(c))) {
                    network[CreateLevel::fieldArr.IndexOf(*b)] = true;
                }
            }
            std::vector<int32_t> angles;
            for (PipeBlock& block : CreateLevel::fieldArr) {
                block.DefinePipeType();
                const int32_t angle = -90 * scramble.Range(0, 5);
                angles.push_back(angle);
                block.RotatePipes(angle);
                if (network[CreateLevel::fieldArr.IndexOf(block)]) {
                    figure += FewestTurnsBack(angle, QuarterTurnPeriod(block));
                }
            }
            // The figure's turns complete the field by the real water check ...
            std::vector<int32_t> turned;
            for (PipeBlock& block : CreateLevel::fieldArr) {
                const std::size_t i = CreateLevel::fieldArr.IndexOf(block);
                turned.push_back(network[i] ? FewestTurnsBack(angles[i], QuarterTurnPeriod(block))
                                            : 0);
                block.RotatePipes(-90 * turned.back());
            }
            const FloodResult solved = aq::Flood(CreateLevel::fieldArr, level.startPos);
            EXPECT_EQ(solved.endComplete, level.ends);
            EXPECT_TRUE(solved.pipeHoles.empty());
            for (PipeBlock& block : CreateLevel::fieldArr) {
                block.RotatePipes(90 * turned[CreateLevel::fieldArr.IndexOf(block)]);
            }
            // ... and nothing cheaper does, unless by another way than the generated network.
            Search search(CreateLevel::fieldArr, level.startPos, level.ends);
            const int32_t fewest = search.Fewest(figure + 1);
            if (size == 3) {
                EXPECT_EQ(fewest, figure);
            } else {
                EXPECT_LE(fewest, figure);
            }
            otherWays += fewest < figure ? 1 : 0;
            ++fields;
        }
    }
    EXPECT_EQ(fields, 100);
    // Measured: 2 of the 40 5 x 5 fields (seeds 36 and 40) have a cheaper other way.
    EXPECT_LE(otherWays, 4);
    RecordProperty("otherWays", otherWays);
}

}  // namespace
}  // namespace aq
