// The minerals and gases that are held at equilibrium in a block. Each one that takes part in an
// iteration adds an unknown, its amount, and an equation, its law of mass action.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "chemistry/block_problem.h"
#include "chemistry/newton/dense_system.h"
#include "chemistry/reactions/aqueous_phase.h"
#include "chemistry/solute_options.h"

namespace quarzel::chemistry {

/// Fills a row with the derivatives of -ln Q of a reaction by the relative changes of the
/// primaries. Its residual is in log10 units, so a Newton step closes only 43 % of the gap.
void set_mass_action_row(const ChemicalSystem& system, const Reaction& reaction, std::size_t row,
                         DenseSystem& equations);

class EquilibriumMinerals {
public:
    explicit EquilibriumMinerals(const ChemicalSystem& system);

    void start(const BlockProblem& block, Solution& solution);
    /// Sets the saturation indices and chooses the minerals that take part; returns their number.
    std::size_t select(Solution& solution);
    /// Enters all minerals in the mass balances, and the chosen ones from row `first` on.
    void add_to(const Solution& solution, std::size_t first, DenseSystem& equations) const;
    std::optional<Shortfall> shortfall(const Solution& solution) const;
    /// A mineral that an early step used up may be supersaturated when all else has converged.
    /// Lets the worst such one take part again, and returns its error.
    std::optional<Shortfall> readmit_supersaturated(const Solution& solution);
    /// How much of a step may be taken: `share`, unless the iteration has gone astray.
    double allowed_share(std::span<const double> changes, double share, const BlockProblem& block,
                         const Solution& solution);
    /// Applies `share` of the changes of the chosen minerals.
    void apply(std::span<const double> changes, double share, const BlockProblem& block,
               Solution& solution);

private:
    enum class Presence {
        present,
        absent,    // at the start, or after swinging about saturation: it may only precipitate
        exhausted  // it has dissolved completely and takes no part unless it is readmitted
    };
    struct State {
        Presence presence = Presence::present;
        int sign_changes = 0;  // of the saturation index
    };

    const ChemicalSystem& system_;
    std::vector<State> states_;
    std::vector<std::size_t> active_;
    /// Whether the plain iteration has gone astray in this block, by a singular step or by using up
    /// a stable mineral. From then on the equations are kept regular and no step overdraws a
    /// mineral.
    bool careful_ = false;
};

class GasPhase {
public:
    GasPhase(const ChemicalSystem& system, const SolverLimits& limits);

    void start(const BlockProblem& block, Solution& solution);
    /// Sets the saturation index of each gas, or else the pressure that the water would hold it at,
    /// and chooses the gases that take part; returns their number.
    std::size_t select(const BlockProblem& block, Solution& solution);
    std::size_t active_count() const { return active_.size(); }
    /// Enters all gases in the mass balances, and the chosen ones from row `first` on.
    void add_to(const Solution& solution, std::size_t first, DenseSystem& equations) const;
    std::optional<Shortfall> shortfall(const Solution& solution) const;
    /// Applies `share` of the relative changes of the chosen gases.
    void apply(std::span<const double> changes, double share, const BlockProblem& block,
               Solution& solution) const;

private:
    const ChemicalSystem& system_;
    bool transported_;  // a pressure then follows the amount; otherwise it is fixed
    double min_saturation_;
    bool may_react_ = false;
    std::vector<std::size_t> active_;
};

}  // namespace quarzel::chemistry
