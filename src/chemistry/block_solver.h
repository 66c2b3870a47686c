// The Newton iteration that solves the chemistry of one block over one step (NEWTONEQ).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "chemistry/block_problem.h"
#include "chemistry/chemical_system.h"
#include "chemistry/newton/dense_system.h"
#include "chemistry/newton/newton_step.h"
#include "chemistry/reactions/aqueous_phase.h"
#include "chemistry/reactions/cation_exchange.h"
#include "chemistry/reactions/equilibrium_minerals.h"
#include "chemistry/reactions/gas_phase.h"
#include "chemistry/reactions/kinetic_minerals.h"
#include "chemistry/reactions/surface_complexation.h"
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
///
/// The unknowns are the relative changes of the primaries, with the mass of water in the place of
/// its molality, then the changes of the minerals and the relative changes of the gases that take
/// part. The equations are the mass balances, then the laws of mass action of those phases.
class BlockSolver {
public:
    BlockSolver(const ChemicalSystem& system, const SolverLimits& limits);

    BlockOutcome solve(const BlockProblem& block, const IterationObserver& observer = {});

    /// Where the last solve ended, converged or not.
    const Speciation& speciation() const { return solution_; }

private:
    using Status = BlockOutcome::Status;

    void start(const BlockProblem& block);
    Status iterate(const BlockProblem& block, const IterationObserver& observer);
    std::optional<Status> equilibrate(const BlockProblem& block);
    CationExchange::Digits exchange_digits() const;
    void equilibrate_surface();
    void assemble(const BlockProblem& block);
    std::optional<Shortfall> shortfall(const LargestChange& largest);
    void advance(const BlockProblem& block, double share);

    const ChemicalSystem& system_;
    SolverLimits limits_;
    double change_limit_;
    std::optional<std::size_t> layer_site_;  // XOH, if the diffuse layer solves for it

    Solution solution_;
    AqueousPhase aqueous_;
    CationExchange exchange_;
    DiffuseLayer layer_;
    EquilibriumMinerals minerals_;
    KineticMinerals kinetics_;
    GasPhase gases_;
    DenseSystem equations_;

    std::optional<double> prepared_temperature_;
    bool exchanging_ = false;
    bool sorbing_ = false;
    std::size_t first_gas_row_ = 0;
    std::vector<std::size_t> negative_primaries_;
    BlockOutcome outcome_;
};

}  // namespace quarzel::chemistry
