/*
 * Runs the chemistry over all blocks for one pass of a time step and prepares what flow and
 * transport need from it. `begin_step` must precede the first `run` of a step, since it marks the
 * blocks as unsolved. For each reacting block, `run` finds what transport alone delivered, solves,
 * and then either accepts the solution or keeps the last one of the step. `sources_` and `gains_`
 * carry a block's reactions from one pass to the next, as amounts that are divided by the current
 * liquid content when used.
 */
#include "transport/reactions/chemistry_pass.h"

#include <algorithm>
#include <utility>

#include "transport/feedback/reaction_sources.h"

namespace quarzel::transport {
namespace {

using FirstGuess = BlockReactor::FirstGuess;
using Scheme = chemistry::CouplingOptions::Scheme;
using Status = chemistry::BlockOutcome::Status;

}  // namespace

ChemistryPass::ChemistryPass(ReactiveModel model, BlockReactor reactor,
                             chemistry::SolverReports reports, BlockDetails& details)
    : model_(model),
      reactor_(std::move(reactor)),
      reports_(model, reports),
      details_(details),
      iterates_(model.options.coupling.max_passes != 1),
      stages_(model.block_count()),
      sources_(model.block_count(), model.system.primary_count),
      gains_(sources_),
      delivered_(model.system.primary_count),
      released_(model.system.primary_count) {}

void ChemistryPass::begin_step(const CoupledStep& step) {
    std::ranges::fill(stages_, Stage::unsolved);
    std::ranges::fill(step.now.released_sources, ReactionSource{});
    details_.gas_sources.set_to_zero();
    // `gains_` needs no clearing, because it is read only for blocks that have left the unsolved
    // stage, and `accept` has then written it anew.
    if (iterates_) sources_.set_to_zero();
}

void ChemistryPass::begin_repeat(const CoupledStep& step) {
    for (std::size_t n = 0; n < stages_.size(); ++n) {
        // What remains are blocks that were solved earlier in the step but no longer react, for
        // instance because they dried out. They go back to the start of the step, and their
        // sources to zero, as if they had not reacted.
        if (stages_[n] == Stage::unsolved || reacts(step.now, n)) continue;
        stages_[n] = Stage::unsolved;
        step.now.blocks[n] = step.old.blocks[n];
        step.now.surface_basis[n] = step.old.surface_basis[n];
        step.now.gas_water[n] = step.old.gas_water[n];
        step.now.released_sources[n] = {};
        std::ranges::fill(sources_[n], 0.0);
    }
}

double ChemistryPass::run(const CoupledStep& step, StepStatistics& statistics) {
    const chemistry::CouplingOptions& options = model_.options.coupling;
    reports_.begin_pass();
    double change = 0;
    for (std::size_t n = 0; n < stages_.size(); ++n) {
        if (!reacts(step.now, n)) continue;
        // This comes before the test of the stage, because `keep_last_reactions` also builds on
        // `delivered_`.
        find_delivered(step, n);
        if (stages_[n] == Stage::converged || !solve(step, n, statistics)) {
            keep_last_reactions(step, n);
            continue;
        }
        accept(step, n);
        if (options.max_passes > 1) change = std::max(change, reactor_.change());
        // A block counts as converged only if all before it have, for they may yet disturb it.
        const bool converged =
            options.scheme == Scheme::partly_iterative && change <= options.tolerance;
        stages_[n] = converged ? Stage::converged : Stage::solved;
    }
    return change;
}

bool ChemistryPass::reacts(const GridState& state, std::size_t block) const {
    const bool monitored = model_.options.coupling.medium_change ==
                           chemistry::CouplingOptions::MediumChange::monitored;
    if (monitored && state.reacted_medium.porosity[block] < negligible_porosity) return false;
    const double volume = model_.volume(block);
    // Blocks of boundary volume are held out of the chemistry. The last condition also protects
    // the divisions by the liquid content in the rest of the pass.
    return state.porosity[block] >= negligible_porosity && volume > negligible_volume &&
           volume < boundary_volume && !model_.is_dry(state.fluid[block]) &&
           state.liquid_content(block) > 0;
}

bool ChemistryPass::too_saline(const chemistry::BlockState& block) const {
    double sum = 0;
    for (std::size_t j = 0; j < block.total.size(); ++j) {
        const double charge = model_.system.species[j].charge;
        // This is the ionic strength with each total taken as free ions: 1 mol/L of a doubly
        // charged ion and 2 of a singly charged one give (4 + 2) / 2 = 3. A value equal to the
        // limit still passes.
        sum += charge * charge * block.total[j];
    }
    return sum / 2 > model_.options.limits.max_ionic_strength;
}

void ChemistryPass::find_delivered(const CoupledStep& step, std::size_t block) {
    delivered_ = step.now.blocks[block].total;
    delivered_gas_water_ = step.now.gas_water[block];
    // An unsolved block has given transport no sources in this step, so its totals already are
    // what was delivered.
    if (stages_[block] == Stage::unsolved) return;
    const double content = step.now.liquid_content(block);
    // The totals include the sources of the last solve, which must come off or the reactions would
    // count twice: a total of 0.5 with a source of 20 in a content of 100 leaves 0.3.
    add_scaled(delivered_, -1 / content, sources_[block]);
    delivered_gas_water_ -= sources_[block][model_.system.special.water] / content;
}

/// Whether the block has a solution to keep.
bool ChemistryPass::solve(const CoupledStep& step, std::size_t block, StepStatistics& statistics) {
    if (too_saline(step.now.blocks[block])) return false;
    reports_.note_units();
    // Molalities serve as a guess if the block was solved in this step or held liquid at its
    // start. A block that has just become wet has neither.
    const bool has_molalities =
        stages_[block] != Stage::unsolved || !model_.is_dry(step.old.fluid[block]);
    const chemistry::BlockOutcome outcome =
        reactor_.solve(step, block, delivered_, delivered_gas_water_,
                       has_molalities ? FirstGuess::molalities : FirstGuess::totals);
    statistics.surface.add(outcome.surface_iterations);
    if (outcome.status != Status::too_saline) statistics.count_solve(block, outcome.iterations);
    // The report is made for failed solves too, before the caller learns whether the solution is
    // usable.
    reports_.report(step, block, outcome, reactor_.speciation());
    return outcome.usable();
}

void ChemistryPass::accept(const CoupledStep& step, std::size_t block) {
    // Storing comes first, as the gains below read the new totals from `step.now`.
    reactor_.store(step, block);
    const double water_from_gases = reactor_.water_from_gases();
    step.now.gas_water[block] = delivered_gas_water_ + water_from_gases;
    // The flow weighs what a litre of liquid gains. A kinetic rate acts there on the water that the
    // solver left in the litre, as it does on the minerals (wkg, not denlq).
    const double water_per_litre = reactor_.speciation().water_mass;
    find_mineral_release(model_.system, reactor_.speciation(), step.length() * water_per_litre,
                         released_);
    // The flow's sources are taken here, before the release of gases and surfaces is added to
    // `released_` for the transport.
    store_reaction_sources(model_, step, block, released_, details_.gas_sources[block]);
    if (!iterates_) return;

    // The transport's sources start from the same release, so that an iteration settles where the
    // transport carries what the minerals give.
    reactor_.add_gas_and_surface_release(step, block, released_);
    const double content = step.now.liquid_content(block);
    for (std::size_t j = 0; j < released_.size(); ++j) {
        if (!model_.is_solute(j)) continue;
        sources_[block][j] = content * released_[j];
        // A source is the release by stoichiometry, a gain the actual difference between solved
        // and delivered totals. With 0.3 delivered, 0.5 solved and a content of 100, the gain is
        // 20.
        gains_[block][j] = content * (step.now.blocks[block].total[j] - delivered_[j]);
    }
    const std::size_t water = model_.system.special.water;
    sources_[block][water] = gains_[block][water] = content * water_from_gases;
}

/// A block that this pass does not solve keeps the solids of its last solve in the step, so its
/// liquid must hold exactly what they have given.
void ChemistryPass::keep_last_reactions(const CoupledStep& step, std::size_t block) {
    // Without a solve in this step there are no reactions to keep, and the totals stay as
    // transport left them.
    if (stages_[block] == Stage::unsolved) return;
    std::vector<double>& totals = step.now.blocks[block].total;
    const double content = step.now.liquid_content(block);
    totals = delivered_;
    // A gain of 20 in a content that is now 80 adds 0.25 mol/L to what was delivered, so the
    // amount taken from the solids stays the same although the liquid has changed.
    add_scaled(totals, 1 / content, gains_[block]);
    step.now.gas_water[block] =
        delivered_gas_water_ + gains_[block][model_.system.special.water] / content;
}

}  // namespace quarzel::transport
