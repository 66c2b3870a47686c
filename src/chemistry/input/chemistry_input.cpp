/*
 * Turns solute.inp, chemical.inp and the thermodynamic database into the chemical system, the
 * starting state of the blocks and the opened report files. The solute input comes first because
 * it names the database and most of the reports. The chemical system is built next, and the
 * waters, the zones and the filling of the blocks all work from it. One reader runs through
 * chemical.inp from start to end, so the calls that take it must keep the order of that file.
 */
#include "chemistry/input/chemistry_input.h"

#include "chemistry/input/chemical/system_input.h"
#include "chemistry/input/chemical/water_input.h"
#include "chemistry/input/chemical/zone_input.h"
#include "chemistry/input/initial_blocks.h"
#include "chemistry/input/solute/file_clashes.h"
#include "chemistry/input/solute/solute_input.h"
#include "chemistry/input/zone_checks.h"

namespace quarzel::chemistry {
namespace {

SoluteInput read_solute_file(RunFiles files, const FlowModel& model) {
    files.versions.note("READSOLU", "read the solute transport input");
    files.console.line("   --> reading solute transport input data");
    Reader in = files.folder.read("solute.inp");
    // When the names cannot be peeked at, the clash check is passed over and the full reading
    // below goes on. A refused clash ends the run before solute.out is opened.
    if (const auto names = peek_file_names(files.folder)) {
        refuse_file_clashes(files.folder, *names, model);
    }
    return read_solute_input(in, model.mesh.elements, files.folder.open_report("solute.out"));
}

/// A file that cannot be opened is an error of the line that names it.
template <typename Open>
auto open_named(const FileRecord& file, Open open) {
    try {
        return open(file.name);
    } catch (const Error& error) {
        throw Error(file.where, error.what());
    }
}

ReportFiles open_reports(WorkingFolder& folder, const FileRecords& names, int extra_output) {
    const auto named = [&](const FileRecord& file) -> Printer& {
        // The opener returns a pointer because `open_named` returns plain `auto`, which would drop
        // a reference and ask for a copy of the Printer.
        return *open_named(file,
                           [&](const std::string& name) { return &folder.open_report(name); });
    };
    // The levels add up: with `extra_output` 2, min_SI.out and rctn_rate.out are opened, while
    // `reactive_areas` stays null.
    const auto extra = [&](int level, const std::string& name) {
        return extra_output >= level ? &folder.open_report(name) : nullptr;
    };
    Printer& run_log = folder.open_report("runlog.out");
    Printer& iterations = named(names.iterations);
    PlotPrinters plots{named(names.aqueous_plot), named(names.solid_plot), named(names.gas_plot)};
    Printer& time_series = named(names.time_series);
    plots.saturation_indices = extra(1, "min_SI.out");
    plots.kinetic_rates = extra(2, "rctn_rate.out");
    plots.reactive_areas = extra(3, "rct_sfarea.out");
    return {run_log, iterations, time_series, plots};
}

/// Reaction sources enter only the flow equations that the chemistry feeds back to.
void warn_of_unused_feedback(const SoluteInput& solute, const ReactiveOptions& reactive,
                             Warnings& warnings) {
    if (reactive.feeds_flow() || solute.options.coupling.feedback == ReactionFeedback::none) return;
    const FieldPlace& field = solute.feedback_field;
    warnings.add("reaction sources that the flow does not take", field.where,
                 field.columns + ": " +
                     std::to_string(static_cast<int>(solute.options.coupling.feedback)) +
                     " gives the flow nothing while KREACT(1) is 1; the flow takes the CO2 and "
                     "water of the minerals only with KREACT(1) 0");
}

}  // namespace

ChemistryInput read_chemistry_input(RunFiles files, const FlowModel& model, const Medium& medium,
                                    std::span<const ElementFlow> flow) {
    WorkingFolder& folder = files.folder;
    const SoluteInput solute = read_solute_file(files, model);
    Reader chemical = folder.read("chemical.inp");
    Reader database = open_named(solute.files.database,
                                 [&](const std::string& name) { return folder.read(name); });
    const ReportFiles reports =
        open_reports(folder, solute.files, model.options.reactive.extra_output);
    const InputLogs logs{folder.open_report("chemical.out"), reports.run_log, files.console};

    files.versions.note("INIT", "read the chemical input and set up the chemistry of the blocks");
    files.console.line("   --> reading chemical input data");
    // On the heap the system keeps its address when the pointer is moved into the result at the
    // end, so what was built on `*system` here still refers to a living object.
    auto system = std::make_unique<const ChemicalSystem>(
        read_chemical_system(chemical, database, logs, files.versions));
    SoluteOptions options = options_for(solute, *system);
    warn_of_unused_feedback(solute, model.options.reactive, folder.warnings());

    SpeciationDump dump(*system, files, reports.run_log);
    const SolverReports solver_reports{*system, files, reports.run_log, dump};
    warn_of_uncounted_cations(solver_reports);
    // The first gas zone falls back on these pressures for the gases it does not name, so there
    // must be one entry for each gas, 0 to begin with.
    Waters waters{.last_gas_pressures = std::vector<double>(system->gases.size())};
    // Each water is handed to `waters` as it is read, so the gas pressures passed to `read_zones`
    // are settled only once this call has returned.
    read_waters(chemical, *system, solute.speciate_boundary_waters, logs,
                [&](const WaterInput& water) { waters.add(water, solute, solver_reports); });
    const Zones zones = read_zones(chemical, *system, waters.last_gas_pressures, logs);
    check_zone_numbers(solute, model.mesh.elements, waters, zones, folder.warnings());
    check_permeability_laws(solute, model, zones, medium);
    InitialChemistry initial =
        fill_blocks(solute, waters, zones, medium.porosity, flow, solver_reports);
    // The closing records follow the zones in chemical.inp; by now the zones have been checked and
    // the blocks filled, so an error there is reported before one here.
    read_closing(chemical, logs);
    folder.flush();

    return {std::move(system), std::move(options), std::move(initial), reports, dump};
}

}  // namespace quarzel::chemistry
