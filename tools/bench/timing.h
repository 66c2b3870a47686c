#pragma once

#include <algorithm>
#include <cstdio>
#include <limits>

#include "records/stopwatch.h"

namespace quarzel::bench {

/// Seconds for one call of the action: the best of several rounds, which is the least disturbed.
template <typename Action>
double seconds_per_call(int calls_per_round, Action action) {
    constexpr int rounds = 15;
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < rounds; ++round) {
        const Stopwatch watch;
        for (int call = 0; call < calls_per_round; ++call) action();
        best = std::min(best, watch.seconds() / calls_per_round);
    }
    return best;
}

inline void report(const char* what, double figure, double target, const char* unit) {
    std::printf("%-58s %8.3f %-10s (target %g)\n", what, figure, unit, target);
}

}  // namespace quarzel::bench
