// What the active elements hold, by rock and in all.
#pragma once

#include <vector>

#include "flow/conditions.h"

namespace quarzel::flow {

struct Balance {
    ByPhase<double> volume{};             // m3
    ByPhase<double> mass{};               // kg
    ByPhase<ByEquation<double>> stock{};  // kg of each component, and J of internal energy
    double rock_heat = 0;                 // J

    Balance& operator+=(const Balance& other);
    /// Of all phases and the rock.
    ByEquation<double> total() const;
};

/// One balance for each rock. That of a rock with a specific heat of 10000 or more stays empty:
/// such a rock is there to hold a boundary at its temperature.
std::vector<Balance> balances_by_rock(const Conditions& now);

}  // namespace quarzel::flow
