#include "solvers/incomplete_lu.h"

#include <algorithm>
#include <limits>

#include "solvers/dense.h"

namespace quarzel::solvers {

template <std::size_t N>
struct IncompleteLu::Kernels {
    static constexpr std::size_t area = N * N;
    using Vector = dense::Vector<N>;

    static std::optional<std::size_t> factorise(IncompleteLu& lu, const BlockMatrix& matrix) {
        const Pattern& pattern = matrix.pattern();
        double* const work = lu.row_in_work_.data();
        for (std::size_t row = 0; row < lu.rows_; ++row) {
            const std::size_t length = pattern.row_start[row + 1] - pattern.row_start[row];
            const std::size_t middle = pattern.diagonal[row] - pattern.row_start[row];
            const double* const given = matrix.block(pattern.row_start[row]).values;
            std::copy_n(given, length * area, work);
            eliminate(lu, row, work);

            const auto inverse = dense::inverse<N>(dense::load<area>(work, middle));
            if (!inverse) return row;
            dense::store(*inverse, lu.inverse_pivots_.data(), row);
            for (std::size_t place = 0; place < middle; ++place) {
                dense::store(dense::product<N>(inverse->data(), work + place * area),
                             lu.lower_.blocks.data(), lu.lower_.row_start[row] + place);
            }
            for (std::size_t place = middle + 1; place < length; ++place) {
                dense::store(dense::product<N>(inverse->data(), work + place * area),
                             lu.upper_.blocks.data(),
                             lu.upper_.row_start[row] + length - 1 - place);
            }
            auto remainder = dense::product<N>(inverse->data(), given + middle * area);
            for (std::size_t i = 0; i < N; ++i) remainder[i * N + i] -= 1;
            dense::store(remainder, lu.remainder_.data(), row);
        }
        return std::nullopt;
    }

    static void eliminate(const IncompleteLu& lu, std::size_t row, double* work) {
        for (std::size_t k = lu.update_start_[row]; k < lu.update_start_[row + 1]; ++k) {
            const Update& update = lu.updates_[k];
            auto target = dense::load<area>(work, update.target);
            dense::subtract(target, dense::product<N>(work + update.source * area,
                                                      &lu.upper_.blocks[update.upper * area]));
            dense::store(target, work, update.target);
        }
    }

    /// sum -= (that row of the triangle) x
    static void subtract_row(Vector& sum, const Triangle& triangle, std::size_t row,
                             const double* x) {
        for (std::size_t k = triangle.row_start[row]; k < triangle.row_start[row + 1]; ++k) {
            dense::subtract(
                sum, dense::times<N>(&triangle.blocks[k * area], x + triangle.column[k] * N));
        }
    }

    /// x -= transpose(that row of the triangle) (the part of x that belongs to the row)
    static void subtract_transposed_row(const Triangle& triangle, std::size_t row, double* x) {
        for (std::size_t k = triangle.row_start[row]; k < triangle.row_start[row + 1]; ++k) {
            auto sum = dense::load<N>(x, triangle.column[k]);
            dense::subtract(sum,
                            dense::transposed_times<N>(&triangle.blocks[k * area], x + row * N));
            dense::store(sum, x, triangle.column[k]);
        }
    }

    static void solve(const IncompleteLu& lu, const double* b, double* x) {
        for (std::size_t row = 0; row < lu.rows_; ++row) {
            Vector sum = dense::times<N>(&lu.inverse_pivots_[row * area], b + row * N);
            subtract_row(sum, lu.lower_, row, x);
            dense::store(sum, x, row);
        }
        for (std::size_t row = lu.rows_; row-- > 0;) {
            Vector sum = dense::load<N>(x, row);
            subtract_row(sum, lu.upper_, row, x);
            dense::store(sum, x, row);
        }
    }

    static void solve_transposed(const IncompleteLu& lu, const double* b, double* x) {
        std::copy_n(b, lu.rows_ * N, x);
        for (std::size_t row = 0; row < lu.rows_; ++row) subtract_transposed_row(lu.upper_, row, x);
        for (std::size_t row = lu.rows_; row-- > 0;) {
            subtract_transposed_row(lu.lower_, row, x);
            dense::store(dense::transposed_times<N>(&lu.inverse_pivots_[row * area], x + row * N),
                         x, row);
        }
    }

