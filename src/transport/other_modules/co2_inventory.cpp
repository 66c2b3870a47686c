/*
 * Sums the CO2 of an element over its phases, and prints such sums in a table with one row per
 * element.
 */
#include "transport/other_modules/co2_inventory.h"

#include <span>
#include <vector>

namespace quarzel::transport {

double co2_inventory(double porosity, std::span<const PhaseContent> phases) {
    double inventory = 0;
    for (const PhaseContent& content : phases) {
        // An absent phase may carry a density or fraction that is not finite, which even a factor
        // of zero would not remove.
        if (content.saturation == 0) continue;
        inventory += porosity * content.saturation * content.density * content.co2_fraction;
    }
    return inventory;
}

void print_co2_inventory(Printer& run_log, int steps_run, std::span<const double> inventory,
                         const GridState& state) {
    run_log.print("\n\n  KC= {I6}\n\n   Ele       Mco2    Pco2(0)    Pco2(F)      Rco2         R",
                  steps_run);
    const Layout row("{I5,5E11.3}");
    // Rows carry element numbers counted from one, so the first row is 2.
    for (std::size_t n = 1; n < inventory.size(); ++n) {
        const std::vector<double>& pressures = state.blocks[n].gas_pressure;
        run_log.print(row, n + 1, inventory[n], pressures.empty() ? 0.0 : pressures.front(), 0.0,
                      state.released_sources[n].co2);
    }
}

}  // namespace quarzel::transport
