// The chemistry pass: every block reacts with what the transport pass has brought.
//
// In an iterated step, the transport pass adds the reaction sources of the pass before, so that the
// products of a reaction move on within the step. The chemistry takes these sources out again and
// starts over from the solids of the old time level. Each pass therefore conserves every component,
// whether or not the iteration has converged.
#pragma once

#include <cstddef>
#include <vector>

#include "chemistry/output/solver_reports.h"
#include "transport/grid.h"
#include "transport/reactions/block_reactor.h"
#include "transport/step_statistics.h"

namespace quarzel::transport {

class ChemistryPass {
public:
    ChemistryPass(Problem problem, BlockReactor reactor, chemistry::SolverReports reports,
                  BlockDetails& details);

    /// Forgets the passes and the reaction sources of the step before.
    void begin_step(const Step& step);
    /// Returns the blocks that a repeated flow step has dried or closed to the start of the step.
    void begin_repeat(const Step& step);

    /// Solves the blocks, and returns the largest relative change of a molality since the last
    /// pass.
    double run(const Step& step, StepStatistics& statistics);

    /// rsource and rsrcx, for the next transport pass: by block and component, in mol per litre of
    /// medium. Exchanged cations give no source.
    const Table& sources() const { return sources_; }

private:
    enum class Stage { unsolved, solved, converged };

    bool reacts(const GridState& state, std::size_t block) const;
    bool too_saline(const chemistry::BlockState& block) const;
    void find_delivered(const Step& step, std::size_t block);
    bool solve(const Step& step, std::size_t block, StepStatistics& statistics);
    void report(const Step& step, std::size_t block, const chemistry::BlockOutcome& outcome);
    bool dump_is_due(const Step& step, std::size_t block) const;
    void count_failure(const Step& step);
    void accept(const Step& step, std::size_t block);
    void keep_last_reactions(const Step& step, std::size_t block);

    Problem problem_;
    BlockReactor reactor_;
    chemistry::SolverReports reports_;
    BlockDetails& details_;
    bool iterates_;  // a step may take more than one pass
    bool units_noted_ = false;
    int failures_ = 0;           // nchfail
    std::vector<Stage> stages_;  // by block
    Table sources_;
    Table gains_;  // like the sources, but all that the last solve has added to the liquid
    // Of the block in hand, by component, in mol/L.
    std::vector<double> delivered_;  // by transport alone
    std::vector<double> released_;
};

}  // namespace quarzel::transport
