#pragma once

#include "meshing/cartesian/cartesian_mesh.h"
#include "records/reader.h"

namespace quarzel::meshing {

/// Reads the records after XYZ, and appends their increments to those that the grid has. It then
/// has at least one element, and no more than can be named.
void read_cartesian_grid(Reader& in, CartesianGrid& grid);

}  // namespace quarzel::meshing
