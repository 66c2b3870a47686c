// The feedback of reactions to the flow equations of a gas mixture. The program does not call it.
#pragma once

#include <cstddef>
#include <span>

namespace quarzel::transport {

/// Takes the reaction sources of one element's gases from its flow residuals (QLOSS_RGASES). The
/// first equation is that of water, and those of the gases follow in their order. `water_source` is
/// 0 unless IRXSRC is 2. The sources are what the minerals released, in kg per m3 of medium, and
/// are taken whole, whatever the length of the step that takes them up.
inline void subtract_gas_sources(std::span<double> residuals, std::span<const double> gas_sources,
                                 double water_source) {
    for (std::size_t g = 0; g < gas_sources.size(); ++g) residuals[1 + g] -= gas_sources[g];
    if (!gas_sources.empty()) residuals[0] -= water_source;
}

}  // namespace quarzel::transport
