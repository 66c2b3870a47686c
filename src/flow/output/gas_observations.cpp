/*
 * Writes one line of gas data for each watched element, under column names that a separate call
 * prints.
 */
#include "flow/output/gas_observations.h"

#include "model/units.h"
#include "properties/water/water.h"

namespace quarzel::flow {

void print_gas_observation_heading(Printer& file) {
    file.line(
        " ELEM    TIME(YRS)    GAS PRES.     GAS SAT.    TEMPERATURE   REL. HUM.    CAP. PRES."
        "    H2O PRES.");
}

void print_gas_observation_records(Printer& file, const Conditions& now) {
    const Layout record("{A5,1X,E14.6,8(1X,E12.5)}");
    for (const std::size_t n : now.model.watched.gas_observations) {
        const FluidProperties& fluid = now.fluids[n].base;
        const double gas_saturation = fluid.phases[phase::gas].saturation;
        // The gas counts as saturated with water unless it fills the pores, and as dry if it does.
        const double humidity = gas_saturation < 1 ? 1 : 0;
        // Where no saturation pressure is found for the temperature, 0 is used, and H2O PRES.
        // becomes 0 as well.
        const double saturation_pressure =
            properties::saturation_pressure(fluid.temperature).value_or(0);
        // The water pressure is humidity times saturation pressure: the full value while the gas
        // saturation is below 1, otherwise 0.
        file.print(record, now.model.mesh.elements[n].name, now.moment.time / seconds_per_year,
                   now.state.primary[n][variable::pressure], gas_saturation, fluid.temperature,
                   humidity, fluid.phases[phase::aqueous].capillary_pressure,
                   humidity * saturation_pressure);
    }
}

}  // namespace quarzel::flow
