#include "flow/sources/time_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace quarzel::flow {
namespace {

/// FINDL and FINDER: the row at which the interval of the time begins. The last time of the table
/// belongs to the last interval.
std::size_t interval_of(const std::vector<double>& times, double time) {
    return std::upper_bound(times.begin() + 1, times.end() - 1, time) - times.begin() - 1;
}

TabulatedRate row_of(const RateTable& table, std::size_t row) {
    return {table.rates[row], table.enthalpies.empty() ? 0 : table.enthalpies[row]};
}

/// QINTER and HINTER.
TabulatedRate interpolated(const RateTable& table, double time) {
    const std::size_t row = interval_of(table.times, time);
    const double width = table.times[row + 1] - table.times[row];
    const double share = width == 0 ? 0 : (time - table.times[row]) / width;
    const TabulatedRate before = row_of(table, row);
    const TabulatedRate after = row_of(table, row + 1);
    return {before.rate + share * (after.rate - before.rate),
            before.enthalpy + share * (after.enthalpy - before.enthalpy)};
}

TabulatedRate mean(TabulatedRate a, TabulatedRate b) {
    return {0.5 * (a.rate + b.rate), 0.5 * (a.enthalpy + b.enthalpy)};
}

/// The rate and enthalpy that give the same mass and heat as the table read as a step function.
TabulatedRate integrated(const RateTable& table, double start, double length) {
    const double end = start + length;
    const std::size_t first = interval_of(table.times, start);
    const std::size_t last = interval_of(table.times, end);
    if (first == last) return row_of(table, first);

    double mass = 0;
    double heat = 0;
    for (std::size_t row = first; row <= last; ++row) {
        const double from = row == first ? start : table.times[row];
        const double to = row == last ? end : table.times[row + 1];
        const TabulatedRate level = row_of(table, row);
        mass += level.rate * (to - from);
        heat += level.rate * (to - from) * level.enthalpy;
    }
    return {mass / length, mass == 0 ? 0 : heat / mass};
}

}  // namespace

std::optional<double> time_outside(const RateTable& table, double start, double length) {
    // A step that is cut to end on the table's last time may pass it by a rounding error.
    const double last = table.times.back();
    const double rounding = 2 * std::numeric_limits<double>::epsilon() * std::abs(last);
    const double reach = start < last ? last + rounding : last;
    for (const double time : {start, start + length}) {
        if (time < table.times.front() || time > reach) return time;
    }
    return std::nullopt;
}

TabulatedRate tabulated_rate(const RateTable& table, SourceOptions::Interpolation interpolation,
                             double start, double length) {
    const double end = start + length;
    if (interpolation == SourceOptions::Interpolation::linear) {
        return mean(interpolated(table, start), interpolated(table, end));
    }
    if (interpolation == SourceOptions::Interpolation::step_average) {
        return mean(row_of(table, interval_of(table.times, start)),
                    row_of(table, interval_of(table.times, end)));
    }
    return integrated(table, start, length);
}

}  // namespace quarzel::flow
