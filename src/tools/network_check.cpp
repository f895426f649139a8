#include "tools/network_check.hpp"

#include "puzzle/ext_vectror2.hpp"

namespace aq::cli {

std::string NetworkCheck::Check(const CreateLevel& level, const FieldArr& field) {
    std::size_t pipes = 0;
    int32_t singleJointCells = 0;
    for (const PipeBlock& block : field) {
        pipes += block.pipesList.size();
        if (block.pipesList.size() == 1 && block.pipesList[0].GetJointsCount() == 1) {
            ++singleJointCells;
        }
    }
    const FloodResult& r = flood_.Run(field, level.startPos);
    std::string problems;
    const auto add = [&problems](const std::string& text) {
        problems += (problems.empty() ? "" : "; ") + text;
    };
    if (!r.pipeHoles.empty()) {
        const PipeHole& h = r.pipeHoles.front();
        add(std::to_string(r.pipeHoles.size()) + " open ends, the first at (" +
            std::to_string(ExtVectror2::intX(h.position)) + ", " +
            std::to_string(ExtVectror2::intY(h.position)) + ")");
    }
    if (r.endComplete != level.ends) {
        add("water reaches " + std::to_string(r.endComplete) + " END cells of " +
            std::to_string(level.ends));
    }
    if (r.checkedPipes.size() != pipes) {
        add("water reaches " + std::to_string(r.checkedPipes.size()) + " pipes of " +
            std::to_string(pipes));
    }
    if (singleJointCells != level.ends) {
        add(std::to_string(singleJointCells) + " single-joint cells for " +
            std::to_string(level.ends) + " ends");
    }
    return problems;
}

}  // namespace aq::cli
