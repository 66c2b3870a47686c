/*
 * Describes the plot files and the time series for the water, salt and CO2 modules. Each table
 * joins a heading text, a layout for one row and a function that collects the row from a block.
 * The three must agree in the order and number of columns, because the values travel as one plain
 * list without names. Shared columns and unit lines come from the common helpers, and this code
 * adds the fixed columns in front of them.
 */
#include "transport/output/plots/brine_tables.h"

#include "records/text.h"
#include "transport/module_rules.h"
#include "transport/output/plots/headings.h"

namespace quarzel::transport {
namespace {

std::string solid_phase_unit_lines(const OutputSetting& setting) {
    // The lines for trapped CO2 and permeability depend on the list of minerals too, not only the
    // mineral line.
    if (setting.options.minerals.empty()) return "";
    return "    - SMco2: Total CO2 sequstered in mineral phases in  kg/m**3 medium\n"
           "    - Permeability in  m**2\n" +
           mineral_unit_line(setting);
}

Row aqueous_row(const OutputSetting& setting, const BlockView& block) {
    return row_of(block.element.position, gas_saturation(block), block.flow.liquid_saturation,
                  block.flow.temperature, plotted_ph(block), aqueous_values(setting, block));
}

OutputTable aqueous_table(const OutputSetting& setting) {
    const std::string variables =
        "VARIABLES =X,       Y,      Z,      Sg,     Sl,         T,        pH,       " +
        listed(aqueous_names(setting), "{A11},");
    // Each listed name ends in a comma, so trimming matters when no species is listed and the text
    // would end in the blanks after pH.
    return {aqueous_preamble(setting) + std::string(without_trailing_blanks(variables)),
            "{2F11.3,F10.3,2F8.3,50(" + narrow_value_form(setting.digits) + ")}", aqueous_row};
}

Row solid_row(const OutputSetting& setting, const BlockView& block) {
    // The minerals come before the sorbed amounts, as in solid_names.
    return row_of(block.element.position, block.flow.temperature, block.state.trapped_co2,
                  block.porosity, block.permeability, mineral_values(setting, block),
                  sorbed_values(setting, block));
}

OutputTable solid_table(const OutputSetting& setting) {
    return {solid_title() + unit_heading + solid_phase_unit_lines(setting) +
                sorbed_unit_lines(setting) +
                "\nVARIABLES =X,       Y,        Z,      T,   SMco2 , Porosity,   Permeabi.,  " +
                listed(solid_names(setting), "{A11},"),
            "{2F11.3,F10.3,F8.3,2F10.5,E13.5,60(" + value_form(setting.digits) + ")}", solid_row};
}

/// Modules 13 and 14 know one fugacity coefficient, that of CO2, and it stands for every gas.
Row gas_row(const OutputSetting& setting, const BlockView& block) {
    const std::size_t count = setting.system.gases.size();
    // Both branches yield exactly one coefficient per gas, which interleaved relies on. A short
    // list from the gas mixture module is filled up with zeros.
    const Row coefficients = setting.module.number == module_number::gas_mixture
                                 ? filled(block.fugacity_coefficients, count)
                                 : Row(count, block.flow.co2_fugacity_coefficient);
    return row_of(block.element.position, block.flow.temperature,
                  interleaved(block.state.gas_pressure, coefficients));
}

OutputTable gas_table(const OutputSetting& setting) {
    return {title_lines("---- Gas pressures (bar), fugacity coefficients\n"
                        "                     vs. grid blocks at specified times ----") +
                "VARIABLES =X,        Y,       Z,      T,  " +
                listed(gas_names(setting), "{A11}Fcoe        ,"),
            "{2F11.3,F10.3,F8.3,20(" + narrow_value_form(setting.digits) + ")}", gas_row};
}

Row series_row(const OutputSetting& setting, const BlockView& block) {
    // The lists after the permeability must keep the order of series_names: aqueous, minerals,
    // gases, sorbed. Gases show their pressures alone here, without coefficients.
    return row_of(gas_saturation(block), block.flow.liquid_saturation, block.flow.temperature,
                  block.state.ph, block.state.trapped_co2, block.porosity, block.permeability,
                  aqueous_values(setting, block), mineral_values(setting, block),
                  block.state.gas_pressure, sorbed_values(setting, block));
}

}  // namespace

PlotTables brine_plot_tables(const OutputSetting& setting) {
    return {aqueous_table(setting), solid_table(setting), gas_table(setting)};
}

OutputTable brine_series_table(const OutputSetting& setting) {
    const char* gas_unit_line =
        setting.system.gases.empty() ? "" : "    - Gas: Partial pressure (bar)\n";
    return {series_title() + unit_heading + aqueous_unit_line(setting) +
                solid_phase_unit_lines(setting) + gas_unit_line + sorbed_unit_lines(setting) +
                "\nELEM    Time(yr)        Sg         Sl      T(C)     pH       SMco2     Porosity"
                "    Perm(m^2)    " +
                listed(series_names(setting), " {A11}"),
            "{A5,1X,E12.6,2E11.4,2F8.3,100(" + value_form(setting.digits) + ")}", series_row};
}

}  // namespace quarzel::transport
