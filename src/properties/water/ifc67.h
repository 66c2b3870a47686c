// The reduced quantities of the 1967 IFC Formulation for Industrial Use.
#pragma once

#include "model/units.h"

namespace quarzel::properties::ifc67 {

inline constexpr double critical_temperature = 647.3;  // K
inline constexpr double critical_pressure = 22120000;  // Pa
inline constexpr double critical_volume = 0.00317;     // m3/kg
inline constexpr double energy_scale = 70120.4;        // their pressure times volume, J/kg

/// Theta, from degrees C.
constexpr double reduced_temperature(double t) {
    return kelvin(t) * (1 / critical_temperature);
}

/// Beta, from Pa.
constexpr double reduced_pressure(double p) {
    return p * (1 / critical_pressure);
}

}  // namespace quarzel::properties::ifc67
