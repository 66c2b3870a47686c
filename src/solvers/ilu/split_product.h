#pragma once

#include <cstddef>

#include "solvers/ilu/incomplete_lu.h"
#include "solvers/ilu/lanes.h"

namespace quarzel::solvers {

/// Multiplies sweep vectors by inverse(F) A inverse(B), at half the cost of a product with A and a
/// solve with M: the products with L and U cancel against their sweeps. With (I + U) z = x and
/// (I + L) t = x - K z, the product is z + t. `Row` is a kind of Lanes.
template <typename Row>
class SplitProduct {
public:
    SplitProduct(const IncompleteLu& factors, LaneVector<Row> z, LaneVector<Row> t)
        : factors_(factors), z_(z), t_(t) {}

    /// Asks `operand(row)` for each row of x, and then hands each row of the product to
    /// `take(row, value)`. Memory limits the speed, so whatever a method does with its vectors
    /// before and after the product is cheapest within these two passes.
    template <typename Operand, typename Take>
    void multiply(Operand operand, Take take) const {
        const std::size_t rows = factors_.order_.size();
        for (std::size_t row = rows; row-- > 0;) {
            const Row x = operand(row);
            z_.set(row, factors_.upper_.subtract_row(x, row, z_));
            t_.set(row, x);
        }
        for (std::size_t row = 0; row < rows; ++row) {
            const Row z = z_[row];
            Row rest = t_[row] - LaneBlock<Row>::load(&factors_.excess_[row * Row::area]).times(z);
            if (factors_.has_rings()) rest = factors_.ring_excess_.subtract_row(rest, row, z_);
            const Row t = factors_.lower_.subtract_row(rest, row, t_);
            t_.set(row, t);
            take(row, z + t);
        }
    }

    /// A row of the last product. The `operand` of the next may still ask for its own row.
    Row operator[](std::size_t row) const { return z_[row] + t_[row]; }

private:
    const IncompleteLu& factors_;
    LaneVector<Row> z_;
    LaneVector<Row> t_;
};

}  // namespace quarzel::solvers
