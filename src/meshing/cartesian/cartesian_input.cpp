/*
 * Reads the tilt and the increments of a rectangular grid. Each record names an axis, and records
 * for the same axis add to one another, until one starts with no axis code. Only then is the grid
 * checked as a whole, since any axis may still grow before that.
 */
#include "meshing/cartesian/cartesian_input.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "meshing/counts.h"

namespace quarzel::meshing {
namespace {

constexpr std::array<std::string_view, 3> axis_codes{"NX", "NY", "NZ"};

void read_increments(Reader& in, Record record, std::vector<double>& increments) {
    record.pass_over(5);  // the axis code
    const std::size_t count = read_count(record, 5, "NO");
    const double size = record.real(e10_4, "DEL");
    // Comes before the increments are read or allocated, so that an oversized count is refused at
    // once.
    check_element_count(increments.size() + count, record.where());
    for (const double increment :
         size != 0 ? std::vector(count, size) : in.reals(count, eight_e10_4, "DEL")) {
        if (increment < 0) {
            throw in.error("the grid increment " + shortest_text(increment) + " is negative");
        }
        increments.push_back(increment);
    }
}

void check_size(GridIndex counts, const Location& where) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (counts[axis] == 0) {
            throw Error(where, "XYZ gives no increment for " + std::string(axis_codes[axis]));
        }
    }
    const auto [nx, ny, nz] = counts;
    if (!cartesian_names_suffice(counts)) {
        throw Error(where, "the element names run out for a grid of " + std::to_string(nx) + " x " +
                               std::to_string(ny) + " x " + std::to_string(nz));
    }
    check_element_count(nx * ny * nz, where);
}

}  // namespace

void read_cartesian_grid(Reader& in, CartesianGrid& grid) {
    grid.tilt = in.next("the angle DEG").real(e10_4, "DEG");
    while (true) {
        const Record record = in.next("the blank record that closes XYZ");
        const auto code = std::ranges::find(axis_codes, record.head(2));
        if (code == axis_codes.end()) break;
        // The position of the code selects the axis, so axis_codes must keep the order of
        // grid.increments.
        read_increments(in, record, grid.increments[code - axis_codes.begin()]);
    }
    check_size(grid.counts(), in.where());
}

}  // namespace quarzel::meshing
