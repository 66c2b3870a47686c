/*
 * Inverts the saturation line and offers simpler correlations for viscosity and thermal
 * conductivity, besides the viscosity of humid air. The inversion searches on
 * saturation_pressure() and so shares its temperature limits. The humid-air function combines
 * kinetic_viscosity() for air and for the unlike pair with WaterViscosity for the vapour, working
 * in poise until its last step. The functions keep no state between calls.
 */
#include "properties/water_extras.h"

#include <algorithm>
#include <cmath>

#include "model/units.h"
#include "properties/constants.h"
#include "properties/polynomial.h"
#include "properties/water.h"

namespace quarzel::properties {

std::optional<double> saturation_temperature(double p, double guess) {
    constexpr int max_steps = 100;
    // The estimate gives about 95.5 degrees C for 101325 Pa, close enough to start from. At 700 Pa
    // it gives about -9.5, outside the saturation line, so the search starts at 5 instead.
    double t = guess != 0 ? guess : std::max(4606 / (24.02 - std::log(p)) - zero_celsius, 5.0);
    // The step is fixed by the starting temperature and serves every slope below.
    const double step = 1e-8 * t;
    for (int i = 0; i < max_steps; ++i) {
        const auto here = saturation_pressure(t);
        if (!here) break;
        if (std::abs((p - *here) / p) <= 1e-10) return t;
        const auto next = saturation_pressure(t + step);
        if (!next) break;
        // A Newton step, with the slope taken from the two pressures. A step that leaves the range
        // ends the search at the next evaluation.
        t += (p - *here) * step / (*next - *here);
    }
    return std::nullopt;
}

double simple_liquid_viscosity(double t, double overpressure) {
    // At 20 degrees C and no overpressure this gives about 1.0e-3 Pa s. The pressure correction
    // changes sign at 31.85 degrees C: below it, overpressure lowers the viscosity.
    return 241.4e-7 * std::pow(10.0, 247.8 / (t + 133.15)) *
           (1 + overpressure * (t - 31.85) * 1.0467e-11);
}

double simple_steam_viscosity(double t, double density) {
    const double dilute = 80.4 + 0.407 * t;
    // The sums are in units of 1e-7 Pa s. Up to 350 degrees C the density term is linear and
    // depends on temperature; above, it is a cubic in the density alone.
    if (t <= 350) return 1e-7 * (dilute - density * (1858 - 5.9 * t) * 0.001);
    return 1e-7 * polynomial(density, dilute, 0.353, 0.0006765, 1.021e-07);
}

LiquidAndSteam simple_viscosities(double t, double overpressure, double steam_density) {
    return {simple_liquid_viscosity(t, overpressure), simple_steam_viscosity(t, steam_density)};
}

LiquidAndSteam thermal_conductivities(double t, double overpressure, double steam_density) {
    const double theta = kelvin(t) / zero_celsius;
    // A polynomial in the overpressure in bar, whose coefficients are polynomials in theta. At
    // theta = 1 without overpressure it is 568.66, which the final factor 0.001 turns into about
    // 0.569 W/(m K).
    const double liquid = polynomial(
        overpressure / pascals_per_bar, polynomial(theta, -922.47, 2839.5, -1800.7, 525.77, -73.44),
        polynomial(theta, -0.9473, 2.5186, -2.0012, 0.51536),
        polynomial(theta, 0.0016563, -0.0038929, 0.0029323, -0.00071693));
    // Here t stays in degrees C and has to be above 0, because the density-squared term divides by
    // t^4.2.
    const double steam =
        polynomial(steam_density, 0.001 * polynomial(t, 17.6, 0.0587, 0.000104, -4.51e-08),
                   1e-6 * polynomial(t, 103.51, 0.4198, -2.771e-05), 214820 / std::pow(t, 4.2));
    return {0.001 * liquid, steam};
}

double kinetic_viscosity(const Molecule& molecule, double reduced_t, double collision_integral) {
    // Multiplying reduced_t by the well depth restores the temperature in kelvin under the root.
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
    // Stands for the unlike pair of air and water; its molar mass is the harmonic mean of the two.
    constexpr Molecule mixed{2 * ma * mw / (ma + mw), 3.136, 187.6459432015518};

    const double air_t = kelvin(t) / air.well_depth;
    const double mixed_t = kelvin(t) / mixed.well_depth;
    const double mu_air = kinetic_viscosity(air, air_t, 1.188 - 0.051 * air_t);
    const double mu_mixed = kinetic_viscosity(mixed, mixed_t, 1.48 - 0.412 * std::log(mixed_t));
    // The factor 10 turns Pa s into poise, to match the two kinetic values; the division by 10 at
    // the end undoes it.
    const double mu_vapour = 10 * WaterViscosity(t).at(vapour_density);

    // Mass fraction to mole fraction: equal masses of air and vapour give about 0.24 for air, the
    // heavier molecule.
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
    // For pure air yw and c are 0, y is z / mu_air and the quotient reduces to mu_air. Pure vapour
    // reduces to mu_vapour in the same way, which makes both ends a handy check after a change.
    return (1 + z) / (x + y) / 10;
}

}  // namespace quarzel::properties
