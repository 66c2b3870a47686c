/*
 * Builds the titles, unit lines, column headings and number forms that the plot tables share. The
 * functions return text and keep no state, and a table strings their results together in the order
 * it needs. What the unit lines say follows the same options that the column values are computed
 * from, so a change to one needs the other.
 */
#include "transport/output/plots/headings.h"

#include <algorithm>

namespace quarzel::transport {
namespace {

int significant_digits(int digits) {
    // Zero or a negative setting means the default of 4 digits, and anything above 8 is held at 8.
    return digits <= 0 ? 4 : std::min(digits, 8);
}

std::string exponent_form(int width, int digits) {
    return 'E' + std::to_string(width) + '.' + std::to_string(digits);
}

}  // namespace

std::string title_lines(std::string_view title) {
    return formatted("\n{10X,A}\n\n", title);
}

std::string aqueous_preamble(const OutputSetting& setting) {
    return title_lines("---- Aqueous concentrations vs. grid blocks at specified times ----") +
           '\n' + unit_heading + aqueous_unit_line(setting) + '\n';
}

std::string solid_title() {
    return title_lines(
               "---- Changes of mineral abundance (or/and exchanged species concentrations)"
               " vs. grid blocks at specified times ----") +
           '\n';
}

std::string series_title() {
    return title_lines("----Time evolution at specified elements----") + '\n';
}

std::string aqueous_unit_line(const OutputSetting& setting) {
    return setting.options.per_litre ? "    - Aqueous species: Concen. in mol/l\n"
                                     : "    - Aqueous species: Concen. in mol/kg H2O\n";
}

std::string mineral_unit_line(const OutputSetting& setting) {
    using Unit = chemistry::OutputOptions::MineralUnit;
    if (setting.options.minerals.empty()) return "";
    switch (setting.options.mineral_unit) {
        case Unit::change_in_volume_fraction:
            return "    - Mineral: Changes of abundance in volume fraction\n";
        case Unit::volume_fraction:
            return "    - Mineral: Abundance in volume fraction\n";
        // Covers the change in moles, the case that mineral_values scales to a cubic metre.
        default:
            return "    - Mineral: Changes of abundance in mol/m**3 medium\n";
    }
}

std::string sorbed_unit_lines(const OutputSetting& setting) {
    std::string lines;
    if (!setting.system.surface_complexes.empty()) {
        // This unit is fixed because sorbed_values passes these amounts on unscaled, while the
        // exchanged ones below follow the per-litre option.
        lines += "    - Surface species: Concentrations in mol/kg H2O\n";
    }
    if (!setting.system.exchanger.cations.empty()) {
        lines += "    - Exchanged species: Concentrations in";
        lines += setting.options.per_litre ? " mol/l\n" : " mol/Kg H2O\n";
    }
    return lines;
}

std::string listed(const ColumnNames& names, const Layout& each) {
    std::string text;
    // The layout brings its own separator, so every name is followed or preceded by it, the last
    // and the first included.
    for (const std::string& name : names) text += formatted(each, name);
    return text;
}

std::string value_form(int digits) {
    const int shown = significant_digits(digits);
    // The width grows with the digits, leaving 8 places for sign, point, exponent and a gap: 4
    // digits give E12.4 and 8 give E16.8.
    return exponent_form(shown + 8, shown);
}

std::string narrow_value_form(int digits) {
    const int shown = significant_digits(digits);
    // From 5 digits on the field is one place narrower than in value_form. Both 4 and 5 digits
    // thus give a width of 12, as E12.4 and E12.5, and 8 digits give E15.8.
    return exponent_form(shown + (shown < 5 ? 8 : 7), shown);
}

}  // namespace quarzel::transport
