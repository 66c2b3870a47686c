// The flow problem as the input defines it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/fluid.h"
#include "model/mesh.h"
#include "model/options.h"
#include "model/rock.h"
#include "model/source.h"

namespace quarzel {

/// The elements, connections and sources that the input singles out for output.
struct WatchLists {
    std::optional<std::size_t> step_line_element;  // IELST
    std::vector<std::size_t> gas_observations;     // GASOBS_ELEM
    std::vector<std::size_t> elements;             // IFOFTL
    std::vector<std::size_t> connections;          // ICOFTL
    std::vector<std::size_t> sources;              // IGOFTL
    bool gas_observations_wanted = false;          // NGASOBS is not 0, even if no name is known
};

/// Everything about the flow problem that no time step changes.
struct FlowModel {
    std::string title;  // TITLE
    FluidModule module;
    Options options;
    std::vector<Rock> rocks;
    Mesh mesh;
    std::vector<Source> sources;
    WatchLists watched;

    const Rock& rock_of(std::size_t element) const { return rocks[mesh.elements[element].rock]; }
};

}  // namespace quarzel
