// Conduction and radiation through an interface.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "flow/conditions.h"
#include "flow/connections/flux_rules.h"
#include "flow/connections/interface.h"
#include "model/units.h"

namespace quarzel::flow {

/// KTHERMFAC: the factor at a time, linear between the rows and 1 outside the table.
double conductivity_factor(const ConductivityTable& table, double time);

/// For each element with sources, the product of their factors at the end of the step.
void find_conductivity_factors(const Conditions& now, std::span<double> factors);

/// W/(m K).
inline double element_conductivity(const FluxRules& rules, const InterfaceEnd& end,
                                   const FluidProperties& fluid) {
    const double saturation = fluid.phases[phase::aqueous].saturation;
    const double wetness =
        rules.options.conductivity_law == FluxOptions::ConductivityLaw::square_root
            ? std::sqrt(std::max(saturation, 0.0))
            : saturation;
    const double dry = end.rock->dry_conductivity;
    return (dry + wetness * (end.rock->wet_conductivity - dry)) *
           rules.conductivity_factors[end.element];
}

/// CONI, W/(m K).
inline double interface_conductivity(const FluxRules& rules, const Interface& face,
                                     const FluidProperties& first, const FluidProperties& second) {
    if (rules.variant.radiation && face.emittance < 0) return 0;
    const double of_first = element_conductivity(rules, face.first, first);
    const double of_second = element_conductivity(rules, face.second, second);
    if (face.first.distance == 0) return of_second;
    if (face.second.distance == 0) return of_first;
    return face.harmonic_mean(of_first, of_second);
}

/// W, into the first element.
inline double conducted_and_radiated_heat(const FluxRules& rules, const Interface& face,
                                          const FluidProperties& first,
                                          const FluidProperties& second) {
    constexpr double stefan_boltzmann = 5.6687e-8;  // W/(m2 K4)
    const double difference = second.temperature - first.temperature;
    if (difference == 0 || !rules.variant.heat) return 0;

    double flux =
        interface_conductivity(rules, face, first, second) * difference * face.inverse_length;
    if (rules.variant.radiation && face.emittance != 0) {
        const auto fourth_power = [](double t) { return (t * t) * (t * t); };
        flux +=
            std::abs(face.emittance) * stefan_boltzmann *
            (fourth_power(kelvin(second.temperature)) - fourth_power(kelvin(first.temperature)));
    }
    return flux * face.area;
}

}  // namespace quarzel::flow
