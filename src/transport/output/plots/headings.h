// The texts and number forms that the layouts of all fluid modules share. A text that consists of
// whole lines ends with a line end.
#pragma once

#include <string>
#include <string_view>

#include "transport/output/plots/columns.h"

namespace quarzel::transport {

inline const std::string unit_heading = "   Unit: \n";

/// The title, indented, between empty lines.
std::string title_lines(std::string_view title);

/// Everything of the aqueous plot file before its line of variables.
std::string aqueous_preamble(const OutputSetting& setting);
std::string solid_title();
std::string series_title();

std::string aqueous_unit_line(const OutputSetting& setting);
/// Empty when no mineral is listed.
std::string mineral_unit_line(const OutputSetting& setting);
/// A line for surface complexes and one for exchanged cations, where the system has them.
std::string sorbed_unit_lines(const OutputSetting& setting);

/// Each name in the layout `each`, such as "{A11},".
std::string listed(const ColumnNames& names, const Layout& each);

// The form of the repeated values of a row, by KREACT(7): "E12.4" unless it asks for other digits.

/// Of the solid plot file and the time series.
std::string value_form(int digits);
/// Of the aqueous and gas plot files, which from five digits on are a column narrower.
std::string narrow_value_form(int digits);

}  // namespace quarzel::transport
