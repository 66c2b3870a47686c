/*
 * Runs the steps that alter a block system before it is solved, and compares the results with
 * equations worked out by hand. The zero repair and elimination tests go through one helper, which
 * pads a few equations to a full square system, preprocesses it and returns the first element's
 * part. Block inversion is checked by the solution it must preserve, and scaling by the logarithms
 * it finds for a matrix built from known row and column factors.
 */
#include "solvers/preprocessing.h"

#include "solvers/other_modules/block_inversion.h"
#include "solvers/scaling.h"
#include "solvers/systems.h"

namespace quarzel::solvers {
namespace {

using test::HasSubstr;

/// The first element's equations after the preprocessing, each followed by its right-hand side.
template <typename Option>
DenseMatrix after(Option option, DenseMatrix equations) {
    // The number of equations is the block size, and the width without the right-hand side must be
    // a multiple of it. Two equations of five numbers thus describe two elements of two equations
    // each, the second element being filled with zero rows to make the matrix square.
    const std::size_t size = equations.size();
    Numbers b;
    for (Numbers& equation : equations) {
        b.push_back(equation.back());
        equation.pop_back();
    }
    b.resize(equations[0].size());
    equations.resize(b.size(), Numbers(b.size()));
    BlockMatrix matrix = matrix_of(equations, size);

    preprocess(option, matrix, b);

    equations = dense_copy(matrix);
    equations.resize(size);
    for (std::size_t k = 0; k < size; ++k) equations[k].push_back(b[k]);
    return equations;
}

TEST(ZeroRepair, ReplacesOrCombines) {
    EXPECT_EQ(after(ZeroRepair::replace, {{-0.0, 0, 1}, {4, 1, 2}}),
              (DenseMatrix{{1e-25, 0, 1}, {4, 1, 2}}));
    // The first equation gains 1.75 times the second: 0 + 7, 2 + 1.75, 1 + 0, 0 + 14 and, on the
    // right, 1 + 3.5.
    EXPECT_EQ(after(ZeroRepair::combine, {{0, 2, 1, 0, 1}, {4, 1, 0, 8, 2}}),
              (DenseMatrix{{7, 3.75, 1, 14, 4.5}, {4, 1, 0, 8, 2}}));
    // With zeros all down the first column, no other equation can supply a pivot and nothing
    // changes.
    const DenseMatrix empty_column{{0, 2, 1}, {0, 1, 2}};
    EXPECT_EQ(after(ZeroRepair::combine, empty_column), empty_column);
}

TEST(ZeroRepair, NormalisesByTheLargestValueSoFar) {
    const DenseMatrix given{{2, -4, 8, 0, 4}, {1, 2, 0, -16, 8}};
    // The divisor keeps its sign and is sought in the diagonal block only, so 8 and -16 do not
    // count. Both equations are divided by -4, as the second has nothing larger than 2 of its own.
    EXPECT_EQ(after(ZeroRepair::normalise_by_block, given),
              (DenseMatrix{{-0.5, 1, -2, 0, -1}, {-0.25, -0.5, 0, 4, -2}}));
    // Here the whole row counts, which makes the divisors 8 and -16.
    const DenseMatrix by_row{{0.25, -0.5, 1, 0, 0.5}, {-0.0625, -0.125, 0, 1, -0.5}};
    EXPECT_EQ(after(ZeroRepair::normalise_by_row, given), by_row);
    EXPECT_EQ(after(Elimination::normalise_by_row, given), by_row);
    // Nothing to divide the first equation by; it is then repaired by the second.
    EXPECT_EQ(after(ZeroRepair::normalise_by_block, {{0, 0, 1}, {4, 2, 8}}),
              (DenseMatrix{{1.75, 0.875, 4.5}, {1, 0.5, 2}}));
}

TEST(Elimination, ClearsTheDiagonalBlockInStages) {
    const DenseMatrix given{{2, 1, 1, 0, 3}, {4, 3, 0, 1, 7}};
    EXPECT_EQ(after(Elimination::lower, given), (DenseMatrix{{2, 1, 1, 0, 3}, {0, 1, -2, 1, 1}}));
    EXPECT_EQ(after(Elimination::lower_and_upper, given),
              (DenseMatrix{{2, 0, 3, -1, 2}, {0, 1, -2, 1, 1}}));
    // The diagonal ends at -1: the equations of the previous stage are divided by -2 and -1.
    EXPECT_EQ(after(Elimination::unit_diagonal, given),
              (DenseMatrix{{-1, 0, -1.5, 0.5, -1}, {0, -1, 2, -1, -1}}));
    const DenseMatrix singular{{0, 1, 1, 0, 3}, {0, 3, 0, 1, 7}};
    EXPECT_EQ(after(Elimination::unit_diagonal, singular), singular);
}

TEST(BlockInversion, LeavesUnitBlocksAndTheSameSolution) {
    BlockMatrix matrix = random_matrix(4, grid_links(2, 2), 3);
    matrix.diagonal(1)(0, 0) = 0;
    const Numbers x = some_solution(12);
    Numbers b = times(dense_copy(matrix), x);
    TextBuffer out;
    invert_diagonal_blocks(matrix, b, out);
    EXPECT_THAT(times(dense_copy(matrix), x), near(b, 1e-12));
    EXPECT_THAT(std::span(matrix.diagonal(1).values, 9), near({1, 0, 0, 0, 1, 0, 0, 0, 1}, 0));

    // The determinant is 1e-26, and the block is refused even though it is not exactly zero.
    BlockMatrix flat = matrix_of({{1e-13, 0}, {0, 1e-13}}, 2);
    EXPECT_THAT(test::error_of([&] { invert_diagonal_blocks(flat, b, out); }),
                HasSubstr("element 1 cannot be inverted"));
    EXPECT_THAT(out.text(), HasSubstr("THE DETERMINANT OF THE MAIN DIAGONAL SUBMATRIX IS ZERO\n"));
}

TEST(Scaling, UndoesTheScalesOfRowsAndColumns) {
    const Numbers rows{1e-9, 1, 1e12, -1e4};
    const Numbers columns{1e7, 1e-5, -1, 1e20};
    // The leading zero has no logarithm, so the scaling must pass over it, and the comparison
    // below skips it.
    std::vector<Entry> entries{{0, 3, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        for (const std::size_t j : {i, (i + 1) % 4}) {
            entries.push_back({i, j, rows[i] * columns[j]});
        }
    }
    TextBuffer out;
    const ScalingLogarithms logarithms = find_scaling(4, entries, out).value();
    for (const Entry& entry : std::span(entries).subspan(1)) {
        // The scales are to cancel the values: entry (0, 0) is 1e-9 * 1e7 = 0.01 with logarithm
        // -4.6, so its two scales should sum to about 4.6.
        EXPECT_NEAR(std::log(std::abs(entry.value)),
                    -logarithms.row[entry.row] - logarithms.column[entry.column], 1);
    }
}

TEST(Scaling, RefusesOrdersAndIndicesOutOfRange) {
    const std::vector<Entry> entries{{0, 2, 1}};
    TextBuffer out;
    for (const std::size_t order : {0, 32768, 2}) EXPECT_FALSE(find_scaling(order, entries, out));
    EXPECT_EQ(out.text(),
              "\n\n ERROR RETURN 1 FROM MC19\n\n\n ERROR RETURN 2 FROM MC19\n"
              " MC19 ERROR. ELEMENT    1 IS IN ROW    1 AND COL    3\n"
              "\n\n ERROR RETURN 3 FROM MC19\n");
}

}  // namespace
}  // namespace quarzel::solvers
