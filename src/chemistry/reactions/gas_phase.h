// The gases that are held at equilibrium with the water of a block.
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
    /// A gas that is not transported keeps its pressure by giving or taking from its amount:
    /// without any, as in a block that holds no gas, its changes have nothing to act on.
    bool supplied(const BlockProblem& block, std::size_t gas) const {
        return transported_ || block.gas_amount[gas] > 0;
    }

    const ChemicalSystem& system_;
    bool transported_;  // a pressure then follows the amount; otherwise it is fixed
    double min_saturation_;
    bool may_react_ = false;
    std::vector<std::size_t> active_;
};

}  // namespace quarzel::chemistry
