/*
 * Turns each water that was read into what the run keeps of it. A boundary water is stored as
 * given unless IBWINIT asks for speciation; the others are checked, speciated and reported before
 * their results are stored.
 */
#include "chemistry/input/waters.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/output/program_units.h"

namespace quarzel::chemistry {
namespace {

// Keeps the order of the constraints, which is by primary.
std::vector<double> given_values(const WaterInput& water) {
    std::vector<double> values;
    for (const Constraint& constraint : water.constraints) values.push_back(constraint.value);
    return values;
}

/// The log K come from fits over the temperatures of the database, and stay at those of its nearer
/// end outside them, while the rest of the speciation takes the water's own temperature.
void check_temperature(const WaterInput& input, const ChemicalSystem& system) {
    // Either field may hold the larger value. Both ends are allowed: with 0 and 300, 300 passes
    // and 300.1 throws.
    const double lowest = std::min(system.lowest_temperature, system.highest_temperature);
    const double highest = std::max(system.lowest_temperature, system.highest_temperature);
    if (input.temperature >= lowest && input.temperature <= highest) return;
    throw Error(input.where, input.label.text() + ": a temperature of " +
                                 shortest_text(input.temperature) +
                                 " C lies outside the temperatures of the database, " +
                                 shortest_text(lowest) + " to " + shortest_text(highest) +
                                 " C; the temperature of a water is in degrees C");
}

}  // namespace

void Waters::add(const WaterInput& input, const SoluteInput& solute, SolverReports reports) {
    // Such a water adds nothing to `iterations` and leaves `last_gas_pressures` alone, so
    // `iterations` counts speciated waters only.
    if (input.label.boundary && !solute.speciate_boundary_waters) {
        boundary.push_back(given_values(input));
        return;
    }
    check_temperature(input, reports.system);
    note_water_units(reports.files.versions, reports.system);
    SpeciatedWater water =
        speciate_water(reports.system, solute.options.limits, input.temperature, input.constraints);
    report_water(reports, input.label, water, input.where);
    iterations.push_back(water.iterations);
    // Must precede the move below, which empties the speciation.
    last_gas_pressures = water.speciation.gas_pressure;
    if (input.label.boundary) {
        boundary.push_back(water.speciation.total);
    } else {
        initial[input.label.type] = std::move(water.speciation);
    }
}

}  // namespace quarzel::chemistry
