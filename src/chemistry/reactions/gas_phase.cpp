/*
 * Keeps the gases of a block in equilibrium with its water, either at fixed pressures or, when
 * they are transported, at pressures that follow from their amounts. The block's values are copied
 * into the solution by start; then select compares them with the water and lists the gases that
 * react, add_to writes their equations, and apply turns the relative changes into new amounts and
 * pressures. Rows and changes follow the order of active_, so no select may come between add_to
 * and apply.
 */
#include "chemistry/reactions/gas_phase.h"

#include <algorithm>
#include <optional>
#include <span>

#include "chemistry/reactions/phase_equations.h"
#include "model/units.h"

namespace quarzel::chemistry {
namespace {

constexpr double least_pressure = 1e-35;  // bar: a gas with less is not there

}  // namespace

GasPhase::GasPhase(const ChemicalSystem& system, const SolverLimits& limits)
    : system_(system),
      transported_(limits.gases_transported),
      min_saturation_(limits.min_saturation) {
    active_.reserve(system.gases.size());
}

void GasPhase::start(const BlockProblem& block, Solution& solution) {
    const double gas_saturation = block.gas_saturation();
    const bool has_room = !transported_ || gas_saturation > std::max(min_saturation_, 0.0);
    // A gas without any volume has no pressure that could follow from its amount.
    may_react_ = has_room || (block.gases_without_gas_phase && gas_saturation > 0);
    active_.clear();
    for (std::size_t g = 0; g < system_.gases.size(); ++g) {
        solution.gas_amount[g] = block.gas_amount[g];
        solution.gas_pressure[g] = block.gas_pressure[g];
        solution.gas_saturation_index[g] = 0;
        solution.fugacity_coefficient[g] = block.fugacity_coefficient[g];
        // The check of the supply is given the solution, so the entries of this gas have to be
        // filled in before it.
        if (has_room && supplied(solution, g) && block.gas_pressure[g] > least_pressure) {
            active_.push_back(g);
        }
    }
}

std::size_t GasPhase::select(const BlockProblem& block, Solution& solution) {
    const bool reacting = !active_.empty();
    active_.clear();
    for (std::size_t g = 0; g < system_.gases.size(); ++g) {
        const MassAction& law = solution.equilibria.gases[g];
        double& pressure = solution.gas_pressure[g];
        double& index = solution.gas_saturation_index[g];
        // Without a reacting gas or a positive pressure there is nothing to compare with: a
        // transported gas then takes the pressure that the water implies, and its index keeps its
        // last value.
        if (reacting && pressure > 0) {
            index = law.log_ratio(solution.activities) -
                    log_ten(pressure * block.fugacity_coefficient[g]);
        } else if (transported_) {
            pressure = law.ratio(solution.activities);
        }
        // The supply is checked anew in each pass, because apply may have changed the amount
        // since. A gas without pressure can still enter through a positive index.
        if (may_react_ && supplied(solution, g) && (index > 0 || pressure > least_pressure)) {
            active_.push_back(g);
        }
    }
    return active_.size();
}

void GasPhase::add_to(const Solution& solution, std::size_t first, DenseSystem& equations) const {
    // Gases outside active_ count here as well, so that their amounts stay in the balances.
    for (std::size_t g = 0; g < system_.gases.size(); ++g) {
        take_from_balances(system_.gases[g].reaction, solution.gas_amount[g], equations);
    }
    std::size_t row = first;
    for (const std::size_t g : active_) {
        const Reaction& reaction = system_.gases[g].reaction;
        set_mass_action_row(system_, reaction, row, equations);
        for (const auto [primary, coefficient] : reaction.terms) {
            equations(primary, row) = coefficient * solution.gas_amount[g];
        }
        // This is the derivative of the logarithm of the pressure by the relative change of the
        // amount; it is 1 because the two are proportional.
        if (transported_) equations(row, row) = 1;
        equations.right_side(row++) = solution.gas_saturation_index[g];
    }
}

std::optional<Shortfall> GasPhase::shortfall(const Solution& solution) const {
    for (const std::size_t g : active_) {
        const auto missed = mass_action_shortfall(
            system_.gases[g].name, solution.equilibria.gases[g], solution.gas_saturation_index[g]);
        if (missed) return missed;
    }
    return std::nullopt;
}

void GasPhase::apply(std::span<const double> changes, double share, const BlockProblem& block,
                     Solution& solution) const {
    constexpr double least_amount = 1e-20;  // mol per litre of liquid
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::size_t g = active_[i];
        double& amount = solution.gas_amount[g];
        // An amount of 0.02 with a change of -0.5 and a share of 0.8 becomes 0.02 * 0.6 = 0.012.
        amount *= 1 + share * changes[i];
        // A gas at a fixed pressure that would give more than it holds has given all of it, and
        // leaves the equilibria of the block until its next solve.
        if (!transported_) {
            // With 0.01 mol/L, a full step of -1.5 would leave -0.005, which is cut to 0. Zero is
            // final here, since later changes only multiply it.
            amount = std::max(amount, 0.0);
            continue;
        }
        if (amount <= 0) amount = least_amount;
        // The transport counts a gas over the pores that it holds, and so does its pressure.
        const double litres_of_gas = block.gas_saturation() / block.liquid_saturation;
        // The ideal gas law without the fugacity coefficient, which select applies when it forms
        // the index.
        solution.gas_pressure[g] =
            amount * gas_constant * kelvin(block.temperature) / litres_of_gas;
    }
}

}  // namespace quarzel::chemistry
