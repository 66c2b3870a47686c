/*
 * Evaluates the separate factors of a rate, each from its law and one state variable, with the
 * slopes that the analytic derivatives need. The forms of F share power_of, which applies the
 * chain rule.
 */
#include "chemistry/reactions/rate_laws.h"

#include <cmath>

#include "chemistry/reactions/mass_action.h"
#include "model/units.h"

namespace quarzel::chemistry {
namespace {

/// x^exponent, from x and its slope.
Factor power_of(Factor x, double exponent) {
    if (exponent == 1) return x;
    return {raised(x.value, exponent), exponent * raised(x.value, exponent - 1) * x.slope};
}

}  // namespace

double arrhenius_factor(double activation_energy, double temperature) {
    constexpr double molar_gas = 0.0083144;  // kJ/(mol K)
    // At 25 degrees C the difference is 0 and the factor is 1.
    return std::exp(-activation_energy * (1 / kelvin(temperature) - 1 / kelvin(25)) / molar_gas);
}

double rate_constant(const RateLaw& law, double temperature) {
    const double t = kelvin(temperature);
    // With a, b and c at 0 the power of ten is 1, leaving k25 and the Arrhenius factor.
    return law.k25 * arrhenius_factor(law.activation_energy, temperature) *
           ten_to(law.a * t + law.b + law.c / t);
}

// For Omega 0.25, theta 0.5 and eta 2, inner is 0.5, F is 0.25 and the slope is -0.25. Omega
// should be below 1, as a negative base has no real fractional power.
Factor undersaturation_power(const RateLaw& law, double omega) {
    const double inner = raised(omega, law.theta);
    return power_of({1 - inner, -law.theta * inner}, law.eta);
}

Factor supersaturation_power(const RateLaw& law, double omega, double threshold) {
    const double inner = raised(omega, law.theta);
    return power_of({inner - threshold, law.theta * inner}, law.eta);
}

Factor logarithmic_affinity(const RateLaw& law, double omega) {
    // The slope of |ln Omega| is -1 below saturation and 1 above.
    const Factor inner = power_of({std::abs(std::log(omega)), omega < 1 ? -1.0 : 1.0}, law.theta);
    const double decay = std::exp(-law.eta * inner.value);
    return {1 - decay, decay * law.eta * inner.slope};
}

Factor steep_supersaturation(const RateLaw& law, double omega) {
    const double rising = raised(omega, law.theta);
    const double falling = 1 / (rising * rising);
    // For Omega 2 and theta 1, F is 2 - 0.25 = 1.75 and the slope is 2.5.
    return {rising - falling, law.theta * (rising + 2 * falling)};
}

Factor ph_factor(const PhDependence& dependence, double activity) {
    // The names bind by position, so they rely on the member order of PhDependence.
    const auto [acid_activity, acid_slope, basic_activity, basic_slope] = dependence;
    if (activity > acid_activity) return {raised(activity / acid_activity, acid_slope), acid_slope};
    if (activity < basic_activity) {
        // With a basic limit of 1e-8 and a slope of 0.5, an activity of 1e-10 gives 0.01^-0.5 =
        // 10.
        return {raised(activity / basic_activity, -basic_slope), -basic_slope};
    }
    return {1, 0};
}

}  // namespace quarzel::chemistry
