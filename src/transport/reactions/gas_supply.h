// The gases that the chemistry of each block meets in a step.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"
#include "transport/other_modules/gas_transport.h"

namespace quarzel::transport {

/// The moles of a gas at this partial pressure, in bar, in a litre of the block's medium.
double ideal_gas_amount(const GridState& state, std::size_t block, double pressure);

/// The partial pressure of CO2 in an element's gas, in bar; nothing when it has no gas.
std::optional<double> co2_partial_pressure(const ElementFlow& fluid, double min_saturation);

/// Every pass starts from the supply, not from what the pass before has left of it.
class GasSupply {
public:
    GasSupply(ReactiveModel model, solvers::SolverContext& solvers, Printer& run_log);

    /// Finds the supply that goes with the flow of the step, and gives it to `step.now`.
    void prepare(const CoupledStep& step);
    /// Gases that are not transported (ngas1 0) get so ample a supply that their pressure holds.
    void fill_reservoirs(const CoupledStep& step);

    std::span<const double> pressures(std::size_t block) const { return pressures_[block]; }
    /// By block and gas, in mol per litre of medium.
    const Array2d& amounts() const { return amounts_; }
    /// Present for the fluid modules whose flow equations do not hold the gases.
    const std::optional<GasTransport>& transport() const { return transport_; }

private:
    void take_co2_from_flow(const CoupledStep& step);

    ReactiveModel model_;
    std::optional<GasTransport> transport_;
    // By block and gas.
    Array2d pressures_;  // bar
    Array2d amounts_;
};

}  // namespace quarzel::transport
