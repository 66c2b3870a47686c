#include "chemistry/input/waters.h"

#include <utility>
#include <vector>

#include "chemistry/output/program_units.h"

namespace quarzel::chemistry {
namespace {

std::vector<double> given_values(const WaterInput& water) {
    std::vector<double> values;
    for (const Constraint& constraint : water.constraints) values.push_back(constraint.value);
    return values;
}

}  // namespace

void Waters::add(const WaterInput& input, const SoluteInput& solute, SolverReports reports) {
    if (input.label.boundary && !solute.speciate_boundary_waters) {
        boundary.push_back(given_values(input));
        return;
    }
    note_water_units(reports.files.versions, reports.system);
    SpeciatedWater water =
        speciate_water(reports.system, solute.options.limits, input.temperature, input.constraints);
    report_water(reports, input.label, water, input.where);
    iterations.push_back(water.iterations);
    last_gas_pressures = water.speciation.gas_pressure;
    if (input.label.boundary) {
        boundary.push_back(water.speciation.total);
    } else {
        initial[input.label.type] = std::move(water.speciation);
    }
}

}  // namespace quarzel::chemistry
