// Not called by the program, which prints the map that turns to suit the grid.
#pragma once

#include "meshing/names.h"
#include "records/printer.h"

namespace quarzel::meshing {

/// The map of names in vertical slices across X, whatever the shape of the grid (NCAR).
void print_fixed_map(Printer& out, GridIndex counts);

}  // namespace quarzel::meshing
