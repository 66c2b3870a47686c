// What flow.out shows of a Cartesian mesh.
#pragma once

#include <cstddef>

#include "meshing/cartesian/cartesian_mesh.h"
#include "records/printer.h"

namespace quarzel::meshing {

/// The axes along which the slices, rows and columns of a map of names run.
struct MapOrientation {
    std::size_t slices, rows, columns;
};

void print_increments(Printer& out, const CartesianGrid& grid);

/// The map of names, turned so that it has few slices and long rows.
void print_cartesian_map(Printer& out, GridIndex counts);

// The pieces of a map.
void print_map_title(Printer& out, GridIndex counts);
void print_slice_rows(Printer& out, GridIndex counts, MapOrientation axes, std::size_t slice);

}  // namespace quarzel::meshing
