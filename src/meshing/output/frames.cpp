/*
 * Draws the frames, legends, column numbers and rows that the map printers combine. A legend
 * follows a banner, whose closing stars it extends, and the caller ends it with print_stars.
 * Column numbers and rows must keep the same spacing.
 */
#include "meshing/output/frames.h"

#include <algorithm>

namespace quarzel::meshing {
namespace {

constexpr std::size_t names_per_line = 20;

void print_framed(Printer& out, std::string_view text, int indent) {
    // T132 puts the right star in column 132, where the 131 stars after one blank also end.
    out.print(" *{A,A,T132}*", std::string(indent, ' '), text);
}

}  // namespace

void print_stars(Printer& out) {
    out.print(" {131('*')}");
}

void print_banner(Printer& out, std::string_view title, int indent) {
    out.line("\f");
    print_stars(out);
    print_framed(out, title, indent);
    print_stars(out);
}

void print_map_legend(Printer& out, std::initializer_list<std::string> lines) {
    const Layout spacer(" *{120X}*");
    out.print(spacer);
    for (const std::string& line : lines) {
        print_framed(out, line, 20);
        out.print(spacer);
    }
}

void print_column_numbers(Printer& out, std::string_view label) {
    std::string line = std::string(label) + '1';
    for (std::size_t column = 2; column <= names_per_line; ++column) {
        // Six places match the blank and five-character name in print_map_row.
        append_integer(line, static_cast<long long>(column), 6);
    }
    out.line(line);
}

void print_map_row(Printer& out, char letter, std::size_t row, std::span<const std::string> names) {
    const std::size_t on_first_line = std::min(names.size(), names_per_line);
    out.print("  {A} = {I4,2X,20(1X,A5)}", letter, row + 1, names.first(on_first_line));
    // The 12 blanks equal the width of the row's prefix, so continued names stay in their columns.
    if (names.size() > on_first_line) out.print("{(12X,20(1X,A5))}", names.subspan(on_first_line));
}

}  // namespace quarzel::meshing
