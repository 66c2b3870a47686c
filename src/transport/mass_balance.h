// The moles of each component in the grid, and those that sinks and sources have moved.
#pragma once

#include <vector>

#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

/// What the blocks other than boundaries hold of one component, in moles.
struct Stock {
    double aqueous = 0;
    double solid_and_gas = 0;  // in minerals and gases, sorbed and exchanged
    double residue = 0;
    double largest_residue = 0;  // mol per m3 of medium
    double residue_volume = 0;   // of the blocks that hold some, m3
};

/// By component.
std::vector<Stock> take_stock(ReactiveModel model, const GridState& state);

/// The running totals of a run, by component (COMPUTE_MASS).
class MassBalance {
public:
    explicit MassBalance(ReactiveModel model);

    /// Takes stock of the state before the first step. That step's `gas_supply` is by block and
    /// gas.
    void start(GridState initial, const Array2d& gas_supply);
    /// `carried` is the concentration of the liquid that left each block, by component and block.
    void add_liquid_sources(const CoupledStep& step, const Array2d& carried);
    /// `inflow` is in moles, by external-gas block and gas.
    void add_external_gas(const Array2d& inflow);

    /// Empty before `start`.
    const std::vector<Stock>& initial() const { return initial_; }
    const std::vector<double>& input() const { return input_; }
    const std::vector<double>& output() const { return output_; }

private:
    ReactiveModel model_;
    std::vector<Stock> initial_;
    std::vector<double> input_;
    std::vector<double> output_;
};

}  // namespace quarzel::transport
