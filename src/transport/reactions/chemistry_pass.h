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
#include "transport/grid/block_details.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"
#include "transport/output/block_reports.h"
#include "transport/reactions/block_reactor.h"
#include "transport/step_statistics.h"

namespace quarzel::transport {

class ChemistryPass {
public:
    ChemistryPass(ReactiveModel model, BlockReactor reactor, chemistry::SolverReports reports,
                  BlockDetails& details);

    /// Forgets the passes and the reaction sources of the step before.
    void begin_step(const CoupledStep& step);
    /// Returns the blocks that a repeated flow step has dried or closed to the start of the step.
    void begin_repeat(const CoupledStep& step);

    /// Solves the blocks, and returns the largest relative change of a molality since the last
    /// pass.
    double run(const CoupledStep& step, StepStatistics& statistics);

    /// rsource and rsrcx, for the next transport pass: by block and component, in mol per litre of
    /// medium. Exchanged cations give no source. That of water is the H2O that the gases gave.
    const Array2d& sources() const { return sources_; }

private:
    enum class Stage { unsolved, solved, converged };

    bool reacts(const GridState& state, std::size_t block) const;
    bool too_saline(const chemistry::BlockState& block) const;
    void find_delivered(const CoupledStep& step, std::size_t block);
    bool solve(const CoupledStep& step, std::size_t block, StepStatistics& statistics);
    void accept(const CoupledStep& step, std::size_t block);
    void keep_last_reactions(const CoupledStep& step, std::size_t block);

    ReactiveModel model_;
    BlockReactor reactor_;
    BlockReports reports_;
    BlockDetails& details_;
    bool iterates_;              // a step may take more than one pass
    std::vector<Stage> stages_;  // by block
    Array2d sources_;
    Array2d gains_;  // like the sources, but all that the last solve has added to the liquid
    // Of the block in hand, by component, in mol/L.
    std::vector<double> delivered_;  // by transport alone
    double delivered_gas_water_ = 0;
    std::vector<double> released_;
};

}  // namespace quarzel::transport
