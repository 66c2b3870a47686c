/*
 * Finds row and column factors for a sparse matrix by solving a least-squares problem in their
 * logarithms. The entries are checked first, because the later steps use their indices without a
 * test. NormalEquations then gathers the sums and applies the system without storing it, and solve
 * runs conjugate gradients on it. The result is one vector, rows before columns, which
 * find_scaling cuts in two.
 */
#include "solvers/scaling.h"

#include <algorithm>
#include <cmath>

#include "solvers/vectors.h"

namespace quarzel::solvers {
namespace {

constexpr std::size_t largest_order = 32767;
constexpr int max_iterations = 100;
constexpr double convergence_parameter = 0.1;  // the squared residual allowed for each entry

// The values are printed as the error number, so the order of the enumerators is part of the
// output.
enum class Complaint { none, order_too_small, order_too_large, index_out_of_range };

// A bad order ends the check at once, but bad indices are all reported before returning. Positions
// and indices are printed counting from 1.
Complaint check(std::size_t order, std::span<const Entry> entries, Printer& out) {
    if (order < 1) return Complaint::order_too_small;
    if (order > largest_order) return Complaint::order_too_large;
    Complaint complaint = Complaint::none;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].row < order && entries[k].column < order) continue;
        out.print(" MC19 ERROR. ELEMENT{I5} IS IN ROW{I5} AND COL{I5}", k + 1, entries[k].row + 1,
                  entries[k].column + 1);
        complaint = Complaint::index_out_of_range;
    }
    return complaint;
}

/// The normal equations of the least-squares problem. The unknowns of the rows come first.
struct NormalEquations {
    NormalEquations(std::size_t order, std::span<const Entry> entries)
        : diagonal(2 * order), right_hand_side(2 * order) {
        for (const Entry& entry : entries) {
            // The logarithm of zero is infinite and would spoil the sums.
            if (entry.value == 0) continue;
            // For order 3, the entry in row 1 and column 2 links unknowns 1 and 5.
            pairs.push_back({entry.row, order + entry.column});
            for (const std::size_t unknown : {entry.row, order + entry.column}) {
                diagonal[unknown] += 1;
                right_hand_side[unknown] -= std::log(std::abs(entry.value));
            }
        }
        // A count of 0 would make over_diagonal divide 0 by 0. With 1 the logarithm stays 0.
        std::ranges::replace(diagonal, 0.0, 1.0);  // an empty row or column keeps the factor 1
    }

    // Each entry adds the sum of its two unknowns to both of their results, which is the product
    // with the normal matrix. Duplicates count twice, just as they do in the diagonal.
    std::vector<double> times(std::span<const double> x) const {
        std::vector<double> y(x.size());
        for (const Link& pair : pairs) {
            y[pair.first] += x[pair.first] + x[pair.second];
            y[pair.second] += x[pair.first] + x[pair.second];
        }
        return y;
    }

    std::vector<double> over_diagonal(std::vector<double> x) const {
        for (std::size_t i = 0; i < x.size(); ++i) x[i] /= diagonal[i];
        return x;
    }

    std::vector<Link> pairs;  // the two unknowns of each entry
    std::vector<double> diagonal;
    std::vector<double> right_hand_side;
};

/// Conjugate gradients, preconditioned by the diagonal, from the best scaling of the rows alone.
std::vector<double> solve(const NormalEquations& equations, std::size_t order) {
    // For a row, the quotient is minus the mean logarithm of its entries: logarithms 2 and 4 give
    // -3. The columns are then set to 0, so that they do not correct the same entries a second
    // time.
    std::vector<double> x = equations.over_diagonal(equations.right_hand_side);
    std::ranges::fill(std::span(x).subspan(order), 0.0);
    std::vector<double> residual = equations.right_hand_side;
    add_multiple(residual, -1, equations.times(x));

    const double enough = convergence_parameter * static_cast<double>(equations.pairs.size());
    // Starts at zero, so the first scaling has no effect and the initial previous_rho merely has
    // to differ from 0.
    std::vector<double> direction(x.size());
    double previous_rho = 1;
    for (int iteration = 0; iteration < max_iterations; ++iteration) {
        const std::vector<double> gradient = equations.over_diagonal(residual);
        const double rho = dot(residual, gradient);
        // Also guards the divisions below: without nonzero entries both sides are 0 and the loop
        // ends with all logarithms 0.
        if (rho <= enough) break;
        scale(direction, rho / previous_rho);
        add_multiple(direction, 1, gradient);
        const std::vector<double> change = equations.times(direction);
        const double step = rho / dot(direction, change);
        add_multiple(x, step, direction);
        // The residual is carried along rather than computed anew, so it must take the same step
        // as x.
        add_multiple(residual, -step, change);
        previous_rho = rho;
    }
    return x;
}

}  // namespace

std::optional<ScalingLogarithms> find_scaling(std::size_t order, std::span<const Entry> entries,
                                              Printer& out) {
    if (const Complaint complaint = check(order, entries, out); complaint != Complaint::none) {
        out.print("\n\n ERROR RETURN{I2} FROM MC19", static_cast<int>(complaint));
        return std::nullopt;
    }
    const std::vector<double> both = solve(NormalEquations(order, entries), order);
    // The first half belongs to the rows, the second to the columns, matching the numbering in
    // NormalEquations.
    const auto middle = both.begin() + static_cast<std::ptrdiff_t>(order);
    return ScalingLogarithms{{both.begin(), middle}, {middle, both.end()}};
}

}  // namespace quarzel::solvers
