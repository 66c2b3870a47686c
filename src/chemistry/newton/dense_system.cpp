/*
 * Solves a small square linear system by Gaussian elimination with scaled row pivoting, carrying
 * the right-hand side along as one more column. A system starts with reset and is filled through
 * the accessors; solve then scales the rows, eliminates column by column and substitutes back.
 * Rows are exchanged by swapping the records in rows_, so the unknowns keep their order and no row
 * is copied.
 */
#include "chemistry/newton/dense_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quarzel::chemistry {
namespace {

constexpr double substitute_pivot = 1e-20;

}  // namespace

// A row has room for its right-hand side after its last entry, and an even length: the elimination
// works on pairs of columns.
DenseSystem::DenseSystem(std::size_t capacity)
    : stride_((capacity + 2) / 2 * 2),
      entries_(capacity * stride_),
      right_side_(capacity),
      solution_(capacity),
      rows_(capacity) {}

// Zeroes whole strides, so the slot after the last entry is cleared too; scale_rows reads that
// slot as half of a pair when the order is odd.
void DenseSystem::reset(std::size_t order) {
    order_ = order;
    std::fill_n(entries_.begin(), order * stride_, 0.0);
    std::fill_n(right_side_.begin(), order, 0.0);
}

void DenseSystem::clear_row(std::size_t row) {
    std::fill_n(&entries_[row * stride_], order_, 0.0);
    right_side_[row] = 0;
}

bool DenseSystem::solve() {
    if (!scale_rows()) return false;
    for (std::size_t column = 0; column < order_; ++column) {
        choose_pivot(column);
        eliminate_below(column);
    }
    substitute_back();
    return true;
}

bool DenseSystem::scale_rows() {
    for (std::size_t i = 0; i < order_; ++i) {
        double* const row = &entries_[i * stride_];
        double even = 0, odd = 0;
        for (std::size_t j = 0; j < order_; j += 2) {
            even = std::max(even, std::abs(row[j]));
            odd = std::max(odd, std::abs(row[j + 1]));
        }
        const double largest = std::max(even, odd);
        // A row of NaN has no largest entry either, but is a failure of another kind.
        if (largest == 0 && std::all_of(row, row + order_, [](double a) { return a == 0; })) {
            return false;
        }
        row[order_] = right_side_[i];
        // Built anew for each solve, which undoes the exchanges of the one before.
        rows_[i] = {row, 1 / largest};
    }
    return true;
}

void DenseSystem::choose_pivot(std::size_t column) {
    std::size_t best = column;
    double best_size = 0;
    for (std::size_t i = column; i < order_; ++i) {
        const double size = rows_[i].scale * std::abs(rows_[i].entries[column]);
        // Of equal sizes the last row wins, and a NaN never does, since its comparison is false.
        if (size >= best_size) {
            best_size = size;
            best = i;
        }
    }
    std::swap(rows_[column], rows_[best]);
}

// The pivot is left as its reciprocal, and the entries below it without a meaning.
void DenseSystem::eliminate_below(std::size_t column) {
    double* const pivot_row = rows_[column].entries;
    const double reciprocal = 1 / (pivot_row[column] == 0 ? substitute_pivot : pivot_row[column]);
    // Rounds to an even column: column 3 starts at 4, but column 2 starts at 2 and overwrites the
    // entries under its own pivot, which are not read again.
    const std::size_t first = (column + 1) / 2 * 2;
    for (std::size_t i = column + 1; i < order_; ++i) {
        double* const row = rows_[i].entries;
        if (row[column] == 0) continue;
        const double factor = row[column] * reciprocal;
        // With an even order the last pair holds the right-hand side and one spare number, for
        // which the stride leaves room.
        for (std::size_t j = first; j <= order_; j += 2) {
            const double even = row[j] - factor * pivot_row[j];
            const double odd = row[j + 1] - factor * pivot_row[j + 1];
            row[j] = even;
            row[j + 1] = odd;
        }
    }
    pivot_row[column] = reciprocal;
}

void DenseSystem::substitute_back() {
    for (std::size_t i = order_; i-- > 0;) {
        const double* const row = rows_[i].entries;
        double rest = row[order_];
        for (std::size_t j = order_ - 1; j > i; --j) rest -= row[j] * solution_[j];
        solution_[i] = rest * row[i];
    }
}

}  // namespace quarzel::chemistry
