// The transport pass: the dissolved components move with the liquid of one step.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "transport/grid.h"
#include "transport/solutes/equation_solver.h"
#include "transport/solutes/transport_equations.h"

namespace quarzel::transport {

class SoluteTransport {
public:
    SoluteTransport(Problem problem, solvers::SolverContext& solvers, Printer& run_log);

    /// Builds the matrix and the right-hand sides for the flow of the step (MATRIXC).
    void assemble(const Step& step);

    /// Sets the totals and the linearly sorbed amounts of `step.now`. `sources` is what reactions
    /// add in the step, by block and component, in mol per litre of medium. A dry block keeps its
    /// old totals.
    void run(const Step& step, const Table& sources);

    /// By component and block, in mol/L: the concentration of the liquid that has left each block
    /// in the last pass. Liquid that leaves a dry block carries nothing.
    const Table& carried() const { return carried_; }
    /// By connection.
    std::span<const Face> faces() const { return equations_.faces; }

private:
    void set_rows(const Step& step);
    void set_faces(const Step& step);
    void set_known_terms(const Step& step);
    void solve_with_sorption(const Step& step, std::size_t slot, std::span<double> values);
    void store(const Step& step, std::size_t primary);

    Problem problem_;
    VersionLog& versions_;
    Printer& run_log_;
    TransportEquations equations_;
    EquationSolver solver_;  // for all components that neither sorb nor decay
    solvers::BlockMatrix sorbing_matrix_;
    EquationSolver sorbing_solver_;
    std::vector<std::optional<std::size_t>> sorption_slot_;  // ikd, by primary
    // By component and block.
    Table mobile_totals_;  // utold, but 0 in the blocks that are dry now
    Table known_;          // rhand, mol per litre of medium
    Table carried_;
    // By block.
    std::vector<DiffusionPath> paths_;
    std::vector<double> values_;  // RES: the right-hand side of a component, then its solution
};

}  // namespace quarzel::transport
