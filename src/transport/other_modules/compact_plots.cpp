/*
 * Writes aqueous, solid and gas tables in a compact layout, for dual continua or for a single one.
 * `compact_files` ties each table's column names and number format to the function that builds its
 * rows, and both classes write through the resulting `TableFile` objects. A call to `write` is
 * counted first, then goes through the files in turn, with a header where due before the zone. The
 * silica variant also adds a heading and one line to its index file at each call.
 */
#include "transport/other_modules/compact_plots.h"

#include <cmath>
#include <string>

#include "model/units.h"
#include "transport/module_rules.h"
#include "transport/output/plots/columns.h"
#include "transport/output/plots/headings.h"

namespace quarzel::transport {
namespace {

/// log10 of the partial pressure of oxygen in bar; 0 where there is none.
double log_oxygen_fugacity(const OutputSetting& setting, const BlockView& block) {
    // Gases and pressures share one order. A pressure of zero is passed over because it has no
    // logarithm; 0.1 bar gives -1. The fallback of 0 reads the same as 1 bar.
    for (std::size_t i = 0; i < setting.system.gases.size(); ++i) {
        const std::string& name = setting.system.gases[i].name;
        const double pressure = block.state.gas_pressure[i];
        if ((name == "O2(g)" || name == "o2(g)") && pressure > 0) return std::log10(pressure);
    }
    return 0;
}

// The order of values here must follow the names and the format given in `compact_files`:
// position, SL, T, pH, logfo2, then the concentrations. A value added in one place alone shifts
// the columns after it.
Row aqueous_row(const OutputSetting& setting, const BlockView& block) {
    return row_of(block.element.position, block.flow.liquid_saturation, block.flow.temperature,
                  plotted_ph(block), log_oxygen_fugacity(setting, block),
                  aqueous_values(setting, block));
}

Row solid_row(const OutputSetting& setting, const BlockView& block) {
    return row_of(block.element.position, block.flow.temperature, block.porosity,
                  block.permeability, mineral_values(setting, block),
                  sorbed_values(setting, block));
}

// An empty `Row` adds no column, so without a pressure to show the gases follow the temperature
// directly. The heading in `compact_files` makes the same choice by the same rule. Where the
// pressure is shown, it uses the first of the repeated fields of the format.
Row gas_row(const OutputSetting& setting, const BlockView& block) {
    const double pressure = block.flow.pressure / pascals_per_bar;
    return row_of(block.element.position, block.flow.temperature,
                  shows_pressure(setting.module) ? Row{pressure} : Row{}, block.state.gas_pressure);
}

/// `form` is that of the repeated values of the aqueous and solid files.
std::vector<TableFile> compact_files(const OutputSetting& setting, chemistry::PlotPrinters out,
                                     const std::string& form, const std::string& gas_form) {
    // X, Y and Z are named here for all three tables, since each row starts with the block's
    // position.
    const auto variables = [](const std::string& columns, const ColumnNames& names) {
        return "VARIABLES =X,Y,Z," + columns + listed(names, ",{A10}");
    };
    return {{out.aqueous,
             {variables("SL,T,pH,logfo2", aqueous_names(setting)),
              "{2F11.3,F10.3,F8.4,F8.3,F8.4,F9.3,20(" + form + ")}", aqueous_row},
             setting},
            {out.solid,
             {variables("T,PHI,PERM", solid_names(setting)),
              "{2F11.3,F10.3,F8.3,F10.5,E13.5,30(" + form + ")}", solid_row},
             setting},
            {out.gas,
             {variables(shows_pressure(setting.module) ? "T,P(bar)" : "T", gas_names(setting)),
              "{2F11.3,F10.3,F8.3,12(" + gas_form + ")}", gas_row},
             setting}};
}

// The count goes up before the comparison: with a limit of 200, call 200 passes and call 201
// throws. Both writers call this before they touch a plot file, so a refused call leaves no
// partial zone.
void count_call(int& calls, int limit, Printer& run_log) {
    if (++calls <= limit) return;
    run_log.print("  Stop: more than {I3} times calling WRITE_PLOT (big output file)", limit);
    throw Error("the plot files are asked for more than " + std::to_string(limit) + " times");
}

// Blocks whose names start with neither F nor M appear in no part of a dual-continuum zone.
void print_continuum(TableFile& file, std::span<const BlockView> blocks, char initial) {
    for (const BlockView& block : blocks) {
        if (block.element.name.starts_with(initial)) file.print_row(file.row_for(block));
    }
}

void print_means(TableFile& file, std::span<const BlockView> blocks) {
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        const BlockView& fracture = blocks[n];
        if (!fracture.element.name.starts_with('F')) continue;
        // The partner is found by position alone, so the order of the mesh matters and the name of
        // the next block is not checked. A fracture at the very end is paired with itself, and its
        // mean equals its own values.
        const BlockView& matrix = n + 1 < blocks.size() ? blocks[n + 1] : fracture;
        const double volume = fracture.element.volume + matrix.element.volume;
        // Volumes of 1 and 3 give a matrix share of 0.75, so values of 10 and 20 average to 17.5.
        // Two blocks without volume count equally, which avoids a division by zero.
        const double matrix_share = volume > 0 ? matrix.element.volume / volume : 0.5;
        Row mean = file.row_for(fracture);
        const Row of_matrix = file.row_for(matrix);
        // The weight applies to all columns alike, coordinates and logarithms included. Both rows
        // come from the same table and so have the same columns.
        for (std::size_t i = 0; i < mean.size(); ++i) {
            mean[i] = std::lerp(mean[i], of_matrix[i], matrix_share);
        }
        file.print_row(mean);
    }
}

}  // namespace

