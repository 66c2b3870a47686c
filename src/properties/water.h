// Pure water and steam after the 1967 IFC Formulation for Industrial Use. Temperatures are in
// degrees C and pressures in Pa.
#pragma once

#include <optional>

namespace quarzel::properties {

struct WaterState {
    double density;          // kg/m3
    double internal_energy;  // J/kg
};

/// SAT: nothing outside 1 to 500 degrees C.
std::optional<double> saturation_pressure(double t);

/// SUPST: superheated vapour.
WaterState steam(double t, double p);

}  // namespace quarzel::properties
