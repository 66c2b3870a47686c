/*
 * Closed formulas give the properties of CO2 where no table applies, and its behaviour once
 * dissolved. The dilute-gas state takes its viscosity from the isobar interpolation, while the
 * partial pressure and the heat of solution rest on one polynomial for Henry's coefficient. The
 * only state kept is the pair of coefficients in a HeatOfSolution, which hold for the temperature
 * it was built with.
 */
#include "properties/co2/correlations.h"

#include <array>
#include <cmath>
#include <numbers>

#include "model/units.h"
#include "properties/constants.h"
#include "properties/polynomial.h"

namespace quarzel::properties {
namespace {

struct ViscosityIsobar {
    double bar;
    std::array<double, 5> coefficients;  // of the temperature, in 1e-8 Pa s
};

// Pressures must ascend without repeats: the search and the division by their difference rely on
// it.
constexpr std::array<ViscosityIsobar, 5> viscosity_isobars{{
    {0, {1357.8, 4.9227, -0.0029661, 2.8529e-6, -2.1829e-9}},
    {100, {3918.9, -35.984, 0.25825, -0.00071178, 6.9578e-7}},
    {150, {9660.7, -135.479, 0.90087, -0.0024727, 2.4156e-6}},
    {200, {13156.6, -179.352, 1.12474, -0.00298864, 2.85911e-6}},
    {300, {14796.8, -160.731, 0.850257, -0.00199076, 1.73423e-6}},
}};

/// In pure water, in bar.
double henry_coefficient(double t) {
    return polynomial(t, 783.666, 19.6025, 0.820574, -0.00740674, 2.1838e-5, -2.20999e-8);
}

double henry_coefficient_slope(double t) {
    return polynomial(t, 19.6025, 1.641148, -0.02222022, 8.7352e-5, -1.104995e-7);
}

}  // namespace

Co2Properties co2_outside_table(double t, double p) {
    const double tk = kelvin(t);
    const double mpa = p * 1e-6;
    const double a = std::pow(tk / 100, 3.3333333333);
    const double megajoules = 1.667 + 0.001542 * tk - 0.7948 * std::log10(tk) - 41.35 / tk -
                              0.3571 * mpa * (1 + 0.07576 * mpa) / a;
    return {.density = mpa / (0.00018882 * tk - (0.0824 + 0.01249 * mpa) * mpa / a),
            .viscosity = co2_gas_viscosity(t, p),
            .enthalpy = 1e6 * megajoules - 364.256 + 788490.0};
}

double co2_gas_viscosity(double t, double p) {
    const double bar = p / pascals_per_bar;
    // At 120 bar the search stops at the 150 bar isobar, and the weight is (120 - 100) / 50 = 0.4.
    // Above 300 bar the last pair stays in use with a weight over 1, which extrapolates.
    std::size_t above = 1;
    while (above + 1 < viscosity_isobars.size() && bar > viscosity_isobars[above].bar) ++above;
    const ViscosityIsobar& lower = viscosity_isobars[above - 1];
    const ViscosityIsobar& upper = viscosity_isobars[above];
    const double weight = (bar - lower.bar) / (upper.bar - lower.bar);
    return 1e-8 * ((1 - weight) * polynomial(t, lower.coefficients) +
                   weight * polynomial(t, upper.coefficients));
}

double dissolved_co2_density(double t) {
    const double molar_volume = polynomial(t, 37.51, -9.585e-2, 8.740e-4, -5.044e-7);  // cm3/mol
    // g/mol over cm3/mol is g/cm3, hence the factor 1000.
    return molar_mass::co2 / molar_volume * 1000;
}

double henry_pressure(double t, double co2_fraction) {
    const double co2_moles = co2_fraction / molar_mass::co2;
    const double mole_fraction = co2_moles / ((1 - co2_fraction) / molar_mass::water + co2_moles);
    return henry_coefficient(t) * pascals_per_bar * mole_fraction;
}

// The heat is -R T^2 / M times the slope of the logarithm of Henry's coefficient in the brine.
HeatOfSolution::HeatOfSolution(double t) {
    const double scale = -square(kelvin(t)) * gas_constant / molar_mass::co2;
    // Slope of a decimal logarithm per unit of molality, which is why ln10 enters below.
    const double salting_out_slope =
        polynomial(t, -0.000717823, 9.87708e-6, -3.11478e-8, 4.32932e-11);
    in_water_ = scale * henry_coefficient_slope(t) / henry_coefficient(t);
    per_molality_ = scale * salting_out_slope * std::numbers::ln10;
}

}  // namespace quarzel::properties
