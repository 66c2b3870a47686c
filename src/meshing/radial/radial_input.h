#pragma once

#include "meshing/radial/radial_mesh.h"
#include "records/printer.h"
#include "records/reader.h"

namespace quarzel::meshing {

/// Reads the sub-blocks of a radial mesh, up to and including LAYER. The grid has at least one ring
/// and one layer, and no more than can be named.
RadialGrid read_radial_grid(Reader& in, Printer& out);

}  // namespace quarzel::meshing
