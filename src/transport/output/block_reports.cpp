/*
 * Turns the outcome of a block's solve into warnings, speciation dumps and a count of failures.
 * report() first drops the solves that neither went wrong nor need a dump, then describes the
 * block in one label that serves the warning and the dumps alike. Failures add up over the blocks
 * until begin_pass() sets the count back to zero, so that call has to come before the solves of a
 * pass. note_units() stands apart and acts once in the life of the object.
 */
#include "transport/output/block_reports.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/medium/porosity.h"
#include "chemistry/output/program_units.h"
#include "records/error.h"
#include "transport/other_modules/fugacity.h"

namespace quarzel::transport {
namespace {

using Status = chemistry::BlockOutcome::Status;

constexpr int max_failures = 50;  // in one pass

}  // namespace

void BlockReports::note_units() {
    // Sets the flag and reads its old value in one step, so that later calls end here.
    if (std::exchange(units_noted_, true)) return;
    VersionLog& versions = reports_.files.versions;
    versions.note("RSFAREA", "compute the reactive surfaces of the kinetic minerals");
    note_fugacity_units(model_, versions);
    chemistry::note_block_units(versions, model_.system, model_.options.limits);
}

void BlockReports::report(const CoupledStep& step, std::size_t block,
                          const chemistry::BlockOutcome& outcome,
                          const chemistry::Speciation& speciation) {
    const bool asked_for = dump_is_due(step, block);
    // A solve that converges in the last iteration allowed counts as exhausted too: with a limit
    // of 100, one that took 100 is still reported and dumped.
    const bool exhausted = outcome.iterations >= model_.options.limits.max_iterations;
    const bool uneventful = outcome.status == Status::converged && !outcome.failed() &&
                            outcome.negative_primaries.empty();
    if (uneventful && !asked_for && !exhausted) return;

    const chemistry::BlockState& state = step.now.blocks[block];
    const ElementFlow& fluid = step.now.fluid[block];
    std::vector<double> molar_volumes;
    for (const chemistry::Mineral& mineral : model_.system.minerals) {
        molar_volumes.push_back(chemistry::molar_volume(mineral, state));
    }
    const chemistry::BlockLabel label{.name = model_.flow.mesh.elements[block].name,
                                      .time = step.now.time,
                                      .time_step = step.length(),
                                      .pressure = fluid.pressure,
                                      .liquid_saturation = fluid.liquid_saturation,
                                      .gas_saturation = 1 - fluid.liquid_saturation,
                                      .porosity = step.now.porosity[block],
                                      .mineral = state.mineral,
                                      .molar_volume = molar_volumes};
    chemistry::report_block(reports_, label, outcome, speciation);
    // A block that is too saline is reported, but neither dumped nor counted as a failure.
    if (outcome.status == Status::too_saline) return;

    // A block that is both asked for and out of iterations appears twice.
    if (asked_for) reports_.dump.dump(label, speciation, outcome.iterations);
    if (exhausted) reports_.dump.dump(label, speciation, outcome.iterations);
    // Comes last because it may throw; the block's report and dumps have been made by then.
    if (outcome.failed()) count_failure(step, block);
}

bool BlockReports::dump_is_due(const CoupledStep& step, std::size_t block) const {
    using Dump = chemistry::OutputOptions::SpeciationDump;
    const chemistry::OutputOptions& output = model_.options.output;
    // Unless blocks are listed, the setting alone decides for every block or for none, whatever
    // the step.
    if (output.speciation_dump != Dump::listed_blocks) {
        return output.speciation_dump == Dump::every_block;
    }
    return output.is_due(step.moment.step) &&
           std::ranges::find(output.blocks, block) != output.blocks.end();
}

void BlockReports::count_failure(const CoupledStep& step, std::size_t block) {
    const std::string place = RepeatedMessages::in_element(model_.flow.mesh.elements[block].name);
    // Only the printed time depends on admit(); the failure is counted either way.
    if (reports_.files.folder.repeats_on(reports_.run_log).admit("Time (seconds) =", place)) {
        reports_.run_log.print("  Time (seconds) = {E10.4}", step.now.time);
    }
    // The 50th failure of a pass still returns, and the 51st ends the run.
    if (++failures_ <= max_failures) return;

    reports_.run_log.line(
        "\n  More than 50 chemistry convergence failures in one time step\n  Abort");
    throw Error("the chemistry of more than 50 blocks did not converge in step " +
                std::to_string(step.moment.step) + "; see runlog.out and chdump.out");
}

}  // namespace quarzel::transport
