// A well that produces against a given wellhead pressure. A table holds the bottomhole pressure
// that the wellbore needs to lift each rate and enthalpy.
#pragma once

#include <functional>
#include <optional>

#include "model/source.h"

namespace quarzel::flow {

struct WellborePressure {
    double pressure;  // Pa
    double slope;     // by the rate, Pa s/kg
};

/// WF: bilinear interpolation; nothing outside the table.
std::optional<WellborePressure> wellbore_pressure(const WellboreTable& table, double rate,
                                                  double enthalpy);

/// What the reservoir offers to the well.
struct WellInflow {
    double pressure;      // of the element, Pa
    double productivity;  // kg/(s Pa)
    double enthalpy;      // J/kg
};

/// One Newton iteration for the rate at which the reservoir delivers what the wellbore lifts.
struct WellIterate {
    int number = 0;             // IG
    double wellbore_rate = 0;   // Gwell, kg/s, positive
    double reservoir_rate = 0;  // Gres, kg/s, negative for production
    WellborePressure bottomhole{};

    double mismatch() const { return reservoir_rate + wellbore_rate; }  // RG
};

struct WellSolution {
    enum class Outcome { converged, outside_table, not_converged };

    Outcome outcome;
    WellIterate last;
};

WellSolution solve_well_rate(const WellboreTable& table, const WellInflow& inflow,
                             double start_rate,
                             const std::function<void(const WellIterate&)>& observe);

}  // namespace quarzel::flow
