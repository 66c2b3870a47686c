/*
 * Gives the relative permeabilities of liquid and gas in a rock from the gas saturation, by the
 * law that the curve's type selects. Most of the work is to normalise a saturation between its
 * residuals and to put the result into a power or polynomial. The helpers test the ends of the
 * range before they divide, and that order matters.
 */
#include "properties/rock/relative_permeability.h"

#include <algorithm>
#include <cmath>

#include "properties/polynomial.h"

namespace quarzel::properties {
namespace {

/// Rises from 0 at `immobile` to 1 at `mobile`.
double ramp(double saturation, double immobile, double mobile) {
    // Both ends are tested before the division, so equal limits give a step and not 0 / 0.
    if (saturation <= immobile) return 0;
    if (saturation >= mobile) return 1;
    return (saturation - immobile) / (mobile - immobile);
}

double corey_gas(double normalised_liquid) {
    return square(1 - normalised_liquid) * (1 - square(normalised_liquid));
}

RelativePermeability corey(const RockCurve& curve, double gas) {
    const double residual_liquid = curve.parameter(1);
    const double residual_gas = curve.parameter(2);
    // If the residuals add up to 1 or more, one of these two tests holds for any gas saturation,
    // so the divisor below stays positive. Residuals of 0.3 for the liquid and 0.05 for the gas,
    // with gas at 0.375, give s = 0.5, a liquid value of 0.0625 and a gas value of 0.1875.
    if (gas < residual_gas) return {1, 0};
    if (gas >= 1 - residual_liquid) return {0, 1};
    const double s = (1 - gas - residual_liquid) / (1 - residual_liquid - residual_gas);
    return {square(square(s)), corey_gas(s)};
}

RelativePermeability saturation_power(const Rock& rock, double gas) {
    const RockCurve& curve = rock.relative_permeability;
    const double lambda = curve.parameter(1);
    const double residual_liquid = curve.parameter(2);
    const double saturated = curve.parameter(3);
    const double residual_gas = curve.parameter(4);
    // This comes from the capillary curve, so a change to its parameter 6 moves the relative
    // permeability as well.
    const double gamma = rock.capillary_pressure.parameter(6);
    const double liquid = 1 - gas;
    if (liquid >= saturated) return {1, 0};

    RelativePermeability result;
    const double s = (liquid - residual_liquid) / (saturated - residual_liquid);
    // Liquid at or below its residual keeps the default of 0. At gamma 0 both forms of the
    // connectivity are sqrt(s); with s = 0.6 and lambda 0.5, filled is 0.36 and the liquid value
    // 0.775 * 0.2^2 = 0.031.
    if (s > 0) {
        const double connectivity = gamma > 0 ? std::pow(s, (1 + gamma) / 2) : std::sqrt(s);
        const double filled = std::pow(s, (1 - std::max(gamma, 0.0)) / lambda);
        result.liquid = connectivity * square(1 - std::pow(1 - filled, lambda));
    }
    if (residual_gas <= 0) {
        result.gas = 1 - result.liquid;
    } else if (gas > residual_gas) {
        // Residuals that add up to more than 1 turn the span round, and with it the saturation,
        // which then stays at 1 where the gas passes its residual.
        const double movable = liquid - residual_liquid;
        const double span = 1 - residual_liquid - residual_gas;
        // The test for 0 avoids 0 / 0 when the span is 0 too.
        result.gas = corey_gas(movable == 0 ? 0 : std::clamp(movable / span, 0.0, 1.0));
    }
    return result;
}

}  // namespace

RelativePermeability relative_permeability(const Rock& rock, double gas_saturation) {
    const RockCurve& curve = rock.relative_permeability;
    const double liquid = 1 - gas_saturation;
    switch (static_cast<RelativePermeabilityLaw>(curve.type)) {
        case RelativePermeabilityLaw::power:
            // A perturbation can take the last trace of liquid below zero.
            return {std::pow(std::max(liquid, 0.0), curve.parameter(1)), 1};
        case RelativePermeabilityLaw::corey:
            return corey(curve, gas_saturation);
        case RelativePermeabilityLaw::corey_liquid: {
            const double of_liquid = corey(curve, gas_saturation).liquid;
            return {of_liquid, 1 - of_liquid};
        }
        case RelativePermeabilityLaw::fully_mobile:
            return {1, 1};
        case RelativePermeabilityLaw::cubic: {
            const double s = ramp(liquid, curve.parameter(1), 1);
            return {cube(s), cube(1 - s)};
        }
        case RelativePermeabilityLaw::saturation_power:
            return saturation_power(rock, gas_saturation);
        case RelativePermeabilityLaw::cubic_quadratic: {
            const double s = ramp(liquid, curve.parameter(1), curve.parameter(2));
            const double of_gas =
                polynomial(s, curve.parameter(3), curve.parameter(4), curve.parameter(5));
            return {cube(s), std::clamp(of_gas, 0.0, 1.0)};
        }
        case RelativePermeabilityLaw::linear:
            break;
    }
    // The linear law, and any type without a case above, treats the phases apart, so the two
    // values need not add up to 1.
    return {ramp(liquid, curve.parameter(1), curve.parameter(3)),
            ramp(gas_saturation, curve.parameter(2), curve.parameter(4))};
}

}  // namespace quarzel::properties
