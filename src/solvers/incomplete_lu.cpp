/*
 * Planning is kept apart from arithmetic. The constructor fixes the order of the rows, the layout
 * of both triangles and a flat list of block updates, all from the pattern alone. Each call of
 * factorise then replays that list with new numbers and overwrites the pivots, the triangles and
 * K, so it must come before any solve. The solves sweep through the rows by turn, forwards or
 * backwards, and write only to the caller's vectors.
 */
#include "solvers/incomplete_lu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "solvers/dense.h"

namespace quarzel::solvers {
namespace {

using Index = Pattern::Index;

/// An order in which each row follows the earlier rows that it is linked to, so that it gives the
/// same factors as the natural order, but in which successive rows seldom wait for each other. Rows
/// move only within a window, which keeps their unknowns close together in memory.
std::vector<Index> sweep_order(const Pattern& pattern) {
    constexpr Index window = 128;
    std::vector<Index> depth(pattern.rows());  // the longest chain to the row within its window
    for (std::size_t row = 0; row < pattern.rows(); ++row) {
        for (Index slot = pattern.row_start[row]; slot < pattern.diagonal[row]; ++slot) {
            const Index earlier = pattern.column[slot];
            // Links to an earlier window impose nothing, since the sort keeps whole windows in
            // ascending order.
            if (earlier / window != row / window) continue;
            depth[row] = std::max(depth[row], depth[earlier] + 1);
        }
    }
    std::vector<Index> order(pattern.rows());
    std::iota(order.begin(), order.end(), 0);
    // If row 1 is linked to row 0 and row 2 to neither, the depths are 0, 1, 0 and the order is 0,
    // 2, 1. A backward sweep takes the turns in reverse, so it relies on every link above the
    // diagonal having its mirror below.
    std::ranges::stable_sort(order, {},
                             [&](Index row) { return std::pair(row / window, depth[row]); });
    return order;
}

}  // namespace

// The loops for one block size, known at compile time. The public methods choose N through
// dense::with_block_size.
template <std::size_t N>
struct IncompleteLu::Kernels {
    static constexpr std::size_t area = N * N;
    using Vector = dense::Vector<N>;

    // Computes the factors turn by turn, since a row is reduced with rows of U that earlier turns
    // have finished. A singular pivot ends it at once with the number of the row, not its turn,
    // and later turns then keep whatever blocks they held before.
    static std::optional<std::size_t> factorise(IncompleteLu& lu, const BlockMatrix& matrix) {
        const Pattern& pattern = matrix.pattern();
        for (std::size_t turn = 0; turn < lu.order_.size(); ++turn) {
            const std::size_t row = lu.order_[turn];
            const std::size_t length = pattern.row_start[row + 1] - pattern.row_start[row];
            const std::size_t middle = pattern.diagonal[row] - pattern.row_start[row];
            const double* const given = matrix.block(pattern.row_start[row]).values;
            const double* const reduced = eliminate(lu, turn, {given, length * area});

            const auto inverse = dense::inverse<N>(dense::load<area>(reduced, middle));
            if (!inverse) return row;
            dense::store(*inverse, lu.inverse_pivots_.data(), turn);
            // The reduced blocks left of the diagonal are those of D L. The inverse pivot is
            // multiplied in here, so a forward sweep needs it only once per row, on b.
            for (std::size_t place = 0; place < middle; ++place) {
                dense::store(dense::product<N>(inverse->data(), reduced + place * area),
                             lu.lower_.blocks.data(), lu.lower_.start[turn] + place);
            }
            // U is stored from the far end of the row towards the diagonal. With length 5 and
            // middle 2, place 4 goes to the first block and place 3 to the second, matching the
            // columns that the constructor pushed.
            for (std::size_t place = middle + 1; place < length; ++place) {
                dense::store(dense::product<N>(inverse->data(), reduced + place * area),
                             lu.upper_.blocks.data(), lu.upper_.start[turn] + length - 1 - place);
            }
            // K is 2 I - inverse(D) A on the diagonal, with the block of A as given, not as
            // reduced. For a single unknown with entry 4 and pivot 3.2 that is 2 - 1.25 = 0.75; a
            // row that no update touches has K = I.
            dense::Matrix<N> excess{};
            for (std::size_t i = 0; i < N; ++i) excess[i * N + i] = 2;
            dense::subtract(excess, dense::product<N>(inverse->data(), given + middle * area));
            dense::store(excess, lu.excess_.data(), turn);
        }
        return std::nullopt;
    }

