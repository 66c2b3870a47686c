// How far a Newton step of the primaries may go.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

namespace quarzel::chemistry {

/// No primary changes by more than half in a step, which also keeps it positive.
inline constexpr double cautious_change = 0.5;

/// The largest relative change that a step asks of a primary.
struct LargestChange {
    /// The primaries come first among the changes.
    LargestChange(std::span<const double> changes, std::size_t primary_count) {
        for (std::size_t p = 0; p < primary_count; ++p) {
            if (std::abs(changes[p]) <= size) continue;
            size = std::abs(changes[p]);
            primary = p;
        }
        for (const double change : changes) {
            if (!std::isfinite(change)) size = std::numeric_limits<double>::quiet_NaN();
        }
    }

    /// Whether every change of the step is a finite number.
    bool finite() const { return !std::isnan(size); }
    /// The share of the step that keeps to a limit.
    double share_within(double limit) const { return size > limit ? limit / size : 1; }

    double size = 0;
    std::size_t primary = 0;
};

}  // namespace quarzel::chemistry
