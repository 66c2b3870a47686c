// The gas follows a two-parameter cubic equation of state, and counts as pure CO2 in its volume and
// its mixing terms. The model's own units are bar, cm3, mol and K.
#include "properties/co2/partitioning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/units.h"
#include "properties/constants.h"
#include "properties/polynomial.h"

namespace quarzel::properties {
namespace {

constexpr double r = 83.143242;            // bar cm3/(mol K)
constexpr double co2_repulsion = 27.8;     // b, cm3/mol
constexpr double water_repulsion = 18.18;  // cm3/mol
constexpr double water_molality = 55.506;  // mol/kg

// Average partial molar volumes in the liquid, cm3/mol.
constexpr double water_volume = 18.1;
constexpr double co2_volume = 32.6;

// Comparisons with it are false, so it passes through the tests of the callers without stopping
// them early.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double ln10 = std::numbers::ln10;
// Its quotient with ln10 is about 0.99982, not 1; putting the exact value here would shift every
// solubility away from 1 bar.
constexpr double rounded_ln10 = 2.303;  // as the model's pressure correction has it

}  // namespace

// Without ions this is 1. For a pure NaCl brine of molality m the exponent reduces to 2 lambda m +
// zeta m^2.
double SaltingOut::activity_coefficient(const Ions& ions) const {
    return std::exp(zeta * ions.chloride * (ions.monovalent_cations + ions.divalent_cations) +
                    2 * lambda * (ions.monovalent_cations + 2 * ions.divalent_cations) -
                    0.07 * ions.sulfate);
}

// The salt counts as fully dissociated NaCl, so each mole adds two moles of ions to the total. An
// activity coefficient above 1 lowers the CO2 molality in proportion.
Partition GasEquilibrium::with_brine(double salt_fraction) const {
    const double molality = salt_molality(salt_fraction);
    const Ions ions{.chloride = molality, .monovalent_cations = molality};
    const double co2_molality = salt_free_molality / salting_out.activity_coefficient(ions);
    const double total_molality = co2_molality + ions.total() + water_molality;
    // Below the boiling pressure, the gas is all steam and no CO2 dissolves.
    if (co2_molality < 0 && total_molality > 0) return {0, 1, co2_fugacity_coefficient};

    // The ratio holds per mole fraction of water in the liquid, which ions and CO2 dilute. With 1
    // mol/kg of salt and 1 of CO2, that fraction is 55.506 / (55.506 + 2 + 1) = 0.949.
    const double y = water_ratio * water_molality / total_molality;
    // Masses here are per kilogram of water, the 1000 g in the denominator below. Salt is counted
    // there too, so the result is a fraction of the whole liquid.
    const double co2_grams = co2_molality * molar_mass::co2;
    return {
        .co2_in_liquid = co2_grams / (co2_grams + molar_mass::salt * molality + 1000),
        .water_in_gas = molar_mass::water * y / ((1 - y) * molar_mass::co2 + molar_mass::water * y),
        .co2_fugacity_coefficient = co2_fugacity_coefficient};
}

// Everything that depends on temperature alone is worked out here, so that one object can serve
// many pressures and salinities.
Partitioning::Partitioning(double t) : t_(t) {
    const double tk = kelvin(t);
    inverse_rt_ = 1 / (r * tk);
    // Dividing by R T^1.5 b once leaves both attractions dimensionless.
    const double per_attraction = inverse_rt_ / (std::sqrt(tk) * co2_repulsion);
    co2_attraction_ = (7.54e7 - 4.13e4 * tk) * per_attraction;
    cross_attraction_ = 7.89e7 * per_attraction;

    log_k_water_ = ln10 * polynomial(t, -2.209, 0.03097, -0.0001098, 2.048e-7);
    log_k_gaseous_co2_ = ln10 * polynomial(t, 1.189, 0.01304, -5.446e-5);
    log_k_liquid_co2_ = ln10 * polynomial(t, 1.169, 0.01368, -5.38e-5);

    // The part of the coefficients without pressure. gas_at adds the part per bar, and for lambda
    // also a term in T ln p, which needs a positive pressure.
    salting_out_ = {.lambda = -0.411370585 + 6.07632013e-4 * tk + 97.5347708 / tk,
                    .zeta = 3.36389723e-4 - 1.9829898e-05 * tk};
    salting_out_per_bar_ = {.lambda = -0.0237622469 / tk + 0.0170656236 / (630 - tk),
                            .zeta = 2.1222083e-3 / tk - 0.00524873303 / (630 - tk)};
}

// FUGA.
Partitioning::Fugacity Partitioning::fugacity_coefficients(double bar, double molar_volume) const {
    // At or below the repulsion volume the pressure of the equation of state has passed its pole,
    // and the factor 1 / (V - b) is infinite or negative. The limit corresponds to about 1583
    // kg/m3; a negative density is caught here as well.
    if (molar_volume <= co2_repulsion) return {not_a_number, not_a_number};
    const double wide = molar_volume + co2_repulsion;
    const double crowding = 1 / (molar_volume - co2_repulsion);
    const double log_ratio = std::log(wide / molar_volume);
    const double per_repulsion =
        crowding + co2_attraction_ * (log_ratio * (1 / co2_repulsion) - 1 / wide);
    // With Z = p V / (R T) the volume cancels, leaving R T / (p (V - b)).
    const double free_volume_factor = crowding / (bar * inverse_rt_);  // V / ((V - b) Z)
    // Only the component's own repulsion and its attraction to CO2 differ between the two calls;
    // the other factors belong to the gas as a whole.
    const auto coefficient = [&](double repulsion, double attraction) {
        return free_volume_factor *
               std::exp(repulsion * per_repulsion - 2 * attraction * log_ratio);
    };
    return {coefficient(water_repulsion, cross_attraction_),
            coefficient(co2_repulsion, co2_attraction_)};
}

GasEquilibrium Partitioning::gas_at(double p, double co2_density) const {
    const double bar = p / pascals_per_bar;
    // From kg/m3 to cm3/mol: 440 kg/m3 gives about 100.
    const double molar_volume = 1000 * molar_mass::co2 / co2_density;
    const Fugacity fugacity = fugacity_coefficients(bar, molar_volume);

    // Both conditions are needed: at 35 degrees C even dense CO2 takes the gaseous constant. The
    // switch is abrupt, so the solubility is not quite continuous in pressure where the volume
    // crosses 94.
    const bool liquid_co2 = t_ < 31 && molar_volume < 94;
    // Zero at 1 bar, where the logarithms of the constants apply uncorrected.
    const double per_volume = (bar - 1) * inverse_rt_ * (ln10 / rounded_ln10);
    const double k_water = std::exp(log_k_water_ + water_volume * per_volume);
    const double k_co2 =
        std::exp((liquid_co2 ? log_k_liquid_co2_ : log_k_gaseous_co2_) + co2_volume * per_volume);

    // Over pure water, the mole fractions y of water in the gas and x of CO2 in the liquid obey
    // y = a (1 - x) and x = b (1 - y), so that x / (1 - x) = b (1 - a) / (1 - b).
    const double a = k_water / (fugacity.water * bar);
    // The constant for CO2 is on the molality scale; dividing by the molality of water turns b
    // into a ratio of mole fractions.
    const double b = fugacity.co2 * bar / (water_molality * k_co2);
    // With a = 0.01 and b = 0.02, x / (1 - x) is 0.0202 and the molality 1.12. When a exceeds 1
    // while b is below 1, the molality turns negative, which with_brine reads as a gas of steam
    // alone.
    return {.water_ratio = a,
            .salt_free_molality = water_molality * b * (1 - a) / (1 - b),
            .salting_out = {.lambda = salting_out_.lambda + salting_out_per_bar_.lambda * bar +
                                      1.41335834e-5 * kelvin(t_) * std::log(bar),
                            .zeta = salting_out_.zeta + salting_out_per_bar_.zeta * bar},
            .co2_fugacity_coefficient = fugacity.co2};
}

Result<EquilibriumGas> equilibrium_gas(const Partitioning& partitioning, DissolvedCo2 liquid,
                                       double start_pressure, const Co2Table& table,
                                       const std::optional<Co2Cell>& fixed_cell) {
    constexpr int max_iterations = 50;
    constexpr double tolerance = 1e-12;
    constexpr double lowest_pressure = 1e4;
    const double t = partitioning.temperature();
    const auto partition_at = [&](double p) {
        return partitioning.at(p, liquid.salt_fraction,
                               fixed_cell ? *fixed_cell : table.cell(t, p));
    };

    // At 2e7 Pa the step is 0.2 Pa; the cap of 1 Pa takes over above 1e8 Pa.
    const double step = std::min(1e-8 * start_pressure, 1.0);
    double p = start_pressure;
    Partition here;
    for (int i = 0; i < max_iterations; ++i) {
        here = partition_at(p);
        const double shortfall = liquid.co2_fraction - here.co2_in_liquid;
        if (std::abs(shortfall) <= tolerance) return EquilibriumGas{p, here.water_in_gas};
        // The slope is taken afresh at each pressure, so an iteration costs two partitionings.
        const double rise = partition_at(p + step).co2_in_liquid - here.co2_in_liquid;
        // Where both pressures give steam alone, both solubilities are 0 and the division below
        // would fail.
        if (rise == 0) break;
        p += shortfall * step / rise;
        // Keeps an overshoot from reaching the logarithm of a pressure that is not positive.
        if (p < lowest_pressure) break;
    }
    // Unless the slope was zero, p has already moved on from the pressure that `here` belongs to.
    // NaN solubilities also end here, after all the iterations.
    return Fault{Fault::Kind::co2_partial_pressure,
                 t,
                 liquid.salt_fraction,
                 {liquid.co2_fraction, start_pressure, p, here.co2_in_liquid}};
}

// Solubility at `low` stays below the brine's CO2 and at `high` reaches it, but neither end is
// checked at the start. If the brine could hold its CO2 throughout, the result closes in on 1 bar;
// if nowhere, `highest_pressure` comes back unchanged.
double safe_start_pressure(const Partitioning& partitioning, DissolvedCo2 liquid,
                           double highest_pressure, const Co2Table& table) {
    double low = pascals_per_bar;
    double high = highest_pressure;
    // The width is relative: from 6e7 Pa to a solution near 1e7 Pa takes about 33 halvings.
    while (high - low > 1e-9 * high) {
        const double p = (low + high) / 2;
        // A NaN solubility fails the comparison below and so moves `high` down.
        const Partition here =
            partitioning.at(p, liquid.salt_fraction, table.cell(partitioning.temperature(), p));
        (here.co2_in_liquid < liquid.co2_fraction ? low : high) = p;
    }
    return high;
}

}  // namespace quarzel::properties
