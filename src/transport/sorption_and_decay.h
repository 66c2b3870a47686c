// Linear sorption and first-order decay, which are terms of a component's transport equation.
#pragma once

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"

namespace quarzel::transport {

/// The moles that the solid of a litre of medium holds for each mol/L in the liquid.
double sorption_capacity(const chemistry::LinearSorption& sorption, double porosity,
                         double liquid_saturation);

/// In 1/s, at a temperature in degrees C (VARIABLE_DECAYCONSTANT). Dissolved and sorbed amounts
/// decay alike.
double decay_constant(const chemistry::SorbingComponent& component,
                      const chemistry::LinearSorption& sorption, double temperature);

}  // namespace quarzel::transport
