/*
 * Writes one comma-separated line per call for the watched elements, connections or sources. Each
 * public function passes print_line its list and a callback that turns a listed index into a
 * number and values. print_line alone does the formatting, so the three kinds of line share one
 * shape: step, time, then each item in list order.
 */
#include "flow/output/time_series.h"

#include <functional>
#include <string>
#include <vector>

namespace quarzel::flow {
namespace {

struct SeriesEntry {
    // Counted from zero; print_line adds 1, so item 0 appears as 1.
    std::size_t index;
    std::vector<double> values;
};

void print_line(Printer& file, const Moment& moment, const std::vector<std::size_t>& listed,
                const std::function<SeriesEntry(std::size_t)>& entry_of) {
    if (listed.empty()) return;
    // The line grows in memory and is written once, so a list of any length stays on one line.
    std::string line = formatted("{I5} , {E12.6}", moment.step, moment.time);
    for (const std::size_t item : listed) {
        const SeriesEntry entry = entry_of(item);
        line += formatted(" , {I5}", entry.index + 1);
        for (const double value : entry.values) line += formatted(" , {E10.4}", value);
    }
    file.line(line);
}

}  // namespace

void print_element_series(Printer& file, const Results& results) {
    print_line(file, results.now.moment, results.now.model.watched.elements, [&](std::size_t n) {
        const ByPhase<PhaseProperties>& phases = results.fluid(n).phases;
        const ByComponent<double>& dissolved = phases[phase::aqueous].mass_fraction;
        // This pressure is the one of the working state; unlike Results::pressure, it leaves out
        // increments that are not yet applied.
        return SeriesEntry{n,
                           {results.now.state.primary[n][variable::pressure],
                            dissolved[component::co2], phases[phase::gas].saturation,
                            dissolved[component::salt], phases[phase::solid].saturation}};
    });
}

void print_connection_series(Printer& file, const Results& results) {
    print_line(file, results.now.moment, results.now.model.watched.connections, [&](std::size_t n) {
        const ByPhase<double>& mass = results.connections[n].mass;
        return SeriesEntry{
            n, {mass[phase::gas], mass[phase::aqueous], results.component_flow(n, component::co2)}};
    });
}

void print_source_series(Printer& file, const Results& results) {
    print_line(file, results.now.moment, results.now.model.watched.sources, [&](std::size_t j) {
        const SourceFlow& flow = results.sources[j];
        // The entry is numbered by the source's element, not by its place in the list of sources.
        return SeriesEntry{results.now.model.sources[j].element.value_or(0),
                           {flow.rate, flow.enthalpy, results.source_fraction(j, component::co2),
                            flow.flowing_fraction[phase::gas], flow.bottomhole_pressure}};
    });
}

}  // namespace quarzel::flow
