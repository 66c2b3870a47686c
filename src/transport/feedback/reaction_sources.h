// What the reactions of a block hand back to the flow equations.
#pragma once

#include <cstddef>
#include <span>

#include "chemistry/speciation.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

/// Fills `released` with the moles of each component that the minerals give to a litre of liquid in
/// a step. The kinetic rates, per kg of water, are multiplied by `rate_exposure`: the step's length
/// times the kg of water that are taken to be in the litre.
void find_mineral_release(const chemistry::ChemicalSystem& system,
                          const chemistry::Speciation& solution, double rate_exposure,
                          std::span<double> released);

/// Sets the reaction sources of a block that has just been solved, and its trapped CO2, from what
/// its minerals released to a litre of its liquid over the step. `gas_sources` is by gas, for fluid
/// module 16, in kg per m3 of medium over the step.
void store_reaction_sources(ReactiveModel model, const CoupledStep& step, std::size_t block,
                            std::span<const double> released, std::span<double> gas_sources);

/// Adds to the reaction sources of a dry block, and to its trapped CO2, what the minerals that its
/// deposit laid down have taken from the flow. `released` is by component, in mol per litre of
/// medium, and negative for what the minerals took.
void add_deposit_sources(ReactiveModel model, std::span<const double> released,
                         ReactionSource& source, chemistry::BlockState& block);

}  // namespace quarzel::transport
