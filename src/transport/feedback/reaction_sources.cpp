#include "transport/feedback/reaction_sources.h"

#include <algorithm>

#include "chemistry/stoichiometry.h"
#include "transport/module_rules.h"
#include "transport/reactions/gas_supply.h"

namespace quarzel::transport {
namespace {

// Molecular weights in g/mol. That of CO2 is the coupling's own figure, not the true 44.01.
constexpr double co2_weight = 44.4;
constexpr double water_weight = 18.0;
constexpr double hydrogen_weight = 2.016;

/// The component that a gas dissolves into: the first of its reaction beside water and H+.
chemistry::SpecialSpecies::Index component_of(const chemistry::ChemicalSystem& system,
                                              const chemistry::Gas& gas) {
    for (const chemistry::Term& term : gas.reaction.terms) {
        if (term.primary != system.special.water && term.primary != system.special.hydrogen_ion) {
            return term.primary;
        }
    }
    return std::nullopt;
}

/// Dissolved and gaseous H2 in mol per litre of the medium that `space` describes.
double hydrogen_stock(const chemistry::SpecialSpecies& special, const chemistry::BlockState& state,
                      const GridState& space, std::size_t block) {
    const double dissolved = special.hydrogen ? state.molality[*special.hydrogen] : 0;
    const double pressure = special.h2_gas ? state.gas_pressure[*special.h2_gas] : 0;
    return dissolved * space.liquid_content(block) + ideal_gas_amount(space, block, pressure);
}

}  // namespace

void find_mineral_release(const chemistry::ChemicalSystem& system,
                          const chemistry::Speciation& solution, double rate_exposure,
                          std::span<double> released) {
    std::ranges::fill(released, 0.0);
    const std::size_t first_kinetic = system.equilibrium_count;
    for (std::size_t m = 0; m < system.minerals.size(); ++m) {
        const double dissolved = m < first_kinetic
                                     ? -solution.precipitated[m]
                                     : rate_exposure * solution.rate[m - first_kinetic];
        add_components(released, system.minerals[m].reaction, dissolved);
    }
}

void store_reaction_sources(ReactiveModel model, const CoupledStep& step, std::size_t block,
                            std::span<const double> released, std::span<double> gas_sources) {
    const chemistry::ChemicalSystem& system = model.system;
    const FluidModule module = model.flow.module;
    const ReactionFeedback feedback = model.options.coupling.feedback;
    const chemistry::BlockState& old = step.old.blocks[block];
    chemistry::BlockState& now = step.now.blocks[block];
    ReactionSource& source = step.now.released_sources[block];

    // GAS_REACTIONSOURCE: grams per litre are kilograms per m3. The sources are amounts over the
    // step; divided by its length they are the rates qco2r and qh2or.
    const double liquid = step.now.liquid_content(block);
    const auto mass = [&](chemistry::SpecialSpecies::Index component, double weight) {
        return component ? liquid * released[*component] * weight : 0;
    };
    const double water = mass(system.special.water, water_weight);

    if (flow_carries_co2(module)) {
        const double co2 = mass(system.special.carbon, co2_weight);
        source = {.co2 = co2, .water = water};
        now.trapped_co2 = old.trapped_co2 - co2;
    } else if (module.number == module_number::hydrogen) {
        const double gain = hydrogen_stock(system.special, now, step.now, block) -
                            hydrogen_stock(system.special, old, step.now, block);
        source.co2 = gain * hydrogen_weight;
    } else if (module.number == module_number::gas_mixture && feedback != ReactionFeedback::none) {
        for (std::size_t g = 0; g < gas_sources.size(); ++g) {
            const chemistry::Gas& gas = system.gases[g];
            gas_sources[g] = mass(component_of(system, gas), gas.molecular_weight);
        }
        if (feedback == ReactionFeedback::co2_and_water) source.water = water;
    }
}

}  // namespace quarzel::transport
