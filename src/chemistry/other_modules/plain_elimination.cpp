/*
 * Factorises a square matrix into multipliers and an upper triangle, then solves for a right-hand
 * side from those factors, which can serve several right-hand sides.
 */
#include "chemistry/other_modules/plain_elimination.h"

#include <cmath>
#include <utility>

namespace quarzel::chemistry {

std::optional<PlainFactors> factorise_plainly(std::vector<std::vector<double>> rows) {
    PlainFactors factors;
    const std::size_t order = rows.size();
    for (std::size_t k = 0; k < order; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < order; ++i) {
            if (std::abs(rows[i][k]) > std::abs(rows[pivot][k])) pivot = i;
        }
        if (rows[pivot][k] == 0) return std::nullopt;
        factors.pivots.push_back(pivot);
        if (pivot != k) {
            // The whole row moves, earlier multipliers included, so the factors belong to the
            // final row order.
            std::swap(rows[k], rows[pivot]);
            factors.permutation_sign = -factors.permutation_sign;
        }
        for (std::size_t i = k + 1; i < order; ++i) {
            rows[i][k] /= rows[k][k];
            for (std::size_t j = k + 1; j < order; ++j) rows[i][j] -= rows[i][k] * rows[k][j];
        }
    }
    factors.rows = std::move(rows);
    return factors;
}

std::vector<double> substitute(const PlainFactors& factors, std::vector<double> values) {
    const auto& rows = factors.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Later exchanges touch only later rows, so this value is in its final place before the
        // multipliers apply. For the rows (0, 2) and (4, 6) the pivots are 1 and 1; the values 2
        // and 10 become 10 and 2 and yield 1 and 1.
        std::swap(values[i], values[factors.pivots[i]]);
        for (std::size_t j = 0; j < i; ++j) values[i] -= rows[i][j] * values[j];
    }
    for (std::size_t i = rows.size(); i-- > 0;) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) values[i] -= rows[i][j] * values[j];
        values[i] /= rows[i][i];
    }
    return values;
}

}  // namespace quarzel::chemistry
