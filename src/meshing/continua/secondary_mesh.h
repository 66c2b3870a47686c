#pragma once

#include <span>

#include "meshing/continua/nested_geometry.h"
#include "meshing/continua/partition.h"
#include "meshing/continua/primary_mesh.h"
#include "meshing/generated_mesh.h"

namespace quarzel::meshing {

/// Divides every active element into the continua. Generated names that collide are an error.
GeneratedMesh secondary_mesh(const PrimaryMesh& primary, std::span<const Continuum> continua,
                             MatrixFlow matrix_flow);

}  // namespace quarzel::meshing
