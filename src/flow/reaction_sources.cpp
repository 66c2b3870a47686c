/*
 * Adds the CO2 and water of the reactions to the residuals of the active elements. gas_equation
 * picks the balance that takes the gas and also tells whether a module takes part at all: without
 * one, takes_reaction_sources is false and add_reaction_sources changes nothing.
 */
#include "flow/reaction_sources.h"

#include <cstddef>
#include <optional>

namespace quarzel::flow {
namespace {

/// In this fluid module each kg of gas is made from 9 kg of water.
constexpr int gas_from_water_module = 5;
constexpr double water_per_gas = 9;

/// The balance that receives the gas; none in the fluid modules without reaction sources.
std::optional<std::size_t> gas_equation(const FluidModule& module) {
    if (module.number == 13 || module.number == 14) return 2;
    if (module.number == 2 || module.number == gas_from_water_module) return 1;
    return std::nullopt;
}

double water_source(const FluidModule& module, ReactionFeedback feedback, ReactionSource source) {
    // The water follows from the gas here, whatever the feedback: a gas source of 0.5 gives -4.5
    // of water.
    if (module.number == gas_from_water_module) return -water_per_gas * source.co2;
    return feedback == ReactionFeedback::co2_and_water ? source.water : 0;
}

}  // namespace

bool takes_reaction_sources(const FlowModel& model, const Reactions& reactions) {
    return model.options.reactive.mode == ReactiveOptions::Mode::with_flow_feedback &&
           reactions.feedback != ReactionFeedback::none && gas_equation(model.module).has_value();
}

void add_reaction_sources(LinearSystem& system, const Conditions& now, const Reactions& reactions) {
    const FluidModule& module = now.model.module;
    const std::optional<std::size_t> gas = gas_equation(module);
    if (!gas) return;
    const double step = now.moment.step_length;
    for (std::size_t n = 0; n < now.model.mesh.active_count; ++n) {
        const ReactionSource source = reactions.sources[n];
        const std::span<double> residual = system.residual_of(n);
        // Inflows lower a residual, and the step length turns the rate into an amount: 2e-3 per
        // second over 100 s subtracts 0.2.
        residual[*gas] -= step * source.co2;
        residual[component::water] -= step * water_source(module, reactions.feedback, source);
    }
}

}  // namespace quarzel::flow
