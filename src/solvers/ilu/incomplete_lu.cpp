/*
 * Factorises a block matrix without fill and solves with the factors or their transposes. The
 * constructor fixes the order in which rows are visited and plans which blocks each elimination
 * step touches, so `factorise` only does arithmetic and can be repeated for new values in the same
 * pattern. It must succeed before a solve. The kernels take b and x in the order of the matrix
 * rows but keep everything in between by turn.
 */
#include "solvers/ilu/incomplete_lu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "solvers/dense.h"
#include "solvers/vectors.h"

namespace quarzel::solvers {
namespace {

using Index = Pattern::Index;

constexpr Index absent = std::numeric_limits<Index>::max();

/// An order in which each row follows the earlier rows that it is linked to, so that it gives the
/// same factors as the natural order, but in which successive rows seldom wait for each other.
std::vector<Index> sweep_order(const Pattern& pattern) {
    // A row is deeper than every earlier row it is linked to, so sorting by depth never swaps
    // linked rows. With links 0-1 and 2-3 alone the depths are 0, 1, 0, 1 and the order is 0, 2,
    // 1, 3.
    std::vector<Index> depth(pattern.rows());  // the longest chain of earlier rows
    for (std::size_t row = 0; row < pattern.rows(); ++row) {
        for (Index slot = pattern.row_start[row]; slot < pattern.diagonal[row]; ++slot) {
            depth[row] = std::max(depth[row], depth[pattern.column[slot]] + 1);
        }
    }
    std::vector<Index> order(pattern.rows());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](Index row) { return depth[row]; });
    return order;
}

}  // namespace

template <typename Row>
struct IncompleteLu::Kernels {
    static constexpr std::size_t n = Row::size;
    static constexpr std::size_t area = Row::area;

    static std::optional<std::size_t> factorise(IncompleteLu& lu, const BlockMatrix& matrix) {
        const Pattern& pattern = matrix.pattern();
        for (std::size_t turn = 0; turn < lu.order_.size(); ++turn) {
            const std::size_t row = lu.order_[turn];
            const double* const given = matrix.block(pattern.row_start[row]).values;
            const std::size_t length = pattern.row_start[row + 1] - pattern.row_start[row];
            const Input blocks{given, length * area};
            const double* const reduced = lu.has_rings() ? reduce_rings(lu, turn, blocks) : given;

            const double* const own = matrix.diagonal(row).values;
            const auto inverse = dense::inverse<n>(pivot(lu, turn, own, reduced));
            // This is the row number in the matrix, not the turn; the turns after it get no new
            // factors.
            if (!inverse) return row;
            const LaneBlock<Row> scale(*inverse);
            scale.store(&lu.inverse_pivots_[turn * area]);
            // The reduced blocks are D L and D U, so inverse(D) from the left gives L and U.
            lu.lower_.fill_row(turn, scale, reduced);
            lu.upper_.fill_row(turn, scale, reduced);

            (LaneBlock<Row>::diagonal(2) - scale * own).store(&lu.excess_[turn * area]);
            // This stands last because `reduced` points into `row_in_work_`, which is overwritten
            // here: reduced minus given, times inverse(D), is the part of K off the diagonal.
            if (lu.has_rings()) {
                add_multiple(Output(lu.row_in_work_).first(blocks.size()), -1, blocks);
                lu.ring_excess_.fill_row(turn, scale, lu.row_in_work_.data());
            }
        }
        return std::nullopt;
    }

    /// The blocks off the diagonal of a row, after the earlier rows have been eliminated from it.
    static const double* reduce_rings(IncompleteLu& lu, std::size_t turn, Input row) {
        double* const work = lu.row_in_work_.data();
        std::ranges::copy(row, work);
        // The plan lists the sources in ascending place, so a block has had its own changes before
        // it is used to change others.
        for (std::size_t k = lu.ring_start_[turn]; k < lu.ring_start_[turn + 1]; ++k) {
            const Ring& ring = lu.rings_[k];
            auto target = dense::load<area>(work, ring.target);
            dense::subtract(target, dense::product<n>(work + ring.source * area,
                                                      &lu.upper_.blocks[ring.upper * area]));
            dense::store(target, work, ring.target);
        }
        return work;
    }

