// What the three phase states share: the walk over an element's base and perturbed sets.
//
// A perturbed set starts as a copy of the base's terms and computes anew only those that its
// variable enters. The others keep their very bits, so their derivatives are exactly zero.
#pragma once

#include <optional>

#include "model/units.h"
#include "properties/element_fluid.h"
#include "properties/salt/halite.h"
#include "properties/states/phase_state.h"

namespace quarzel::properties {

/// The quantities in which a set differs from the base. A new temperature changes them all.
struct Changes {
    bool pressure = false;
    bool salinity = false;
    bool solid = false;
    bool co2 = false;
};
inline constexpr Changes all_changed{true, true, true, true};

/// One set of primary variables, decoded, with its solid salt.
struct SetVariables {
    const ThermalTerms* thermal = nullptr;
    double pressure = 0;
    double salt_fraction = 0;     // XS
    double solid_saturation = 0;  // SS
    double co2 = 0;               // X3
    double halite_density = 0;
    double permeability_reduction = 1;

    double t() const { return thermal->t; }
    double fluid_porosity(double porosity) const { return (1 - solid_saturation) * porosity; }

    void update(PhaseState phases, const PrimaryVariables& x, const FluidOptions& options,
                Changes changes) {
        pressure = x[variable::pressure];
        salt_fraction = properties::salt_fraction(phases, x, *thermal);
        solid_saturation = properties::solid_saturation(x);
        co2 = x[variable::co2];
        if (changes.pressure) halite_density = properties::halite_density(t(), pressure);
        if (changes.solid) {
            permeability_reduction =
                properties::permeability_reduction(options, 1 - solid_saturation);
        }
    }

    void write(FluidProperties& set) const {
        set.phases[phase::solid] = {.saturation = solid_saturation,
                                    .density = halite_density,
                                    .enthalpy = thermal->halite_enthalpy,
                                    .diffusivity_scale = 0,
                                    .mass_fraction = {0, 1, 0}};
        set.pressure = pressure;
        set.temperature = t();
        set.permeability_reduction = permeability_reduction;
    }

    double gas_diffusivity_scale() const {
        return pascals_per_bar / pressure * thermal->gas_diffusivity_scale;
    }
};

/// XINC. The fraction of CO2 in a pure gas can only go down.
inline PrimaryVariables perturbations(const WorkingState& state, double factor) {
    const bool pure_gas = state.phases == PhaseState::gas && state.x[variable::co2] >= 1 - factor;
    return {factor * state.x[variable::pressure] + 1e-10, factor, pure_gas ? -factor : factor,
            factor * state.x[variable::temperature] + 1e-10};
}

/// Fills all sets of the fluid. `Phases` is a phase state, with
///
///     struct Terms;  // what a set is built from
///     std::optional<Fault> update(Terms&, const SetVariables&, Changes);
///     void write(const Terms&, const SetVariables&, FluidProperties&);
template <typename Phases>
std::optional<Fault> evaluate_sets(Phases& phases, const Setting& setting,
                                   const WorkingState& state, ElementFluid& fluid) {
    struct Set {
        SetVariables variables;
        typename Phases::Terms terms;
    };
    const auto evaluate = [&](Set& set, const PrimaryVariables& x, Changes changes,
                              FluidProperties& result) {
        set.variables.update(state.phases, x, setting.options.fluid, changes);
        auto fault = phases.update(set.terms, set.variables, changes);
        if (!fault) {
            set.variables.write(result);
            phases.write(set.terms, set.variables, result);
        }
        return fault;
    };

    Set base{{&setting.thermal}, {}};
    if (auto fault = evaluate(base, state.x, all_changed, fluid.base)) return fault;

    fluid.perturbation = perturbations(state, setting.options.newton.derivative_factor);
    const bool solid = holds_solid(state.x);
    const std::array<Changes, variable::count> changes{
        {{.pressure = true}, {.salinity = !solid, .solid = solid}, {.co2 = true}, all_changed}};
    std::optional<ThermalTerms> warmer;
    for (std::size_t k = 0; k < setting.options.dimensions.equations; ++k) {
        Set set = base;
        PrimaryVariables x = state.x;
        x[k] += fluid.perturbation[k];
        if (k == variable::temperature) {
            set.variables.thermal = &warmer.emplace(x[k], setting.options);
        }
        if (auto fault = evaluate(set, x, changes[k], fluid.perturbed[k])) return fault;
    }
    return std::nullopt;
}

}  // namespace quarzel::properties
