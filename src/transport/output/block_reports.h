// What the solves of a chemistry pass leave in runlog.out, chdump.out and the version log.
#pragma once

#include <cstddef>

#include "chemistry/output/solver_reports.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

class BlockReports {
public:
    BlockReports(ReactiveModel model, chemistry::SolverReports reports)
        : model_(model), reports_(reports) {}

    /// Starts the count of the failed blocks afresh.
    void begin_pass() { failures_ = 0; }

    /// Notes the program units behind a solve, the first time only.
    void note_units();

    /// Warns of a solve that went wrong, and dumps the speciation if that is due. Too many failures
    /// in one pass end the run.
    void report(const CoupledStep& step, std::size_t block, const chemistry::BlockOutcome& outcome,
                const chemistry::Speciation& speciation);

private:
    bool dump_is_due(const CoupledStep& step, std::size_t block) const;
    void count_failure(const CoupledStep& step, std::size_t block);

    ReactiveModel model_;
    chemistry::SolverReports reports_;
    bool units_noted_ = false;
    int failures_ = 0;  // nchfail
};

}  // namespace quarzel::transport
