// What the active elements hold, by rock and in all.
#pragma once

#include <vector>

#include "flow/accumulation.h"
#include "flow/conditions.h"

namespace quarzel::flow {

/// The sums over elements of what their accumulation terms hold, times their volumes.
struct Balance {
    ByPhase<double> volume{};  // m3
    ByPhase<double> mass{};    // kg
    Stock held;                // kg, and J

    Balance& operator+=(const Balance& other);
};

/// One balance for each rock. That of a rock with a specific heat of 10000 or more stays empty:
/// such a rock is there to hold a boundary at its temperature.
std::vector<Balance> balances_by_rock(const Conditions& now);

}  // namespace quarzel::flow
