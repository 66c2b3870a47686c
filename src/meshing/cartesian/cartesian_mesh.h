// The geometry of a block-centred rectangular mesh.
#pragma once

#include <array>
#include <vector>

#include "meshing/generated_mesh.h"
#include "meshing/names.h"

namespace quarzel::meshing {

struct CartesianGrid {
    double tilt = 0;  // DEG, of the Y axis against the horizontal, degrees
    std::array<std::vector<double>, 3> increments;  // DELX, DELY, DELZ, m; Z points down

    GridIndex counts() const {
        return {increments[0].size(), increments[1].size(), increments[2].size()};
    }
};

/// The elements run through Z first, then Y, then X.
GeneratedMesh cartesian_mesh(const CartesianGrid& grid);

}  // namespace quarzel::meshing
