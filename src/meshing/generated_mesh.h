// A mesh on its way from a generator to its file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "meshing/mesh_records.h"
#include "records/error.h"

namespace quarzel::meshing {

/// The largest count that the printed summaries hold. A run loads fewer, and says so itself.
inline constexpr std::size_t max_generated_elements = 99999;

struct GeneratedMesh {
    struct Connection {
        ConnectionRecord record;
        ConnectionFields fields = ConnectionFields::up_to_cosine;
    };

    std::string header = "ELEME";
    ElementFields element_fields = ElementFields::no_modifier;
    std::vector<ElementRecord> elements;
    std::vector<Connection> connections;
};

/// Refuses a mesh that is too large, before it is built. `where` is the input that asks for it.
void check_element_count(std::size_t count, const Location& where);

/// The text of the mesh file. A value that has overflowed is an error of the input at `where`.
std::string file_text(const GeneratedMesh& mesh, const Location& where);

}  // namespace quarzel::meshing
