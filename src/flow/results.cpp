/*
 * Derives values for the tables from the working state and the flows of the last assembly, and
 * changes neither.
 */
#include "flow/results.h"

namespace quarzel::flow {

double Results::pressure(std::size_t element) const {
    // Before convergence the state does not yet hold the increments; adding them afterwards would
    // count them twice.
    return now.state.primary[element][variable::pressure] +
           (converged ? 0 : increments[element][variable::pressure]);
}

double Results::component_flow(std::size_t connection, std::size_t component) const {
    const Connection& ends = now.model.mesh.connections[connection];
    double total = 0;
    for (const std::size_t p : {phase::gas, phase::aqueous}) {
        const double flow = connections[connection].mass[p];
        // A phase carries the composition of the element that it leaves: ends.second for a
        // positive flow, otherwise ends.first.
        total +=
            flow * fluid(flow > 0 ? ends.second : ends.first).phases[p].mass_fraction[component];
    }
    return total;
}

double Results::source_fraction(std::size_t source, std::size_t component) const {
    const Source& given = now.model.sources[source];
    const SourceFlow& flow = sources[source];
    if (flow.rate > 0) {
        return given.kind == Source::Kind::mass && given.component == component ? 1 : 0;
    }
    if (!given.element) return 0;

    double of_component = 0;
    double total = 0;
    for (const std::size_t p : {phase::gas, phase::aqueous}) {
        of_component +=
            flow.flowing_fraction[p] * fluid(*given.element).phases[p].mass_fraction[component];
        total += flow.flowing_fraction[p];
    }
    // Gas at 0.2 with a fraction of 0.9 and aqueous at 0.8 with 0.05 give 0.22; with nothing
    // flowing the result is 0.
    return total == 0 ? 0 : of_component / total;
}

}  // namespace quarzel::flow
