// The chemistry of all blocks at one time level, and the step from one level to the next.
//
// Concentrations are per litre of liquid, and a block's liquid changes from step to step. So what
// is conserved, and what the stages hand to each other, are amounts per litre of medium: a
// concentration times the liquid content, which is porosity times saturation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "chemistry/block.h"
#include "model/flow_field.h"
#include "model/flow_state.h"
#include "model/units.h"
#include "transport/grid/array_2d.h"

namespace quarzel::transport {

/// The density of the liquid (denlq).
inline double kilograms_per_litre(const ElementFlow& fluid) {
    return fluid.liquid_density / litres_per_cubic_metre;
}

/// The kg of water in a litre of liquid, as the chemistry counts it.
inline double water_per_litre(const ElementFlow& fluid) {
    return brine_density(fluid) / litres_per_cubic_metre;
}

/// All blocks at one time level.
struct GridState {
    double time = 0;  // TIMETOT, s
    std::vector<chemistry::BlockState> blocks;
    std::vector<ElementFlow> fluid;
    std::vector<double> porosity;  // with which the flow converged; at the old level PHIOLD
    /// The liquid content at each block's last solve. Its sorbed and exchanged amounts and its free
    /// sites are per litre of that liquid, for they stay on the solid when the liquid changes.
    std::vector<double> surface_basis;
    /// The liquid content that holds each block's totals: all of it, unless the block is dry. A dry
    /// block keeps the totals of its last water, and the liquid that it gains holds nothing.
    std::vector<double> solute_basis;
    /// By block, mol per litre of liquid: the share of H2O in the gases that the liquid has taken
    /// in since it was mixed, less that in the gases it has given off. A CO2(g) that dissolves
    /// brings its -1, and the water that its CO2(aq) holds stays in the liquid's books with it.
    std::vector<double> gas_water;
    Array2d linearly_sorbed;  // by block and sorbing component, mol per litre of medium
    Medium reacted_medium;    // PHI_CHEM, PERM_CHEM: as the minerals have left it
    /// What the chemistry of the step has released to the flow so far, by block, as amounts over
    /// the step. `SourceLedger` keeps what the flow still owes.
    std::vector<ReactionSource> released_sources;

    /// Litres of liquid in a litre of medium.
    double liquid_content(std::size_t block) const {
        return porosity[block] * fluid[block].liquid_saturation;
    }
    /// Litres of gas in a litre of medium: solid salt holds its share of the pores too.
    double gas_content(std::size_t block) const {
        const ElementFlow& element = fluid[block];
        return porosity[block] *
               std::max(1 - element.liquid_saturation - element.solid_saturation, 0.0);
    }
};

/// The step that is being coupled. Every pass of it starts from `old` and leaves its result in
/// `now`.
struct CoupledStep {
    Moment moment;
    bool printed = false;  // IPRNT
    const FlowField& flow;
    const GridState& old;
    GridState& now;

    double length() const { return moment.step_length; }
};

}  // namespace quarzel::transport
