/*
 * Computes density, viscosity and enthalpy of brine by correcting those of pure water for salt and
 * pressure. Brine::at checks that liquid water exists at the temperature, and the constructor then
 * works out once what depends on the temperature alone. salt_effects adds what depends on the salt
 * and water_at what depends on the pressure, so a caller can vary one and keep the other. combine
 * joins the two, which must come from the same Brine.
 */
#include "properties/salt/brine.h"

#include <algorithm>
#include <cmath>

#include "model/units.h"
#include "properties/constants.h"
#include "properties/polynomial.h"

namespace quarzel::properties {
namespace {

using BrineEnthalpy = FluidOptions::BrineEnthalpy;

constexpr double joules_per_calorie = 4.184;

/// 1/Pa.
double compressibility(double t, double critical_t, double molality) {
    constexpr double psi_per_pascal = 0.0001450377;
    // tau shrinks to 0 as the brine nears its critical temperature, and above it the roots have no
    // value. x is the mole fraction of the salt, from the moles of water in 1 kg. The product with
    // the two roots is tau^1.25.
    const double tau = 1 - kelvin(t) / kelvin(critical_t);
    const double x = molality / (1000 / molar_mass::water + molality);
    return psi_per_pascal * 1.14e-6 /
           (tau * std::sqrt(std::sqrt(tau)) - 5.6 * x * std::sqrt(x) + 0.005);
}

double viscosity_ratio(double t, double molality) {
    // Without salt both parts reduce to their constants, 1 and 0, so the ratio is exactly 1.
    return polynomial(molality, 1.0, 0.0816, 0.0122, 0.000128) +
           0.000629 * t * (1 - std::exp(-0.7 * molality));
}

/// The enthalpy at the vapour pressure, from those of the water and the salt and a heat of mixing.
double pallendor_enthalpy(double t, double salt_fraction, double molality, double water_enthalpy) {
    const double salt_enthalpy =
        t * polynomial(t, -25.9293, 0.16792, -0.00083624) * joules_per_calorie / molar_mass::salt;
    const double per_mole = polynomial(t, polynomial(molality, -9633.6, -4080.0, 286.49),
                                       polynomial(molality, 166.58, 68.577, -4.6856),
                                       polynomial(molality, -0.90963, -0.36524, 0.0249667),
                                       polynomial(molality, 0.0017965, 0.00071924, -4.9e-05));
    // Joules per gram of solution, like the salt's enthalpy above; the factor of 1000 below brings
    // both to the J/kg of the water. Without salt this is 0 and the result is the water's
    // enthalpy.
    const double mixing =
        joules_per_calorie / (1000 + molar_mass::salt * molality) * molality * per_mole;
    return (1 - salt_fraction) * water_enthalpy + 1000 * (salt_fraction * salt_enthalpy + mixing);
}

/// The enthalpy at the vapour pressure, from a fit in Btu/lb and degrees F that begins at 5 % salt.
double brunnet_enthalpy(double t, double salt_fraction, double water_enthalpy) {
    constexpr double weakest = 0.05;
    constexpr double joules_per_kg_in_btu_per_lb = 2326;
    const double x = std::max(salt_fraction, weakest);
    const double factor = polynomial(x, 0.2447, 0.5337, 1.379, -6.679, 9.47);
    const double exponent = polynomial(x, 1.225, -0.4617, -1.002, 5.58, -5.371, -4.615);
    const double fitted = factor * std::pow(1.8 * t + 32, exponent) * joules_per_kg_in_btu_per_lb;
    // Below 5 % the result runs in a straight line from pure water to the fit at 5 %: at 2 % it
    // lies 0.4 of the way. At 5 % both forms agree, so there is no jump.
    if (salt_fraction > weakest) return fitted;
    return water_enthalpy + (fitted - water_enthalpy) / weakest * salt_fraction;
}

}  // namespace

std::optional<double> critical_temperature(double salt_fraction) {
    constexpr int max_steps = 30;
    const double percent = 100 * salt_fraction;
    double t = 374.1;
    for (int i = 0; i < max_steps; ++i) {
        const double excess =
            polynomial(t, -92.68248181476149, 0.43077335, -0.00062561155, 3.6441625e-7) - percent;
        // A Newton step: the divisor is the derivative of the cubic above, so its coefficients
        // must change with those (0.0012512231 is twice 0.00062561155). The loop ends when a step
        // is 0.1 degrees or less; 30 steps without that give no result.
        const double step = excess / polynomial(t, 0.43077335, -0.0012512231, 1.09324875e-6);
        t -= step;
        if (std::abs(step) <= 0.1) return std::max(t, 374.15);
    }
    return std::nullopt;
}

Result<Brine> Brine::at(double t, const FluidOptions& options) {
    const auto vapour_pressure = saturation_pressure(t);
    if (!vapour_pressure) return Fault{Fault::Kind::water_vapour_pressure, t};
    const LiquidWater liquid(t);
    // This has to come before the constructor, which evaluates the liquid at this pressure.
    if (!liquid.exists_at(*vapour_pressure)) return Fault{Fault::Kind::liquid_water, t};
    return Brine(t, *vapour_pressure, liquid, options);
}

// Only the address of the options is kept, so they must outlive the Brine. The three enthalpy
// deviations are coefficients for the percentage of salt, already evaluated at this temperature.
Brine::Brine(double t, double water_vapour_pressure, const LiquidWater& liquid,
             const FluidOptions& options)
    : options_(&options),
      t_(t),
      log_kelvin_(std::log(kelvin(t))),
      liquid_(liquid),
      viscosity_(t),
      water_vapour_pressure_(water_vapour_pressure),
      enthalpy_deviation_{polynomial(t, 0.2985, -0.07819, 0.0003479, -1.203e-6),
                          polynomial(t, -0.07257, 0.002169, -1.809e-05, 5.91e-8),
                          polynomial(t, 0.001071, -3.343e-05, 3.45e-7, -1.131e-9)} {
    const WaterState saturated = liquid.at(water_vapour_pressure);
    saturated_enthalpy_ = saturated.enthalpy(water_vapour_pressure);
    // In cm3/g, and set before the two salt volumes below, which are computed from it.
    saturated_volume_ = 1000 / saturated.density;
    salt_volume_ = polynomial(saturated_volume_, -167.219, 448.55, -261.07);
    salt_volume_slope_ =
        (13.97 * saturated_volume_ - 13.644) * square(3.1975 / (3.1975 - saturated_volume_));
}

Result<SaltEffects> Brine::salt_effects(double salt_fraction) const {
    const double molality = salt_molality(salt_fraction);
    // Without salt, or with the option off, the known value for pure water serves and cannot fail.
    const auto vapour_pressure = options_->salt_lowers_vapour_pressure && molality != 0
                                     ? saturation_pressure(equivalent_temperature(molality))
                                     : water_vapour_pressure_;
    if (!vapour_pressure) return Fault{Fault::Kind::brine_vapour_pressure, t_, salt_fraction};
    // The other members are left at their defaults; combine does not read them when this option is
    // off.
    if (!options_->properties_depend_on_salt) return SaltEffects{0, *vapour_pressure};

    const auto critical_t = critical_temperature(salt_fraction);
    if (!critical_t) return Fault{Fault::Kind::critical_temperature, t_, salt_fraction};
    return SaltEffects{.molality = molality,
                       .vapour_pressure = *vapour_pressure,
                       .saturated_density = saturated_density(molality),
                       .compressibility = compressibility(t_, *critical_t, molality),
                       .viscosity_ratio = viscosity_ratio(t_, molality),
                       .enthalpy = enthalpy_term(salt_fraction, molality)};
}

CompressedWater Brine::water_at(double p) const {
    const double reference = reference_pressure(p);
    const WaterState state = liquid_.at(reference);
    CompressedWater water{p, state.density, viscosity_.at(state.density),
                          state.enthalpy(reference)};
    // The ostrel form adds its salt term straight to this enthalpy, so it needs the actual
    // pressure and not the raised reference. With a vapour pressure of 3000 Pa, salt and p = 3500,
    // the reference is 4000 but the enthalpy is taken at 3500.
    const double liquid_pressure = std::max(p, water_vapour_pressure_);
    if (options_->brine_enthalpy == BrineEnthalpy::ostrel && reference != liquid_pressure) {
        water.enthalpy = liquid_.at(liquid_pressure).enthalpy(liquid_pressure);
    }
    return water;
}

BrineProperties Brine::combine(const SaltEffects& salt, const CompressedWater& water) const {
    if (!options_->properties_depend_on_salt) {
        return {water.density, water.viscosity, water.enthalpy};
    }
    const double compression = water.pressure - salt.vapour_pressure;
    // A compression of 1e7 Pa at 4e-10 per Pa divides the saturated density by 0.996.
    const double density = salt.saturated_density / (1 - compression * salt.compressibility);
    const double viscosity = water.viscosity * salt.viscosity_ratio;
    if (options_->brine_enthalpy == BrineEnthalpy::ostrel) {
        return {density, viscosity, water.enthalpy + salt.enthalpy};
    }
    // Pressure raises the enthalpy by the same share as that of pure water.
    const double share_per_pascal =
        (water.enthalpy - saturated_enthalpy_) /
        (saturated_enthalpy_ * (reference_pressure(water.pressure) - water_vapour_pressure_));
    // The reference lies at least 1000 Pa above the vapour pressure here, so the quotient does not
    // divide by 0. If water rises from 400000 to 409000 J/kg over 1e7 Pa, the share is 2.25e-9 per
    // Pa, and the same compression multiplies the brine's enthalpy by 1.0225.
    return {density, viscosity, salt.enthalpy * (1 + compression * share_per_pascal)};
}

/// The temperature at which pure water has the brine's vapour pressure.
double Brine::equivalent_temperature(double molality) const {
    // At molality 0, a is 1 and b is 0, and the result is the temperature itself.
    const double a = polynomial(molality, 1.0, 5.93582e-6, -5.19386e-5, 1.23156e-5);
    const double b = molality * polynomial(molality, 1.1542e-6, 1.41254e-7, -1.92476e-8,
                                           -1.70717e-9, 1.0539e-10);
    return std::exp(log_kelvin_ / (a + b * kelvin(t_))) - zero_celsius;
}

double Brine::saturated_density(double molality) const {
    // The volume that a mole of salt takes up changes with the root of the molality. The quotient
    // below is the mass over the volume of 1 kg of water with its salt; without salt it gives the
    // density of pure water.
    const double salt_volume = salt_volume_ + salt_volume_slope_ * std::sqrt(molality);
    return 1000 * (1000 + molar_mass::salt * molality) /
           (1000 * saturated_volume_ + molality * salt_volume);
}

double Brine::enthalpy_term(double salt_fraction, double molality) const {
    // The first two forms return the enthalpy of the whole brine, the last only the difference
    // from water. combine depends on this: it multiplies the former by a pressure factor and adds
    // the latter to the water's enthalpy.
    switch (options_->brine_enthalpy) {
        case BrineEnthalpy::pallendor:
            return pallendor_enthalpy(t_, salt_fraction, molality, saturated_enthalpy_);
        case BrineEnthalpy::brunnet:
            return brunnet_enthalpy(t_, salt_fraction, saturated_enthalpy_);
        case BrineEnthalpy::ostrel:
            break;
    }
    const double percent = 100 * salt_fraction;
    return 1000 * percent * polynomial(percent, enthalpy_deviation_);
}

/// Where the pure water is taken: never below its vapour pressure, and far enough above it for a
/// difference quotient when the salt counts.
double Brine::reference_pressure(double p) const {
    const double margin = options_->properties_depend_on_salt ? 1000 : 0;
    // water_at and combine both call this with the same p, so the pressure in the quotient is the
    // one at which the enthalpy was taken.
    return std::max(p, water_vapour_pressure_ + margin);
}

}  // namespace quarzel::properties
