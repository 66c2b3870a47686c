/*
 * Computes the density, viscosity and enthalpy of CO2 at one temperature from the slopes of its
 * Helmholtz energy. Building an Isotherm fixes what depends on temperature alone. density_at then
 * finds the density for a pressure by trying pressure_at between bounds, which come from the
 * saturation curves below the critical temperature, and with_density turns a density into the
 * three properties. Pressure and enthalpy both rest on residual_slopes, so a change there moves
 * the two together.
 */
#include "co2tab/span_wagner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "co2tab/helmholtz_terms.h"
#include "model/units.h"
#include "properties/polynomial.h"

namespace quarzel::co2tab {
namespace {

using properties::cube;
using properties::polynomial;
using properties::power;
using properties::square;

constexpr double critical_kelvin = kelvin(critical_celsius);
constexpr double critical_density = 467.6;
constexpr double critical_pressure = 7.3773e6;
constexpr double r = 188.9241;  // J/(kg K)

/// Puts the enthalpy on the scale of the correlation that the simulator uses below 1 bar, J/kg.
constexpr double enthalpy_offset = 809500;

/// The derivative of the ideal-gas Helmholtz energy by tau.
double ideal_slope(double tau) {
    constexpr std::array<std::pair<double, double>, 5> vibrations{{{1.99427042, 3.15163},
                                                                   {0.62105248, 6.11190},
                                                                   {0.41195293, 6.77708},
                                                                   {1.04028922, 11.32384},
                                                                   {0.08327678, 27.08792}}};
    double slope = -3.70454304 + 2.5 / tau;
    // The slope of a ln(1 - exp(-theta tau)) is a theta / (exp(theta tau) - 1), and expm1 gives
    // that divisor without losing digits when the exponent is small.
    for (const auto& [a, theta] : vibrations) slope += a * theta / std::expm1(theta * tau);
    return slope;
}

}  // namespace

// Above the critical temperature the distance below it is held at 0, because the fractional powers
// in the saturation curves have no real value for a negative base. The three curves then return
// the critical pressure or density.
Isotherm::Isotherm(double celsius)
    : kelvin_(kelvin(celsius)),
      tau_(critical_kelvin / kelvin_),
      below_critical_(std::max(0.0, 1 - kelvin_ / critical_kelvin)) {
    for (const RegularTerm& term : regular_terms) {
        // The temperature part of each regular term, in the order of the table, since
        // residual_slopes pairs the two by index. Bisection evaluates the terms many times at one
        // temperature and reuses these.
        factors_.push_back(term.n * std::pow(tau_, term.t));
    }
}

double Isotherm::saturation_pressure() const {
    const double x = below_critical_;
    return critical_pressure * std::exp(tau_ * (-7.0602087 * x + 1.9391218 * std::pow(x, 1.5) -
                                                1.6463597 * square(x) - 3.2995634 * power(x, 4)));
}

double Isotherm::saturated_liquid_density() const {
    const double x = below_critical_;
    return critical_density *
           std::exp(1.9245108 * std::pow(x, 0.34) - 0.62385555 * std::sqrt(x) -
                    0.32731127 * std::pow(x, 10.0 / 6) + 0.39245142 * std::pow(x, 11.0 / 6));
}

double Isotherm::saturated_gas_density() const {
    const double x = below_critical_;
    return critical_density *
           std::exp(-1.7074879 * std::pow(x, 0.34) - 0.82274670 * std::sqrt(x) - 4.6008549 * x -
                    10.111178 * std::pow(x, 7.0 / 3) - 29.742252 * std::pow(x, 14.0 / 3));
}

// Bisection, on a branch where the pressure rises with the density.
double Isotherm::density_at(double pressure) const {
    // Densities are sought from 0 to 1400 kg/m3. A pressure beyond that range would end at one of
    // the bounds without an error.
    double low = 0;
    double high = 1400;
    if (below_critical_ > 0) {
        // Between the saturated densities one pressure can belong to several densities, so the
        // search keeps to one side. At exactly the saturation pressure it takes the liquid.
        if (pressure >= saturation_pressure()) {
            low = saturated_liquid_density();
        } else {
            high = saturated_gas_density();
        }
    }
    // The width is measured against the upper bound, so a thin gas is found to as many digits as a
    // liquid. Near 1400 it takes about 40 halvings. Too low a pressure at the middle raises the
    // lower bound, and otherwise the upper one comes down.
    while (high - low > 1e-12 * high) {
        const double middle = (low + high) / 2;
        (pressure_at(middle) < pressure ? low : high) = middle;
    }
    return (low + high) / 2;
}

properties::Co2Properties Isotherm::with_density(double density) const {
    const Slopes slopes = residual_slopes(density / critical_density);
    // The residual slopes already contain their factors tau and delta, while ideal_slope is a
    // plain derivative and still has to be multiplied by tau.
    const double reduced_enthalpy = 1 + tau_ * ideal_slope(tau_) + slopes.by_tau + slopes.by_delta;
    return {density, viscosity_at(density), r * kelvin_ * reduced_enthalpy + enthalpy_offset};
}

// Returns delta times the derivative by delta, and tau times the derivative by tau. A term
// multiplied by its logarithmic derivative gives just that: at delta = tau = 1 the second regular
// term, 2.9385 delta tau^0.75, adds 2.9385 to the first sum and 0.75 x 2.9385 = 2.2039 to the
// second.
Isotherm::Slopes Isotherm::residual_slopes(double delta) const {
    Slopes slopes;
    // Each term, with the derivatives of its logarithm by those of delta and tau.
    const auto add = [&](double value, double by_delta, double by_tau) {
        slopes.by_delta += value * by_delta;
        slopes.by_tau += value * by_tau;
    };
    for (std::size_t i = 0; i < regular_terms.size(); ++i) {
        const RegularTerm& term = regular_terms[i];
        // Without the test, a term with c = 0 would be damped by exp(-1), as delta^0 is 1.
        const double damping = term.c == 0 ? 0 : power(delta, term.c);
        add(factors_[i] * power(delta, term.d) * std::exp(-damping), term.d - term.c * damping,
            term.t);
    }
    for (const GaussianTerm& term : gaussian_terms) {
        const double off_delta = delta - term.epsilon;
        const double off_tau = tau_ - term.gamma;
        add(term.n * power(delta, term.d) * power(tau_, term.t) *
                std::exp(-term.alpha * square(off_delta) - term.beta * square(off_tau)),
            term.d - 2 * term.alpha * delta * off_delta, term.t - 2 * term.beta * tau_ * off_tau);
    }
    const double s = square(delta - 1);
    for (const CriticalTerm& term : critical_terms) {
        // One factor s is held back from both powers, because the derivative by delta needs them
        // in this form. The exponents stay positive, 0.67 here for a beta of 0.3, so nothing
        // divides by zero at the critical density.
        const double bend = term.big_a * std::pow(s, 0.5 / term.beta - 1);
        const double spread = term.big_b * std::pow(s, term.a - 1);
        const double theta = 1 - tau_ + bend * s;
        const double distance = square(theta) + spread * s;
        if (distance == 0) continue;  // the critical point, where the derivatives tend to 0
        // The chain rule through s, whose own derivative is 2 (delta - 1), covers both the squared
        // theta and the spread.
        const double distance_by_delta =
            2 * (delta - 1) * (theta * bend / term.beta + term.a * spread);
        // Theta falls by 1 when tau rises by 1, which gives the distance a slope of -2 theta by
        // tau and the last argument its minus sign.
        add(term.n * std::pow(distance, term.b) * delta *
                std::exp(-term.big_c * s - term.big_d * square(tau_ - 1)),
            1 + delta * (term.b * distance_by_delta / distance - 2 * term.big_c * (delta - 1)),
            -2 * tau_ * (term.b * theta / distance + term.big_d * (tau_ - 1)));
    }
    return slopes;
}

// The residual part vanishes with the density, so a thin gas follows the ideal law and a density
// of 0 gives a pressure of 0.
double Isotherm::pressure_at(double density) const {
    return density * r * kelvin_ * (1 + residual_slopes(density / critical_density).by_delta);
}

// Without the critical enhancement.
double Isotherm::viscosity_at(double density) const {
    const double reduced = kelvin_ / 251.196;
    const double cross_section = std::exp(
        polynomial(std::log(reduced), 0.235156, -0.491266, 5.211155e-2, 5.347906e-2, -1.537102e-2));
    // The dilute part depends on temperature alone, and the excess is 0 at zero density. Their sum
    // is in micropascal seconds, which the last line turns into Pa s.
    const double dilute = 1.00697 * std::sqrt(kelvin_) / cross_section;
    const double excess = 0.4071119e-2 * density + 0.7198037e-4 * square(density) +
                          0.2411697e-16 * power(density, 6) / cube(reduced) +
                          (0.2971072e-22 - 0.1627888e-22 / reduced) * power(density, 8);
    return 1e-6 * (dilute + excess);
}

}  // namespace quarzel::co2tab
