// Rates and enthalpies that a table gives against time.
#pragma once

#include <optional>

#include "model/options.h"
#include "model/source.h"

namespace quarzel::flow {

/// What a source gives over one step.
struct TabulatedRate {
    double rate = 0;      // kg/s or W
    double enthalpy = 0;  // J/kg; 0 from a table without enthalpies
};

/// The start or the end of the step, when the table does not reach to it.
std::optional<double> time_outside(const RateTable& table, double start, double length);

/// TTAB: the rate over a step that lies within a table of at least two rows, in order of time.
TabulatedRate tabulated_rate(const RateTable& table, SourceOptions::Interpolation interpolation,
                             double start, double length);

}  // namespace quarzel::flow
