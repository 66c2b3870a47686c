/*
 * Builds the elements and connections of a rectangular mesh from the increments along its three
 * axes. Each cell is connected only to its successors, so every interface between two cells
 * appears once. Connections refer to elements by name, which lets them mention a cell that is yet
 * to be added.
 */
#include "meshing/cartesian/cartesian_mesh.h"

#include <cmath>

#include "meshing/slabs.h"

namespace quarzel::meshing {
namespace {

/// Connects an element to the next one along each axis, where there is one.
void add_connections(GeneratedMesh& mesh, const CartesianGrid& grid, GridIndex index) {
    const GridIndex counts = grid.counts();
    const auto size = [&](std::size_t axis) { return grid.increments[axis][index[axis]]; };
    const double tilt = grid.tilt * pi / 180;
    // One cosine per axis: X is level, and the tilt shares gravity between Y and Z. Without tilt
    // they are 0, 0, 1; at 30 degrees they are 0, 0.5 and about 0.87.
    const std::array cosines{0.0, std::sin(tilt), std::cos(tilt)};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        GridIndex next = index;
        // The last cell along an axis has no successor there: with three cells, index 2 becomes 3
        // and is passed over.
        if (++next[axis] == counts[axis]) continue;
        // The interface area is the product of the widths along the other two axes, which the
        // remainder picks: for Y, axis 1, these are axes 2 and 0.
        mesh.connections.push_back({{.first = cartesian_name(index, counts),
                                     .second = cartesian_name(next, counts),
                                     .direction_code = static_cast<int>(axis) + 1,
                                     .first_distance = size(axis) / 2,
                                     .second_distance = grid.increments[axis][next[axis]] / 2,
                                     .area = size((axis + 1) % 3) * size((axis + 2) % 3),
                                     .gravity_cosine = cosines[axis]}});
    }
}

}  // namespace

GeneratedMesh cartesian_mesh(const CartesianGrid& grid) {
    const auto& [dx, dy, dz] = grid.increments;
    const std::vector<double> x = slab_centres(dx);
    const std::vector<double> y = slab_centres(dy);
    const std::vector<double> depth = slab_centres(dz);
    GeneratedMesh mesh;
    for (std::size_t i = 0; i < dx.size(); ++i) {
        for (std::size_t j = 0; j < dy.size(); ++j) {
            for (std::size_t k = 0; k < dz.size(); ++k) {
                const double top_area = dx[i] * dy[j];
                // The depth is negated because the increments along Z run downwards while
                // positions count upwards.
                mesh.elements.push_back(
                    {.name = cartesian_name({i, j, k}, grid.counts()),
                     .rock = rock_field(1),
                     .volume = top_area * dz[k],
                     .heat_exchange_area = confining_faces(k, dz.size()) * top_area,
                     .position = {x[i], y[j], -depth[k]}});
                add_connections(mesh, grid, {i, j, k});
            }
        }
    }
    return mesh;
}

}  // namespace quarzel::meshing
