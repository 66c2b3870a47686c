// The mesh that is to be divided into continua, as the file MESH holds it.
#pragma once

#include <cstddef>
#include <vector>

#include "meshing/mesh_records.h"
#include "records/printer.h"
#include "records/reader.h"

namespace quarzel::meshing {

struct PrimaryMesh {
    struct Element {
        ElementRecord record;
        int rock = 0;
        Location where;
    };

    std::vector<Element> elements;
    std::vector<ConnectionRecord> connections;
    std::size_t active_count = 0;  // the elements before the first one without volume
};

/// Rocks must be given by number. An index block is not read.
PrimaryMesh read_primary_mesh(Reader in, Printer& out);

}  // namespace quarzel::meshing
