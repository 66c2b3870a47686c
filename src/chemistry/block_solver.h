// The Newton iteration that solves the chemistry of one block over one step (NEWTONEQ).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "chemistry/block_problem.h"
#include "chemistry/chemical_system.h"
#include "chemistry/solute_options.h"
#include "chemistry/speciation.h"

namespace quarzel::chemistry {

/// An iteration that did not converge, after its update.
struct IterationTrace {
    int iteration = 0;
    std::size_t unknowns = 0;      // nmat
    std::size_t active_gases = 0;  // nsatg
    double largest_change = 0;     // relative, of a primary
    std::size_t water = 0;         // nw, among the primaries
    const Speciation& speciation;
};
using IterationObserver = std::function<void(const IterationTrace&)>;

/// Solves one block after another in a workspace that is sized once. No block's result depends on
/// the blocks before it. The system must outlive the solver.
class BlockSolver {
public:
    BlockSolver(const ChemicalSystem& system, const SolverLimits& limits);
    BlockSolver(BlockSolver&&) noexcept;
    ~BlockSolver();

    BlockOutcome solve(const BlockProblem& problem, const IterationObserver& observer = {});

    /// Where the last solve ended, converged or not.
    const Speciation& speciation() const;

private:
    class Iteration;
    std::unique_ptr<Iteration> iteration_;
};

}  // namespace quarzel::chemistry
