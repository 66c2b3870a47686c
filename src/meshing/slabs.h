// What the radial and the Cartesian geometry share: a row of slabs of given thicknesses.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace quarzel::meshing {

/// Generated meshes are defined with this value, not the exact one.
inline constexpr double pi = 3.14159265;

/// The distance of each slab's centre from the outer face of the first.
inline std::vector<double> slab_centres(std::span<const double> thicknesses) {
    std::vector<double> centres;
    double centre = 0;
    double previous = 0;
    for (const double thickness : thicknesses) {
        centre = centre + previous / 2 + thickness / 2;
        centres.push_back(centre);
        previous = thickness;
    }
    return centres;
}

/// How many faces of a layer touch the confining beds above and below.
inline int confining_faces(std::size_t layer, std::size_t layer_count) {
    return (layer == 0 ? 1 : 0) + (layer + 1 == layer_count ? 1 : 0);
}

}  // namespace quarzel::meshing
