#include "transport/restart/initial_state.h"

#include <cmath>
#include <utility>

#include "chemistry/medium/porosity.h"
#include "chemistry/stoichiometry.h"
#include "transport/reactions/gas_supply.h"
#include "transport/restart/block_rebuilder.h"
#include "transport/restart/restart_file.h"
#include "transport/solutes/sorption_and_decay.h"

namespace quarzel::transport {
namespace {

/// The totals of XOH count the free sites only, for the solver adds those of the complexes. Like
/// them, the free sites are per litre of liquid, in either total.
void count_free_sites(ReactiveModel model, GridState& state) {
    const auto site = model.system.as_primary(model.system.special.surface_site);
    if (!site) return;
    for (std::size_t n = 0; n < model.block_count(); ++n) {
        chemistry::BlockState& block = state.blocks[n];
        if (model.settings[n].surface_sites == 0) continue;
        block.total[*site] = block.molal_total[*site] = block.molality[*site];
    }
}

/// The amounts that the exchanger of a dry block holds are per litre of the liquid that last wetted
/// it, not of the little that is left.
void find_basis_of_dry_exchangers(ReactiveModel model, GridState& state) {
    for (std::size_t n = 0; n < model.block_count(); ++n) {
        if (!model.is_dry(state.fluid[n])) continue;
        if (const auto content =
                liquid_content_of_exchanger(model.system, state.blocks[n], state.porosity[n])) {
            state.surface_basis[n] = *content;
        }
    }
}

void restore(ReactiveModel model, RunFiles files, const Progress& progress, GridState& state) {
    state.time = read_restart(files, model.system, model.flow.module, progress, state.blocks);
    BlockRebuilder rebuilder(model);
    for (std::size_t n = 0; n < model.block_count(); ++n) {
        rebuilder.rebuild(n, state.fluid[n].temperature, state.blocks[n]);
    }
}

/// The saved pores are those of the flow, which its pressure and temperature have moved since the
/// minerals last changed them. Those that the minerals leave are the basis of that change.
void find_pores_of_restored_minerals(ReactiveModel model, GridState& state) {
    if (model.options.coupling.medium_change == chemistry::CouplingOptions::MediumChange::none) {
        return;
    }
    for (std::size_t n = 0; n < model.block_count(); ++n) {
        state.reacted_medium.porosity[n] = chemistry::porosity_left(model.system, state.blocks[n]);
    }
}

/// The restart file keeps the H2O total of each liquid as its last solve left it. That holds the
/// flow's water, what the gases have moved since the liquid was mixed, and the water that the
/// minerals gave in that last step, which this has to count as the gases'.
void find_water_of_restored_gases(ReactiveModel model, GridState& state) {
    if (!chemistry::gases_hold_water(model.system)) return;
    const std::size_t water = model.system.special.water;
    for (std::size_t n = 0; n < model.block_count(); ++n) {
        if (model.is_dry(state.fluid[n])) continue;
        state.gas_water[n] = state.blocks[n].total[water] -
                             chemistry::water_molality * water_per_litre(state.fluid[n]);
    }
}

void equilibrate_gases_and_linear_sorption(ReactiveModel model, GridState& state) {
    const auto& sorbing = model.system.sorbing_components;
    for (std::size_t n = 0; n < model.block_count(); ++n) {
        chemistry::BlockState& block = state.blocks[n];
        for (std::size_t g = 0; g < block.gas_amount.size(); ++g) {
            block.gas_amount[g] = ideal_gas_amount(state, n, block.gas_pressure[g]);
        }
        for (std::size_t slot = 0; slot < sorbing.size(); ++slot) {
            state.linearly_sorbed[n][slot] =
                block.total[sorbing[slot].primary] * sorption_capacity(model, state, n, slot);
        }
    }
}

}  // namespace

GridState initial_state(ReactiveModel model, RunFiles files, const Progress& progress,
                        std::vector<chemistry::BlockState> blocks, const FlowField& flow,
                        const Medium& medium) {
    const std::size_t count = model.block_count();
    GridState state{.blocks = std::move(blocks),
                    .fluid = flow.elements,
                    .porosity = medium.porosity,
                    .surface_basis = std::vector<double>(count),
                    .gas_water = std::vector<double>(count),
                    .linearly_sorbed = Array2d(count, model.system.sorbing_components.size()),
                    .reacted_medium = medium,
                    .released_sources = std::vector<ReactionSource>(count)};
    for (std::size_t n = 0; n < count; ++n) state.surface_basis[n] = state.liquid_content(n);
    state.solute_basis = state.surface_basis;

    if (progress.step > 0) {
        restore(model, files, progress, state);
        find_pores_of_restored_minerals(model, state);
        find_water_of_restored_gases(model, state);
    } else {
        count_free_sites(model, state);
    }
    find_basis_of_dry_exchangers(model, state);
    equilibrate_gases_and_linear_sorption(model, state);
    return state;
}

std::vector<chemistry::BlockState> blocks_to_save(ReactiveModel model, const GridState& state) {
    const auto& sorbing = model.system.sorbing_components;
    std::vector<chemistry::BlockState> blocks = state.blocks;
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        const double liquid = state.liquid_content(n);
        if (model.is_dry(state.fluid[n]) || liquid == 0) continue;
        for (std::size_t slot = 0; slot < sorbing.size(); ++slot) {
            double& total = blocks[n].total[sorbing[slot].primary];
            const double shared = (liquid * total + state.linearly_sorbed[n][slot]) /
                                  (liquid + sorption_capacity(model, state, n, slot));
            const double solver_noise = model.options.limits.tolerance * std::abs(total);
            if (std::abs(shared - total) > solver_noise) total = shared;
        }
    }
    return blocks;
}

}  // namespace quarzel::transport
