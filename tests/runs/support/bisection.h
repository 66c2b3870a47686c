// Roots for the closed forms.
#pragma once

namespace quarzel::test {

/// The root of a function that changes its sign once between two bounds.
template <typename Function>
double root_between(double low, double high, Function function) {
    const bool rises = function(high) > 0;
    for (int halving = 0; halving < 60; ++halving) {
        const double middle = (low + high) / 2;
        ((function(middle) > 0) == rises ? high : low) = middle;
    }
    return low;
}

}  // namespace quarzel::test
