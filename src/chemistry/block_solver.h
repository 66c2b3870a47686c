// The Newton iteration that solves the chemistry of one block over one step (NEWTONEQ).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "chemistry/chemical_system.h"
#include "chemistry/solute_options.h"
#include "chemistry/speciation.h"

namespace quarzel::chemistry {

/// All that the result for a block depends on. Amounts are per litre of liquid unless said.
struct BlockProblem {
    double temperature = 25;       // tempc, degrees C
    double time_step = 0;          // DELTEX, s
    double porosity = 1;           // phib
    double liquid_saturation = 1;  // the rest of the pores is gas (sg2)
    double water_mass = 1;         // kg: the first guess of wkg

    std::span<const double> total;     // tt, by primary: dissolved, gaseous, sorbed and exchanged
    std::span<const double> molality;  // first guess, by aqueous species; that of water is not read

    std::span<const double> mineral;        // pre, by mineral, mol per litre of medium
    std::span<const double> reactive_area;  // arkin, by kinetic mineral, m2 per kg of water

    std::span<const double> gas_amount;            // cmg, by gas
    std::span<const double> gas_pressure;          // CG, bar
    std::span<const double> fugacity_coefficient;  // fcoeg
    bool gases_without_gas_phase = false;  // nwco2p is 1: gases react in a water-filled block too

    double surface_sites = 0;      // sitet; 0 is no sorption
    double sorbent_area = 0;       // sarea
    double surface_potential = 0;  // psis: the first guess
    double exchange_capacity = 0;  // cecx, meq per 100 g of solid; 0 is no exchange
};

/// The convergence test that an iteration failed first, and by how much.
struct Shortfall {
    enum class Test { relative_change, mass_action, mass_balance };

    Test test = Test::relative_change;
    std::string_view name;  // of the species, mineral or gas
    double error = 0;
    double tolerance = 0;
};

/// How the solve of a block went.
struct BlockOutcome {
    enum class Status {
        converged,
        not_converged,       // out of iterations, or no longer finite: see `shortfall`
        too_saline,          // the ionic strength passed its limit; the block is to be skipped
        singular,            // ends the run
        ambiguous_exchange,  // ends the run: see `exchange_roots`
    };

    Status status = Status::not_converged;
    int iterations = 0;  // iterch
    Shortfall shortfall;
    SurfaceIterations surface_iterations;
    int surface_failures = 0;  // iterations in which the surface did not converge
    std::array<double, 3> exchange_roots{};
    /// The primaries that an update left at or below zero, once for each time; valid until the next
    /// solve.
    std::span<const std::size_t> negative_primaries;

    /// Whether this counts as a convergence failure (ichfail is not 0).
    bool failed() const { return status == Status::not_converged || surface_failures > 0; }
    /// Whether the speciation may be stored: all is well, or only mass action fell short.
    bool usable() const {
        if (status == Status::converged) return surface_failures == 0;
        return status == Status::not_converged && shortfall.test == Shortfall::Test::mass_action;
    }
};

/// An iteration that did not converge, after its update.
struct IterationTrace {
    int iteration = 0;
    std::size_t unknowns = 0;      // nmat
    std::size_t active_gases = 0;  // nsatg
    double largest_change = 0;     // relative, of a primary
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
