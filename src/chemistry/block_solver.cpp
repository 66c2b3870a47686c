/*
 * Solves the chemistry of one block by Newton iteration. Each pass derives complexes, exchange and
 * sorption from the current primaries, assembles the mass balances and mass-action rows, solves
 * the linear system and tests the outcome; a limited update follows only if a test fails. The
 * phase objects all work on the shared solution_, while equations_ carries the linear system from
 * assembly through the tests to the update. start() must run before iterate(), because it replaces
 * what the previous block left in both the solution and the outcome.
 */
#include "chemistry/block_solver.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace quarzel::chemistry {
namespace {

/// A system without reactions is linear or nearly so, and may take whole steps.
double change_limit_of(const ChemicalSystem& system) {
    constexpr double whole_steps = 1000;
    const bool inert = system.complexes.empty() && system.surface_complexes.empty() &&
                       system.gases.empty() && system.minerals.empty() &&
                       system.aqueous_kinetics_count == 0;
    return inert ? whole_steps : cautious_change;
}

}  // namespace

// The equations are sized here for the largest system that can arise: a row for each primary, each
// equilibrium mineral and each gas. With 5 primaries, 3 such minerals and 1 gas that is 9, and
// assemble() then takes only as many as it needs. Kinetic minerals get no row of their own.
BlockSolver::BlockSolver(const ChemicalSystem& system, const SolverLimits& limits)
    : system_(system),
      limits_(limits),
      change_limit_(change_limit_of(system)),
      solution_(system),
      aqueous_(system, limits.max_ionic_strength),
      exchange_(system),
      minerals_(system),
      kinetics_(system, limits.numerical_rate_derivatives ? KineticMinerals::Derivatives::numerical
                                                          : KineticMinerals::Derivatives::analytic),
      gases_(system, limits),
      equations_(system.primary_count + system.equilibrium_count + system.gases.size()) {
    // Stays empty under mass action, and equilibrate_surface() and assemble() choose their branch
    // by that.
    if (system.surface_model == SurfaceModel::diffuse_layer) layer_site_ = free_site_of(system);
}

// The span is taken only after the iteration, since a push_back in advance() may move the vector's
// storage. The pH is set whatever the status, from wherever the iteration stopped.
BlockOutcome BlockSolver::solve(const BlockProblem& block, const IterationObserver& observer) {
    start(block);
    outcome_.status = iterate(block, observer);
    outcome_.negative_primaries = negative_primaries_;
    solution_.ph = aqueous_.ph_of(solution_);
    return outcome_;
}

void BlockSolver::start(const BlockProblem& block) {
    outcome_ = {};
    negative_primaries_.clear();
    // Blocks at an unchanged temperature reuse what was prepared. The remembered value starts out
    // empty and so differs from any number, which makes the first solve prepare it. The aqueous
    // phase goes first, because the kinetics are handed only solution_ and not the temperature.
    if (prepared_temperature_ != block.temperature) {
        aqueous_.set_temperature(solution_, block.temperature);
        kinetics_.set_temperature(solution_);
        prepared_temperature_ = block.temperature;
    }

    std::copy_n(block.total.begin(), system_.primary_count, solution_.given_total.begin());
    std::copy_n(block.molality.begin(), system_.species.size(), solution_.molality.begin());
    // Overwrites the entry just copied: the unknown for water is its mass, set below from the
    // first guess.
    solution_.molality[system_.special.water] = water_molality;
    solution_.water_mass = block.water_mass;
    aqueous_.sum_totals(solution_);
    std::ranges::fill(solution_.activity_coefficient, 1.0);
    // Without this reset, amounts from the previous block would linger where exchange or sorption
    // is switched off for this one.
    for (auto* table :
         {&solution_.saturation_index, &solution_.rate, &solution_.exchanged, &solution_.sorbed}) {
        std::ranges::fill(*table, 0.0);
    }

    exchanging_ = !solution_.exchanged.empty() && block.exchange_capacity != 0;
    sorbing_ = !solution_.sorbed.empty() && block.surface_sites != 0;
    layer_ = {block.surface_sites, block.sorbent_area, block.surface_potential};
    solution_.surface_potential = block.surface_potential;
    minerals_.start(block, solution_);
    gases_.start(block, solution_);
}

BlockSolver::Status BlockSolver::iterate(const BlockProblem& block,
                                         const IterationObserver& observer) {
    // The count goes up before the work, so a solve that converges on its first pass reports 1.
    while (outcome_.iterations < limits_.max_iterations) {
        ++outcome_.iterations;
        if (const auto stop = equilibrate(block)) return *stop;
        assemble(block);
        if (!equations_.solve()) return Status::singular;

        // The changes are judged before they are applied. On convergence they are dropped, so
        // solution_ stays at the state for which the residuals were computed.
        const LargestChange largest(equations_.solution(), system_.primary_count);
        auto missed = shortfall(largest);
        // Asked only once the other tests pass. A mineral that is readmitted counts as a
        // shortfall, which forces another pass with the new set of phases.
        if (!missed) missed = minerals_.readmit_supersaturated(solution_);
        if (!missed) return Status::converged;
        outcome_.shortfall = *missed;
        if (!largest.finite()) {
            // No further iteration could mend it, so it counts as having used them all.
            outcome_.iterations = limits_.max_iterations;
            break;
        }

        advance(block, largest.share_within(change_limit_));
        if (observer) {
            observer({outcome_.iterations, equations_.order(), gases_.active_count(), largest.size,
                      system_.special.water, solution_});
        }
    }
    return Status::not_converged;
}

