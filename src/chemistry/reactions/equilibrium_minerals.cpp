/*
 * Decides, pass by pass of a Newton iteration, which minerals add an unknown and an equation, and
 * moves their amounts by the solved changes. After start has reset the block, select fills
 * active_, add_to gives the minerals listed there consecutive rows, and allowed_share and apply
 * read the changes in that same order, so active_ must not change between add_to and apply. The
 * precipitated amounts count from the block's stock, per litre of liquid, and are negative for a
 * mineral that has dissolved. Presence and careful_ last until the next start.
 */
#include "chemistry/reactions/equilibrium_minerals.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "chemistry/reactions/phase_equations.h"

namespace quarzel::chemistry {
namespace {

/// Minerals that can be made from one another leave their equations singular, and rounding decides
/// which one a step uses up. This slope of a saturation index against the mineral's own amount (per
/// mol/L) gives the step to the stable ones. It is in the Jacobian only, and so changes no result.
constexpr double steadying_slope = 1e-8;

/// A supersaturated mineral is brought down to its threshold, another up to saturation.
double gap_of(std::size_t mineral, const Solution& solution) {
    // With a threshold of 0.5, an index of 0.8 gives a gap of 0.3, but one of 0.3 gives -0.2: a
    // precipitate that has overshot dissolves again until the index is back at 0.5.
    const double index = solution.saturation_index[mineral];
    return index > 0 ? index - solution.equilibria.thresholds[mineral] : index;
}

/// What the block holds of a mineral before the solve, per litre of liquid.
double stock_of(std::size_t mineral, const BlockProblem& block) {
    // A litre of medium holds porosity times saturation litres of liquid, so 0.03 mol at a
    // porosity of 0.3 and a saturation of 0.5 becomes 0.03 / 0.15 = 0.2 mol/L.
    return block.mineral[mineral] * (1 / (block.porosity * block.liquid_saturation));
}

}  // namespace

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
    constexpr int most_sign_changes = 5;
    active_.clear();
    for (std::size_t m = 0; m < states_.size(); ++m) {
        State& state = states_[m];
        const MassAction& law = solution.equilibria.minerals[m];
        const double threshold = solution.equilibria.thresholds[m];
        const double index = law.log_ratio(solution.activities);
        // Compares the index of the previous pass with the new one, so it must come before the
        // assignment below. From -0.3 to 0.2 the quotient is -1.5 and counts as a swing; the
        // tolerance keeps noise around zero from counting and the divisor away from zero.
        const bool swung = threshold > 0 && std::abs(index) > mass_action_tolerance(law) &&
                           solution.saturation_index[m] / index < 0;
        solution.saturation_index[m] = index;
        if (swung) ++state.sign_changes;
        if (state.sign_changes > most_sign_changes) state.presence = Presence::absent;
        // Leaves only after the index is stored, because readmit_supersaturated judges exhausted
        // minerals by it. The amount stays too, so the balances keep what the mineral has
        // released.
        if (state.presence == Presence::exhausted) continue;

        const bool nothing_to_dissolve = state.presence == Presence::absent && index <= 0;
        const bool below_threshold =
            solution.precipitated[m] <= 0 && index > 0 && index <= threshold;
        if (nothing_to_dissolve || below_threshold) {
            solution.precipitated[m] = 0;
        } else {
            active_.push_back(m);
        }
    }
    return active_.size();
}

void EquilibriumMinerals::add_to(const Solution& solution, std::size_t first,
                                 DenseSystem& equations) const {
    // Runs over all minerals, not just active_: one that has run out still accounts for the matter
    // it gave to the water.
    for (std::size_t m = 0; m < states_.size(); ++m) {
        take_from_balances(system_.minerals[m].reaction, solution.precipitated[m], equations);
    }
    std::size_t row = first;
    for (const std::size_t m : active_) {
        const Reaction& reaction = system_.minerals[m].reaction;
        set_mass_action_row(system_, reaction, row, equations);
        for (const auto [primary, coefficient] : reaction.terms) {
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
        // Starting from a gap of zero, only supersaturation beyond both the threshold and the
        // tolerance can win; of equal gaps the first is kept.
        if (gap <= std::max(worst_gap, mass_action_tolerance(solution.equilibria.minerals[m]))) {
            continue;
        }
        worst = m;
        worst_gap = gap;
    }
    if (!worst) return std::nullopt;
    states_[*worst].presence = Presence::present;
    careful_ = true;
    return mass_action_shortfall(system_.minerals[*worst].name,
                                 solution.equilibria.minerals[*worst], worst_gap);
}

double EquilibriumMinerals::allowed_share(std::span<const double> changes, double share,
                                          const BlockProblem& block, const Solution& solution) {
    if (!careful_) {
        constexpr double absurd_change = 1e6;  // mol/L: only singular equations ask for so much
        careful_ = std::ranges::any_of(changes.first(active_.size()), [](double change) {
            return std::abs(change) > absurd_change;
        });
        // A share of 0 discards the singular step. With careful_ now set, add_to puts the
        // steadying slope on the diagonal the next time.
        return careful_ ? 0 : share;
    }
    constexpr double overshoot = 1 + 1e-9;  // so that rounding leaves no remnant
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const double left = stock_of(active_[i], block) + solution.precipitated[active_[i]];
        // With 0.2 mol/L left, a change of -0.5 limits the share to about 0.4, while a change of
        // -0.1 would allow 2 and so leaves a share of 1 alone.
        if (changes[i] < 0) share = std::min(share, overshoot * left / -changes[i]);
    }
    return share;
}

void EquilibriumMinerals::apply(std::span<const double> changes, double share,
                                const BlockProblem& block, Solution& solution) {
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::size_t m = active_[i];
        double& precipitated = solution.precipitated[m];
        precipitated += share * changes[i];
        const double available = stock_of(m, block);
        if (available + precipitated <= 0) {
            states_[m].presence = Presence::exhausted;
            // Pins the amount to the stock, so that the balances receive no more than the block
            // held.
            precipitated = -available;
        }
        if (block.mineral[m] <= negligible_amount && precipitated <= 0) precipitated = 0;
    }
}

}  // namespace quarzel::chemistry
