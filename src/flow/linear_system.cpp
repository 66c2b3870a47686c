/*
 * Holds the linear equations of a Newton iteration and measures how far they are from balance.
 * Terms of single elements go to the residual and the diagonal block, with derivatives taken as
 * differences between parameter sets. Fixing a variable rewrites a finished row, so it has to come
 * after every term of that row has been added.
 */
#include "flow/linear_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quarzel::flow {
namespace {

std::vector<solvers::Link> links_of(const Mesh& mesh) {
    std::vector<solvers::Link> links;
    for (const Connection& connection : mesh.connections) {
        if (mesh.is_active(connection.first) && mesh.is_active(connection.second)) {
            links.push_back({connection.first, connection.second});
        }
    }
    return links;
}

}  // namespace

// The residual takes its size from the Jacobian, which must therefore stay declared before it.
LinearSystem::LinearSystem(const Mesh& mesh, std::size_t equations)
    : jacobian(mesh.active_count, links_of(mesh), equations), residual(jacobian.order()) {}

void LinearSystem::clear() {
    jacobian.clear();
    std::fill(residual.begin(), residual.end(), 0.0);
}

void LinearSystem::add(std::size_t element, const TermsBySet& terms,
                       const PrimaryVariables& perturbation) {
    const std::span<double> residuals = residual_of(element);
    const solvers::Block block = jacobian.diagonal(element);
    for (std::size_t l = 0; l < residuals.size(); ++l) residuals[l] += terms[0][l];
    for (std::size_t j = 0; j < residuals.size(); ++j) {
        const double per_perturbation = 1 / perturbation[j];
        for (std::size_t l = 0; l < residuals.size(); ++l) {
            // Set 0 is the base and set j + 1 has variable j perturbed, by an amount that must not
            // be zero. A term going from 2.0 to 2.1 over 0.01 has the derivative 10, so 10 is
            // subtracted.
            block(l, j) -= (terms[j + 1][l] - terms[0][l]) * per_perturbation;
        }
    }
}

void LinearSystem::hold(std::size_t element, std::size_t equation) {
    // Saved because clearing the row can wipe it. The row then reads pivot times increment equals
    // zero, which gives a zero increment as long as the pivot is not zero.
    const double pivot = jacobian.diagonal(element)(equation, equation);
    const auto& row_start = jacobian.pattern().row_start;
    for (std::size_t slot = row_start[element]; slot < row_start[element + 1]; ++slot) {
        for (std::size_t j = 0; j < equations(); ++j) jacobian.block(slot)(equation, j) = 0;
    }
    jacobian.diagonal(element)(equation, equation) = pivot;
    residual_of(element)[equation] = 0;
}

LargestResidual largest_residual(const LinearSystem& system,
                                 std::span<const ByEquation<double>> old_accumulation,
                                 double least_scale, LargestResidual before) {
    LargestResidual largest{0, before.element, before.equation};
    const std::size_t equations = system.equations();
    for (std::size_t n = 0; n < old_accumulation.size(); ++n) {
        for (std::size_t l = 0; l < equations; ++l) {
            // A residual of 0.1 against an old term of 200 counts as 0.0005. The lower bound must
            // be positive, or an empty balance would divide zero by zero.
            const double scale = std::max(std::abs(old_accumulation[n][l]), least_scale);
            const double size = std::abs(system.residual[n * equations + l]) / scale;
            // A NaN fails every comparison and would slip past the test below, so it is reported
            // at once as infinite.
            if (!std::isfinite(size)) return {std::numeric_limits<double>::infinity(), n, l};
            if (size > largest.value) largest = {size, n, l};
        }
    }
    return largest;
}

}  // namespace quarzel::flow
