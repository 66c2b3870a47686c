/*
 * Couples the CO2 and water of the minerals to the flow residuals. add_reaction_sources subtracts
 * the sources in the active elements; limit_uptake_to_supply later reads the finished residuals
 * and holds the elements whose shortfall of gas comes from the uptake, so it must run after all
 * other terms are in. Both ask gas_equation which balance to touch, and do nothing when it names
 * none.
 */
#include "flow/sources/reaction_sources.h"

namespace quarzel::flow {
namespace {

/// In the hydrogen module, the kg of water that make a kg of gas.
constexpr double water_per_gas = 9;

/// The balance that receives the gas; none in the fluid modules without reaction sources.
std::optional<std::size_t> gas_equation(const FluidModule& module) {
    using namespace module_number;
    constexpr std::size_t second_component = 1;  // of the modules without salt
    if (module.number == brine_co2 || module.number == simple_brine_co2) return component::co2;
    if (module.number == water_co2 || module.number == hydrogen) return second_component;
    return std::nullopt;
}

double water_source(const FluidModule& module, ReactionFeedback feedback, ReactionSource source) {
    // The feedback setting does not matter here, since the water follows from the gas: a gas
    // source of 0.5 gives -4.5 of water.
    if (module.number == module_number::hydrogen) return -water_per_gas * source.co2;
    return feedback == ReactionFeedback::co2_and_water ? source.water : 0;
}

}  // namespace

bool takes_reaction_sources(const FlowModel& model, const Reactions& reactions) {
    return model.options.reactive.feeds_flow() && reactions.feedback != ReactionFeedback::none &&
           gas_equation(model.module).has_value();
}

void add_reaction_sources(LinearSystem& system, const Conditions& now, const Reactions& reactions) {
    const FluidModule& module = now.model.module;
    const std::optional<std::size_t> gas = gas_equation(module);
    if (!gas) return;
    for (std::size_t n = 0; n < now.model.mesh.active_count; ++n) {
        const ReactionSource source = reactions.sources[n];
        const std::span<double> residual = system.residual_of(n);
        // A release lowers the residual, while an uptake, being a negative source, raises it.
        residual[*gas] -= source.co2;
        residual[component::water] -= water_source(module, reactions.feedback, source);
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
        // Positive where minerals take CO2; an element where they release it has a negative uptake
        // and drops out of the test below.
        const double uptake = -reactions.sources[n].co2;
        const double missing = system.residual_of(n)[*gas];
        // A shortfall larger than the uptake cannot come from the minerals alone, so it is left to
        // the solver. With an uptake of 0.3, a shortfall of 0.2 goes on to the next test and one
        // of 0.4 does not.
        if (missing <= negligible || uptake <= negligible || missing > uptake + negligible) {
            continue;
        }
        // An element that still contains gas has not run out, and its balance stays in force.
        if (accumulation.terms(now, n, now.fluids[n].base)[*gas] > negligible) continue;
        system.hold(n, *gas);
        // Each short element is held, but only the last of them is returned.
        short_element = n;
    }
    return short_element;
}

}  // namespace quarzel::flow
