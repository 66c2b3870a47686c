/*
 * Computes binary diffusion through the gas phase of an interface and the heat that goes with it.
 * A free diffusivity from pressure and temperature is reduced by a pore factor at either end, then
 * averaged to one pair of coefficients for the interface. These drive flows along the difference
 * in mass fraction, and the flows in turn carry the heat. The separate test for an open gas path
 * uses the same pore factor.
 */
#include "flow/connections/vapour_diffusion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/units.h"
#include "properties/constants.h"
#include "properties/water/water.h"

namespace quarzel::flow {
namespace {

constexpr std::size_t vapour = 0;
constexpr std::size_t dry_gas = 1;
constexpr double least_vapour_pressure = 1;  // Pa

/// m2/s, outside a porous medium.
double free_diffusivity(const FluxOptions& options, const FluidProperties& fluid) {
    // At one bar and 0 °C both ratios are 1 and the option's value applies as given; at two bar it
    // is halved.
    return options.gas_diffusivity * pascals_per_bar / fluid.pressure *
           std::pow(kelvin(fluid.temperature) / zero_celsius, options.diffusivity_exponent);
}

/// What the medium leaves of the free diffusivity.
double pore_factor(const FluxRules& rules, const InterfaceEnd& end, const FluidProperties& fluid) {
    return rules.medium.porosity[end.element] * fluid.phases[phase::gas].saturation *
           end.rock->tortuosity;
}

struct Diffusivities {
    double dry_gas;  // DA, m2/s
    double vapour;   // DV, m2/s
};

Diffusivities diffusivities(const FluxRules& rules, const Interface& face,
                            const FluidProperties& first, const FluidProperties& second) {
    const double first_free = free_diffusivity(rules.options, first);
    const double second_free = free_diffusivity(rules.options, second);
    const double first_pores = pore_factor(rules, face.first, first);
    const double second_pores = pore_factor(rules, face.second, second);

    double free = (first_free + second_free) / 2;
    // The geometric mean is zero as soon as one end is closed, where an arithmetic mean would let
    // half through.
    double pores = std::sqrt(first_pores * second_pores);
    // An end at zero distance lies on the interface itself and offers no path, so the other end
    // alone decides.
    if (face.first.distance == 0) {
        free = second_free;
        pores = second_pores;
    } else if (face.second.distance == 0) {
        free = first_free;
        pores = first_pores;
    }
    const double enhancement = rules.options.vapour_enhancement;
    // A nonzero enhancement replaces the pore factor for vapour instead of multiplying it: with
    // pores 0.02 and enhancement 0.5, vapour gets 0.5 of the free value and the gas still 0.02.
    return {.dry_gas = pores * free, .vapour = (enhancement != 0 ? enhancement : pores) * free};
}

}  // namespace

bool vapour_can_diffuse(const FluxRules& rules, const Interface& face, const FluidProperties& first,
                        const FluidProperties& second) {
    const auto is_open = [&](const InterfaceEnd& end, const FluidProperties& fluid) {
        // The saturation has its own test because a negative one would also give a nonzero pore
        // factor.
        return fluid.phases[phase::gas].saturation > 0 && pore_factor(rules, end, fluid) != 0;
    };
    return rules.options.gas_diffusivity != 0 && is_open(face.first, first) &&
           is_open(face.second, second);
}

ByEquation<double> vapour_diffusion(const FluxRules& rules, const Interface& face,
                                    const FluidProperties& first, const FluidProperties& second) {
    const PhaseProperties& a = first.phases[phase::gas];
    const PhaseProperties& b = second.phases[phase::gas];
    const Diffusivities diffusivity = diffusivities(rules, face, first, second);
    const auto flow_of = [&](std::size_t k, double coefficient) {
        // Positive when the second element has the larger fraction, which makes the flow one into
        // the first.
        return face.area * coefficient * (a.density + b.density) / 2 *
               (b.mass_fraction[k] - a.mass_fraction[k]) * face.inverse_length;
    };

    const double temperature = (first.temperature + second.temperature) / 2;
    const double gas_enthalpy =
        properties::gas_constant * kelvin(temperature) / properties::molar_mass::co2;
    const double gas_density =
        (a.density * a.mass_fraction[dry_gas] + b.density * b.mass_fraction[dry_gas]) / 2;
    // R T / M times the gas density is the ideal partial pressure of the gas, and the rest of the
    // mean pressure is left to the vapour: 2e5 Pa less 1.5e5 Pa gives 5e4 Pa. The floor keeps the
    // argument of steam() positive when the gas accounts for all the pressure.
    const double vapour_pressure = std::max(
        (first.pressure + second.pressure) / 2 - gas_enthalpy * gas_density, least_vapour_pressure);
    const properties::WaterState steam = properties::steam(temperature, vapour_pressure);
    const double vapour_enthalpy = vapour_pressure / steam.density + steam.internal_energy;

    ByEquation<double> flows{};
    flows[dry_gas] = flow_of(dry_gas, diffusivity.dry_gas);
    flows[vapour] = flow_of(vapour, diffusivity.vapour);
    flows[equation::heat] = flows[dry_gas] * gas_enthalpy + flows[vapour] * vapour_enthalpy;
    return flows;
}

}  // namespace quarzel::flow
