/*
 * Couples the minerals and gases of a block to the Newton equations for its water, with one extra
 * row and column for each phase that takes part. Both classes follow one cycle: start loads the
 * block, select sets the indices and fills active_, add_to enters balances and mass action laws,
 * and apply moves the amounts by the solved changes. The order of active_ ties rows to changes, so
 * it must hold from add_to to apply. Mineral unknowns are absolute changes in mol/L, gas unknowns
 * are relative ones.
 */
#include "chemistry/reactions/equilibrium_phases.h"

#include <algorithm>
#include <cmath>

#include "model/units.h"

namespace quarzel::chemistry {
namespace {

constexpr double least_pressure = 1e-35;  // bar: a gas with less is not there

/// Minerals that can be made from one another leave their equations singular, and rounding decides
/// which one a step uses up. This slope of a saturation index against the mineral's own amount (per
/// mol/L) gives the step to the stable ones. It is in the Jacobian only, and so changes no result.
constexpr double steadying_slope = 1e-8;

// The tolerance grows with the size of log K but never falls below 1e-6: a log K of -8.5 allows
// 8.5e-6, one of 0.3 allows 1e-6.
double tolerance_of(const MassAction& law) {
    return 1e-6 * std::max(1.0, std::abs(law.log_k()));
}

// An empty result means that the law is met. Otherwise the error keeps its sign, in log10 units.
std::optional<Shortfall> mass_action_shortfall(std::string_view name, const MassAction& law,
                                               double error) {
    if (std::abs(error) <= tolerance_of(law)) return std::nullopt;
    return Shortfall{Shortfall::Test::mass_action, name, error, tolerance_of(law)};
}

/// A supersaturated mineral is brought down to its threshold, another up to saturation.
double gap_of(std::size_t mineral, const Solution& solution) {
    const double index = solution.saturation_index[mineral];
    return index > 0 ? index - solution.equilibria.thresholds[mineral] : index;
}

/// What the block holds of a mineral before the solve, per litre of liquid.
double stock_of(std::size_t mineral, const BlockProblem& block) {
    return block.mineral[mineral] * (1 / (block.porosity * block.liquid_saturation));
}

// Subtracts from what the right side already holds, so the contributions of several phases add up.
// A coefficient of 2 and an amount of 0.01 lower the balance by 0.02; a negative amount, from a
// dissolved mineral, raises it.
void take_from_balances(const Reaction& reaction, double amount, DenseSystem& equations) {
    for (const auto [primary, coefficient] : reaction.terms) {
        equations.right_side(primary) -= coefficient * amount;
    }
}

}  // namespace

void set_mass_action_row(const ChemicalSystem& system, const Reaction& reaction, std::size_t row,
                         DenseSystem& equations) {
    // Only the columns of the reaction's own primaries are written, so the rest of the row must be
    // zero beforehand. The column of water is left alone, which means that a step does not foresee
    // any effect of water on this law.
    for (const auto [primary, coefficient] : reaction.terms) {
        if (primary != system.special.water) equations(row, primary) = -coefficient;
    }
}

// The states cover the first equilibrium_count entries of system.minerals and share their indices,
// so the minerals held at equilibrium must lead that list. The system is kept by reference and has
// to outlive this object.
EquilibriumMinerals::EquilibriumMinerals(const ChemicalSystem& system)
    : system_(system), states_(system.equilibrium_count) {
    active_.reserve(states_.size());
}

void EquilibriumMinerals::start(const BlockProblem& block, Solution& solution) {
    careful_ = false;
    for (std::size_t m = 0; m < states_.size(); ++m) {
        states_[m] = {block.mineral[m] > 0 ? Presence::present : Presence::absent};
        solution.precipitated[m] = 0;
    }
}

std::size_t EquilibriumMinerals::select(Solution& solution) {
    active_.clear();
    for (std::size_t m = 0; m < states_.size(); ++m) {
        State& state = states_[m];
        const MassAction& law = solution.equilibria.minerals[m];
        const double threshold = solution.equilibria.thresholds[m];
        const double index = law.log_ratio(solution.activities);
        const bool swung = threshold > 0 && std::abs(index) > tolerance_of(law) &&
                           solution.saturation_index[m] / index < 0;
        solution.saturation_index[m] = index;
        if (swung) ++state.sign_changes;
        // The sixth swing makes the mineral absent. The count is cleared only by start, so later
        // passes set the same state again, and from then on the mineral is dropped whenever its
        // index is not positive.
        if (state.sign_changes > 5) state.presence = Presence::absent;
        if (state.presence == Presence::exhausted) continue;

        const bool nothing_to_dissolve = state.presence == Presence::absent && index <= 0;
        // A threshold holds back only the onset of precipitation: at a threshold of 0.5 and an
        // index of 0.3 nothing forms, but a mineral that has already precipitated stays in the
        // equations.
        const bool below_threshold =
            solution.precipitated[m] <= 0 && index > 0 && index <= threshold;
        if (nothing_to_dissolve || below_threshold) {
            // The amount has to go with the unknown, since add_to enters the amounts of inactive
            // minerals in the balances too.
            solution.precipitated[m] = 0;
        } else {
            active_.push_back(m);
        }
    }
    return active_.size();
}

void EquilibriumMinerals::add_to(const Solution& solution, std::size_t first,
                                 DenseSystem& equations) const {
    for (std::size_t m = 0; m < states_.size(); ++m) {
        take_from_balances(system_.minerals[m].reaction, solution.precipitated[m], equations);
    }
    std::size_t row = first;
    for (const std::size_t m : active_) {
        const Reaction& reaction = system_.minerals[m].reaction;
        set_mass_action_row(system_, reaction, row, equations);
        for (const auto [primary, coefficient] : reaction.terms) {
            // The unknown of this mineral has the same number as its row. The column holds the
            // derivatives of the balances by its amount, the counterpart of what
            // take_from_balances subtracts.
            equations(primary, row) = coefficient;
        }
        if (careful_) equations(row, row) = steadying_slope;
        equations.right_side(row++) = gap_of(m, solution);
    }
}

std::optional<Shortfall> EquilibriumMinerals::shortfall(const Solution& solution) const {
    for (const std::size_t m : active_) {
        const auto missed = mass_action_shortfall(
            system_.minerals[m].name, solution.equilibria.minerals[m], gap_of(m, solution));
        if (missed) return missed;
    }
    return std::nullopt;
}

std::optional<Shortfall> EquilibriumMinerals::readmit_supersaturated(const Solution& solution) {
    std::optional<std::size_t> worst;
    double worst_gap = 0;
    for (std::size_t m = 0; m < states_.size(); ++m) {
        if (states_[m].presence != Presence::exhausted) continue;
        const double gap = gap_of(m, solution);
        if (gap <= std::max(worst_gap, tolerance_of(solution.equilibria.minerals[m]))) continue;
        worst = m;
        worst_gap = gap;
    }
    if (!worst) return std::nullopt;
    // Only the worst mineral returns in one call, because its precipitation may also bring the
    // others below their thresholds. Its amount is still minus the stock, so it starts with
    // nothing left to dissolve.
    states_[*worst].presence = Presence::present;
    careful_ = true;
    return mass_action_shortfall(system_.minerals[*worst].name,
                                 solution.equilibria.minerals[*worst], worst_gap);
}

double EquilibriumMinerals::allowed_share(std::span<const double> changes, double share,
                                          const BlockProblem& block, const Solution& solution) {
    if (!careful_) {
        constexpr double absurd_change = 1e6;  // mol/L: only singular equations ask for so much
        // Looks only at the leading changes, so those of the minerals must come first in the span,
        // in the order of active_. Once careful_ is set this test is skipped and the stocks limit
        // the step instead.
        careful_ = std::ranges::any_of(changes.first(active_.size()), [](double change) {
            return std::abs(change) > absurd_change;
        });
        return careful_ ? 0 : share;
    }
    constexpr double overshoot = 1 + 1e-9;  // so that rounding leaves no remnant
    for (std::size_t i = 0; i < active_.size(); ++i) {
        // What is left is the stock plus the net precipitate: a stock of 0.2 with 0.15 already
        // dissolved leaves 0.05 mol/L.
        const double left = stock_of(active_[i], block) + solution.precipitated[active_[i]];
        if (changes[i] < 0) share = std::min(share, overshoot * left / -changes[i]);
    }
    return share;
}

void EquilibriumMinerals::apply(std::span<const double> changes, double share,
                                const BlockProblem& block, Solution& solution) {
    constexpr double least_amount = 1e-30;  // mol per litre of medium
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::size_t m = active_[i];
        double& precipitated = solution.precipitated[m];
        precipitated += share * changes[i];
        const double available = stock_of(m, block);
        // The overshoot of allowed_share brings a limiting mineral here with a sum at or just
        // below zero, so that it counts as exhausted instead of lingering with a trace.
        if (available + precipitated <= 0) {
            states_[m].presence = Presence::exhausted;
            precipitated = -available;
        }
        // A mineral that the block practically lacked can have nothing dissolved, so its amount
        // ends at zero rather than at a tiny negative value.
        if (block.mineral[m] <= least_amount && precipitated <= 0) precipitated = 0;
    }
}

