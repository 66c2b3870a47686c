/*
 * Evaluates the liquid and gas relative permeability of rock types 7, 8 and 11, and leaves the
 * other types to relative_permeability, except 9 and 10, which yield nothing. The type of the rock
 * picks the law, and the gas saturation is turned into a liquid saturation for the laws that want
 * one. Type 11 also reads the capillary pressure parameters, so both curves of the rock must be
 * set first.
 */
#include "properties/other_modules/extended_permeability.h"

#include <algorithm>
#include <cmath>

#include "properties/polynomial.h"

namespace quarzel::properties {
namespace {

/// Where the extended family departs from RelativePermeabilityLaw.
enum class ExtendedLaw {
    saturation_power = 7,
    cubic_quadratic = 8,
    tabulated = 9,
    reserved = 10,
    smoothed_power = 11,
};

/// RP(5) selects a gas function with the pore-size index of the liquid's.
RelativePermeability saturation_power(const Rock& rock, double gas) {
    const RockCurve& curve = rock.relative_permeability;
    RelativePermeability result = relative_permeability(rock, gas);
    const double liquid = 1 - gas;
    if (curve.parameter(5) <= 0 || liquid >= curve.parameter(3)) return result;
    if (curve.parameter(4) > 0) throw Error(rock.where, "check rp(4,nmat) and rp(5,nmat) values ");

    const double residual = curve.parameter(2);
    const double s = (liquid - residual) / (curve.parameter(3) - residual);
    const double index = curve.parameter(1) / (1 - curve.parameter(1));
    // With RP(1) = 0.5 the index is 1 and the exponent 3, so s = 0.5 gives 0.25 * 0.875 = 0.21875.
    // At or below the residual the gas gets 1, which keeps a negative s out of the fractional
    // power.
    result.gas = liquid > residual ? square(1 - s) * (1 - std::pow(s, (2 + index) / index)) : 1;
    return result;
}

RelativePermeability cubic_quadratic(const RockCurve& curve, double liquid) {
    const double mobile = 1 - curve.parameter(1) - curve.parameter(2);
    // With RP(1) = 0.2 and RP(2) = 0.1, a liquid saturation of 0.55 gives s = 0.5 and a liquid
    // permeability of 0.125.
    const double s = std::clamp((liquid - curve.parameter(1)) / mobile, 0.0, 1.0);
    const double gas = polynomial(s, curve.parameter(3), curve.parameter(4), curve.parameter(5));
    return {cube(s), std::clamp(gas, 0.0, 1.0)};
}

/// Its last stretch, of width RP(5), is straight.
double smoothed_liquid(const Rock& rock, double m, double liquid) {
    const RockCurve& curve = rock.relative_permeability;
    // A negative RP(1) is a residual for the liquid only, since smoothed_gas cuts it to 0. A
    // negative RP(2) likewise counts for the gas only.
    const double residual = std::abs(curve.parameter(1));
    const double s = (liquid - residual) / (1 - residual - std::max(curve.parameter(2), 0.0));
    if (s >= 1) return 1;
    if (s <= 0) return 0;

    const double gamma = rock.capillary_pressure.parameter(6);
    const double connectivity = curve.parameter(4) != 0 ? curve.parameter(4) : 0.5;
    const auto curved = [&](double normalised) {
        const double y = std::pow(normalised, 1 - gamma);
        return std::pow(normalised, gamma) * std::pow(y, connectivity) *
               square(1 - std::pow(1 - std::pow(y, 1 / m), m));
    };
    // With RP(5) = 0.1 the knee is 0.9, and s = 0.95 takes the mean of curved(0.9) and 1. With
    // RP(5) = 0 the knee is 1, which s cannot reach here, so the division by zero is never
    // evaluated.
    const double knee = 1 - curve.parameter(5);
    return s <= knee ? curved(s) : std::lerp(curved(knee), 1.0, (s - knee) / (1 - knee));
}

double smoothed_gas(const RockCurve& curve, double m, double liquid) {
    const double residual = std::max(curve.parameter(1), 0.0);
    const double s = (liquid - residual) / (1 - residual - std::abs(curve.parameter(2)));
    // Beyond 1 the base 1 - s is negative and its fractional power would not be a number.
    if (s > 1) return 0;
    if (s <= 0) return 1;
    const double connectivity = curve.parameter(7) != 0 ? curve.parameter(7) : 1.0 / 3;
    return std::pow(1 - s, connectivity) * std::pow(1 - std::pow(s, 1 / m), 2 * m);
}

RelativePermeability smoothed_power(const Rock& rock, double liquid) {
    const RockCurve& capillary = rock.capillary_pressure;
    // Without a CP(4), m follows from CP(1): 2 gives 0.5.
    const double m =
        capillary.parameter(4) > 1e-20 ? capillary.parameter(4) : 1 - 1 / capillary.parameter(1);
    const double of_liquid = smoothed_liquid(rock, m, liquid);
    if (rock.relative_permeability.parameter(3) > 1e-10) return {of_liquid, 1 - of_liquid};
    return {of_liquid, smoothed_gas(rock.relative_permeability, m, liquid)};
}

}  // namespace

std::optional<RelativePermeability> extended_relative_permeability(const Rock& rock,
                                                                   double gas_saturation) {
    switch (static_cast<ExtendedLaw>(rock.relative_permeability.type)) {
        case ExtendedLaw::saturation_power:
            return saturation_power(rock, gas_saturation);
        case ExtendedLaw::cubic_quadratic:
            return cubic_quadratic(rock.relative_permeability, 1 - gas_saturation);
        case ExtendedLaw::tabulated:
        case ExtendedLaw::reserved:
            return std::nullopt;
        case ExtendedLaw::smoothed_power:
            return smoothed_power(rock, 1 - gas_saturation);
    }
    return relative_permeability(rock, gas_saturation);
}

double increment_avoiding_kink(const RockCurve& curve, double gas_saturation, double increment) {
    const auto law = static_cast<RelativePermeabilityLaw>(curve.type);
    if (law >= RelativePermeabilityLaw::power && law <= RelativePermeabilityLaw::cubic_quadratic)
        return increment;
    // More gas means less liquid, hence the minus sign below. With RP(1) = 0.3, a gas saturation
    // of 0.695 and an increment of 0.01, the distance goes from 0.005 to -0.005, so the increment
    // is reversed. Landing exactly on the kink does not count as crossing.
    const double above_kink = 1 - gas_saturation - curve.parameter(1);
    return above_kink * (above_kink - increment) < 0 ? -increment : increment;
}

}  // namespace quarzel::properties
