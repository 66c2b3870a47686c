/*
 * Settles, for the flow of a step, the pressure and the amount of each gas that the chemistry of a
 * block can draw on. `prepare` starts from the pressures of the old time level, lets the flow
 * replace that of CO2, hands the result to the gas transport if there is one, and turns it into
 * amounts. `fill_reservoirs` then overwrites the amounts but not the pressures, so it has to
 * follow `prepare`, which would undo it.
 */
#include "transport/reactions/gas_supply.h"

#include <algorithm>

#include "model/units.h"
#include "transport/module_rules.h"

namespace quarzel::transport {
namespace {

/// Stands for a reservoir that keeps its pressure, in mol per litre of medium.
constexpr double ample_amount = 10;

}  // namespace

double ideal_gas_amount(const GridState& state, std::size_t block, double pressure) {
    return state.gas_content(block) * pressure /
           (chemistry::gas_constant * kelvin(state.fluid[block].temperature));
}

std::optional<double> co2_partial_pressure(const ElementFlow& fluid, double min_saturation) {
    constexpr double water_weight = 18;  // g/mol
    constexpr double co2_weight = 44;

    // Mass fractions become moles before the share is taken: with 0.5 of each, water is 0.0278 and
    // CO2 0.0114, so CO2 has 0.29 of the pressure, or 2.9 bar of 10.
    const double water = fluid.gas_mass_fraction[component::water] / water_weight;
    const double co2 = fluid.gas_mass_fraction[component::co2] / co2_weight;
    // Solid salt also leaves the liquid saturation below 1, and then the gas has no composition.
    if (1 - fluid.liquid_saturation <= min_saturation || water + co2 <= 0) return std::nullopt;
    return co2 / (water + co2) * fluid.pressure / pascals_per_bar;
}

GasSupply::GasSupply(ReactiveModel model, solvers::SolverContext& solvers, Printer& run_log)
    : model_(model),

      pressures_(model.block_count(), model.system.gases.size()),
      amounts_(pressures_) {
    if (transports_gases(model)) transport_.emplace(model, solvers, run_log);
}

void GasSupply::prepare(const CoupledStep& step) {
    if (model_.system.gases.empty()) return;

    // A gas that neither the flow nor the transport changes keeps its old pressure.
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        std::ranges::copy(step.old.blocks[n].gas_pressure, pressures_[n].begin());
    }
    if (flow_carries_co2(model_.flow.module)) take_co2_from_flow(step);
    if (transport_) transport_->run(step, pressures_);

    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        chemistry::BlockState& block = step.now.blocks[n];
        for (std::size_t g = 0; g < block.gas_amount.size(); ++g) {
            block.gas_pressure[g] = pressures_[n][g];
            // The gas content and temperature are those of the new flow, so even an unchanged
            // pressure can give a new amount.
            block.gas_amount[g] = amounts_[n][g] = ideal_gas_amount(step.now, n, pressures_[n][g]);
        }
    }
}

void GasSupply::fill_reservoirs(const CoupledStep& step) {
    if (model_.options.limits.gases_transported) return;
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        std::ranges::fill(amounts_[n], ample_amount);
        std::ranges::fill(step.now.blocks[n].gas_amount, ample_amount);
    }
}

void GasSupply::take_co2_from_flow(const CoupledStep& step) {
    const auto co2 = model_.system.special.co2_gas;
    if (!co2) return;
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        const auto from_flow =
            co2_partial_pressure(step.now.fluid[n], model_.options.limits.min_saturation);
        if (!from_flow) continue;
        double& pressure = pressures_[n][*co2];
        // With one CO2 zone the flow can only raise the pressure: 5 bar stay 5 when the flow gives
        // 3.
        pressure = model_.one_co2_zone ? std::max(pressure, *from_flow) : *from_flow;
    }
}

}  // namespace quarzel::transport
