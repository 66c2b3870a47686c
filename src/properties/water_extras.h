// Further properties of water and of humid air, which the water-NaCl-CO2 module does not need.
// Temperatures are in degrees C, pressures in Pa, densities in kg/m3 and viscosities in Pa s.
#pragma once

#include <optional>

namespace quarzel::properties {

/// TSAT: nothing when the search leaves the range of the saturation line or does not converge. A
/// guess of 0 is none.
std::optional<double> saturation_temperature(double p, double guess = 0);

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

struct Molecule {
    double molar_mass;  // kg/kmol
    double diameter;    // in collisions, angstrom
    double well_depth;  // of its potential, K
};

/// COVIS: a dilute gas by kinetic theory, in poise. `reduced_t` is the temperature over the depth
/// of the well.
double kinetic_viscosity(const Molecule& molecule, double reduced_t, double collision_integral);

/// VISCO: a mixture of air and vapour; nothing at or below 0 degrees C.
std::optional<double> humid_air_viscosity(double t, double air_mass_fraction,
                                          double vapour_density);

}  // namespace quarzel::properties
