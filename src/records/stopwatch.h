#pragma once

#include <chrono>
#include <cmath>

namespace quarzel {

/// Wall-clock time since construction (SECOND, THYME). Midnight and clock changes do not affect it.
class Stopwatch {
public:
    double seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    /// What the reports print and the run-time limit counts.
    double whole_seconds() const { return std::floor(seconds()); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
};

}  // namespace quarzel
