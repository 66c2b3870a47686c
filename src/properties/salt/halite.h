// Solid salt. Temperatures are in degrees C and pressures in Pa.
#pragma once

#include "model/options.h"

namespace quarzel::properties {

/// HALITE: the salt mass fraction of a saturated brine.
double halite_solubility(double t);

/// HHAL, in J/kg.
double halite_enthalpy(double t);

/// DHAL, in kg/m3.
double halite_density(double t, double p);

/// AKREL: the share of the permeability that is left when only `open_fraction` (PHIF) of the pore
/// space is free of halite.
double permeability_reduction(const FluidOptions& options, double open_fraction);

}  // namespace quarzel::properties
