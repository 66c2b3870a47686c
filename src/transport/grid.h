// The data that all stages of the coupling share: the problem, its state, and one step.
//
// Concentrations are per litre of liquid, and a block's liquid changes from step to step. So what
// is conserved, and what the stages hand to each other, are amounts per litre of medium: a
// concentration times the liquid content, which is porosity times saturation.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "chemistry/solute_options.h"
#include "model/flow_field.h"
#include "model/flow_model.h"
#include "model/flow_state.h"
#include "transport/table.h"

namespace quarzel::transport {

inline constexpr double litres_per_cubic_metre = 1000;
/// A block this large, in m3, is a boundary: it neither reacts nor counts in the mass balance.
inline constexpr double boundary_volume = 1e20;
/// A block no larger than this, in m3, or less porous than that, has no chemistry either.
inline constexpr double negligible_volume = 1e-15;
inline constexpr double negligible_porosity = 1e-10;

/// denlq, kg/L.
inline double liquid_density(const ElementFlow& fluid) {
    return fluid.liquid_density / litres_per_cubic_metre;
}

/// Whether periodic output is due in a step. An interval of 0 is never.
inline bool is_multiple(int step, long long interval) {
    return interval != 0 && step % interval == 0;
}

/// An index as the files show it: from 1, and 0 for none.
inline std::size_t number_of(std::optional<std::size_t> index) {
    return index ? *index + 1 : 0;
}

/// What no step changes. It is small and is passed by value.
struct Problem {
    const FlowModel& model;
    const chemistry::ChemicalSystem& system;
    const chemistry::SoluteOptions& options;
    std::span<const chemistry::BlockSetting> settings;
    std::span<const double> first_boundary_water;  // for printing only

    std::size_t block_count() const { return settings.size(); }
    double volume(std::size_t block) const { return model.mesh.elements[block].volume; }
    bool is_dry(const ElementFlow& fluid) const {
        return fluid.liquid_saturation <= options.limits.min_saturation;
    }
    bool is_surface_site(std::size_t primary) const {
        return primary == system.special.surface_site || primary == system.special.strong_site;
    }
    /// The flow equations move the water itself, and surface sites do not move at all.
    bool is_solute(std::size_t primary) const {
        return primary != system.special.water && !is_surface_site(primary);
    }
};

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
    Table linearly_sorbed;  // by block and sorbing component, mol per litre of medium
    Medium reacted_medium;  // PHI_CHEM, PERM_CHEM: as the minerals have left it
    std::vector<ReactionSource> reaction_sources;

    /// Litres of liquid in a litre of medium.
    double liquid_content(std::size_t block) const {
        return porosity[block] * fluid[block].liquid_saturation;
    }
    double gas_content(std::size_t block) const {
        return porosity[block] * (1 - fluid[block].liquid_saturation);
    }
};

/// The step that is being coupled. Every pass of it starts from `old` and leaves its result in
/// `now`.
struct Step {
    Moment moment;
    bool printed = false;  // IPRNT
    const FlowField& flow;
    const GridState& old;
    GridState& now;

    double length() const { return moment.step_length; }
};

/// What the last solve of each block has shown beside its state, by block.
struct BlockDetails {
    explicit BlockDetails(Problem problem)
        : saturation_indices(problem.block_count(), problem.system.minerals.size()),
          kinetic_rates(problem.block_count(), problem.system.kinetic_count()),
          reactive_areas(problem.block_count(), problem.system.kinetic_count()),
          fugacity_coefficients(problem.block_count(), problem.system.gases.size()),
          gas_sources(problem.block_count(), problem.system.gases.size()) {}

    Table saturation_indices;     // siblk
    Table kinetic_rates;          // rateblk, mol/s per kg of water
    Table reactive_areas;         // arkinb, m2 per kg of water
    Table fugacity_coefficients;  // fcoeb
    Table gas_sources;            // of fluid module 16, kg per m3 of medium and second
};

}  // namespace quarzel::transport
