// Fractures and nested shells of rock matrix in a domain of unit volume.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "meshing/continua/proximity.h"

namespace quarzel::meshing {

/// The fractures come first, the core of the matrix blocks last.
struct Continuum {
    double volume_fraction = 0;     // VF
    double nodal_distance = 0;      // D, from its node to its interfaces, m
    double interface_area = 0;      // A, with the next continuum, m2 per m3
    double interface_distance = 0;  // x, of that interface from the fractures, m
};

/// The geometry for two or more volume fractions. There is none when the shells outside the core
/// take up the whole matrix.
std::optional<std::vector<Continuum>> nested_geometry(const MatrixBlocks& blocks,
                                                      std::span<const double> fractions);

}  // namespace quarzel::meshing
