// Molecular diffusion through an interface. All flows count as positive into the first element.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "flow/conditions.h"
#include "flow/connections/flux_rules.h"
#include "flow/connections/interface.h"

namespace quarzel::flow {

/// FLODIF, kg/s. With coupled weighting, the flow through both phases counts as the liquid's.
using DiffusiveFlows = ByPhase<ByComponent<double>>;

/// The diffusion of one component, with the steps that lead to it. Pairs are of the first and the
/// second element; conductances are densities times effective diffusivities, in kg/(m s).
struct ComponentDiffusion {
    std::array<double, 2> liquid_conductance{};  // dicol, with coupled weighting only
    std::array<double, 2> gas_conductance{};     // dicog, likewise
    double partition_slope = 0;                  // hgl, likewise: gas fraction by liquid fraction
    std::array<double, 2> conductance{};         // dico1 and dico2
    double interface_conductance = 0;            // dico
    double gradient = 0;                         // dxr, of the mass fraction, 1/m
    double mass = 0;                             // DIFF, kg/s
    double heat = 0;                             // W
};

/// Nothing where the options give the component no diffusion that counts as this phase's.
std::optional<ComponentDiffusion> diffuse(const FluxRules& rules, const Interface& face,
                                          std::size_t phase, std::size_t component,
                                          const FluidProperties& first,
                                          const FluidProperties& second);

/// The sum over all phases and components, for each equation. `by_phase` receives its parts.
ByEquation<double> multiphase_diffusion(const FluxRules& rules, const Interface& face,
                                        const FluidProperties& first, const FluidProperties& second,
                                        DiffusiveFlows& by_phase);

}  // namespace quarzel::flow
