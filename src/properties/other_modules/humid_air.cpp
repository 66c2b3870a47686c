/*
 * Finds the viscosity of an air and vapour mixture from three values: kinetic theory for air and
 * for a fictitious mean molecule, and WaterViscosity for the vapour. They are blended by mole
 * fraction, in poise throughout, and turned into Pa s at the end.
 */
#include "properties/other_modules/humid_air.h"

#include <cmath>

#include "model/units.h"
#include "properties/constants.h"
#include "properties/polynomial.h"
#include "properties/water/water.h"

namespace quarzel::properties {

double kinetic_viscosity(const Molecule& molecule, double reduced_t, double collision_integral) {
    // The reduced temperature times the well depth restores the temperature in kelvin. Air at 20
    // degrees C has a reduced temperature of 3.022 and an integral of 1.034, which gives about
    // 1.82e-4 poise.
    return 2.6693e-5 * std::sqrt(molecule.molar_mass * reduced_t * molecule.well_depth) /
           (square(molecule.diameter) * collision_integral);
}

// The first approximation of the kinetic theory for two gases, in poise.
std::optional<double> humid_air_viscosity(double t, double air_mass_fraction,
                                          double vapour_density) {
    if (t <= 0) return std::nullopt;
    constexpr Molecule air{28.96, 3.617, 97};
    constexpr double ma = air.molar_mass;
    constexpr double mw = molar_mass::water;
    constexpr Molecule mixed{2 * ma * mw / (ma + mw), 3.136, 187.6459432015518};

    const double air_t = kelvin(t) / air.well_depth;
    const double mixed_t = kelvin(t) / mixed.well_depth;
    const double mu_air = kinetic_viscosity(air, air_t, 1.188 - 0.051 * air_t);
    const double mu_mixed = kinetic_viscosity(mixed, mixed_t, 1.48 - 0.412 * std::log(mixed_t));
    // The factor 10 turns Pa s into poise, to match the other two.
    const double mu_vapour = 10 * WaterViscosity(t).at(vapour_density);

    const double ya =
        air_mass_fraction / ma / ((1 - air_mass_fraction) / mw + air_mass_fraction / ma);
    const double yw = 1 - ya;
    const double f = 0.6 * 1.095 / mixed_t;
    const double c =
        2 * ya * yw * ma * mw * mu_mixed / (square(mixed.molar_mass) * mu_air * mu_vapour);
    const double x = square(ya) / mu_air + 2 * ya * yw / mu_mixed + square(yw) / mu_vapour;
    const double y = f * (square(ya) * ma / (mw * mu_air) + c + square(yw) * mw / (ma * mu_vapour));
    const double z =
        f * (square(ya) * ma / mw + (mu_air + mu_vapour) * c - 2 * ya * yw + square(yw) * mw / ma);
    // For pure air c vanishes and the factor 1 + z cancels, leaving mu_air; pure vapour leaves
    // mu_vapour in the same way.
    return (1 + z) / (x + y) / 10;
}

}  // namespace quarzel::properties
