/*
 * Evaluates closed formulas for water and steam, with no state and no range checks, so the caller
 * must keep the temperature in range.
 */
#include "properties/other_modules/water_fits.h"

#include <cmath>

#include "model/units.h"
#include "properties/polynomial.h"

namespace quarzel::properties {

double simple_liquid_viscosity(double t, double overpressure) {
    // At 20 degrees C and no overpressure this is about 1.0e-3 Pa s. The pressure term changes
    // sign at 31.85 degrees C.
    return 241.4e-7 * std::pow(10.0, 247.8 / (t + 133.15)) *
           (1 + overpressure * (t - 31.85) * 1.0467e-11);
}

double simple_steam_viscosity(double t, double density) {
    const double dilute = 80.4 + 0.407 * t;
    // Both branches start from the dilute value, so they agree at zero density.
    if (t <= 350) return 1e-7 * (dilute - density * (1858 - 5.9 * t) * 0.001);
    return 1e-7 * polynomial(density, dilute, 0.353, 0.0006765, 1.021e-07);
}

LiquidAndSteam simple_viscosities(double t, double overpressure, double steam_density) {
    return {simple_liquid_viscosity(t, overpressure), simple_steam_viscosity(t, steam_density)};
}

LiquidAndSteam thermal_conductivities(double t, double overpressure, double steam_density) {
    const double theta = kelvin(t) / zero_celsius;
    const double liquid = polynomial(
        overpressure / pascals_per_bar, polynomial(theta, -922.47, 2839.5, -1800.7, 525.77, -73.44),
        polynomial(theta, -0.9473, 2.5186, -2.0012, 0.51536),
        polynomial(theta, 0.0016563, -0.0038929, 0.0029323, -0.00071693));
    // The last coefficient divides by a power of t, so t must be above 0. At 100 degrees C the
    // first one is about 0.0245 W/(m K).
    const double steam =
        polynomial(steam_density, 0.001 * polynomial(t, 17.6, 0.0587, 0.000104, -4.51e-08),
                   1e-6 * polynomial(t, 103.51, 0.4198, -2.771e-05), 214820 / std::pow(t, 4.2));
    return {0.001 * liquid, steam};
}

}  // namespace quarzel::properties
