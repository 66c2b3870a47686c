/*
 * Works out what a sink or well takes from an element. phase_weights rates the phases, production
 * turns weights and a total rate into phase fractions and a mean enthalpy, and produced_flows
 * turns those into component and heat flows; the last two need the same fluid. For wells on
 * deliverability, productivity_index and drawdowns scale the weights, and correct_for_gravity must
 * have set the pressures of a layered well before the drawdowns are taken.
 */
#include "flow/sources/production.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace quarzel::flow {
namespace {

constexpr double standard_gravity = 9.80665;  // m/s2; wells do not use the input's GF

double mobility(const PhaseProperties& phase) {
    // A phase with a viscosity of zero counts as immobile, which avoids a division by zero.
    return phase.viscosity == 0 ? 0 : phase.relative_permeability / phase.viscosity;
}

/// The density of the fluid in a well, given the volume of each phase that flows past. Where none
/// does, the well stands full of the element's own fluid.
double wellbore_density(const FluidProperties& fluid, ByPhase<double> volumes) {
    if (sum(volumes) == 0) {
        for (const std::size_t p : {phase::gas, phase::aqueous}) {
            volumes[p] = fluid.phases[p].saturation;
        }
    }
    double mass = 0;
    for (std::size_t p = 0; p < phase::count; ++p) mass += volumes[p] * fluid.phases[p].density;
    // The volumes can still be zero after the fallback; the mass is then zero too, and the result
    // is 0 rather than NaN.
    return mass == 0 ? 0 : mass / sum(volumes);
}

}  // namespace

ByPhase<double> phase_weights(const FluidProperties& fluid, SourceOptions::ProducedFluid rule) {
    // Under any rule other than these two the weights stay zero, which production treats as no
    // phase flowing.
    ByPhase<double> weights{};
    for (std::size_t p = 0; p < phase::count; ++p) {
        const PhaseProperties& phase = fluid.phases[p];
        if (rule == SourceOptions::ProducedFluid::by_mobility) {
            weights[p] = mobility(phase) * phase.density;
        } else if (rule == SourceOptions::ProducedFluid::as_in_element) {
            weights[p] = phase.saturation * phase.density;
        }
    }
    return weights;
}

double sum(const ByPhase<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

SourceFlow production(const FluidProperties& fluid, const ByPhase<double>& weights, double rate) {
    SourceFlow produced{.rate = rate};
    const double total = sum(weights);
    // The rate is kept even when no phase can flow, but no fractions or enthalpy are worked out.
    if (total == 0) return produced;
    for (std::size_t p = 0; p < phase::count; ++p) {
        // Weights of 1 and 3 give fractions of 0.25 and 0.75, so at -4 kg/s the phases yield -1
        // and -3 kg/s.
        produced.flowing_fraction[p] = weights[p] / total;
        produced.enthalpy += produced.flowing_fraction[p] * fluid.phases[p].enthalpy;
    }
    produced.liquid_production = std::max(0.0, -rate * produced.flowing_fraction[phase::aqueous]);
    return produced;
}

ByEquation<double> produced_flows(const SourceFlow& produced, const FluidProperties& fluid) {
    ByEquation<double> flows{};
    for (std::size_t p = 0; p < phase::count; ++p) {
        const double rate = produced.rate * produced.flowing_fraction[p];
        for (std::size_t k = 0; k < component::count; ++k) {
            flows[k] += rate * fluid.phases[p].mass_fraction[k];
        }
    }
    // The heat uses the mean enthalpy that production has already weighted by phase, so it stays
    // outside the loop.
    flows[equation::heat] = produced.rate * produced.enthalpy;
    return flows;
}

double productivity_index(const FlowModel& model, const Source& well,
                          const FluidProperties& fluid) {
    const bool clogs = model.module.name == FluidModule::Name::halvap;
    return well.productivity_index * (clogs ? fluid.permeability_reduction : 1);
}

ByPhase<double> drawdowns(const FluidProperties& fluid, double bottomhole_pressure) {
    ByPhase<double> differences{};
    for (std::size_t p = 0; p < phase::count; ++p) {
        const double phase_pressure = fluid.pressure + fluid.phases[p].capillary_pressure;
        // With 1e7 Pa in the element, a capillary pressure of -2e4 Pa and 9.9e6 Pa in the well, a
        // phase is driven by 8e4 Pa.
        differences[p] = std::max(phase_pressure - bottomhole_pressure, 0.0);
    }
    return differences;
}

void correct_for_gravity(const Conditions& now, std::span<const Source> layers,
                         std::span<SourceFlow> flows) {
    std::vector<double> half_weights;  // of the well's fluid in each layer, Pa
    ByPhase<double> risen{};
    for (const Source& layer : layers) {
        const std::size_t element = layer.element.value_or(0);
        const FluidProperties& fluid = now.fluids[element].base;
        // The element's pressure stands in for the drawdown. Only the ratios of the volumes
        // matter, since wellbore_density divides by their sum.
        const double strength = productivity_index(now.model, layer, fluid) *
                                now.state.primary[element][variable::pressure];
        for (std::size_t p = 0; p < phase::count; ++p) {
            // Not reset between layers: the fluid from earlier layers flows past the later ones
            // and counts in their density.
            risen[p] += strength * mobility(fluid.phases[p]);
        }
        half_weights.push_back(0.5 * layer.layer_thickness * standard_gravity *
                               wellbore_density(fluid, risen));
    }
    // Runs backwards from the last layer, whose pressure is given, and needs the half weights of
    // both neighbours, hence the second pass. With 1e7 Pa above and half weights of 2e4 and 3e4
    // Pa, the layer below gets 1.005e7 Pa. The span must not be empty, or size() - 1 wraps around.
    for (std::size_t above = layers.size() - 1; above > 0; --above) {
        flows[above - 1].bottomhole_pressure =
            flows[above].bottomhole_pressure + half_weights[above] + half_weights[above - 1];
    }
}

}  // namespace quarzel::flow
