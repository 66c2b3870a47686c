/*
 * Finds by bisection the factor whose powers add up to a target. The target's mean term tells on
 * which side of 1 the root lies, and so which end of the bracket stays at 1. Each pass then moves
 * an end to the midpoint.
 */
#include "meshing/radial/growth_factor.h"

#include <algorithm>
#include <cmath>

namespace quarzel::meshing {
namespace {

constexpr int max_iterations = 1000;
constexpr double relative_tolerance = 1e-10;

double geometric_sum(double factor, std::size_t terms) {
    double power = 1;
    for (std::size_t i = 0; i < terms; ++i) power *= factor;
    // The closed form is 0/0 at factor 1, so a mean term of 1 skips the loop.
    return factor * (power - 1) / (factor - 1);
}

/// A wide bracket is halved on a logarithmic scale.
double midpoint(double lower, double upper) {
    return 2 * lower < upper ? std::sqrt(lower * upper) : (lower + upper) / 2;
}

}  // namespace

FactorSearch find_growth_factor(double target_sum, std::size_t terms) {
    const auto n = static_cast<double>(terms);
    const double mean_term = target_sum / n;
    FactorSearch search{.target_sum = target_sum, .found = mean_term == 1};
    if (target_sum <= n) {
        search.lower = std::max(target_sum / (target_sum + 1), mean_term);
    } else {
        // For target 3 and 2 terms this is min(2, 1.5); the first midpoint, 1.25, sums to 2.8125
        // and becomes the lower end.
        search.upper = std::min(std::pow(target_sum + 1, 1 / n), mean_term);
    }
    while (!search.found && search.iterations < max_iterations) {
        ++search.iterations;
        search.factor = midpoint(search.lower, search.upper);
        search.sum = geometric_sum(search.factor, terms);
        search.found = search.upper - search.lower <= relative_tolerance * search.lower;
        if (search.sum <= target_sum) search.lower = search.factor;
        if (search.sum >= target_sum) search.upper = search.factor;
    }
    return search;
}

}  // namespace quarzel::meshing
