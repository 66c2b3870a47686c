// How many digits the arithmetic has, which sets the increments of the numerical derivatives.
#pragma once

namespace quarzel::control {

struct MachinePrecision {
    int significant_digits;    // NDIG
    double derivative_factor;  // the default of DFAC
};

/// Finds the precision of the floating-point arithmetic by trial (FLOP).
MachinePrecision probe_precision();

}  // namespace quarzel::control