// The number formats are fixed here, whereas `SilicaScalingPlots` derives them from the digits in
// the setting.
DualContinuumPlots::DualContinuumPlots(OutputSetting setting, chemistry::PlotPrinters out,
                                       Printer& run_log, VersionLog& versions)
    : files_(compact_files(setting, out, "E12.4", "E13.5")),
      run_log_(run_log),
      versions_(versions) {}

void DualContinuumPlots::write(double time, std::span<const BlockView> blocks) {
    versions_.note("WRITE_PLOT_FM", "write the plot files of fractures and matrix");
    count_call(calls_, 200, run_log_);
    for (TableFile& file : files_) {
        // The labels split one zone into three parts, so the zone has to be started before the
        // first of them.
        file.print_header_if_due(time);
        file.start_zone(time);
        file.print_label("   Fracture:");
        print_continuum(file, blocks, 'F');
        file.print_label("   Matrix:");
        print_continuum(file, blocks, 'M');
        file.print_label("   Average (F+M):");
        print_means(file, blocks);
    }
}

SilicaScalingPlots::SilicaScalingPlots(OutputSetting setting, chemistry::PlotPrinters out,
                                       Printer& run_log, WorkingFolder& folder,
                                       VersionLog& versions)
    : files_(compact_files(setting, out, value_form(setting.digits), value_form(setting.digits))),
      index_file_(folder.open_report("index.out")),
      run_log_(run_log),
      versions_(versions) {}

void SilicaScalingPlots::write(double time, std::span<const BlockView> blocks,
                               const SilicaScaling& silica) {
    constexpr double seconds_per_hour = 3600;
    versions_.note("WRITE_PLOT_BELMAR", "write the plot files and the silica-scaling index");
    count_call(calls_, 600, run_log_);
    for (TableFile& file : files_) {
        file.print_header_if_due(time);
        file.print_zone(time, blocks);
    }
    // The index line describes the first block, so `blocks` must not be empty. Its pressure is
    // written in pascals, unlike the gas table, which converts to bar.
    const BlockView& first = blocks.front();
    index_file_.line(
        "  Time(yr)    Thour     Tsio2        P11    flowrate     index       PHI1        k1"
        "       Vsio2-1      T");
    index_file_.print("{3F10.3,2E12.4,F10.4,3E12.4,F8.3}", time / seconds_per_year,
                      time / seconds_per_hour, silica.saturation_temperature, first.flow.pressure,
                      silica.flow_rate, silica.index, first.porosity, first.permeability,
                      silica.volume_fraction, first.flow.temperature);
}

}  // namespace quarzel::transport
