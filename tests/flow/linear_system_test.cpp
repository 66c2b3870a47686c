/*
 * Checks how the largest residual is chosen, with hand-made residuals set against old
 * accumulations.
 */
#include "flow/linear_system.h"
#include "flow/rig.h"

#include <limits>

namespace quarzel::flow {
namespace {

TEST(LargestResidual, IsScaledTheFirstOfEqualsAndNeverHidesANaN) {
    LinearSystem system = Rig().empty_system();
    const std::vector<ByEquation<double>> old{{100, 1e-9, 0, -1000}, {100, 0, 0, 0}};
    const auto largest = [&] {
        const LargestResidual found = largest_residual(system, old, 2, {});
        return std::tuple(found.value, found.element, found.equation);
    };
    // Both 500 against 1000 and -50 against 100 give 0.5, and the earlier one wins. The 0.5
    // against 1e-9 must not count as 5e8.
    system.residual = {10, 0.5, 0, 500, -50, 0, 0, 0};
    EXPECT_EQ(largest(), std::tuple(0.5, 0U, 3U));
    // Index 6 is equation 2 of element 1. A NaN loses every comparison, so it is reported as
    // infinity.
    system.residual[6] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(largest(), std::tuple(std::numeric_limits<double>::infinity(), 1U, 2U));
}

}  // namespace
}  // namespace quarzel::flow
