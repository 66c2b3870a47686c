/*
 * Prints a block for each element fluid handed in: a heading with two mass fractions from the base
 * set, the base set, then one perturbed set per equation. One function flattens base and perturbed
 * sets alike, so position i holds the same quantity in both and the difference quotients can be
 * taken entry by entry.
 */
#include "properties/output/parameter_dump.h"

#include <vector>

#include "properties/output/messages.h"
#include "properties/output/printed_viscosity.h"

namespace quarzel::properties {
namespace {

/// The set as the manual lists it.
std::vector<double> values_of(const FluidProperties& set, const Dimensions& dimensions) {
    // The caller subtracts two of these lists by position, so both must be built in this order and
    // with the same diffusion switch.
    std::vector<double> values;
    for (std::size_t i = 0; i < phase::count; ++i) {
        const PhaseProperties& of = set.phases[i];
        values.insert(values.end(),
                      {of.saturation, of.relative_permeability, printed_viscosity(set, i),
                       of.density, of.enthalpy, of.capillary_pressure});
        if (dimensions.diffusion) {
            values.insert(values.end(), {of.diffusion_factor, of.diffusivity_scale});
        }
        values.insert(values.end(), of.mass_fraction.begin(), of.mass_fraction.end());
    }
    values.insert(values.end(), {set.temperature, set.gas_pressure});
    return values;
}

/// Per pore volume.
double mass_of(const PhaseProperties& of) {
    return of.saturation * of.density;
}

// Takes the CO2 out of the liquid and counts the solid wholly as salt. With no solid, a liquid
// with 0.19 salt and 0.05 CO2 gives 0.19 / 0.95 = 0.2. Without liquid or solid the result is 0.
double salt_without_co2(const FluidProperties& set) {
    const PhaseProperties& liquid = set.phases[phase::aqueous];
    const double solid = mass_of(set.phases[phase::solid]);
    const double total = mass_of(liquid) * (1 - liquid.mass_fraction[component::co2]) + solid;
    return total > 0 ? (mass_of(liquid) * liquid.mass_fraction[component::salt] + solid) / total
                     : 0;
}

// The solid is left out of both sums, so the liquid or the gas must have mass for the quotient to
// exist.
double co2_in_fluid(const FluidProperties& set) {
    const PhaseProperties& liquid = set.phases[phase::aqueous];
    const PhaseProperties& gas = set.phases[phase::gas];
    return (mass_of(liquid) * liquid.mass_fraction[component::co2] +
            mass_of(gas) * gas.mass_fraction[component::co2]) /
           (mass_of(liquid) + mass_of(gas));
}

}  // namespace

void print_secondary_parameters(Printer& out, const FlowModel& model,
                                std::span<const ElementFluid> fluids) {
    const Dimensions& dimensions = model.options.dimensions;
    const bool as_derivatives = model.options.print.properties == print_level::derivatives;
    const Layout heading =
        "\n ELEMENT *{A5}* ... MASS FRACTIONS: salt in two-component system water-salt is{E12.6};"
        "{10X} CO2 in fluid is{E12.6}";
    const Layout ten_to_a_line = "{10(1X,E12.6)}";

    out.print("\n SECONDARY PARAMETERS");
    for (std::size_t n = 0; n < fluids.size(); ++n) {
        const ElementFluid& fluid = fluids[n];
        const std::vector<double> base = values_of(fluid.base, dimensions);
        out.print(heading, model.mesh.elements[n].name, salt_without_co2(fluid.base),
                  co2_in_fluid(fluid.base));
        out.print(ten_to_a_line, base);
        for (std::size_t k = 0; k < dimensions.equations; ++k) {
            std::vector<double> values = values_of(fluid.perturbed[k], dimensions);
            // A base value of 1000 and a perturbed one of 1002 with an increment of 4 print as
            // 0.5.
            for (std::size_t i = 0; as_derivatives && i < values.size(); ++i) {
                values[i] = (values[i] - base[i]) / fluid.perturbation[k];
            }
            out.line();
            out.print(ten_to_a_line, values);
        }
    }
}

}  // namespace quarzel::properties
