// The liquid that carries the solutes, read from the flow field.
#pragma once

#include <cstddef>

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
    double injected = 0;  // kg/s, of the block's boundary water, whose totals are per kg
    double produced = 0;  // L/s, of the block's own liquid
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
                            .produced = rates.liquid_production / (density > 0 ? density : 1)});
    }
}

}  // namespace quarzel::transport
