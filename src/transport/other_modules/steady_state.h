// The quasi-steady state: while waters and rates stay as they are, only the minerals change, and
// they do so at constant rates. The time until the first of them runs out can then be skipped.
// Only the fluid modules whose flow can be declared steady switch the test on.
#pragma once

#include <optional>

#include "records/version_log.h"
#include "transport/flow_step.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

class SteadyStateTest {
public:
    SteadyStateTest(ReactiveModel model, VersionLog& versions);

    /// From the third quiet step in a row on, advances the time and the minerals of `step.now`.
    /// Replaces `kinetic_rates` by the step's mean rates, in mol/s per litre of medium.
    std::optional<SteadyJump> test(const CoupledStep& step, Array2d& kinetic_rates);

private:
    bool takes_part(const GridState& state, std::size_t block) const;
    double concentration_change(const CoupledStep& step, std::size_t block) const;
    double update_rates(const CoupledStep& step, std::size_t block);
    SteadyJump find_jump(const GridState& now) const;
    void advance(GridState& now, double length) const;

    ReactiveModel model_;
    VersionLog& versions_;
    // By block and mineral, per litre of medium; positive for dissolution.
    Array2d rates_;          // rateold: in the last step, mol/s
    Array2d dissolved_;      // dpreacc: in the quiet steps, mol
    double quiet_time_ = 0;  // TSSACC, s
    int quiet_steps_ = 0;    // NSSTEP
};

}  // namespace quarzel::transport
