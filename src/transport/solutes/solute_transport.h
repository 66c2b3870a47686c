// The transport pass: the dissolved components move with the liquid of one step.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"
#include "transport/solutes/equation_solver.h"
#include "transport/solutes/transport_equations.h"

namespace quarzel::transport {

class SoluteTransport {
public:
    SoluteTransport(ReactiveModel model, solvers::SolverContext& solvers, Printer& run_log);

    /// Builds the matrix and the right-hand sides for the flow of the step (MATRIXC).
    void assemble(const CoupledStep& step);

    /// Sets the totals and the linearly sorbed amounts of `step.now`. `sources` is what reactions
    /// add in the step, by block and component, in mol per litre of medium. A dry block keeps its
    /// old totals.
    void run(const CoupledStep& step, const Array2d& sources);

    /// By component and block, in mol/L: the concentration of the liquid that has left each block
    /// in the last pass. Liquid that leaves a dry block carries nothing.
    const Array2d& carried() const { return carried_; }
    /// By connection.
    std::span<const Face> faces() const { return equations_.faces; }

private:
    void set_rows(const CoupledStep& step);
    void set_faces(const CoupledStep& step);
    void set_known_terms(const CoupledStep& step);
    void solve_with_sorption(const CoupledStep& step, std::size_t slot, std::span<double> values);
    void store(const CoupledStep& step, std::size_t primary);
    void move_gas_water(const CoupledStep& step, const Array2d& sources);

    ReactiveModel model_;
    VersionLog& versions_;
    Printer& run_log_;
    TransportEquations equations_;
    EquationSolver solver_;  // for all components that neither sorb nor decay
    solvers::BlockMatrix sorbing_matrix_;
    EquationSolver sorbing_solver_;
    std::vector<std::optional<std::size_t>> sorption_slot_;  // ikd, by primary
    // By component and block.
    Array2d mobile_totals_;  // utold, but 0 in the blocks that are dry now
    Array2d known_;          // rhand, mol per litre of medium
    Array2d carried_;
    // By block.
    bool moves_gas_water_;                  // the H2O that gases have brought moves with the liquid
    std::vector<double> mobile_gas_water_;  // like mobile_totals_
    std::vector<double> known_gas_water_;   // like known_
    std::vector<DiffusionPath> paths_;
    std::vector<double> values_;  // RES: the right-hand side of a component, then its solution
};

}  // namespace quarzel::transport
