#pragma once

#include <span>
#include <string_view>

#include "model/flow_state.h"
#include "records/printer.h"
#include "records/working_folder.h"
#include "solvers/block_matrix.h"
#include "solvers/transport_solver.h"

namespace quarzel::transport {

/// Solves transport equations: by formula where the mesh has two blocks or no connection, and by
/// the solver of ITRSOLV otherwise. Equations without a solution end the run.
class EquationSolver {
public:
    EquationSolver(solvers::SolverContext& context, int choice, Printer& run_log);

    /// The matrix must stay as it is for the solves that follow, which share its factorisation.
    void set_matrix(const solvers::BlockMatrix& matrix);

    /// Replaces the right-hand side by the solution. `species` is for the messages.
    void solve(std::span<double> values, const Moment& moment, std::string_view species);

private:
    bool by_formula() const;
    void solve_unconnected(std::span<double> values) const;
    void solve_two_blocks(std::span<double> values) const;
    [[noreturn]] void stop_on_zero(std::size_t block) const;

    const Mesh& mesh_;
    WorkingFolder& folder_;
    Printer& run_log_;
    solvers::TransportSolver solver_;
    const solvers::BlockMatrix* matrix_ = nullptr;
};

}  // namespace quarzel::transport
