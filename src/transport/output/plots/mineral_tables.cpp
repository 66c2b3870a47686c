/*
 * Describes three plot tables with one value per mineral: saturation indices, kinetic rates and
 * reactive areas. Each table joins a header, a row layout and a function that makes the row of one
 * block. The three must agree on the columns and their order, because a number reaches its column
 * by position alone.
 */
#include "transport/output/plots/mineral_tables.h"

#include "chemistry/medium/reactive_area.h"
#include "transport/output/plots/headings.h"

namespace quarzel::transport {
namespace {

/// `columns` stand between the coordinates and the minerals.
std::string header(const std::string& subject, const std::string& columns,
                   std::span<const chemistry::Mineral> minerals) {
    ColumnNames names;
    for (const auto& mineral : minerals) names.push_back(mineral.name);
    return title_lines("---- " + subject + " vs. grid blocks at specified times ----") +
           "\nVARIABLES =X,       Y,      Z," + columns + listed(names, "{A11},");
}

// The minerals at equilibrium stand first in the list, so the kinetic ones are its tail: with 5
// minerals and an equilibrium count of 2 they are those at 2, 3 and 4. The span only views the
// list in `setting`.
std::span<const chemistry::Mineral> kinetic_minerals(const OutputSetting& setting) {
    return std::span(setting.system.minerals).subspan(setting.system.equilibrium_count);
}

/// What turns an area per m3 of medium into the wetted area per kilogram of water; 0 without water.
double area_factor(const BlockView& block) {
    const ElementFlow& flow = block.flow;
    // Porosity 0.2, saturation 0.5 and density 1000 give 100. If one of the three is 0, so is the
    // product, and the factor is not asked for.
    const double water = block.flow_porosity * flow.liquid_saturation * flow.liquid_density;
    return water > 0 ? chemistry::wetted_area_factor(block.flow_porosity, flow) : 0;
}

Row saturation_index_row(const OutputSetting& setting, const BlockView& block) {
    return row_of(block.element.position,
                  filled(block.saturation_indices, setting.system.minerals.size()));
}

Row kinetic_rate_row(const OutputSetting& setting, const BlockView& block) {
    return row_of(block.element.position,
                  filled(block.kinetic_rates, setting.system.kinetic_count()));
}

Row reactive_area_row(const OutputSetting& setting, const BlockView& block) {
    // The three numbers after the position follow the header's Sl, A_fmr and A_Factor, and the
    // layout's 3E12.5 prints them.
    return row_of(block.element.position, block.flow.liquid_saturation,
                  block.flow.active_fracture_factor, area_factor(block),
                  filled(block.reactive_areas, setting.system.kinetic_count()));
}

}  // namespace

OutputTable saturation_index_table(const OutputSetting& setting) {
    return {header("Mineral saturation index (log(Q/K))", "       ", setting.system.minerals),
            "{3F11.3,60(F12.6)}", saturation_index_row};
}

OutputTable kinetic_rate_table(const OutputSetting& setting) {
    return {header("Reaction Rate (mol/kg H2O/s)", "       ", kinetic_minerals(setting)),
            "{3F11.3,60(E12.4)}", kinetic_rate_row};
}

OutputTable reactive_area_table(const OutputSetting& setting) {
    return {header("Reactive Surface Areas (m^2/ kg H2O)", "     Sl,      A_fmr,     A_Factor,  ",
                   kinetic_minerals(setting)),
            "{3F11.3,3E12.5,60(E12.4)}", reactive_area_row};
}

}  // namespace quarzel::transport
