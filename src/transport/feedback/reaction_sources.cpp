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

/// What the flow takes up of what the minerals released: `released` is in mol by component in a
/// litre of a content of which a litre of medium holds `litres`; the result in kg per m3 of medium.
/// Fluid module 5 counts its hydrogen otherwise, and the gases of module 16 are by gas.
ReactionSource taken_up_by_flow(const ReactiveModel& model, std::span<const double> released,
                                double litres) {
    const chemistry::SpecialSpecies& special = model.system.special;
    const auto mass = [&](chemistry::SpecialSpecies::Index component, double weight) {
        return component ? litres * released[*component] * weight : 0;
    };
    if (flow_carries_co2(model.flow.module)) {
        return {.co2 = mass(special.carbon, co2_weight),
                .water = mass(special.water, water_weight)};
    }
    if (model.flow.module.number == module_number::gas_mixture &&
        model.options.coupling.feedback == ReactionFeedback::co2_and_water) {
        return {.water = mass(special.water, water_weight)};
    }
    return {};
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
    if (flow_carries_co2(module)) {
        source = taken_up_by_flow(model, released, liquid);
        now.trapped_co2 = old.trapped_co2 - source.co2;
    } else if (module.number == module_number::hydrogen) {
        const double gain = hydrogen_stock(system.special, now, step.now, block) -
                            hydrogen_stock(system.special, old, step.now, block);
        source.co2 = gain * hydrogen_weight;
    } else if (module.number == module_number::gas_mixture && feedback != ReactionFeedback::none) {
        for (std::size_t g = 0; g < gas_sources.size(); ++g) {
            const chemistry::Gas& gas = system.gases[g];
            const auto component = component_of(system, gas);
            gas_sources[g] = component ? liquid * released[*component] * gas.molecular_weight : 0;
        }
        source.water = taken_up_by_flow(model, released, liquid).water;
    }
}

void add_deposit_sources(ReactiveModel model, std::span<const double> released,
                         ReactionSource& source, chemistry::BlockState& block) {
    const ReactionSource taken = taken_up_by_flow(model, released, 1);
    source = source + taken;
    block.trapped_co2 -= taken.co2;
}

}  // namespace quarzel::transport
