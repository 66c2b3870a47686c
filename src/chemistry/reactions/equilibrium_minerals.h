// The minerals that are held at equilibrium in a block: which of them take part in an iteration,
// and how they appear and run out.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "chemistry/block_problem.h"
#include "chemistry/newton/dense_system.h"
#include "chemistry/reactions/aqueous_phase.h"

namespace quarzel::chemistry {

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

}  // namespace quarzel::chemistry
