#pragma once

#include <cstddef>
#include <vector>

#include "solvers/block_matrix.h"
#include "solvers/dense.h"
#include "solvers/ilu/lanes.h"

namespace quarzel::solvers {

/// Some of the blocks of the incomplete factors, in an array of their own so that a sweep streams
/// through it. Rows and columns are numbered by their turn in the sweep.
struct SweepMatrix {
    using Index = Pattern::Index;

    std::vector<Index> start{0};  // first block of each row, and the number of blocks at the end
    std::vector<Index> column;    // by block
    std::vector<Index> place;     // by block: its place in the row of the factorised matrix
    std::vector<double> blocks;   // and one number more, for LaneBlock

    /// Sets a row to `scale` times the blocks in its places. Rows must be filled in ascending
    /// order.
    template <typename Row>
    void fill_row(std::size_t row, const LaneBlock<Row>& scale, const double* by_place) {
        for (std::size_t k = start[row]; k < start[row + 1]; ++k) {
            (scale * (by_place + place[k] * Row::area)).store(&blocks[k * Row::area]);
        }
    }

    /// `sum` less one row of this matrix times x.
    template <typename Row>
    Row subtract_row(Row sum, std::size_t row, LaneVector<Row> x) const {
        const double* const values = blocks.data();
        const Index* const columns = column.data();
        for (std::size_t k = start[row]; k < start[row + 1]; ++k) {
            sum -= LaneBlock<Row>::load(values + k * Row::area).times(x[columns[k]]);
        }
        return sum;
    }

    /// x -= transpose(one row of this matrix) times that row of x
    template <typename Row>
    void subtract_transposed_row(std::size_t row, LaneVector<Row> x) const {
        for (std::size_t k = start[row]; k < start[row + 1]; ++k) {
            const auto term =
                dense::transposed_times<Row::size>(&blocks[k * Row::area], x.address(row));
            for (std::size_t i = 0; i < Row::size; ++i) x.address(column[k])[i] -= term[i];
        }
    }
};

}  // namespace quarzel::solvers
