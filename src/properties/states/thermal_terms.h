#pragma once

#include "model/options.h"
#include "properties/co2/correlations.h"
#include "properties/co2/partitioning.h"
#include "properties/fault.h"
#include "properties/salt/brine.h"

namespace quarzel::properties {

/// All that depends on the temperature alone.
struct ThermalTerms {
    /// Keeps a reference to the options.
    ThermalTerms(double celsius, const Options& options);

    double t;
    Result<Brine> brine;  // its fault matters only where there is liquid
    Partitioning partitioning;
    HeatOfSolution heat_of_solution;
    double dissolved_co2_density;  // kg/m3
    double halite_solubility;      // XEQ
    double halite_enthalpy;        // J/kg
    double gas_diffusivity_scale;  // at 1 bar
};

}  // namespace quarzel::properties
