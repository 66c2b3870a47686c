/*
 * Counts the moles of each component that the grid holds and those that liquid sources and
 * external gas have moved. Stocks come from amounts per litre of medium multiplied by the block's
 * volume in litres. `start` fixes the stock to compare with, while the two `add_` methods raise
 * running totals that are not reset, so passing the same step twice counts it twice.
 */
#include "transport/mass_balance.h"

#include <algorithm>
#include <cmath>

#include "chemistry/stoichiometry.h"
#include "model/units.h"
#include "transport/module_rules.h"
#include "transport/solutes/liquid_flows.h"

namespace quarzel::transport {
namespace {

/// Fills `held` with what is not dissolved, in mol per litre of medium.
void find_held(const chemistry::ChemicalSystem& system, const GridState& state, std::size_t n,
               std::span<double> held) {
    const chemistry::BlockState& block = state.blocks[n];
    // The caller reuses one buffer for all blocks, and everything below adds to it.
    std::ranges::fill(held, 0.0);
    add_components(held, system.minerals, block.mineral, 1);
    add_components(held, system.gases, block.gas_amount, 1);
    add_surface_components(held, system, block, state.surface_basis[n]);
    // These amounts are per litre of medium already, so no liquid content enters.
    for (std::size_t slot = 0; slot < system.sorbing_components.size(); ++slot) {
        held[system.sorbing_components[slot].primary] += state.linearly_sorbed[n][slot];
    }
}

}  // namespace

std::vector<Stock> take_stock(ReactiveModel model, const GridState& state) {
    std::vector<Stock> stocks(model.system.primary_count);
    std::vector<double> held(stocks.size());
    for (std::size_t n = 0; n < model.block_count(); ++n) {
        const double volume = model.volume(n);
        if (volume <= 0 || volume >= boundary_volume) continue;

        find_held(model.system, state, n, held);
        const chemistry::BlockState& block = state.blocks[n];
        const double litres = litres_per_cubic_metre * volume;
        // A total of 0.01 mol per litre of liquid at a content of 0.2 in 2 m3 gives 2000 * 0.2 *
        // 0.01 = 4 mol. Surface sites stay on the solid, hence their own basis.
        for (std::size_t j = 0; j < stocks.size(); ++j) {
            const double content =
                model.system.is_surface_site(j) ? state.surface_basis[n] : state.solute_basis[n];
            Stock& stock = stocks[j];
            stock.aqueous += litres * content * block.total[j];
            stock.solid_and_gas += litres * held[j];
            stock.residue += litres * block.residue[j];
            stock.largest_residue =
                std::max(stock.largest_residue, litres_per_cubic_metre * block.residue[j]);
            if (block.residue[j] > 0) stock.residue_volume += volume;
        }
    }
    return stocks;
}

MassBalance::MassBalance(ReactiveModel model)
    : model_(model), input_(model.system.primary_count), output_(model.system.primary_count) {}

void MassBalance::start(GridState initial, const Array2d& gas_supply) {
    // Gases that are not transported here are supplied afresh in every step. Their stock is that of
    // the first supply.
    if (!transports_gases(model_)) {
        // `initial` is a copy, so the caller's state keeps its own gas amounts.
        for (std::size_t n = 0; n < initial.blocks.size(); ++n) {
            std::ranges::copy(gas_supply[n], initial.blocks[n].gas_amount.begin());
        }
    }
    initial_ = take_stock(model_, initial);
}

void MassBalance::add_liquid_sources(const CoupledStep& step, const Array2d& carried) {
    for_each_liquid_source(model_, step.flow, [&](const LiquidSource& source) {
        const std::vector<double>& injected_water = model_.settings[source.block].injected_water;
        for (std::size_t j = 0; j < input_.size(); ++j) {
            // Water and surface sites therefore keep zero totals from liquid sources.
            if (!model_.is_solute(j)) continue;
            input_[j] += step.length() * source.injected * injected_water[j];
            output_[j] += step.length() * source.produced * carried[j][source.block];
        }
    });
}

void MassBalance::add_external_gas(const Array2d& inflow) {
    for (std::size_t i = 0; i < inflow.rows(); ++i) {
        for (std::size_t g = 0; g < model_.system.gases.size(); ++g) {
            const double moles = inflow[i][g];
            // The sign of the moles picks the total and their size is added: -3 mol puts 3 times
            // the gas's reaction into `output_`.
            add_components(moles >= 0 ? input_ : output_, model_.system.gases[g].reaction,
                           std::abs(moles));
        }
    }
}

}  // namespace quarzel::transport
