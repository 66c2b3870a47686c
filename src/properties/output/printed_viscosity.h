#pragma once

#include <cstddef>

#include "properties/element_fluid.h"

namespace quarzel::properties {

/// In the place of the solid's viscosity, the printouts show its permeability reduction.
inline double printed_viscosity(const FluidProperties& fluid, std::size_t of_phase) {
    return of_phase == phase::solid ? fluid.permeability_reduction
                                    : fluid.phases[of_phase].viscosity;
}

}  // namespace quarzel::properties
