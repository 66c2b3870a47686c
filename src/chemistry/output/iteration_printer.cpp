/*
 * Builds the callback that writes the state of one Newton iteration to the run log: counts and
 * sizes first, then the tables of unknowns and totals. The callback copies the numbers it needs
 * from the arguments but keeps a reference to the run log, which must outlive it.
 */
#include "chemistry/output/iteration_printer.h"

#include <span>
#include <string_view>
#include <vector>

#include "model/units.h"

namespace quarzel::chemistry {

IterationObserver iteration_printer(Printer& run_log, const SolverLimits& limits, std::size_t block,
                                    double gas_saturation, double density) {
    if (block != 0 && block != 6) return {};
    const int transported = limits.transported_gas_count;
    return [=, &run_log](const IterationTrace& trace) {
        const Speciation& state = trace.speciation;
        const std::size_t primaries = state.total.size();
        // Only the first gas is shown; a system without gases prints 0 in its place.
        const auto first_of = [](const std::vector<double>& by_gas) {
            return by_gas.empty() ? 0.0 : by_gas.front();
        };
        run_log.print_free("grid block in Newtoneq,iterch");
        run_log.print("{2I5}", block + 1, trace.iteration);
        run_log.print_free("ngas1 npri nmat nsatg         sg2      CG(1) ");
        run_log.print("{4I5,E12.4,2E11.3}", transported, primaries, trace.unknowns,
                      trace.active_gases, gas_saturation, first_of(state.gas_pressure));
        run_log.print_free("      cmg(1)      errmax        dliq        vliq");
        run_log.print("{4E11.3}", first_of(state.gas_amount), trace.largest_change,
                      density / litres_per_cubic_metre, 1.0);

        const auto print_table = [&](std::string_view label, std::span<const double> values) {
            run_log.print_free(label);
            run_log.print("{5E12.4}", values);
        };
        // A copy, because the slot of water takes the water mass in place of its molality. The
        // primaries come first, so the first table shows them and the last one the complexes
        // behind them.
        std::vector<double> unknowns = state.molality;
        unknowns[trace.water] = state.water_mass;
        print_table("        --- cp ----  ", std::span(unknowns).first(primaries));
        print_table("        --- U2 ----  ", state.total);
        print_table("        ---tt ----  ", state.given_total);
        print_table("        --- cs ----  ", std::span(unknowns).subspan(primaries));
    };
}

}  // namespace quarzel::chemistry
