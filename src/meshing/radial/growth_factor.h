#pragma once

#include <cstddef>

namespace quarzel::meshing {

/// Where the bisection for a growth factor ended.
struct FactorSearch {
    double target_sum = 0;  // AM
    double lower = 1;       // XL
    double upper = 1;       // XR
    double factor = 1;      // XM, and RAT once found
    double sum = 0;         // SMID
    int iterations = 0;
    bool found = false;
};

/// Looks for the factor f with f + f^2 + ... + f^terms = target_sum.
FactorSearch find_growth_factor(double target_sum, std::size_t terms);

}  // namespace quarzel::meshing
