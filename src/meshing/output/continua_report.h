// What flow.out shows of a mesh of multiple interacting continua.
#pragma once

#include <cstddef>
#include <span>

#include "meshing/continua/nested_geometry.h"
#include "meshing/continua/partition.h"
#include "meshing/continua/primary_mesh.h"
#include "meshing/generated_mesh.h"
#include "records/printer.h"

namespace quarzel::meshing {

void print_matrix_flow_choice(Printer& out, const Partition& partition);
void print_continua(Printer& out, std::span<const Continuum> continua);
void print_mesh_sizes(Printer& out, const PrimaryMesh& primary, const GeneratedMesh& secondary,
                      std::size_t continuum_count);

}  // namespace quarzel::meshing
