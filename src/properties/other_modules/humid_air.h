// The viscosity of humid air. Temperatures are in degrees C and densities in kg/m3.
#pragma once

#include <optional>

namespace quarzel::properties {

struct Molecule {
    double molar_mass;  // kg/kmol
    double diameter;    // in collisions, angstrom
    double well_depth;  // of its potential, K
};

/// COVIS: a dilute gas by kinetic theory, in poise. `reduced_t` is the temperature over the depth
/// of the well.
double kinetic_viscosity(const Molecule& molecule, double reduced_t, double collision_integral);

/// VISCO: a mixture of air and vapour, in Pa s; nothing at or below 0 degrees C.
std::optional<double> humid_air_viscosity(double t, double air_mass_fraction,
                                          double vapour_density);

}  // namespace quarzel::properties
