// What flow.out shows of a radial mesh.
#pragma once

#include <cstddef>
#include <span>

#include "meshing/radial/growth_factor.h"
#include "meshing/radial/radial_mesh.h"
#include "records/printer.h"

namespace quarzel::meshing {

void print_factor_search(Printer& out, const FactorSearch& search);
void print_rings(Printer& out, std::span<const Ring> rings);
void print_radial_map(Printer& out, std::size_t ring_count, std::size_t layer_count);

}  // namespace quarzel::meshing
