/*
 * Decides which chemical output files get a record after a step, and gathers what the plots and
 * the time series show. write_initial_state() and write_step() both go through views(), which
 * joins state, medium and details into one view per block. The views point into buffers of this
 * object that the next call overwrites, so they are written out at once and not kept. The mass
 * balance has a schedule of its own, and its file is opened only when a report is first due.
 */
#include "transport/output/chemical_output.h"

#include "chemistry/medium/porosity.h"
#include "transport/output/mass_balance_report.h"

namespace quarzel::transport {
namespace {

OutputSetting setting_of(ReactiveModel model) {
    return {model.system, model.options.output, model.flow.module,
            model.flow.options.reactive.plot_digits};
}

}  // namespace

// Only a reference to the details is kept: they must outlive this object and hold the values to be
// shown whenever a step is written.
ChemicalOutput::ChemicalOutput(ReactiveModel model, RunFiles files,
                               const chemistry::ReportFiles& reports, const BlockDetails& details)
    : model_(model),
      files_(files),
      details_(details),
      plots_(setting_of(model), reports.plots, files.versions),
      series_(setting_of(model), reports.time_series, files.versions),
      iteration_file_(model.flow.mesh, reports.iterations, reports.run_log, files.versions),
      swollen_volumes_(model.block_count(), model.system.minerals.size()) {}

void ChemicalOutput::write_initial_state(const GridState& state, const Medium& medium) {
    // By now the first step's pressure has moved the pores of a compressible rock.
    const Medium initial{state.porosity, medium.permeability};
    // The empty list of corrections leaves the saturations as the state has them.
    const std::span<const BlockView> blocks = views(state, initial, {});
    plots_.write(0, blocks);
    series_.write(0, blocks);
}

void ChemicalOutput::write_mass_balance(const CoupledStep& step, const MassBalance& balance) {
    constexpr int intervals_between_reports = 10;
    if (model_.flow.options.reactive.extra_output <= 0 ||
        !model_.options.output.is_due(step.moment.step, intervals_between_reports)) {
        return;
    }
    // The pointer also tells whether the version note has been made, so both happen once.
    if (!mass_balance_file_) {
        files_.versions.note("WRITE_MASS", "Write mass input to and output from the system",
                             "WRITE_MASS   1.0   30 July     2003");
        mass_balance_file_ = &files_.folder.open_report("mbalance.out");
    }
    print_mass_balance(*mass_balance_file_, model_, balance, step.now);
}

void ChemicalOutput::write_step(const FlowStep& step, int calls, const GridState& state,
                                const Medium& medium, const StepResult& result,
                                const StepStatistics& statistics) {
    constexpr int first_steps = 20;          // each of which has its iteration line
    constexpr int steps_between_lines = 10;  // after those

    const int number = step.moment.step;
    // A jump moves the time and the minerals past the end of the step, so the state after it is
    // plotted even if the step itself was not to be printed.
    const bool printed = step.printed || result.jump;
    if (printed || model_.options.output.is_due(number)) {
        const auto blocks = views(state, medium, result.corrected_saturations);
        if (printed) plots_.write(state.time, blocks);
        series_.write(state.time, blocks);
    }

    iteration_file_.observe(statistics);
    // A low value of either count is enough: step 137 has its line if it is the 12th call, but not
    // if it is the 30th, when step 140 is the next multiple of 10.
    if (printed || number <= first_steps || calls <= first_steps ||
        number % steps_between_lines == 0) {
        // This line bears the time of the step, whereas that of a jump bears the state's time,
        // which includes the jump.
        iteration_file_.write(step, step.moment.time, statistics);
    }
    if (result.jump) iteration_file_.write(*result.jump, state.time);
}

std::span<const BlockView> ChemicalOutput::views(const GridState& state, const Medium& medium,
                                                 std::span<const CorrectedSaturation> corrections) {
    constexpr std::size_t shown_direction = 1;

    // The corrected saturations go into a copy, so they reach the output but leave the state as it
    // is.
    fluid_ = state.fluid;
    for (const CorrectedSaturation& correction : corrections) {
        fluid_[correction.element].liquid_saturation = correction.liquid_saturation;
    }
    const bool monitored = model_.options.coupling.medium_change ==
                           chemistry::CouplingOptions::MediumChange::monitored;
    // Under monitored changes the reacted porosity and permeability are shown, while flow_porosity
    // still comes from the medium passed in.
    const Medium& shown = monitored ? state.reacted_medium : medium;

    views_.clear();
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        views_.push_back({.element = model_.flow.mesh.elements[n],
                          .flow = fluid_[n],
                          .state = state.blocks[n],
                          .porosity = shown.porosity[n],
                          .permeability = shown.permeability[n][shown_direction],
                          .flow_porosity = medium.porosity[n],
                          .saturation_indices = details_.saturation_indices[n],
                          .kinetic_rates = details_.kinetic_rates[n],
                          .reactive_areas = details_.reactive_areas[n],
                          .fugacity_coefficients = details_.fugacity_coefficients[n],
                          .swollen_molar_volumes = swollen_volumes(state.blocks[n], n)});
    }
    return views_;
}

std::span<const double> ChemicalOutput::swollen_volumes(const chemistry::BlockState& state,
                                                        std::size_t block) {
    // Without swelling the view gets an empty span and nothing is computed. Otherwise each block
    // fills a row of its own, so the spans of all blocks hold side by side.
    if (state.swelling.fraction == 0) return {};
    const std::span<double> volumes = swollen_volumes_[block];
    for (std::size_t m = 0; m < volumes.size(); ++m) {
        volumes[m] = chemistry::molar_volume(model_.system.minerals[m], state);
    }
    return volumes;
}

}  // namespace quarzel::transport
