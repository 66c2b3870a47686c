/*
 * Compares the changes in a step with set tolerances and, once three steps in a row are quiet,
 * skips ahead to the time when the first mineral runs out. test() drives the rest: it renews the
 * rates of the blocks that take part and sums what their minerals dissolve, and an unquiet step
 * clears the sums. The jump uses the mean rates over the quiet time, not those of the last step.
 * It does not clear the sums, so a further quiet step brings another jump.
 */
#include "transport/other_modules/steady_state.h"

#include <algorithm>
#include <cmath>

namespace quarzel::transport {
namespace {

constexpr int quiet_steps_needed = 3;
constexpr double longest_jump = 1e20;  // s
// Changes are not measured against values below these.
constexpr double least_total = 1e-35;        // mol/L
constexpr double least_rate = 1e-30;         // mol/s per litre of medium
constexpr double least_dissolution = 1e-20;  // the same: a slower mineral never runs out

}  // namespace

// dissolved_ copies the shape and the zeros of rates_, which must therefore stay declared before
// it.
SteadyStateTest::SteadyStateTest(ReactiveModel model, VersionLog& versions)
    : model_(model),
      versions_(versions),
      rates_(model.block_count(), model.system.minerals.size()),
      dissolved_(rates_) {}

std::optional<SteadyJump> SteadyStateTest::test(const CoupledStep& step, Array2d& kinetic_rates) {
    const double total_tolerance = model_.options.coupling.steady_concentration_tolerance;
    const double rate_tolerance = model_.options.coupling.steady_rate_tolerance;
    if (total_tolerance <= 0 || rate_tolerance <= 0) return std::nullopt;

    bool quiet = true;
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        if (!takes_part(step.now, n)) continue;
        // Runs for a block even when the step is already known to be unquiet, because the next
        // step is compared with the rates stored here.
        const double rate_change = update_rates(step, n);
        if (rate_change > rate_tolerance || concentration_change(step, n) > total_tolerance) {
            quiet = false;
        }
        add_scaled(dissolved_[n], step.length(), rates_[n]);
        // The minerals at equilibrium come first in a row of rates; kinetic_rates holds only those
        // after them.
        std::ranges::copy(rates_[n].subspan(model_.system.equilibrium_count),
                          kinetic_rates[n].begin());
    }
    if (!quiet) {
        // What the unquiet step itself dissolved goes too. Its rates stay, as the reference for
        // the next step.
        dissolved_.set_to_zero();
        quiet_time_ = 0;
        quiet_steps_ = 0;
        return std::nullopt;
    }
    quiet_time_ += step.length();
    if (++quiet_steps_ < quiet_steps_needed) return std::nullopt;

    versions_.note("STEADYC", "advance the minerals through a quasi-steady state");
    const SteadyJump jump = find_jump(step.now);
    advance(step.now, jump.length);
    return jump;
}

bool SteadyStateTest::takes_part(const GridState& state, std::size_t block) const {
    const double volume = model_.volume(block);
    return state.porosity[block] >= negligible_porosity && volume > negligible_volume &&
           volume <= boundary_volume && !model_.is_dry(state.fluid[block]);
}

/// The largest relative change of a total. Those of H+ and O2 may hover around zero, and are left
/// out.
double SteadyStateTest::concentration_change(const CoupledStep& step, std::size_t block) const {
    const chemistry::SpecialSpecies& special = model_.system.special;
    double largest = 0;
    for (std::size_t j = 0; j < model_.system.primary_count; ++j) {
        if (j == special.water || j == special.hydrogen_ion || j == special.oxygen) continue;
        const double before = std::abs(step.old.blocks[block].total[j]);
        const double after = std::abs(step.now.blocks[block].total[j]);
        if (before > least_total) largest = std::max(largest, std::abs(after - before) / before);
    }
    return largest;
}

/// Returns the largest relative change of a rate.
double SteadyStateTest::update_rates(const CoupledStep& step, std::size_t block) {
    const std::span<double> rates = rates_[block];
    double largest = 0;
    for (std::size_t m = 0; m < rates.size(); ++m) {
        const double rate =
            (step.old.blocks[block].mineral[m] - step.now.blocks[block].mineral[m]) / step.length();
        // A former rate next to nothing is no reference, so the new one counts as unchanged; this
        // also covers the zeros before the first step. From 2e-9 to 2.2e-9 the change is 0.1.
        if (std::abs(rates[m]) > least_rate) {
            largest = std::max(largest, std::abs((rate - rates[m]) / rates[m]));
        }
        rates[m] = rate;
    }
    return largest;
}

SteadyJump SteadyStateTest::find_jump(const GridState& now) const {
    SteadyJump jump{.length = longest_jump};
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        if (!takes_part(now, n)) continue;
        for (std::size_t m = 0; m < model_.system.minerals.size(); ++m) {
            // If 0.003 mol dissolved in 300 quiet seconds, the rate is 1e-5 mol/s and a remaining
            // 2 mol last 2e5 s. Minerals that grow have a negative rate and set no limit.
            const double rate = dissolved_[n][m] / quiet_time_;
            const double amount = now.blocks[n].mineral[m];
            if (rate > least_dissolution && amount > 0 && amount / rate < jump.length) {
                jump = {.length = amount / rate, .block = n, .mineral = m};
            }
        }
    }
    // The end of the run may shorten the jump, while block and mineral still name the one that
    // would have run out first.
    if (const auto end = model_.flow.options.time.end) {
        jump.length = std::min(jump.length, *end - now.time);
    }
    return jump;
}

void SteadyStateTest::advance(GridState& now, double length) const {
    now.time += length;
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        if (!takes_part(now, n)) continue;
        std::vector<double>& amounts = now.blocks[n].mineral;
        for (std::size_t m = 0; m < amounts.size(); ++m) {
            // Rounding could leave the mineral that ends the jump just below zero, hence the
            // floor. A negative sum makes the amount grow.
            amounts[m] = std::max(amounts[m] - length * dissolved_[n][m] / quiet_time_, 0.0);
        }
    }
}

}  // namespace quarzel::transport
