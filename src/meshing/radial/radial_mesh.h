// The geometry of a mesh of concentric rings in horizontal layers.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "meshing/generated_mesh.h"

namespace quarzel::meshing {

struct RadialGrid {
    std::vector<double> radii;        // R, m, outward; a ring lies between two of them
    std::vector<double> thicknesses;  // H, m, from the top down
    // How many of the radii each kind of sub-block gave; the header of MESH records it.
    std::size_t listed_count = 0;
    std::size_t equidistant_count = 0;
    std::size_t logarithmic_count = 0;

    std::size_t ring_count() const { return radii.size() - 1; }  // NR
};

/// A ring one metre high.
struct Ring {
    double radius = 0;        // REL, m
    double outer_radius = 0;  // RCON, m
    double half_width = 0;    // D, m
    double volume = 0;        // V, m3; also the area of its top, m2
    double outer_area = 0;    // A, m2
};

enum class RadialOrder { ring_by_ring, layer_by_layer };  // RZ2D, RZ2DL

std::vector<Ring> rings_between(std::span<const double> radii);

GeneratedMesh radial_mesh(const RadialGrid& grid, RadialOrder order);

}  // namespace quarzel::meshing
