#include "transport/restart/initial_state.h"

#include <cmath>
#include <utility>

#include "transport/reactions/gas_supply.h"
#include "transport/restart/block_rebuilder.h"
#include "transport/restart/restart_file.h"
#include "transport/solutes/sorption_and_decay.h"

namespace quarzel::transport {
namespace {

/// The total of XOH counts the free sites only, for the solver adds those of the complexes.
void count_free_sites(Problem problem, GridState& state) {
    const auto site = problem.system.special.surface_site;
    if (!site || *site >= problem.system.primary_count) return;
    for (std::size_t n = 0; n < problem.block_count(); ++n) {
        chemistry::BlockState& block = state.blocks[n];
        if (problem.settings[n].surface_sites != 0) block.total[*site] = block.molality[*site];
    }
}

void restore(Problem problem, RunFiles files, double start_time, GridState& state) {
    state.time =
        read_restart(files, problem.system, problem.model.module, start_time, state.blocks);
    BlockRebuilder rebuilder(problem);
    for (std::size_t n = 0; n < problem.block_count(); ++n) {
        chemistry::BlockState& block = state.blocks[n];
        rebuilder.rebuild(n, state.fluid[n].temperature, block);
        if (!problem.is_dry(state.fluid[n])) continue;
        if (const auto content =
                liquid_content_of_exchanger(problem.system, block, state.porosity[n])) {
            state.surface_basis[n] = *content;
        }
    }
}

void equilibrate_gases_and_linear_sorption(Problem problem, GridState& state) {
    const auto& sorbing = problem.system.sorbing_components;
    for (std::size_t n = 0; n < problem.block_count(); ++n) {
        chemistry::BlockState& block = state.blocks[n];
        for (std::size_t g = 0; g < block.gas_amount.size(); ++g) {
            block.gas_amount[g] = ideal_gas_amount(state, n, block.gas_pressure[g]);
        }
        for (std::size_t slot = 0; slot < sorbing.size(); ++slot) {
            state.linearly_sorbed[n][slot] =
                block.total[sorbing[slot].primary] * sorption_capacity(problem, state, n, slot);
        }
    }
}

}  // namespace

GridState initial_state(Problem problem, RunFiles files, const Progress& progress,
                        std::vector<chemistry::BlockState> blocks, const FlowField& flow,
                        const Medium& medium) {
    const std::size_t count = problem.block_count();
    GridState state{.blocks = std::move(blocks),
                    .fluid = flow.elements,
                    .porosity = medium.porosity,
                    .surface_basis = std::vector<double>(count),
                    .linearly_sorbed = Table(count, problem.system.sorbing_components.size()),
                    .reacted_medium = medium,
                    .reaction_sources = std::vector<ReactionSource>(count)};
    for (std::size_t n = 0; n < count; ++n) state.surface_basis[n] = state.liquid_content(n);
    state.solute_basis = state.surface_basis;

    if (progress.step > 0) {
        restore(problem, files, progress.time, state);
    } else {
        count_free_sites(problem, state);
    }
    equilibrate_gases_and_linear_sorption(problem, state);
    return state;
}

std::vector<chemistry::BlockState> blocks_to_save(Problem problem, const GridState& state) {
    const auto& sorbing = problem.system.sorbing_components;
    std::vector<chemistry::BlockState> blocks = state.blocks;
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        const double liquid = state.liquid_content(n);
        if (problem.is_dry(state.fluid[n]) || liquid == 0) continue;
        for (std::size_t slot = 0; slot < sorbing.size(); ++slot) {
            double& total = blocks[n].total[sorbing[slot].primary];
            const double shared = (liquid * total + state.linearly_sorbed[n][slot]) /
                                  (liquid + sorption_capacity(problem, state, n, slot));
            const double solver_noise = problem.options.limits.tolerance * std::abs(total);
            if (std::abs(shared - total) > solver_noise) total = shared;
        }
    }
    return blocks;
}

}  // namespace quarzel::transport
