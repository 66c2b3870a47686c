// A filter for blocks that lie too close together to react. The program does not call it.
#pragma once

#include <cmath>
#include <vector>

#include "model/mesh.h"

namespace quarzel::transport {

/// By element: whether it has a connection shorter than DISTMIN, in m (SKIP_BLOCK).
inline std::vector<bool> closely_spaced_blocks(const Mesh& mesh, double min_distance) {
    std::vector<bool> marked(mesh.elements.size());
    for (const Connection& connection : mesh.connections) {
        if (std::abs(mesh.crossing_length(connection)) >= min_distance) continue;
        marked[connection.first] = true;
        marked[connection.second] = true;
    }
    return marked;
}

}  // namespace quarzel::transport
