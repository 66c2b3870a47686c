/*
 * Stores a sparse matrix of small square blocks and multiplies by it. The pattern turns the list
 * of coupled rows into sorted, compressed rows, and remembers the slots of each diagonal block and
 * of both blocks of each link. The values lie in one array in slot order, so the products walk the
 * pattern and the array together, while the entry list follows the diagonal and then the links.
 */
#include "solvers/block_matrix.h"

#include <algorithm>

#include "solvers/dense.h"

namespace quarzel::solvers {
namespace {

// Each row of `y` is stored before later rows read `x`, so the two must not overlap.
template <std::size_t N>
void multiply_blocks(const Pattern& pattern, const double* blocks, const double* x, double* y) {
    for (std::size_t row = 0; row < pattern.rows(); ++row) {
        dense::Vector<N> sum{};
        for (std::size_t slot = pattern.row_start[row]; slot < pattern.row_start[row + 1]; ++slot) {
            dense::add(sum, dense::times<N>(blocks + slot * N * N, x + pattern.column[slot] * N));
        }
        dense::store(sum, y, row);
    }
}

// The blocks are stored by row, so a transposed product scatters: each block adds to the part of
// `y` that its column names. `y` must hold its starting values.
template <std::size_t N>
void add_transposed_blocks(const Pattern& pattern, const double* blocks, const double* x,
                           double* y) {
    for (std::size_t row = 0; row < pattern.rows(); ++row) {
        for (std::size_t slot = pattern.row_start[row]; slot < pattern.row_start[row + 1]; ++slot) {
            auto sum = dense::load<N>(y, pattern.column[slot]);
            dense::add(sum, dense::transposed_times<N>(blocks + slot * N * N, x + row * N));
            dense::store(sum, y, pattern.column[slot]);
        }
    }
}

}  // namespace

// Three rows with links 0-1 and 1-2 give the columns 0 1, 0 1 2, 1 2 and the row starts 0, 2, 5,
// 7. The diagonal slots are 0, 3, 6, and the link slots are 1 and 2, then 4 and 5. A link to a row
// that does not exist throws.
Pattern::Pattern(std::size_t row_count, std::span<const Link> coupled_rows) {
    std::vector<std::vector<Index>> columns_of(row_count);
    for (const Link& link : coupled_rows) {
        columns_of.at(link.first).push_back(static_cast<Index>(link.second));
        columns_of.at(link.second).push_back(static_cast<Index>(link.first));
    }
    row_start.push_back(0);
    for (Index row = 0; row < row_count; ++row) {
        std::vector<Index>& columns = columns_of[row];
        columns.push_back(row);
        std::sort(columns.begin(), columns.end());
        // Rows linked more than once share one slot.
        column.insert(column.end(), columns.begin(), std::unique(columns.begin(), columns.end()));
        row_start.push_back(static_cast<Index>(column.size()));
    }

    // The search gives the right slot only for a column that the row has, which holds for the
    // diagonal and for every link.
    const auto slot_of = [this](std::size_t row, std::size_t wanted) {
        const auto begin = column.begin();
        return static_cast<Index>(
            std::lower_bound(begin + row_start[row], begin + row_start[row + 1], wanted) - begin);
    };
    for (std::size_t row = 0; row < row_count; ++row) diagonal.push_back(slot_of(row, row));
    for (const Link& link : coupled_rows) {
        links.push_back({slot_of(link.first, link.second), slot_of(link.second, link.first)});
    }
}

BlockMatrix::BlockMatrix(std::size_t rows, std::span<const Link> links, std::size_t block_size)
    : pattern_(std::make_shared<const Pattern>(rows, links)),
      block_size_(block_size),
      values_(offset(pattern_->column.size())) {}

void BlockMatrix::clear() {
    std::fill(values_.begin(), values_.end(), 0.0);
}

void BlockMatrix::multiply(std::span<const double> x, std::span<double> y) const {
    // Turns the block size known at run time into a constant for the template.
    dense::with_block_size(block_size_, [&](auto size) {
        multiply_blocks<size>(*pattern_, values_.data(), x.data(), y.data());
    });
}

void BlockMatrix::multiply_transposed(std::span<const double> x, std::span<double> y) const {
    std::fill(y.begin(), y.end(), 0.0);
    dense::with_block_size(block_size_, [&](auto size) {
        add_transposed_blocks<size>(*pattern_, values_.data(), x.data(), y.data());
    });
}

std::vector<Entry> BlockMatrix::entries() const {
    std::vector<Entry> result;
    result.reserve(entry_count());
    // A copy whose values are set to zero as they are listed. Where two links share a slot, the
    // first lists the value and the second a zero, so entries at the same place still add up to
    // the matrix.
    std::vector<double> unlisted = values_;
    const auto list = [&](std::size_t row, std::size_t slot, std::size_t i, std::size_t j) {
        const Block values{&unlisted[offset(slot)], block_size_};
        result.push_back({row * block_size_ + i, pattern_->column[slot] * block_size_ + j,
                          std::exchange(values(i, j), 0.0)});
    };
    for (std::size_t row = 0; row < rows(); ++row) {
        for (std::size_t i = 0; i < block_size_; ++i) {
            for (std::size_t j = 0; j < block_size_; ++j) list(row, pattern_->diagonal[row], i, j);
        }
    }
    for (const Pattern::LinkSlots& link : pattern_->links) {
        for (std::size_t i = 0; i < block_size_; ++i) {
            for (std::size_t j = 0; j < block_size_; ++j) {
                // The column of the opposite slot is the row of this one.
                list(pattern_->column[link.second_row], link.first_row, i, j);
                list(pattern_->column[link.first_row], link.second_row, i, j);
            }
        }
    }
    return result;
}

// Counts repeated links too, as the list does: 3 rows, 2 links and blocks of 2 give (3 + 4) * 4 =
// 28.
std::size_t BlockMatrix::entry_count() const {
    return (rows() + 2 * pattern_->links.size()) * block_size_ * block_size_;
}

}  // namespace quarzel::solvers