    /// D: the row's own block, after the earlier rows have been eliminated from it.
    static dense::Matrix<n> pivot(const IncompleteLu& lu, std::size_t turn, const double* own,
                                  const double* reduced) {
        // `reduced` still holds D L, not L, hence no further factor D. For single equations with
        // rows (4, 1) and (1, 4), U is 1 / 4 in the first row and the second pivot is 4 - 1 * 0.25
        // = 3.75; its excess is then 2 - 4 / 3.75, about 0.93.
        LaneBlock<Row> block(dense::load<area>(own, 0));
        for (std::size_t k = lu.lower_.start[turn]; k < lu.lower_.start[turn + 1]; ++k) {
            block -= LaneBlock<Row>::load(reduced + lu.lower_.place[k] * area) *
                     &lu.upper_.blocks[lu.mirror_[k] * area];
        }
        return block.numbers();
    }

    // From D (I + L) y = b follows y = inverse(D) b - L y, where L reaches only earlier turns,
    // which are already set.
    static void forward(const IncompleteLu& lu, Input b, LaneVector<Row> y) {
        for (std::size_t turn = 0; turn < lu.order_.size(); ++turn) {
            const auto scaled = LaneBlock<Row>::load(&lu.inverse_pivots_[turn * area])
                                    .times(&b[lu.order_[turn] * n]);
            y.set(turn, lu.lower_.subtract_row(scaled, turn, y));
        }
    }

    static void backward(const IncompleteLu& lu, LaneVector<Row> y, Output x) {
        for (std::size_t turn = lu.order_.size(); turn-- > 0;) {
            const Row value = lu.upper_.subtract_row(y[turn], turn, y);
            y.set(turn, value);
            for (std::size_t i = 0; i < n; ++i) x[lu.order_[turn] * n + i] = value[i];
        }
    }

    // The sum only grows, so stopping early leaves a lower bound. With `enough` 5 and squares of 9
    // per row it stops at 27 > 25 and returns about 5.2; z is then set only for the turns visited.
    static double backward_norm(const IncompleteLu& lu, LaneVector<Row> y, double enough,
                                LaneVector<Row> z) {
        double squares = 0;
        for (std::size_t turn = lu.order_.size(); turn-- > 0 && squares <= enough * enough;) {
            const Row value = lu.upper_.subtract_row(y[turn], turn, z);
            z.set(turn, value);
            squares += (value * value).sum();
        }
        return std::sqrt(squares);
    }

    // A row of U is a column of transpose(U), so going forward each finished block is taken off
    // the later turns it is linked to.
    static void backward_transposed(const IncompleteLu& lu, LaneVector<Row> y) {
        for (std::size_t turn = 0; turn < lu.order_.size(); ++turn) {
            lu.upper_.subtract_transposed_row(turn, y);
        }
    }

    // transpose(M) is transpose(B) transpose(F), so B goes first. All of b is copied to y before x
    // is written, so the two may coincide.
    static void solve_transposed(const IncompleteLu& lu, Input b, LaneVector<Row> y, Output x) {
        for (std::size_t turn = 0; turn < lu.order_.size(); ++turn) {
            std::copy_n(&b[lu.order_[turn] * n], n, y.address(turn));
        }
        backward_transposed(lu, y);
        for (std::size_t turn = lu.order_.size(); turn-- > 0;) {
            // transpose(L) multiplies transpose(D) x, not x, so y keeps the value without the
            // pivot and only x gets the inverse pivot applied.
            lu.lower_.subtract_transposed_row(turn, y);
            const double* const inverse_pivot = &lu.inverse_pivots_[turn * area];
            dense::store(dense::transposed_times<n>(inverse_pivot, y.address(turn)), x.data(),
                         lu.order_[turn]);
        }
    }
};

// Members are initialised in the order of their declaration; `sweep_vector_length()` needs
// `block_size_` and `order_`, so `vector_in_work_` must be declared after both.
IncompleteLu::IncompleteLu(const BlockMatrix& shape)
    : block_size_(shape.block_size()),
      order_(sweep_order(shape.pattern())),
      vector_in_work_(sweep_vector_length()) {
    const Pattern& pattern = shape.pattern();
    std::vector<Index> turn_of_row(order_.size());
    for (Index turn = 0; turn < order_.size(); ++turn) turn_of_row[order_[turn]] = turn;

    std::size_t longest_row = 0;
    std::vector<Index> columns;
    std::vector<Index> place_of_column(order_.size(), absent);
    // The rows go in sweep order, as planning one reads the finished U of earlier turns.
    for (const Index row : order_) {
        columns.clear();
        for (Index slot = pattern.row_start[row]; slot < pattern.row_start[row + 1]; ++slot) {
            columns.push_back(turn_of_row[pattern.column[slot]]);
        }
        plan_row(columns, turn_of_row[row], place_of_column);
        longest_row = std::max(longest_row, columns.size());
    }

    const std::size_t area = block_size_ * block_size_;
    for (SweepMatrix* part : {&lower_, &upper_, &ring_excess_}) {
        part->blocks.resize(part->column.size() * area + 1);
    }
    inverse_pivots_.resize(order_.size() * area + 1);
    excess_.resize(order_.size() * area + 1);
    row_in_work_.resize(longest_row * area);
}

