/*
 * Checks the block matrix, its incomplete factorisation and the register types beneath them
 * against small dense calculations. The reference is an entry-by-entry elimination that yields M,
 * the product of the incomplete factors, as a dense matrix. Multiplying a known x by M and solving
 * with the block factors must then return x, whether the solve is plain, transposed or split into
 * a forward and a backward sweep.
 */
#include "solvers/ilu/incomplete_lu.h"
#include "solvers/ilu/split_product.h"
#include "solvers/systems.h"
#include "solvers/vectors.h"

namespace quarzel::solvers {
namespace {

// The copy supplies the shape; reading from rows rather than result keeps an already swapped entry
// from being read back. The matrix must be square.
DenseMatrix transposed(const DenseMatrix& rows) {
    DenseMatrix result = rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows.size(); ++j) result[i][j] = rows[j][i];
    }
    return result;
}

/// The product of the factors of the textbook's scalar ILU(0): the matrix plus the dropped fill.
DenseMatrix scalar_preconditioner(const BlockMatrix& matrix) {
    const std::size_t order = matrix.order();
    std::vector<std::vector<bool>> stored(order, std::vector<bool>(order));
    for (const Entry& entry : matrix.entries()) stored[entry.row][entry.column] = true;
    DenseMatrix work = dense_copy(matrix);
    DenseMatrix product = work;
    for (std::size_t k = 0; k < order; ++k) {
        for (std::size_t i = k + 1; i < order; ++i) {
            for (std::size_t j = k + 1; j < order; ++j) {
                // The column below the pivot is left undivided in work, so the multiplier is
                // formed here and the pivot must not be zero. With pivot 2, work[i][k] = 4 and
                // work[k][j] = 3 the term is 6.
                const double term = work[i][k] / work[k][k] * work[k][j];
                if (stored[i][j]) {
                    work[i][j] -= term;
                } else {
                    // Later steps must not see a dropped term, so work keeps its 0 here, while the
                    // product of the factors does contain the term.
                    product[i][j] += term;
                }
            }
        }
    }
    return product;
}

TEST(BlockMatrix, SumsLinksThatShareAPlace) {
    const std::vector<Link> links{{1, 0}, {0, 1}, {1, 1}};
    BlockMatrix matrix(3, links, 1);
    for (std::size_t link = 0; link < links.size(); ++link) {
        // Place (0, 1) collects 10 from link 0 and 2 from link 1. Link 2 joins row 1 to itself, so
        // its 3 and 30 both land on (1, 1).
        matrix.first_by_second(link)(0, 0) += static_cast<double>(link + 1);
        matrix.second_by_first(link)(0, 0) += 10 * static_cast<double>(link + 1);
    }
    EXPECT_EQ(dense_copy(matrix), (DenseMatrix{{0, 12, 0}, {21, 33, 0}, {0, 0, 0}}));
    // Three diagonal entries plus two for each of three links, although only five places differ.
    EXPECT_EQ(matrix.entry_count(), 9);

    Numbers y(3);
    matrix.multiply(Numbers{1, 2, 3}, y);
    EXPECT_EQ(y, (Numbers{24, 87, 0}));
    matrix.multiply_transposed(Numbers{1, 2, 3}, y);
    EXPECT_EQ(y, (Numbers{42, 78, 0}));
}

TEST(IncompleteLu, IsTheScalarFactorisation) {
    for (const std::size_t size : block_sizes) {
        for (const auto& links : {grid_links(4, 3), triangle_links(4, 3)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", links " << links.size());
            const BlockMatrix matrix = random_matrix(12, links, size);
            const DenseMatrix m = scalar_preconditioner(matrix);
            IncompleteLu factors(matrix);
            ASSERT_EQ(factors.factorise(matrix), std::nullopt);

            const Numbers x = some_solution(matrix.order());
            Numbers y(x.size());
            factors.solve(times(m, x), y);
            EXPECT_THAT(y, near(x, 1e-13));
            factors.solve_transposed(times(transposed(m), x), y);
            EXPECT_THAT(y, near(x, 1e-13));

            // Split between the factors, the product with B x is inverse(F) A x.
            Numbers operand(factors.sweep_vector_length());
            Numbers z = operand;
            Numbers t = operand;
            // This leaves B x in operand, so the backward norm must equal that of x. The norm has
            // to be taken before the product below overwrites operand.
            factors.solve_forward(times(m, x), operand);
            EXPECT_NEAR(factors.backward_norm(operand, INFINITY, z), norm(x), 1e-12);
            with_lanes(size, [&]<typename Row>(const Row&) {
                const LaneVector<Row> rows(operand);
                SplitProduct<Row>(factors, std::span(z), std::span(t))
                    .multiply([&](std::size_t i) { return rows[i]; },
                              [&](std::size_t i, const auto& product) { rows.set(i, product); });
            });
            // The backward sweep completes y = inverse(M) A x, hence M y is compared with A x.
            factors.solve_backward(operand, y);
            EXPECT_THAT(times(m, y), near(times(dense_copy(matrix), x), 1e-12));
        }
    }
}

// A processor runs only one of the two kinds of register in the other tests.
TEST(Lanes, GiveTheSameBitsInEitherKindOfRegister) {
    const Numbers given = some_solution(10);
    const auto compute = [&]<typename Row>(const Row&) {
        const auto block = LaneBlock<Row>::load(given.data());
        const Row x = Row::of(&given[4]);
        Numbers result(Row::width);
        (0.3 * block.times(x) * x - (x + Row::load(given.data()))).store(result.data());
        return result;
    };
    // The comparison has no tolerance, so both kinds must round alike at each operation.
    EXPECT_EQ(compute(Lanes<3, RegisterPair>{}), compute(Lanes<3, WideRegister>{}));
}

// Eliminating with 1e-25 as the pivot for the 4 below it would give a multiplier of 4e25 and swamp
// the other numbers. In the second matrix the middle equation reads 1e-25 y = 2e-25, which still
// determines y = 2.
TEST(IncompleteLu, LosesNothingToATinyDiagonalEntry) {
    // The first block needs a row exchange; the second has an equation that is empty but for Z1.
    for (const DenseMatrix& rows : {DenseMatrix{{1e-25, 2, 1}, {4, 1, 3}, {1, 1, 5}},
                                    DenseMatrix{{3, 2, 1}, {0, 1e-25, 0}, {1, 1, 5}}}) {
        const BlockMatrix matrix = matrix_of(rows, 3);
        IncompleteLu factors(matrix);
        ASSERT_EQ(factors.factorise(matrix), std::nullopt);
        Numbers x = times(rows, {1, 2, 3});
        // Right side and solution share one vector, so solve must also work in place.
        factors.solve(x, x);
        EXPECT_THAT(x, near({1, 2, 3}, 1e-14));
    }
}

}  // namespace
}  // namespace quarzel::solvers