    /// The blocks of a row after the earlier rows have been eliminated from it.
    static const double* eliminate(IncompleteLu& lu, std::size_t turn, Input row) {
        // The matrix itself stays untouched, as the diagonal block is needed again for K. The
        // result lies in this shared buffer and lasts only until the next row.
        double* const work = lu.row_in_work_.data();
        std::ranges::copy(row, work);
        // The updates are sorted by source, from left to right. A block is therefore fully reduced
        // by the time it serves as a source, because only sources further left can change it.
        for (std::size_t k = lu.update_start_[turn]; k < lu.update_start_[turn + 1]; ++k) {
            const Update& update = lu.updates_[k];
            auto target = dense::load<area>(work, update.target);
            dense::subtract(target, dense::product<N>(work + update.source * area,
                                                      &lu.upper_.blocks[update.upper * area]));
            dense::store(target, work, update.target);
        }
        return work;
    }

    /// One row of a sweep: its part of x becomes `sum` less that row of the triangle times x.
    static Vector substitute(Vector sum, const Triangle& triangle, std::size_t turn,
                             std::size_t row, double* x) {
        // The columns read here must already hold results of this sweep, which the order of turns
        // ensures.
        for (std::size_t k = triangle.start[turn]; k < triangle.start[turn + 1]; ++k) {
            dense::subtract(
                sum, dense::times<N>(&triangle.blocks[k * area], x + triangle.column[k] * N));
        }
        dense::store(sum, x, row);
        return sum;
    }

    /// x -= transpose(that row of the triangle) own
    static void subtract_transposed_row(double* x, const Triangle& triangle, std::size_t turn,
                                        const Vector& own) {
        // A transposed triangle is available only by columns, so a finished row is pushed out to
        // the rows it affects, where substitute gathers instead.
        for (std::size_t k = triangle.start[turn]; k < triangle.start[turn + 1]; ++k) {
            auto sum = dense::load<N>(x, triangle.column[k]);
            dense::subtract(sum,
                            dense::transposed_times<N>(&triangle.blocks[k * area], own.data()));
            dense::store(sum, x, triangle.column[k]);
        }
    }

    // Solves D (I + L) x = b as x = inverse(D) b - L x. The row of b is read before the same row
    // of x is written, and no later row is touched, so both may share memory.
    static void forward(const IncompleteLu& lu, const double* b, double* x) {
        for (std::size_t turn = 0; turn < lu.order_.size(); ++turn) {
            const std::size_t row = lu.order_[turn];
            substitute(dense::times<N>(&lu.inverse_pivots_[turn * area], b + row * N), lu.lower_,
                       turn, row, x);
        }
    }

    static void backward(const IncompleteLu& lu, const double* b, double* x) {
        for (std::size_t turn = lu.order_.size(); turn-- > 0;) {
            const std::size_t row = lu.order_[turn];
            substitute(dense::load<N>(b, row), lu.upper_, turn, row, x);
        }
    }

    static double backward_norm(const IncompleteLu& lu, const double* b, double enough, double* x) {
        double squares = 0;
        // With `enough` 5 and rows whose squares are 16 each, the second brings the sum to 32,
        // above 25, and the sweep ends with about 5.66. Rows with earlier turns are then left
        // unset in x. A sum that is not a number also ends the loop and is returned.
        for (std::size_t turn = lu.order_.size(); turn-- > 0 && squares <= enough * enough;) {
            const std::size_t row = lu.order_[turn];
            const Vector part = substitute(dense::load<N>(b, row), lu.upper_, turn, row, x);
            squares += std::inner_product(part.begin(), part.end(), part.begin(), 0.0);
        }
        return std::sqrt(squares);
    }

