/*
 * Factorises a small matrix with row exchanges, solves with the factors and expects a singular
 * matrix to be refused.
 */
#include "chemistry/other_modules/plain_elimination.h"

#include "support/scratch.h"

namespace quarzel::chemistry {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

TEST(PlainElimination, SolvesOrRefuses) {
    const auto factors = factorise_plainly({{0, 2, 1}, {1, 1, 1}, {4, 1, 0}});
    ASSERT_TRUE(factors);
    EXPECT_THAT(substitute(*factors, {7, 6, 6}),
                ElementsAre(DoubleNear(1, 1e-14), DoubleNear(2, 1e-14), DoubleNear(3, 1e-14)));
    const auto& rows = factors->rows;
    // Pivots times sign give the determinant: -2 * (0 - 4) + (1 - 4) = 5.
    EXPECT_DOUBLE_EQ(factors->permutation_sign * rows[0][0] * rows[1][1] * rows[2][2], 5);
    EXPECT_FALSE(factorise_plainly({{1, 2}, {2, 4}}));
}

}  // namespace
}  // namespace quarzel::chemistry
