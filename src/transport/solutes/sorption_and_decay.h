// Linear sorption and first-order decay, which are terms of a component's transport equation.
#pragma once

#include <cstddef>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

/// The moles of a sorbing component that the solid of a litre of medium holds for each mol/L in the
/// liquid.
double sorption_capacity(ReactiveModel model, const GridState& state, std::size_t block,
                         std::size_t slot);

/// In 1/s, at a temperature in degrees C (VARIABLE_DECAYCONSTANT). Dissolved and sorbed amounts
/// decay alike.
double decay_constant(const chemistry::SorbingComponent& component,
                      const chemistry::LinearSorption& sorption, double temperature);

}  // namespace quarzel::transport