/// `columns` are the turns of the row's columns. `place_of_column` is all `absent` between calls.
void IncompleteLu::plan_row(std::span<const Index> columns, Index turn,
                            std::vector<Index>& place_of_column) {
    const auto add_block = [&](SweepMatrix& part, Index place) {
        part.column.push_back(columns[place]);
        part.place.push_back(place);
    };
    for (Index place = 0; place < columns.size(); ++place) place_of_column[columns[place]] = place;

    std::vector<bool> changed(columns.size());
    // The loop ends at the diagonal, so the row must have one. With three rows all linked to each
    // other, row 2 meets U of row 0 in columns 1 and 2: column 1 makes a ring, column 2 a mirror.
    for (Index source = 0; columns[source] != turn; ++source) {
        const Index earlier = columns[source];
        for (Index k = upper_.start[earlier]; k < upper_.start[earlier + 1]; ++k) {
            const Index target = place_of_column[upper_.column[k]];
            if (target == absent) continue;  // the fill that is dropped
            if (columns[target] == turn) {
                // Links couple both ways, so each source adds exactly one mirror, in the same
                // order as the blocks of L are added below.
                mirror_.push_back(k);
            } else {
                rings_.push_back({target, source, k});
                changed[target] = true;
            }
        }
    }
    ring_start_.push_back(static_cast<Index>(rings_.size()));

    for (Index place = 0; place < columns.size(); ++place) {
        // Undoes just the entries set above, the diagonal's included, which is why it stands
        // before the `continue`.
        place_of_column[columns[place]] = absent;
        if (columns[place] == turn) continue;
        add_block(columns[place] < turn ? lower_ : upper_, place);
        if (changed[place]) add_block(ring_excess_, place);
    }
    for (SweepMatrix* part : {&lower_, &upper_, &ring_excess_}) {
        part->start.push_back(static_cast<Index>(part->column.size()));
    }
}

std::optional<std::size_t> IncompleteLu::factorise(const BlockMatrix& matrix) {
    return with_lanes(block_size_, [&]<typename Row>(const Row&) {
        return Kernels<Row>::factorise(*this, matrix);
    });
}

// The forward sweep has read all of b before the backward sweep writes x. The sweep vector in
// between belongs to the object, so calls on one object must not overlap.
void IncompleteLu::solve(Input b, Output x) {
    solve_forward(b, vector_in_work_);
    solve_backward(vector_in_work_, x);
}

void IncompleteLu::solve_transposed(Input b, Output x) {
    const SweepVector y = vector_in_work_;
    with_lanes(block_size_,
               [&]<typename Row>(const Row&) { Kernels<Row>::solve_transposed(*this, b, y, x); });
}

// This can be const, unlike `solve`, because the sweep vector is the caller's.
void IncompleteLu::solve_forward(Input b, SweepVector y) const {
    with_lanes(block_size_, [&]<typename Row>(const Row&) { Kernels<Row>::forward(*this, b, y); });
}

void IncompleteLu::solve_backward(SweepVector y, Output x) const {
    with_lanes(block_size_, [&]<typename Row>(const Row&) { Kernels<Row>::backward(*this, y, x); });
}

void IncompleteLu::solve_backward_transposed(SweepVector y) const {
    with_lanes(block_size_,
               [&]<typename Row>(const Row&) { Kernels<Row>::backward_transposed(*this, y); });
}

double IncompleteLu::backward_norm(SweepVector y, double enough, SweepVector z) const {
    return with_lanes(block_size_, [&]<typename Row>(const Row&) {
        return Kernels<Row>::backward_norm(*this, y, enough, z);
    });
}

}  // namespace quarzel::solvers
