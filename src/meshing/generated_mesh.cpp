/*
 * Limits the size of a generated mesh and turns it into the text of a mesh file: the header, the
 * elements, a blank line, CONNE, the connections and a closing blank line. The text is built whole
 * in memory, so an error on the way leaves the caller without a partial result.
 */
#include "meshing/generated_mesh.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace quarzel::meshing {
namespace {

// Infinity and NaN both fail, and one such value is enough to refuse the mesh.
void check_finite(std::initializer_list<double> values, const std::string& element,
                  const Location& where) {
    if (!std::ranges::all_of(values, [](double value) { return std::isfinite(value); })) {
        throw Error(where, "the geometry of element '" + element + "' is too large to compute");
    }
}

}  // namespace

void check_element_count(std::size_t count, const Location& where) {
    if (count > max_generated_elements) {
        throw Error(where, "the mesh would have " + std::to_string(count) +
                               " elements; the generator makes at most " +
                               std::to_string(max_generated_elements));
    }
}

std::string file_text(const GeneratedMesh& mesh, const Location& where) {
    TextBuffer file;
    file.line(mesh.header);
    for (const ElementRecord& element : mesh.elements) {
        const auto [x, y, z] = element.position;
        check_finite({element.volume, element.heat_exchange_area, x, y, z}, element.name, where);
        write_record(file, element, mesh.element_fields);
    }
    file.line(end_of_list);
    file.line("CONNE");
    for (const auto& [connection, fields] : mesh.connections) {
        // A connection has no name of its own, so the message gives its first element.
        check_finite({connection.first_distance, connection.second_distance, connection.area,
                      connection.gravity_cosine},
                     connection.first, where);
        write_record(file, connection, fields);
    }
    file.line(end_of_list);
    return file.text();
}

}  // namespace quarzel::meshing
