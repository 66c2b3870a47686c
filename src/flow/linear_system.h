// The residuals and the Jacobian of one Newton iteration.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "flow/assembly_result.h"
#include "model/fluid.h"
#include "model/mesh.h"
#include "solvers/block_matrix.h"

namespace quarzel::flow {

/// A term of each balance equation, for each parameter set of one element.
using TermsBySet = std::array<ByEquation<double>, variable::count + 1>;

/// The residuals of the active elements and their negated derivatives, so that the solution of the
/// system is the Newton increment. The links of the matrix are the connections between two active
/// elements, in the order of the mesh.
struct LinearSystem {
    LinearSystem(const Mesh& mesh, std::size_t equations);

    std::size_t equations() const { return jacobian.block_size(); }
    std::span<double> residual_of(std::size_t element) {
        return {&residual[element * equations()], equations()};
    }

    void clear();
    /// Adds terms that depend on one element alone to its residuals and its diagonal block.
    void add(std::size_t element, const TermsBySet& terms, const PrimaryVariables& perturbation);
    /// Replaces an equation by one that leaves the variable of the same number as it is.
    void hold(std::size_t element, std::size_t equation);

    solvers::BlockMatrix jacobian;
    std::vector<double> residual;  // RES, per m3 of medium
};

/// The largest residual in relation to the old accumulation terms, of which those smaller than
/// `least_scale` count as that. The first of equals wins; when all are zero, `before` keeps its
/// place.
LargestResidual largest_residual(const LinearSystem& system,
                                 std::span<const ByEquation<double>> old_accumulation,
                                 double least_scale, LargestResidual before);

}  // namespace quarzel::flow