/// All that follows from the primaries by mass action (CHEMEQ). Returns a status that ends the
/// solve.
std::optional<BlockSolver::Status> BlockSolver::equilibrate(const BlockProblem& block) {
    // The activity coefficients lag behind the molalities, which move most in the first iterations.
    constexpr int early_iterations = 4, early_passes = 3;
    const int passes = outcome_.iterations <= early_iterations ? early_passes : 1;
    if (!aqueous_.speciate(solution_, passes)) return Status::too_saline;
    if (exchanging_) {
        // The capacity is given per mass of solid but exchange is counted per litre of liquid,
        // hence the porosity and saturation.
        const double equivalents =
            equivalents_per_litre(block.exchange_capacity, block.porosity, block.liquid_saturation);
        if (const auto failure = exchange_.equilibrate(solution_, equivalents, exchange_digits())) {
            outcome_.exchange_failure = *failure;
            return Status::exchange_failed;
        }
    }
    if (sorbing_) equilibrate_surface();
    return std::nullopt;
}

/// A block that is slow to converge may be circling a gap that only an exact root closes.
CationExchange::Digits BlockSolver::exchange_digits() const {
    constexpr int patience = 30;  // iterations
    // With a limit of 100 iterations the exact root is asked for from iteration 31 on; with a
    // limit of 40, from iteration 21.
    const bool slow = outcome_.iterations > std::min(patience, limits_.max_iterations / 2);
    return slow ? CationExchange::Digits::all : CationExchange::Digits::four;
}

void BlockSolver::equilibrate_surface() {
    if (!layer_site_) {
        sorb_at_potential(system_, 0, solution_);
        outcome_.surface_iterations = {1, 1, 1};
        return;
    }
    const auto passes = layer_.equilibrate(system_, limits_, *layer_site_, solution_);
    // A failure here does not stop the Newton iteration, but it rules out usable() even if the
    // rest converges. After the first failure the pass counts are no longer added to.
    if (!passes) {
        ++outcome_.surface_failures;
    } else if (outcome_.surface_failures == 0) {
        outcome_.surface_iterations.add({1, *passes, *passes});
    }
}

/// The Jacobian, and the residuals with their sign reversed (JACOBEQ).
void BlockSolver::assemble(const BlockProblem& block) {
    const std::size_t primaries = system_.primary_count;
    // Rows run primaries, selected minerals, selected gases. With 5 primaries, 2 minerals and 1
    // gas, the gas row is 7 and the order 8. advance() uses the same offsets to split the changes.
    first_gas_row_ = primaries + minerals_.select(solution_);
    equations_.reset(first_gas_row_ + gases_.select(block, solution_));

    for (std::size_t p = 0; p < primaries; ++p) {
        equations_.right_side(p) = solution_.given_total[p] - solution_.total[p];
    }
    aqueous_.add_derivatives(solution_, equations_);
    if (exchanging_) exchange_.add_to(solution_, equations_);
    if (sorbing_) add_sorbed(system_, solution_, equations_);
    kinetics_.add_to(block, outcome_.iterations, solution_, equations_);
    minerals_.add_to(solution_, primaries, equations_);
    gases_.add_to(solution_, first_gas_row_, equations_);

    if (layer_site_) {  // its own iteration has already set the free sites
        // Has to follow all the contributions above, since one added later would couple the site
        // to the other unknowns again.
        equations_.clear_row(*layer_site_);
        equations_(*layer_site_, *layer_site_) = 1;
    }
}

/// The first of the three convergence tests that fails.
std::optional<Shortfall> BlockSolver::shortfall(const LargestChange& largest) {
    // The negated comparison makes a size that is NaN fail too.
    if (!(largest.size < limits_.tolerance)) {
        return Shortfall{Shortfall::Test::relative_change, system_.species[largest.primary].name,
                         largest.size, limits_.tolerance};
    }
    if (const auto missed = minerals_.shortfall(solution_)) return missed;
    if (const auto missed = gases_.shortfall(solution_)) return missed;
    constexpr double least_tolerance = 1e-12;  // mol/L
    for (std::size_t p = 0; p < system_.primary_count; ++p) {
        const double error = std::abs(equations_.right_side(p));
        // Relative to the given total, with a floor for components that are nearly absent. At a
        // relative tolerance of 1e-4, a total of 1e-3 allows an error of 1e-7, and a total of 0
        // allows 1e-12.
        const double tolerance =
            std::max(least_tolerance, limits_.tolerance * std::abs(solution_.given_total[p]));
        if (error <= tolerance) continue;
        return Shortfall{Shortfall::Test::mass_balance, system_.species[p].name, error, tolerance};
    }
    return std::nullopt;
}

void BlockSolver::advance(const BlockProblem& block, double share) {
    const std::span<const double> changes = equations_.solution();
    const std::span<const double> mineral_changes = changes.subspan(system_.primary_count);
    // The minerals settle the share before anything is applied, so that all phases move by the
    // same fraction of the step.
    share = minerals_.allowed_share(mineral_changes, share, block, solution_);
    aqueous_.apply(changes, share, solution_);
    minerals_.apply(mineral_changes, share, block, solution_);
    gases_.apply(changes.subspan(first_gas_row_), share, block, solution_);
    for (std::size_t p = 0; p < system_.primary_count; ++p) {
        const bool is_water = p == system_.special.water;
        if ((is_water ? solution_.water_mass : solution_.molality[p]) <= 0) {
            negative_primaries_.push_back(p);
        }
    }
}

}  // namespace quarzel::chemistry
