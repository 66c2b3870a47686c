// Simple fits for the viscosity and the heat conductivity of water and steam. Temperatures are in
// degrees C, pressures in Pa, densities in kg/m3 and viscosities in Pa s.
#pragma once

namespace quarzel::properties {

/// VISW. `overpressure` is the pressure less the saturation pressure.
double simple_liquid_viscosity(double t, double overpressure);

/// VISS.
double simple_steam_viscosity(double t, double density);

struct LiquidAndSteam {
    double liquid;
    double steam;
};

/// VIS.
LiquidAndSteam simple_viscosities(double t, double overpressure, double steam_density);

/// THERC, in W/(m K).
LiquidAndSteam thermal_conductivities(double t, double overpressure, double steam_density);

}  // namespace quarzel::properties
