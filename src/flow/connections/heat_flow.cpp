/*
 * Scales the heat conductivity of elements over time, using the tables attached to their sources.
 */
#include "flow/connections/heat_flow.h"

#include <cstddef>

namespace quarzel::flow {

double conductivity_factor(const ConductivityTable& table, double time) {
    // Times outside the table, or a table with fewer than two times, leave the factor at 1.
    double factor = 1;
    for (std::size_t i = 1; i < table.times.size(); ++i) {
        const double begin = table.times[i - 1];
        const double end = table.times[i];
        // The intervals exclude their end, so the last time needs its own case.
        const bool at_table_end = time == end && i + 1 == table.times.size();
        if (at_table_end) {
            factor *= table.factors[i];
        } else if (begin <= time && time < end) {
            // Factors 1 and 3 at times 0 and 10 give 1.8 at time 4. The condition rules out an
            // interval of zero length.
            factor *=
                std::lerp(table.factors[i - 1], table.factors[i], (time - begin) / (end - begin));
        }
    }
    return factor;
}

void find_conductivity_factors(const Conditions& now, std::span<double> factors) {
    // The reset needs its own loop: several sources in one element multiply their factors, and
    // resetting inside the second loop would drop the earlier ones.
    for (const Source& source : now.model.sources) {
        if (source.element) factors[*source.element] = 1;
    }
    for (const Source& source : now.model.sources) {
        if (!source.element) continue;
        factors[*source.element] *= conductivity_factor(source.conductivity, now.end_time());
    }
}

}  // namespace quarzel::flow
