// The liquid that carries the solutes, read from the flow field.
#pragma once

#include <cstddef>
#include <vector>

#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

/// Through a connection into its first block, m3/s.
inline double liquid_flow(const Connection& connection, const ConnectionFlow& flow) {
    return connection.area * flow.advection_area_factor * flow.darcy_flux[phase::aqueous];
}

/// What a sink or source does to the liquid of its block.
struct LiquidSource {
    std::size_t block = 0;
    double injected = 0;       // kg/s, of the block's boundary water, whose totals are per kg
    double produced = 0;       // L/s, of the block's own liquid
    double produced_mass = 0;  // kg/s, the same
};

/// Calls the action for every sink and source in the mesh.
template <typename Action>
void for_each_liquid_source(ReactiveModel model, const FlowField& flow, Action action) {
    for (std::size_t k = 0; k < model.flow.sources.size(); ++k) {
        const Source& source = model.flow.sources[k];
        if (!source.element) continue;

        const SourceFlow& rates = flow.sources[k];
        const bool of_water =
            source.kind == Source::Kind::mass && source.component == component::water;
        const double density = kilograms_per_litre(flow.elements[*source.element]);
        action(LiquidSource{.block = *source.element,
                            .injected = of_water && rates.rate > 0 ? rates.rate : 0,
                            .produced = rates.liquid_production / (density > 0 ? density : 1),
                            .produced_mass = rates.liquid_production});
    }
}

/// By block, kg/s: the brine that the connections and the sinks carry out of it, less what they
/// and the sources bring in. Brine is the liquid less its dissolved CO2, what the chemistry counts
/// as its water; each flow carries the brine of its upstream block.
inline std::vector<double> net_brine_outflow(ReactiveModel model, const FlowField& flow) {
    std::vector<double> outflow(model.block_count());
    const auto& connections = model.flow.mesh.connections;
    for (std::size_t k = 0; k < connections.size(); ++k) {
        const Connection& connection = connections[k];
        const double into_first = flow.connections[k].mass[phase::aqueous];
        const std::size_t upstream = into_first >= 0 ? connection.second : connection.first;
        const double brine = into_first * (1 - flow.elements[upstream].liquid_co2_fraction);
        outflow[connection.first] -= brine;
        outflow[connection.second] += brine;
    }
    for_each_liquid_source(model, flow, [&](const LiquidSource& source) {
        const double brine_share = 1 - flow.elements[source.block].liquid_co2_fraction;
        outflow[source.block] += source.produced_mass * brine_share - source.injected;
    });
    return outflow;
}

}  // namespace quarzel::transport
