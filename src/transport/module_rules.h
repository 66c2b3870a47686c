// Which variants of the coupling a fluid module selects. The program's own module is 14.
#pragma once

#include "model/fluid.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

/// The flow equations hold CO2: they give its partial pressure and take its reaction source.
constexpr bool flow_carries_co2(FluidModule module) {
    return module.number == module_number::water_co2 ||
           module.number == module_number::simple_brine_co2 ||
           module.number == module_number::brine_co2;
}

/// The flow properties give the fugacity coefficient of CO2.
constexpr bool flow_gives_fugacity(FluidModule module) {
    return module.number == module_number::brine_co2 || module.number == module_number::gas_mixture;
}

/// The coupling finds the fugacity coefficients from fits of its own.
constexpr bool has_fugacity_fits(FluidModule module) {
    return flow_carries_co2(module) && !flow_gives_fugacity(module);
}

/// The restart file holds the CO2 that minerals have trapped.
constexpr bool traps_co2(FluidModule module) {
    return flow_carries_co2(module) || module.number == module_number::gas_mixture;
}

/// The plots and the time series have the layouts for water, salt and CO2.
constexpr bool uses_brine_tables(FluidModule module) {
    return module.number == module_number::simple_brine_co2 ||
           module.number == module_number::brine_co2 || module.number == module_number::gas_mixture;
}

/// Unsaturated flow has no gas pressure of its own to show.
constexpr bool shows_pressure(FluidModule module) {
    return module.number != module_number::unsatq;
}

/// The coupling transports the gases itself, as ngas1 asks, unless the flow equations hold them.
inline bool transports_gases(ReactiveModel model) {
    const FluidModule module = model.flow.module;
    return model.options.limits.gases_transported && !flow_carries_co2(module) &&
           module.number != module_number::hydrogen && module.number != module_number::gas_mixture;
}

}  // namespace quarzel::transport