GasPhase::GasPhase(const ChemicalSystem& system, const SolverLimits& limits)
    : system_(system),
      transported_(limits.gases_transported),
      min_saturation_(limits.min_saturation) {
    active_.reserve(system.gases.size());
}

void GasPhase::start(const BlockProblem& block, Solution& solution) {
    const double gas_saturation = 1 - block.liquid_saturation;
    // Gases at fixed pressure need no volume. Transported ones need more gas than the minimum, and
    // a negative minimum counts as zero: a liquid saturation of 0.98 leaves 0.02, too little for a
    // minimum of 0.05.
    const bool has_room = !transported_ || gas_saturation > std::max(min_saturation_, 0.0);
    // A gas without any volume has no pressure that could follow from its amount.
    may_react_ = has_room || (block.gases_without_gas_phase && gas_saturation > 0);
    active_.clear();
    for (std::size_t g = 0; g < system_.gases.size(); ++g) {
        solution.gas_amount[g] = block.gas_amount[g];
        solution.gas_pressure[g] = block.gas_pressure[g];
        solution.gas_saturation_index[g] = 0;
        // This first list is a signal to select: if any gas is in it, the pressures of the block
        // are taken as given; if none is, transported gases get theirs from the water.
        if (has_room && block.gas_pressure[g] > least_pressure) active_.push_back(g);
    }
}

