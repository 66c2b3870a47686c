/*
 * Lays out the plot tables and the time-series table, each as a heading text, a number format and
 * a function that makes the row of one block. Heading and format come from the output setting
 * alone, while the row function takes that setting together with a block. The three parts must
 * therefore agree on the columns, their order and the conditions under which one is left out. Gas
 * values and gas unit lines depend on one shared test, so that the two cannot differ.
 */
#include "transport/other_modules/general_tables.h"

#include "model/units.h"
#include "transport/module_rules.h"
#include "transport/output/plots/headings.h"

namespace quarzel::transport {
namespace {

double pressure_in_bar(const BlockView& block) {
    return block.flow.pressure / pascals_per_bar;
}

/// Gases follow the minerals into volume fractions.
bool gases_by_volume(const OutputSetting& setting) {
    return shows_pressure(setting.module) &&
           setting.options.mineral_unit != chemistry::OutputOptions::MineralUnit::change_in_moles;
}

// The block's total pressure divides its partial pressures: 5 bar of a gas in a block at 200 bar
// gives 0.025. The division works on a copy, so the block's state keeps its pressures in bar.
Row gas_values(const OutputSetting& setting, const BlockView& block) {
    Row values = block.state.gas_pressure;
    if (gases_by_volume(setting)) {
        for (double& value : values) value /= pressure_in_bar(block);
    }
    return values;
}

std::string gas_unit_line(const OutputSetting& setting) {
    // Without gases there is no unit line; gas_table then drops the unit heading as well, while
    // the series keeps it for its other units.
    if (setting.system.gases.empty()) return "";
    return gases_by_volume(setting) ? "    - Gas: volume fraction\n"
                                    : "    - Gas: partial pressure (bar)\n";
}

Row aqueous_row(const OutputSetting& setting, const BlockView& block) {
    return row_of(block.element.position, pressure_in_bar(block), gas_saturation(block),
                  block.flow.liquid_saturation, block.flow.temperature, plotted_ph(block),
                  aqueous_values(setting, block));
}

OutputTable aqueous_table(const OutputSetting& setting) {
    return {
        aqueous_preamble(setting) +
            "VARIABLES =X,        Y,       Z,    P(bar) ,     Sg,        Sl,      T(C),    pH,   " +
            listed(aqueous_names(setting), "{A11},"),
        "{2F11.3,F10.3,E12.4,2E11.4,F8.3,F8.4,50(" + narrow_value_form(setting.digits) + ")}",
        aqueous_row};
}

Row solid_row(const OutputSetting& setting, const BlockView& block) {
    // The swollen molar volumes go to the mineral values here, but not in the series row.
    return row_of(block.element.position, block.flow.temperature, block.porosity,
                  block.permeability, mineral_values(setting, block, block.swollen_molar_volumes),
                  sorbed_values(setting, block));
}

OutputTable solid_table(const OutputSetting& setting) {
    return {solid_title() + std::string(15, ' ') + '\n' + mineral_unit_line(setting) +
                sorbed_unit_lines(setting) +
                "\nVARIABLES =X,       Y,        Z,    T(C), Porosity,  Perm(m^2),  " +
                listed(solid_names(setting), "{A11},"),
            "{2F11.3,F10.3,F8.3,F10.5,E13.5,60(" + value_form(setting.digits) + ")}", solid_row};
}

Row gas_row(const OutputSetting& setting, const BlockView& block) {
    // Where the module does not show the pressure, an empty row stands in for it and adds no
    // column. gas_table drops the heading on the same condition.
    return row_of(block.element.position, block.flow.temperature, gas_saturation(block),
                  shows_pressure(setting.module) ? Row{pressure_in_bar(block)} : Row{},
                  interleaved(gas_values(setting, block),
                              filled(block.fugacity_coefficients, setting.system.gases.size())));
}

OutputTable gas_table(const OutputSetting& setting) {
    // The format has no field of its own for the optional pressure, which takes the first of the
    // 20 repeated ones. With it, nine gases fill 1 + 2 * 9 = 19 of them.
    return {title_lines("---- Gas vs. grid blocks at specified times ----") +
                (setting.system.gases.empty() ? "" : unit_heading + gas_unit_line(setting)) +
                "VARIABLES =X,        Y,       Z,   T(C),    Sg," +
                (shows_pressure(setting.module) ? "     P(bar),  " : "") +
                listed(gas_names(setting), "{A11}FugCoe     ,"),
            "{2F11.3,F10.3,F8.3,E11.4,20(" + narrow_value_form(setting.digits) + ")}", gas_row};
}

Row series_row(const OutputSetting& setting, const BlockView& block) {
    // The groups follow each other as aqueous, mineral, gas and sorbed values, and the names in
    // the heading have to keep that order. The pH is taken straight from the state, not through
    // plotted_ph as in the aqueous plot.
    return row_of(pressure_in_bar(block), gas_saturation(block), block.flow.liquid_saturation,
                  block.flow.temperature, block.state.ph, block.porosity, block.permeability,
                  aqueous_values(setting, block), mineral_values(setting, block),
                  gas_values(setting, block), sorbed_values(setting, block));
}

}  // namespace

PlotTables general_plot_tables(const OutputSetting& setting) {
    return {aqueous_table(setting), solid_table(setting), gas_table(setting)};
}

OutputTable general_series_table(const OutputSetting& setting) {
    return {
        series_title() + unit_heading + aqueous_unit_line(setting) + mineral_unit_line(setting) +
            gas_unit_line(setting) + sorbed_unit_lines(setting) +
            "\nELEM    Time(yr)       P(bar)        Sg        Sl      T(C)    pH      porosity"
            "   Perm(m^2)   " +
            listed(series_names(setting), " {A11}"),
        "{A5,1X,E12.6,E12.4,2E11.4,F8.3,F7.3,F12.9,E12.4,98(" + value_form(setting.digits) + ")}",
        series_row};
}

}  // namespace quarzel::transport
