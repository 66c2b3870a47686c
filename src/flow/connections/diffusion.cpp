/*
 * Computes the diffusion of each component through an interface and sums it by equation.
 * multiphase_diffusion asks diffuse about every pair of phase and component, and diffuse chooses
 * by the weighting between a path through one phase and a joint path through both. Either way, a
 * Path supplies the conductance at each end, and their mean times the gradient and the area gives
 * the mass flow. Heat follows from that mass, so it is worked out last.
 */
#include "flow/connections/diffusion.h"

namespace quarzel::flow {
namespace {

/// One flux set of an interface, and the component that diffuses.
struct Path {
    // Refers to its arguments without owning them, so it must stay within the call to diffuse.
    const FluxRules& rules;
    const Interface& face;
    const FluidProperties& first;
    const FluidProperties& second;
    std::size_t component;

    double coefficient(std::size_t phase) const {
        return rules.options.diffusivity[phase][component];
    }

    // Second minus first, so a larger fraction in the second element gives a positive flow, into
    // the first.
    double fraction_difference(std::size_t phase) const {
        return second.phases[phase].mass_fraction[component] -
               first.phases[phase].mass_fraction[component];
    }

    double conductance(std::size_t phase, const InterfaceEnd& end,
                       const FluidProperties& fluid) const {
        const PhaseProperties& in = fluid.phases[phase];
        const double diffusivity = coefficient(phase);
        // A negative coefficient asks for no tortuosity and no dependence on pressure or
        // temperature.
        if (diffusivity < 0) {
            // The minus sign makes the conductance positive again: porosity 0.1, saturation 0.5,
            // density 1000 and a coefficient of -2e-9 give 1e-7.
            return -rules.medium.porosity[end.element] * in.saturation * in.density * diffusivity;
        }
        const double enhancement = rules.options.vapour_enhancement;
        const bool enhanced =
            phase == phase::gas && component == component::water && enhancement != 0;
        // For water in the gas, a nonzero enhancement times the density takes the place of the
        // diffusion factor. The scale and the coefficient apply in both cases.
        return (enhanced ? enhancement * in.density : in.diffusion_factor) * in.diffusivity_scale *
               diffusivity;
    }

    std::array<double, 2> conductances(std::size_t phase) const {
        return {conductance(phase, face.first, first), conductance(phase, face.second, second)};
    }

    /// Completes a diffusion whose conductances are known.
    void flow_down_gradient(ComponentDiffusion& diffusion, std::size_t phase) const {
        diffusion.interface_conductance =
            face.harmonic_mean(diffusion.conductance[0], diffusion.conductance[1]);
        // Fractions of 0.1 in the first and 0.3 in the second element with an inverse length of
        // 0.5 give a gradient of 0.1. Over an area of 10 with a conductance of 1e-7, that is 1e-7
        // kg/s into the first.
        diffusion.gradient = fraction_difference(phase) * face.inverse_length;
        diffusion.mass = face.area * diffusion.interface_conductance * diffusion.gradient;
    }

    /// What diffusing water carries out of an element with gas.
    double vapour_heat(double mass) const {
        const bool counted =
            rules.options.vapour_enhancement != 0 || rules.variant.vapour_heat_without_enhancement;
        // The sign of the flow tells which element the component leaves. Its gas saturation
        // decides whether water counts as vapour, so the mass must be known first.
        const FluidProperties& origin = mass > 0 ? second : first;
        const bool as_vapour =
            component == component::water && origin.phases[phase::gas].saturation != 0;
        return counted && as_vapour ? mass * origin.gas_pressure : 0;
    }
};

/// Both phases as one conductor, so that a component can cross from liquid into gas.
inline ComponentDiffusion through_both_phases(const Path& path) {
    ComponentDiffusion diffusion{.liquid_conductance = path.conductances(phase::aqueous),
                                 .gas_conductance = path.conductances(phase::gas)};
    const double in_liquid = path.fraction_difference(phase::aqueous);
    // Without a difference in the liquid the slope stays 0, which avoids a division by zero. The
    // gradient used below is then 0 as well, and so is the flow.
    if (in_liquid != 0) {
        diffusion.partition_slope = path.fraction_difference(phase::gas) / in_liquid;
    }
    for (std::size_t end = 0; end < 2; ++end) {
        // The slope expresses the gas difference in terms of the liquid one, so that a single
        // gradient drives both. Differences of 0.02 in gas and 0.01 in liquid give a slope of 2;
        // conductances of 3e-8 and 1e-7 then add up to 1.6e-7.
        diffusion.conductance[end] = diffusion.partition_slope * diffusion.gas_conductance[end] +
                                     diffusion.liquid_conductance[end];
    }
    path.flow_down_gradient(diffusion, phase::aqueous);
    diffusion.heat = path.vapour_heat(diffusion.mass);
    return diffusion;
}

inline ComponentDiffusion through_one_phase(const Path& path, std::size_t phase) {
    ComponentDiffusion diffusion{.conductance = path.conductances(phase)};
    path.flow_down_gradient(diffusion, phase);
    // Only gas carries vapour heat here, whereas the joint path derives heat from its whole flow.
    if (phase == phase::gas) diffusion.heat = path.vapour_heat(diffusion.mass);
    return diffusion;
}

}  // namespace

std::optional<ComponentDiffusion> diffuse(const FluxRules& rules, const Interface& face,
                                          std::size_t phase, std::size_t component,
                                          const FluidProperties& first,
                                          const FluidProperties& second) {
    using Weighting = FluxOptions::DiffusionWeighting;
    const Path path{rules, face, first, second, component};
    const Weighting weighting = rules.options.diffusion_weighting;
    // Only the liquid's turn yields the joint flow. The gas turn falls through to nothing, as the
    // flow would otherwise be counted twice. A coefficient in either phase is enough.
    if (weighting == Weighting::coupled && phase == phase::aqueous &&
        (path.coefficient(phase::aqueous) != 0 || path.coefficient(phase::gas) != 0)) {
        return through_both_phases(path);
    }
    if (weighting == Weighting::by_phase && path.coefficient(phase) != 0) {
        return through_one_phase(path, phase);
    }
    return std::nullopt;
}

[[gnu::flatten]] ByEquation<double> multiphase_diffusion(const FluxRules& rules,
                                                         const Interface& face,
                                                         const FluidProperties& first,
                                                         const FluidProperties& second,
                                                         DiffusiveFlows& by_phase) {
    ByEquation<double> total{};
    for (const std::size_t fluid_phase : {phase::gas, phase::aqueous}) {
        for (std::size_t k = 0; k < component::count; ++k) {
            // Pairs that do not diffuse leave their entry in by_phase untouched, so zeros there
            // must come from the caller.
            if (const auto diffusion = diffuse(rules, face, fluid_phase, k, first, second)) {
                by_phase[fluid_phase][k] = diffusion->mass;
                // The component index serves as the equation index too, and heat has its own
                // entry.
                total[k] += diffusion->mass;
                total[equation::heat] += diffusion->heat;
            }
        }
    }
    return total;
}

}  // namespace quarzel::flow
