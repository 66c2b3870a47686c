/*
 * Solves dense linear systems whose answers are known beforehand. One object serves systems of
 * several orders, each set up by a reset before its entries are written, and it also shows what
 * counts as singular.
 */
#include <cmath>

#include "chemistry/newton/dense_system.h"
#include "support/scratch.h"

namespace quarzel::chemistry::test {
namespace {

using Matrix = std::vector<std::vector<double>>;

void fill(DenseSystem& equations, const Matrix& rows, const std::vector<double>& right_side) {
    equations.reset(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows.size(); ++j) equations(i, j) = rows[i][j];
        equations.right_side(i) = right_side[i];
    }
}

TEST(DenseSystem, SolvesSystemsOfEveryOrderWhoseRowsDifferWidelyInSize) {
    DenseSystem equations(40);
    // Starting from the largest order means that the smaller systems reuse storage with old
    // entries, which must not leak in.
    for (std::size_t order = 40; order >= 1; --order) {
        Matrix rows(order, std::vector<double>(order));
        std::vector<double> right_side(order);
        for (std::size_t i = 0; i < order; ++i) {
            const double scale = std::pow(10, -3.0 * static_cast<double>(i * 7 % 11));
            for (std::size_t j = 0; j < order; ++j) {
                const double noise =
                    (i + j) % 3 == 0 ? 0 : std::sin(static_cast<double>(i * i + j));
                // The dominant 30 stands beside the diagonal, so rows must be exchanged, and the
                // scales from 1 to 1e-30 make the bare size of an entry useless for choosing a
                // pivot.
                rows[i][j] = scale * (j == (i + 1) % order ? 30 : noise);
                right_side[i] += rows[i][j] * static_cast<double>(j + 1);
            }
        }
        fill(equations, rows, right_side);
        ASSERT_TRUE(equations.solve());
        for (std::size_t j = 0; j < order; ++j) {
            EXPECT_NEAR(equations.solution()[j], static_cast<double>(j + 1), 1e-11) << order;
        }
    }
}

TEST(DenseSystem, OnlyARowOfZerosIsSingular) {
    DenseSystem equations(2);
    fill(equations, {{1, 2}, {0, 0}}, {1, 1});
    EXPECT_FALSE(equations.solve());
    // The later row wins the tie, and the zero pivot that remains counts as 1e-20.
    fill(equations, {{1, 1}, {1, 1}}, {2, 1});
    ASSERT_TRUE(equations.solve());
    // The remaining row reads 0 * x = 2 - 1, hence 1 / 1e-20; had the first row won, the sign
    // would be negative.
    EXPECT_DOUBLE_EQ(equations.solution()[1], 1e20);
}

}  // namespace
}  // namespace quarzel::chemistry::test