    /// With inverse(D) A = (I + L) + (U + K), the product with L cancels against its sweep:
    /// inverse(M) A x = inverse(I + U) (x - t), where (I + L) t = -(U + K) x.
    static void solve_product(const IncompleteLu& lu, const double* x, double* y) {
        for (std::size_t row = 0; row < lu.rows_; ++row) {
            Vector t{};
            dense::subtract(t, dense::times<N>(&lu.remainder_[row * area], x + row * N));
            subtract_row(t, lu.upper_, row, x);
            subtract_row(t, lu.lower_, row, y);
            dense::store(t, y, row);
        }
        for (std::size_t row = lu.rows_; row-- > 0;) {
            Vector sum = dense::load<N>(x, row);
            dense::subtract(sum, dense::load<N>(y, row));
            subtract_row(sum, lu.upper_, row, y);
            dense::store(sum, y, row);
        }
    }
};

IncompleteLu::IncompleteLu(const BlockMatrix& shape)
    : rows_(shape.rows()), block_size_(shape.block_size()) {
    const Pattern& pattern = shape.pattern();
    std::size_t longest_row = 0;
    for (std::size_t row = 0; row < rows_; ++row) {
        const Index begin = pattern.row_start[row];
        const Index end = pattern.row_start[row + 1];
        for (Index slot = begin; slot < pattern.diagonal[row]; ++slot) {
            lower_.column.push_back(pattern.column[slot]);
        }
        for (Index slot = end - 1; slot > pattern.diagonal[row]; --slot) {
            upper_.column.push_back(pattern.column[slot]);
        }
        lower_.row_start.push_back(static_cast<Index>(lower_.column.size()));
        upper_.row_start.push_back(static_cast<Index>(upper_.column.size()));
        longest_row = std::max<std::size_t>(longest_row, end - begin);
    }
    plan_updates(pattern);

    const std::size_t area = block_size_ * block_size_;
    lower_.blocks.resize(lower_.column.size() * area);
    upper_.blocks.resize(upper_.column.size() * area);
    inverse_pivots_.resize(rows_ * area);
    remainder_.resize(rows_ * area);
    row_in_work_.resize(longest_row * area);
}

void IncompleteLu::plan_updates(const Pattern& pattern) {
    constexpr Index absent = std::numeric_limits<Index>::max();
    std::vector<Index> place_of_column(rows_, absent);
    for (std::size_t row = 0; row < rows_; ++row) {
        const auto columns = std::span(pattern.column)
                                 .subspan(pattern.row_start[row],
                                          pattern.row_start[row + 1] - pattern.row_start[row]);
        for (Index place = 0; place < columns.size(); ++place) {
            place_of_column[columns[place]] = place;
        }
        for (Index source = 0; columns[source] < row; ++source) {
            const Index earlier = columns[source];
            for (Index k = upper_.row_start[earlier]; k < upper_.row_start[earlier + 1]; ++k) {
                const Index target = place_of_column[upper_.column[k]];
                if (target == absent) continue;  // the fill that is dropped
                updates_.push_back({target, source, k});
                if (upper_.column[k] != row) changes_only_diagonal_ = false;
            }
        }
        update_start_.push_back(static_cast<Index>(updates_.size()));
        for (const Index column : columns) place_of_column[column] = absent;
    }
}

std::optional<std::size_t> IncompleteLu::factorise(const BlockMatrix& matrix) {
    matrix_ = &matrix;
    return dense::with_block_size(
        block_size_, [&](auto size) { return Kernels<size>::factorise(*this, matrix); });
}

void IncompleteLu::solve(std::span<const double> b, std::span<double> x) const {
    dense::with_block_size(block_size_,
                           [&](auto size) { Kernels<size>::solve(*this, b.data(), x.data()); });
}

void IncompleteLu::solve_transposed(std::span<const double> b, std::span<double> x) const {
    dense::with_block_size(block_size_, [&](auto size) {
        Kernels<size>::solve_transposed(*this, b.data(), x.data());
    });
}

void IncompleteLu::solve_product(std::span<const double> x, std::span<double> y) const {
    if (changes_only_diagonal_) {
        dense::with_block_size(block_size_, [&](auto size) {
            Kernels<size>::solve_product(*this, x.data(), y.data());
        });
    } else {
        matrix_->multiply(x, y);
        solve(y, y);
    }
}

}  // namespace quarzel::solvers
