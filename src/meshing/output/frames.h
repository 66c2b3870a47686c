// The pieces that the printed pages of all generators are made of.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "records/printer.h"

namespace quarzel::meshing {

void print_stars(Printer& out);

/// Starts a page with the title in a frame of stars.
void print_banner(Printer& out, std::string_view title, int indent = 20);

/// Continues the frame of a banner with lines that explain the map below it.
void print_map_legend(Printer& out, std::initializer_list<std::string> lines);

/// The numbers of the 20 columns of a map, after the text that says what they count.
void print_column_numbers(Printer& out, std::string_view label);

/// One row of a map of names, 20 to a line. `row` counts from 0.
void print_map_row(Printer& out, char letter, std::size_t row, std::span<const std::string> names);

}  // namespace quarzel::meshing
