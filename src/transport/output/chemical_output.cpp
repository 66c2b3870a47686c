#include "transport/output/chemical_output.h"

#include "chemistry/medium.h"
#include "transport/output/mass_balance_report.h"

namespace quarzel::transport {
namespace {

OutputSetting setting_of(Problem problem) {
    return {problem.system, problem.options.output, problem.model.module,
            problem.model.options.reactive.plot_digits};
}

}  // namespace

ChemicalOutput::ChemicalOutput(Problem problem, RunFiles files,
                               const chemistry::ChemistryReports& reports,
                               const BlockDetails& details)
    : problem_(problem),
      files_(files),
      details_(details),
      plots_(setting_of(problem),
             {reports.aqueous_plot, reports.solid_plot, reports.gas_plot,
              reports.saturation_indices, reports.kinetic_rates, reports.reactive_areas},
             files.versions),
      series_(setting_of(problem), reports.time_series, files.versions),
      iteration_file_(problem.model.mesh, reports.iterations, reports.run_log, files.versions),
      swollen_volumes_(problem.block_count(), problem.system.minerals.size()) {}

void ChemicalOutput::write_initial_state(const GridState& state, const Medium& medium) {
    const std::span<const BlockView> blocks = views(state, medium, {});
    plots_.write(0, blocks);
    series_.write(0, blocks);
}

void ChemicalOutput::write_mass_balance(const Step& step, const MassBalance& balance) {
    if (problem_.model.options.reactive.extra_output <= 0 ||
        !is_multiple(step.moment.step, 10LL * problem_.options.output.interval)) {
        return;
    }
    if (!mass_balance_file_) {
        files_.versions.note("WRITE_MASS", "Write mass input to and output from the system",
                             "WRITE_MASS   1.0   30 July     2003");
        mass_balance_file_ = &files_.folder.open_report("mbalance.out");
    }
    print_mass_balance(*mass_balance_file_, problem_, balance, step.now);
}

void ChemicalOutput::write_step(const FlowStep& step, int calls, const GridState& state,
                                const Medium& medium, const StepResult& result,
                                const StepStatistics& statistics) {
    constexpr int first_steps = 20;  // each of which has its iteration line

    const int number = step.moment.step;
    const bool printed = step.printed || result.jump;
    if (printed || is_multiple(number, problem_.options.output.interval)) {
        const auto blocks = views(state, medium, result.corrected_saturations);
        if (printed) plots_.write(state.time, blocks);
        series_.write(state.time, blocks);
    }

    iteration_file_.observe(statistics);
    if (printed || number <= first_steps || calls <= first_steps || number % 10 == 0) {
        iteration_file_.write(step, step.moment.time, statistics);
    }
    if (result.jump) iteration_file_.write(*result.jump, state.time);
}

std::span<const BlockView> ChemicalOutput::views(const GridState& state, const Medium& medium,
                                                 std::span<const CorrectedSaturation> corrections) {
    constexpr std::size_t shown_direction = 1;

    fluid_ = state.fluid;
    for (const CorrectedSaturation& correction : corrections) {
        fluid_[correction.element].liquid_saturation = correction.liquid_saturation;
    }
    const bool monitored = problem_.options.coupling.medium_change ==
                           chemistry::CouplingOptions::MediumChange::monitored;
    const Medium& shown = monitored ? state.reacted_medium : medium;

    views_.clear();
    for (std::size_t n = 0; n < problem_.block_count(); ++n) {
        views_.push_back({.element = problem_.model.mesh.elements[n],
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
    if (state.swelling.fraction == 0) return {};
    const std::span<double> volumes = swollen_volumes_[block];
    for (std::size_t m = 0; m < volumes.size(); ++m) {
        volumes[m] = chemistry::molar_volume(problem_.system.minerals[m], state);
    }
    return volumes;
}

}  // namespace quarzel::transport
