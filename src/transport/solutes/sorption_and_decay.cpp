/*
 * Reads one pair of numbers, kd and density_or_retardation, in two ways to find what the solid
 * holds; a pair that fits neither way gives neither sorption nor decay.
 */
#include "transport/solutes/sorption_and_decay.h"

#include <cmath>

#include "model/units.h"

namespace quarzel::transport {
namespace {

bool gives_retardation_factor(const chemistry::LinearSorption& sorption) {
    return sorption.kd == 0 && sorption.density_or_retardation >= 1;
}

bool gives_distribution_coefficient(const chemistry::LinearSorption& sorption) {
    return sorption.kd > 0 && sorption.density_or_retardation >= 0;
}

}  // namespace

double sorption_capacity(ReactiveModel model, const GridState& state, std::size_t block,
                         std::size_t slot) {
    const chemistry::LinearSorption& sorption = model.settings[block].sorption[slot];
    if (gives_retardation_factor(sorption)) {
        // A factor of 3 at a liquid content of 0.2 gives 0.4, twice what the liquid itself holds.
        return (sorption.density_or_retardation - 1) * state.liquid_content(block);
    }
    if (gives_distribution_coefficient(sorption)) {
        // Porosity 0.25, kd 0.5 and density 2 give 0.75 * 0.5 * 2 = 0.75.
        return (1 - state.porosity[block]) * sorption.kd * sorption.density_or_retardation;
    }
    return 0;
}

double decay_constant(const chemistry::SorbingComponent& component,
                      const chemistry::LinearSorption& sorption, double temperature) {
    const bool known =
        gives_retardation_factor(sorption) || gives_distribution_coefficient(sorption);
    if (!known || !sorption.decays) return 0;
    // A negative constant selects the law in temperature below, whose exponential is per day.
    if (component.decay_constant >= 0) return component.decay_constant;
    return std::exp(component.decay_a - component.decay_b / kelvin(temperature)) / seconds_per_day;
}

}  // namespace quarzel::transport
