#include "transport/reactions/chemistry_pass.h"

#include <algorithm>
#include <utility>

#include "chemistry/medium.h"
#include "records/error.h"
#include "transport/feedback/reaction_sources.h"
#include "transport/other_modules/fugacity.h"

namespace quarzel::transport {
namespace {

using Scheme = chemistry::CouplingOptions::Scheme;
using Status = chemistry::BlockOutcome::Status;

constexpr int max_failures = 50;  // in one pass

}  // namespace

ChemistryPass::ChemistryPass(Problem problem, BlockReactor reactor,
                             chemistry::SolverReports reports, BlockDetails& details)
    : problem_(problem),
      reactor_(std::move(reactor)),
      reports_(reports),
      details_(details),
      iterates_(problem.options.coupling.max_passes != 1),
      stages_(problem.block_count()),
      sources_(problem.block_count(), problem.system.primary_count),
      gains_(sources_),
      delivered_(problem.system.primary_count),
      released_(problem.system.primary_count) {}

void ChemistryPass::begin_step(const Step& step) {
    std::ranges::fill(stages_, Stage::unsolved);
    std::ranges::fill(step.now.reaction_sources, ReactionSource{});
    details_.gas_sources.set_to_zero();
    if (iterates_) sources_.set_to_zero();
}

void ChemistryPass::begin_repeat(const Step& step) {
    for (std::size_t n = 0; n < stages_.size(); ++n) {
        if (stages_[n] == Stage::unsolved || reacts(step.now, n)) continue;
        stages_[n] = Stage::unsolved;
        step.now.blocks[n] = step.old.blocks[n];
        step.now.surface_basis[n] = step.old.surface_basis[n];
        step.now.reaction_sources[n] = {};
        std::ranges::fill(sources_[n], 0.0);
    }
}

double ChemistryPass::run(const Step& step, StepStatistics& statistics) {
    const chemistry::CouplingOptions& options = problem_.options.coupling;
    failures_ = 0;
    double change = 0;
    for (std::size_t n = 0; n < stages_.size(); ++n) {
        if (!reacts(step.now, n)) continue;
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
    const bool monitored = problem_.options.coupling.medium_change ==
                           chemistry::CouplingOptions::MediumChange::monitored;
    if (monitored && state.reacted_medium.porosity[block] < negligible_porosity) return false;
    const double volume = problem_.volume(block);
    return state.porosity[block] >= negligible_porosity && volume > negligible_volume &&
           volume < boundary_volume && !problem_.is_dry(state.fluid[block]) &&
           state.liquid_content(block) > 0;
}

bool ChemistryPass::too_saline(const chemistry::BlockState& block) const {
    double sum = 0;
    for (std::size_t j = 0; j < block.total.size(); ++j) {
        const double charge = problem_.system.species[j].charge;
        sum += charge * charge * block.total[j];
    }
    return sum / 2 > problem_.options.limits.max_ionic_strength;
}

void ChemistryPass::find_delivered(const Step& step, std::size_t block) {
    delivered_ = step.now.blocks[block].total;
    if (stages_[block] == Stage::unsolved) return;
    add_scaled(delivered_, -1 / step.now.liquid_content(block), sources_[block]);
}

/// Whether the block has a solution to keep.
bool ChemistryPass::solve(const Step& step, std::size_t block, StepStatistics& statistics) {
    if (too_saline(step.now.blocks[block])) return false;
    if (!std::exchange(units_noted_, true)) {
        VersionLog& versions = reports_.files.versions;
        versions.note("RSFAREA", "compute the reactive surfaces of the kinetic minerals");
        note_fugacity_units(problem_, versions);
        chemistry::note_block_units(versions, problem_.system, problem_.options.limits);
    }

    const bool warm_start =
        stages_[block] != Stage::unsolved || !problem_.is_dry(step.old.fluid[block]);
    const chemistry::BlockOutcome outcome = reactor_.solve(step, block, delivered_, warm_start);
    statistics.surface.add(outcome.surface_iterations);
    if (outcome.status != Status::too_saline) statistics.count_solve(block, outcome.iterations);
    report(step, block, outcome);
    return outcome.usable();
}

void ChemistryPass::report(const Step& step, std::size_t block,
                           const chemistry::BlockOutcome& outcome) {
    const bool asked_for = dump_is_due(step, block);
    const bool exhausted = outcome.iterations >= problem_.options.limits.max_iterations;
    const bool uneventful = outcome.status == Status::converged && !outcome.failed() &&
                            outcome.negative_primaries.empty();
    if (uneventful && !asked_for && !exhausted) return;

    const chemistry::BlockState& state = step.now.blocks[block];
    const ElementFlow& fluid = step.now.fluid[block];
    std::vector<double> molar_volumes;
    for (const chemistry::Mineral& mineral : problem_.system.minerals) {
        molar_volumes.push_back(chemistry::molar_volume(mineral, state));
    }
    const chemistry::BlockLabel label{.name = problem_.model.mesh.elements[block].name,
                                      .time = step.now.time,
                                      .time_step = step.length(),
                                      .pressure = fluid.pressure,
                                      .liquid_saturation = fluid.liquid_saturation,
                                      .gas_saturation = 1 - fluid.liquid_saturation,
                                      .porosity = step.now.porosity[block],
                                      .mineral = state.mineral,
                                      .molar_volume = molar_volumes};
    chemistry::report_block(reports_, label, outcome, reactor_.solution());
    if (outcome.status == Status::too_saline) return;

    if (asked_for) reports_.dump.dump(label, reactor_.solution(), outcome.iterations);
    if (exhausted) reports_.dump.dump(label, reactor_.solution(), outcome.iterations);
    if (outcome.failed()) count_failure(step);
}

bool ChemistryPass::dump_is_due(const Step& step, std::size_t block) const {
    using Dump = chemistry::OutputOptions::SpeciationDump;
    const chemistry::OutputOptions& output = problem_.options.output;
    if (output.speciation_dump != Dump::listed_blocks) {
        return output.speciation_dump == Dump::every_block;
    }
    return is_multiple(step.moment.step, output.interval) &&
           std::ranges::find(output.blocks, block) != output.blocks.end();
}

void ChemistryPass::count_failure(const Step& step) {
    reports_.runlog.print("  Time (seconds) = {E10.4}", step.now.time);
    if (++failures_ <= max_failures) return;

    reports_.runlog.line(
        "\n  More than 50 chemistry convergence failures in one time step\n  Abort");
    throw Error("the chemistry of more than 50 blocks did not converge in step " +
                std::to_string(step.moment.step) + "; see runlog.out and chdump.out");
}

void ChemistryPass::accept(const Step& step, std::size_t block) {
    reactor_.store(step, block);
    find_mineral_release(problem_.system, reactor_.solution(), step.length(), released_);
    store_reaction_sources(problem_, step, block, released_, details_.gas_sources[block]);
    if (!iterates_) return;

    reactor_.add_gas_and_surface_release(step, block, released_);
    const double content = step.now.liquid_content(block);
    for (std::size_t j = 0; j < released_.size(); ++j) {
        if (!problem_.is_solute(j)) continue;
        sources_[block][j] = content * released_[j];
        gains_[block][j] = content * (step.now.blocks[block].total[j] - delivered_[j]);
    }
}

/// A block that this pass does not solve keeps the solids of its last solve in the step, so its
/// liquid must hold exactly what they have given.
void ChemistryPass::keep_last_reactions(const Step& step, std::size_t block) {
    if (stages_[block] == Stage::unsolved) return;
    std::vector<double>& totals = step.now.blocks[block].total;
    totals = delivered_;
    add_scaled(totals, 1 / step.now.liquid_content(block), gains_[block]);
}

}  // namespace quarzel::transport
