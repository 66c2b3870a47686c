/*
 * Computes the capillary pressure of a rock from its liquid saturation, by the law that the
 * curve's type selects. Each law reads the curve's numbered parameters in its own way, so the same
 * number can mean different things in two laws. The two laws with a limit share PoleLaw, which
 * handles the pole, the limit and the ramp to zero.
 */
#include "properties/rock/capillary_pressure.h"

#include <algorithm>
#include <cmath>

#include "properties/polynomial.h"
#include "properties/water/water.h"

namespace quarzel::properties {
namespace {

/// Several laws stay this far above the residual saturation, where they have a pole.
constexpr double pole_margin = 1.001;

/// Several laws end in a straight line to zero, over this much saturation.
constexpr double ramp_width = 0.001;
// This must stay 1 less ramp_width, so that the ramp starts at the full pressure: at 0.999 the
// factor is 0.001 / 0.001 = 1, at 0.9995 it is a half, and at 1 it is 0.
constexpr double ramp_start = 0.999;

double on_ramp(double pressure, double liquid) {
    return (1 - liquid) * pressure / ramp_width;
}

double linear(const RockCurve& curve, double liquid) {
    const double strongest = curve.parameter(1);
    const double dry = curve.parameter(2);
    const double wet = curve.parameter(3);
    // With both ends tested first, the division below is reached only when dry is less than wet.
    // Ends of 0.2 and 0.8 give half the strongest suction at 0.5.
    if (liquid <= dry) return -strongest;
    if (liquid >= wet) return 0;
    return -strongest * (wet - liquid) / (wet - dry);
}

double inverse_cosh(const RockCurve& curve, double liquid) {
    const double residual = curve.parameter(2);
    const double saturated = curve.parameter(3);
    // The upper bound keeps b at about 0.001 or more, so that a / b stays finite. The logarithm
    // below is the inverse hyperbolic cosine of a / b.
    const double s = std::min(std::max(liquid, pole_margin * residual), ramp_start * saturated);
    const double a = (1 + s / saturated) * (saturated - residual) / (saturated + residual);
    const double b = 1 - s / saturated;
    const double angle = std::log(a / b * (1 + std::sqrt(1 - square(b / a))));
    const double pressure = -curve.parameter(1) * std::pow(angle, 1 / curve.parameter(4));
    return liquid > ramp_start * saturated ? on_ramp(pressure, liquid) : pressure;
}

double exponential(const RockCurve& curve, double liquid) {
    constexpr double range = 0.371;
    const double residual = curve.parameter(1);
    // The constant continues the curve: at the end of the range the root is 0, and -9778.3 * 10^-2
    // is -97.783.
    if (liquid - residual >= range) return -97.783;
    const double s = std::max(liquid, pole_margin * residual);
    return -9778.3 * std::pow(10.0, 2.26 * std::sqrt(std::sqrt(range / (s - residual) - 1)) - 2);
}

double leverett(const RockCurve& curve, double liquid, double t) {
    const double residual = curve.parameter(2);
    const double drained = liquid <= residual ? 1 : 1 - (liquid - residual) / (1 - residual);
    return -surface_tension(t) * curve.parameter(1) * drained *
           polynomial(drained, 1.417, -2.12, 1.263);
}

/// The frame of the laws with a pole at the residual saturation. A limit of 0 is none.
struct PoleLaw {
    double residual;
    double limit;  // Pa, positive
    double scale;

    template <typename Suction>
    double at(double liquid, Suction suction) const {
        // Without a limit the saturation is held just above the residual: for a residual of 0.2, a
        // liquid of 0.1 is evaluated at 0.2002. With a limit it may fall lower, and the limit then
        // stands in for the suction.
        const double s = limit == 0 ? std::max(liquid, pole_margin * residual) : liquid;
        double pressure = -scale * (s > residual ? suction(s) : limit);
        if (limit != 0) pressure = std::max(pressure, -limit);
        return liquid > ramp_start ? on_ramp(pressure, liquid) : pressure;
    }
};

double saturation_ratio(const RockCurve& curve, double liquid, double scale) {
    if (liquid >= 1) return 0;
    const PoleLaw law{curve.parameter(2), std::abs(curve.parameter(5)), scale};
    return law.at(liquid, [&](double s) {
        const double ratio = (1 - s) / (s - law.residual);
        return curve.parameter(1) * std::pow(ratio, 1 / curve.parameter(3)) + curve.parameter(4);
    });
}

double saturation_power(const RockCurve& curve, double liquid, double scale) {
    // Above parameter 5 the normalised saturation in power_law_suction would pass 1, and the power
    // of a negative number could have no value.
    if (liquid >= 1 || liquid >= curve.parameter(5)) return 0;
    const PoleLaw law{curve.parameter(2), std::abs(curve.parameter(4)), scale};
    return law.at(liquid,
                  [&](double s) { return power_law_suction(curve, s, curve.parameter(6)); });
}

}  // namespace

double power_law_suction(const RockCurve& curve, double liquid_saturation, double gamma) {
    const double lambda = curve.parameter(1);
    const double residual = curve.parameter(2);
    // For s = 0.5, gamma 0 and lambda 0.5 the result is sqrt(4 - 1) = 1.73 divided by the size of
    // parameter 3.
    const double s = (liquid_saturation - residual) / (curve.parameter(5) - residual);
    return std::pow(std::pow(s, (gamma - 1) / lambda) - 1, 1 - lambda) /
           std::abs(curve.parameter(3));
}

double capillary_pressure(const RockCurve& curve, double liquid_saturation, double t,
                          double scale) {
    // The two laws with a limit take the scale inside, since a product out here would scale the
    // limit too. A type that matches no case gets the linear law.
    switch (static_cast<CapillaryLaw>(curve.type)) {
        case CapillaryLaw::inverse_cosh:
            return scale * inverse_cosh(curve, liquid_saturation);
        case CapillaryLaw::saturation_ratio:
            return saturation_ratio(curve, liquid_saturation, scale);
        case CapillaryLaw::exponential:
            return scale * exponential(curve, liquid_saturation);
        case CapillaryLaw::leverett:
        case CapillaryLaw::leverett_too:
            return scale * leverett(curve, liquid_saturation, t);
        case CapillaryLaw::saturation_power:
            return saturation_power(curve, liquid_saturation, scale);
        case CapillaryLaw::none:
            return 0;
        case CapillaryLaw::linear:
            break;
    }
    return scale * linear(curve, liquid_saturation);
}

bool uses_surface_tension(const RockCurve& curve) {
    const auto law = static_cast<CapillaryLaw>(curve.type);
    return law == CapillaryLaw::leverett || law == CapillaryLaw::leverett_too;
}

}  // namespace quarzel::properties
