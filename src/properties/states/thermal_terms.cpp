/*
 * Evaluates once, for a given temperature, the terms that the states share; t is initialised first
 * because the later initialisers read it, and the gas diffusivity scale stays 1 where the run has
 * no diffusion.
 */
#include "properties/states/thermal_terms.h"

#include <cmath>

#include "model/units.h"
#include "properties/salt/halite.h"

namespace quarzel::properties {

ThermalTerms::ThermalTerms(double celsius, const Options& options)
    : t(celsius),
      brine(Brine::at(t, options.fluid)),
      partitioning(t),
      heat_of_solution(t),
      dissolved_co2_density(properties::dissolved_co2_density(t)),
      halite_solubility(properties::halite_solubility(t)),
      halite_enthalpy(properties::halite_enthalpy(t)),
      gas_diffusivity_scale(
          options.dimensions.diffusion
              ? std::pow(kelvin(t) / zero_celsius, options.flux.diffusivity_exponent)
              : 1) {}

}  // namespace quarzel::properties