    static void backward_transposed(const IncompleteLu& lu, double* x) {
        // The transpose of U is lower triangular, so the turns ascend although this belongs to the
        // backward factor. At its turn a row has received every subtraction and is final.
        for (std::size_t turn = 0; turn < lu.order_.size(); ++turn) {
            subtract_transposed_row(x, lu.upper_, turn, dense::load<N>(x, lu.order_[turn]));
        }
    }

    static void forward_transposed(const IncompleteLu& lu, double* x) {
        for (std::size_t turn = lu.order_.size(); turn-- > 0;) {
            const Vector own = dense::load<N>(x, lu.order_[turn]);
            // The transpose of F is transpose(I + L) transpose(D), so the other rows need this one
            // before the pivot is applied. Scaling it first would push out wrong values.
            subtract_transposed_row(x, lu.lower_, turn, own);
            dense::store(dense::transposed_times<N>(&lu.inverse_pivots_[turn * area], own.data()),
                         x, lu.order_[turn]);
        }
    }

    /// The products with L and U cancel against their sweeps. With (I + U) z = x, the result is
    /// z + t, where (I + L) t = x - K z.
    static void multiply_split(const IncompleteLu& lu, const double* x, double* y, double* t) {
        // y holds z from here on, while x is read again below and t keeps the results that later
        // rows need. The three must be separate vectors.
        backward(lu, x, y);
        for (std::size_t turn = 0; turn < lu.order_.size(); ++turn) {
            const std::size_t row = lu.order_[turn];
            Vector z = dense::load<N>(y, row);
            Vector sum = dense::load<N>(x, row);
            dense::subtract(sum, dense::times<N>(&lu.excess_[turn * area], z.data()));
            dense::add(z, substitute(sum, lu.lower_, turn, row, t));
            // Overwriting z is possible because K is block diagonal, so no other row asks for it.
            dense::store(z, y, row);
        }
    }
};

IncompleteLu::IncompleteLu(const BlockMatrix& shape)
    : block_size_(shape.block_size()), order_(sweep_order(shape.pattern())) {
    const Pattern& pattern = shape.pattern();
    std::size_t longest_row = 0;
    for (const Index row : order_) {
        const Index begin = pattern.row_start[row];
        const Index end = pattern.row_start[row + 1];
        for (Index slot = begin; slot < pattern.diagonal[row]; ++slot) {
            lower_.column.push_back(pattern.column[slot]);
        }
        // Runs downwards so that the block nearest the diagonal comes last; factorise counts its
        // places in the same way.
        for (Index slot = end - 1; slot > pattern.diagonal[row]; --slot) {
            upper_.column.push_back(pattern.column[slot]);
        }
        lower_.start.push_back(static_cast<Index>(lower_.column.size()));
        upper_.start.push_back(static_cast<Index>(upper_.column.size()));
        longest_row = std::max<std::size_t>(longest_row, end - begin);
    }
    // Needs the finished starts and columns of U, to which the updates refer by block number.
    plan_updates(pattern);

    const std::size_t area = block_size_ * block_size_;
    lower_.blocks.resize(lower_.column.size() * area);
    upper_.blocks.resize(upper_.column.size() * area);
    inverse_pivots_.resize(order_.size() * area);
    excess_.resize(order_.size() * area);
    row_in_work_.resize(longest_row * area);
}

// Lists, for each turn, the products that change a block present in the row. One array maps the
// columns of the current row to their places, and holds `absent` for all others.
void IncompleteLu::plan_updates(const Pattern& pattern) {
    constexpr Index absent = std::numeric_limits<Index>::max();
    std::vector<Index> place_of_column(order_.size(), absent);
    std::vector<Index> turn_of_row(order_.size());
    for (Index turn = 0; turn < order_.size(); ++turn) {
        const Index row = order_[turn];
        turn_of_row[row] = turn;
        const auto columns = std::span(pattern.column)
                                 .subspan(pattern.row_start[row],
                                          pattern.row_start[row + 1] - pattern.row_start[row]);
        for (Index place = 0; place < columns.size(); ++place) {
            place_of_column[columns[place]] = place;
        }
        // Stops at the diagonal, so the columns of a row must ascend and include it. Each earlier
        // row met here has had its turn, so turn_of_row is already set for it.
        for (Index source = 0; columns[source] < row; ++source) {
            const Index earlier = turn_of_row[columns[source]];
            for (Index k = upper_.start[earlier]; k < upper_.start[earlier + 1]; ++k) {
                const Index target = place_of_column[upper_.column[k]];
                if (target == absent) continue;  // the fill that is dropped
                updates_.push_back({target, source, k});
                // In a chain 0-1-2, eliminating row 0 from row 1 reaches only the diagonal. If 0
                // and 2 are linked too, it also changes the block of row 1 in column 2, and the
                // short form of multiply_split no longer holds.
                if (upper_.column[k] != row) changes_only_diagonal_ = false;
            }
        }
        update_start_.push_back(static_cast<Index>(updates_.size()));
        // Clearing only the columns just set keeps the cost proportional to the blocks, not to the
        // square of the rows.
        for (const Index column : columns) place_of_column[column] = absent;
    }
}

std::optional<std::size_t> IncompleteLu::factorise(const BlockMatrix& matrix) {
    matrix_ = &matrix;
    return dense::with_block_size(
        block_size_, [&](auto size) { return Kernels<size>::factorise(*this, matrix); });
}

void IncompleteLu::solve(Input b, Output x) const {
    solve_forward(b, x);
    solve_backward(x, x);
}

void IncompleteLu::solve_transposed(Input b, Output x) const {
    // The transpose of M is transpose(B) transpose(F), so the backward factor is solved first, the
    // reverse of solve.
    solve_backward_transposed(b, x);
    dense::with_block_size(block_size_,
                           [&](auto size) { Kernels<size>::forward_transposed(*this, x.data()); });
}

void IncompleteLu::solve_forward(Input b, Output x) const {
    dense::with_block_size(block_size_,
                           [&](auto size) { Kernels<size>::forward(*this, b.data(), x.data()); });
}

void IncompleteLu::solve_backward(Input b, Output x) const {
    dense::with_block_size(block_size_,
                           [&](auto size) { Kernels<size>::backward(*this, b.data(), x.data()); });
}

void IncompleteLu::solve_backward_transposed(Input b, Output x) const {
    // The kernel works in place, as it subtracts from rows that it has yet to reach.
    if (b.data() != x.data()) std::ranges::copy(b, x.begin());
    dense::with_block_size(block_size_,
                           [&](auto size) { Kernels<size>::backward_transposed(*this, x.data()); });
}

void IncompleteLu::multiply_split(Input x, Output y, Output scratch) const {
    if (changes_only_diagonal_) {
        dense::with_block_size(block_size_, [&](auto size) {
            Kernels<size>::multiply_split(*this, x.data(), y.data(), scratch.data());
        });
    } else {
        // With rings the product is formed literally: inverse(B) x in scratch, then A times that,
        // then inverse(F) in place. This is where the matrix given to factorise is read again.
        solve_backward(x, scratch);
        matrix_->multiply(scratch, y);
        solve_forward(y, y);
    }
}

double IncompleteLu::backward_norm(Input b, double enough, Output scratch) const {
    return dense::with_block_size(block_size_, [&](auto size) {
        return Kernels<size>::backward_norm(*this, b.data(), enough, scratch.data());
    });
}

}  // namespace quarzel::solvers
