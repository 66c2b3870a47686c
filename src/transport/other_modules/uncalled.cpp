/*
 * Small helpers for the coupling that keep no state: marks for elements that lie close together, a
 * bounded ratio, a correction of flow residuals, and a CO2 inventory with its printout.
 */
#include "transport/other_modules/uncalled.h"

#include <algorithm>
#include <cmath>

namespace quarzel::transport {

std::vector<bool> closely_spaced_blocks(const Mesh& mesh, double min_distance) {
    std::vector<bool> marked(mesh.elements.size());
    for (const Connection& connection : mesh.connections) {
        if (std::abs(mesh.crossing_length(connection)) >= min_distance) continue;
        marked[connection.first] = true;
        marked[connection.second] = true;
    }
    return marked;
}

double volume_ratio(double part, double whole) {
    constexpr double least_whole = 1e-4;
    // The small whole is caught before the division, so zero never divides. 0.3 over 0.4 gives
    // 0.75, and 3 over 2 gives 1.
    return whole < least_whole ? 1 : std::min(part / whole, 1.0);
}

void subtract_gas_sources(std::span<double> residuals, std::span<const double> gas_sources,
                          double water_source, double step_length) {
    // The residuals must hold one entry more than there are gases. Without gases, the water
    // equation is left alone too.
    for (std::size_t g = 0; g < gas_sources.size(); ++g) {
        residuals[1 + g] -= step_length * gas_sources[g];
    }
    if (!gas_sources.empty()) residuals[0] -= step_length * water_source;
}

double co2_inventory(double porosity, std::span<const PhaseContent> phases) {
    double inventory = 0;
    for (const PhaseContent& content : phases) {
        // Skipping an absent phase keeps a density that is not a number out of the sum.
        if (content.saturation == 0) continue;
        inventory += porosity * content.saturation * content.density * content.co2_fraction;
    }
    return inventory;
}

void print_co2_inventory(Printer& run_log, int steps_run, double step_length,
                         std::span<const double> inventory, const GridState& state) {
    run_log.print("\n\n  KC= {I6}\n\n   Ele       Mco2    Pco2(0)    Pco2(F)      Rco2         R",
                  steps_run);
    const Layout row("{I5,5E11.3}");
    // Elements are printed counting from 1, so the first row is that of element 2.
    for (std::size_t n = 1; n < inventory.size(); ++n) {
        const std::vector<double>& pressures = state.blocks[n].gas_pressure;
        run_log.print(row, n + 1, inventory[n], pressures.empty() ? 0.0 : pressures.front(), 0.0,
                      step_length * state.reaction_sources[n].co2);
    }
}

}  // namespace quarzel::transport
