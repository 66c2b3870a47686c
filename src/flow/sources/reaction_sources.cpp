#include "flow/sources/reaction_sources.h"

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
        residual[*gas] -= step * source.co2;
        residual[component::water] -= step * water_source(module, reactions.feedback, source);
    }
}

std::optional<std::size_t> limit_uptake_to_supply(LinearSystem& system, const Conditions& now,
                                                  const Reactions& reactions,
                                                  const Accumulation& accumulation) {
    const std::optional<std::size_t> gas = gas_equation(now.model.module);
    if (!gas) return std::nullopt;
    const auto& newton = now.model.options.newton;
    const double negligible = newton.relative_tolerance * newton.absolute_scale;  // kg/m3

    std::optional<std::size_t> short_element;
    for (std::size_t n = 0; n < now.model.mesh.active_count; ++n) {
        const double uptake = -now.moment.step_length * reactions.sources[n].co2;
        const double missing = system.residual_of(n)[*gas];
        if (missing <= negligible || uptake <= negligible || missing > uptake + negligible)
            continue;
        if (accumulation.terms(now, n, now.fluids[n].base)[*gas] > negligible) continue;
        system.hold(n, *gas);
        short_element = n;
    }
    return short_element;
}

}  // namespace quarzel::flow