std::size_t GasPhase::select(const BlockProblem& block, Solution& solution) {
    // Must be read before the list is cleared, as it tells whether the previous pass, or start,
    // had any gas taking part.
    const bool reacting = !active_.empty();
    active_.clear();
    for (std::size_t g = 0; g < system_.gases.size(); ++g) {
        const MassAction& law = solution.equilibria.gases[g];
        double& pressure = solution.gas_pressure[g];
        double& index = solution.gas_saturation_index[g];
        if (reacting && pressure > 0) {
            // A positive index means that the water would hold the gas at a higher pressure than
            // it has, so gas comes out. A ratio of 1e-2 against a fugacity of 1e-3 gives 1.
            index = law.log_ratio(solution.activities) -
                    log_ten(pressure * block.fugacity_coefficient[g]);
        } else if (transported_) {
            pressure = law.ratio(solution.activities);
        }
        if (may_react_ && (index > 0 || pressure > least_pressure)) active_.push_back(g);
    }
    return active_.size();
}

void GasPhase::add_to(const Solution& solution, std::size_t first, DenseSystem& equations) const {
    for (std::size_t g = 0; g < system_.gases.size(); ++g) {
        take_from_balances(system_.gases[g].reaction, solution.gas_amount[g], equations);
    }
    std::size_t row = first;
    for (const std::size_t g : active_) {
        const Reaction& reaction = system_.gases[g].reaction;
        set_mass_action_row(system_, reaction, row, equations);
        for (const auto [primary, coefficient] : reaction.terms) {
            // The unknown is a relative change, hence the factor of the amount: with 0.01 mol/L
            // and a coefficient of 1, doubling the gas takes 0.01 from the balance.
            equations(primary, row) = coefficient * solution.gas_amount[g];
        }
        // The pressure of a transported gas grows in proportion to its amount, which narrows the
        // gap by itself. At a fixed pressure the amount has no influence on the law, and the
        // diagonal gets no entry.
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
        amount *= 1 + share * changes[i];
        // A relative change can never lift an amount from zero, so a trace is kept from which the
        // gas can grow again.
        if (amount <= 0) amount = least_amount;
        if (!transported_) continue;
        // Litres of gas per litre of liquid, to match the amounts: a liquid saturation of 0.8
        // gives 0.2 / 0.8 = 0.25. The divisor below is positive, because transported gases take
        // part only if may_react_ found some gas volume.
        const double litres_of_gas = (1 - block.liquid_saturation) / block.liquid_saturation;
        solution.gas_pressure[g] =
            amount * gas_constant * kelvin(block.temperature) / litres_of_gas;
    }
}

}  // namespace quarzel::chemistry
