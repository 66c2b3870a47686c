/*
 * Reads a table of bottomhole pressures over flow rate and enthalpy: a title, the two counts, the
 * two axes, then a row of pressures for each rate.
 */
#include "input/side_files/wellbore_file.h"

#include <algorithm>
#include <functional>
#include <string>

namespace quarzel::input {
namespace {

std::vector<double> read_axis(Reader& in, int points, const std::string& name) {
    std::vector<double> axis = in.reals(points, eight_e10_4, name);
    // The search finds a value that is not below its successor, so equal neighbours are refused
    // too: 1, 2, 2 throws, while 1, 2, 3 passes.
    if (std::ranges::adjacent_find(axis, std::greater_equal<>()) != axis.end()) {
        throw in.error(name + " of a wellbore table must ascend");
    }
    return axis;
}

}  // namespace

WellboreTable read_wellbore_file(Reader& in) {
    in.next("the title");
    Record sizes = in.next("the sizes of the table");
    const int rate_count = sizes.integer(5, "number of rates");
    const int enthalpy_count = sizes.integer(5, "number of enthalpies");
    if (rate_count < 2 || enthalpy_count < 2) {
        throw sizes.error("a wellbore table needs at least two rates and two enthalpies");
    }
    WellboreTable table{.file_name = in.where().file};
    table.rates = read_axis(in, rate_count, "the rates");
    table.enthalpies = read_axis(in, enthalpy_count, "the enthalpies");
    for (int rate = 0; rate < rate_count; ++rate) {
        // Bottomhole pressures, Pa.
        const std::vector<double> row =
            in.reals(enthalpy_count, eight_e10_4, "the pressures", Range::above(0));
        // Rows are laid end to end: the pressure for rate i and enthalpy j is at i *
        // enthalpy_count + j.
        table.pressures.insert(table.pressures.end(), row.begin(), row.end());
    }
    return table;
}

}  // namespace quarzel::input
