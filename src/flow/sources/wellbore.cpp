/*
 * Finds the rate at which a reservoir delivers just what a wellbore lifts. solve_well_rate runs
 * Newton's method on that one unknown, and each round asks wellbore_pressure for the bottomhole
 * pressure and its slope by the rate. Both come from one bilinear lookup, so an iterate that
 * leaves the table ends the search.
 */
#include "flow/sources/wellbore.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace quarzel::flow {
namespace {

constexpr double rate_tolerance = 1e-10;
constexpr int max_updates = 20;

/// A place on an axis of the table.
struct AxisPlace {
    std::size_t interval;
    double width;
    double share;  // of the width, from the interval's beginning
};

/// A value on a grid line belongs to the interval below it.
std::optional<AxisPlace> place_on(const std::vector<double>& axis, double value) {
    // The negated test also turns away a NaN, and the upper bound is what stops the search below
    // before the axis runs out.
    if (axis.size() < 2 || !(value >= axis.front() && value <= axis.back())) return std::nullopt;
    std::size_t interval = 0;
    while (value > axis[interval + 1]) ++interval;
    const double width = axis[interval + 1] - axis[interval];
    return AxisPlace{interval, width, (value - axis[interval]) / width};
}

}  // namespace

std::optional<WellborePressure> wellbore_pressure(const WellboreTable& table, double rate,
                                                  double enthalpy) {
    const std::optional<AxisPlace> row = place_on(table.rates, rate);
    const std::optional<AxisPlace> column = place_on(table.enthalpies, enthalpy);
    if (!row || !column) return std::nullopt;

    const auto along_row = [&](std::size_t index) {
        // Enthalpies run fastest: with 4 of them, row 2 and interval 1 begin at entry 9.
        const std::size_t at = index * table.enthalpies.size() + column->interval;
        return std::lerp(table.pressures[at], table.pressures[at + 1], column->share);
    };
    const double lower = along_row(row->interval);
    const double upper = along_row(row->interval + 1);
    return WellborePressure{std::lerp(lower, upper, row->share), (upper - lower) / row->width};
}

WellSolution solve_well_rate(const WellboreTable& table, const WellInflow& inflow,
                             double start_rate,
                             const std::function<void(const WellIterate&)>& observe) {
    using Outcome = WellSolution::Outcome;
    for (WellIterate now{.number = 1, .wellbore_rate = start_rate};; ++now.number) {
        const auto bottomhole = wellbore_pressure(table, now.wellbore_rate, inflow.enthalpy);
        // Here `now` has the new rate, but still the pressure and reservoir rate of the round
        // before.
        if (!bottomhole) return {Outcome::outside_table, now};
        now.bottomhole = *bottomhole;
        now.reservoir_rate = -inflow.productivity * (inflow.pressure - bottomhole->pressure);
        observe(now);

        if (std::abs(now.mismatch()) <= rate_tolerance * std::abs(now.wellbore_rate)) {
            return {Outcome::converged, now};
        }
        // Tested after convergence, so the twentieth update is still judged, in round 21.
        if (now.number > max_updates) return {Outcome::not_converged, now};
        // The mismatch grows by productivity times slope plus 1 per kg/s: with 1e-5 and 1e5 that
        // is 2, so a mismatch of 3 takes 1.5 off the rate.
        now.wellbore_rate -= now.mismatch() / (inflow.productivity * bottomhole->slope + 1);
    }
}

}  // namespace quarzel::flow
