/*
 * Builds the mesh of nested continua from a primary mesh: each active element is split into
 * fractures and matrix shells, and each inactive one is kept whole. The size and the names are
 * checked first, so a mesh refused for either is never built. The elements are then appended,
 * followed by the primary connections, repeated for the shells where the matrix flow asks for it,
 * and last by the connections inside each divided element. Index 0 among the continua means the
 * fractures throughout, and names made by continuum_name tie the connections to their elements.
 */
#include "meshing/continua/secondary_mesh.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "meshing/names.h"
#include "model/capacities.h"
#include "records/text.h"

namespace quarzel::meshing {
namespace {

using PrimaryElements = std::span<const PrimaryMesh::Element>;

/// A continuum's name drops the first character of its element's, so different names can meet.
void check_names(PrimaryElements active, PrimaryElements inactive, std::size_t continuum_count) {
    std::unordered_map<std::string, std::string> owners;  // of each name of the secondary mesh
    // Inactive elements keep their names, so these are entered first: an inactive "211 1" then
    // clashes with the second continuum of "A11 1".
    for (const auto& element : inactive) owners.emplace(element.record.name, element.record.name);
    for (const auto& element : active) {
        const std::string& primary_name = element.record.name;
        // Only the fractures can end up without a name, as their identifier is a blank and those
        // of the shells are not: "A    " would become five blanks.
        if (is_blank(continuum_name(primary_name, 0))) {
            throw Error(element.where, "MINC would leave the fractures of element '" +
                                           primary_name + "' without a name");
        }
        for (std::size_t k = 0; k < continuum_count; ++k) {
            // emplace leaves an existing entry alone, so on a clash `owner` still points to the
            // earlier element, which the message names. "A11 1" and "B11 1" meet at k = 0, since
            // both give " 11 1".
            const auto [owner, is_new] =
                owners.emplace(continuum_name(primary_name, k), primary_name);
            if (is_new) continue;
            throw Error(element.where, "MINC would use the name '" + owner->first +
                                           "' for both element '" + owner->second +
                                           "' and element '" + primary_name + "'");
        }
    }
}

// Appends one element per continuum, fractures first. Primary rock 3 gives rock 4 to the fractures
// and 5 to every shell, so it is the number raised by 2 that has to fit the capacity.
void add_continua(GeneratedMesh& mesh, const PrimaryMesh::Element& primary,
                  std::span<const Continuum> continua, MatrixFlow matrix_flow) {
    // A larger number would be taken for an unknown name, and its elements be left out.
    if (primary.rock + 2 > static_cast<int>(capacity::rocks)) {
        throw Error(primary.where, "the matrix would get rock number " +
                                       std::to_string(primary.rock + 2) + ", which cannot exist");
    }
    for (std::size_t k = 0; k < continua.size(); ++k) {
        const bool is_fracture = k == 0;
        ElementRecord element = primary.record;
        element.name = continuum_name(element.name, k);
        element.rock = rock_field(primary.rock + (is_fracture ? 1 : 2));
        element.volume *= continua[k].volume_fraction;
        // With vertical flow the exchange area is shared out like the volume; otherwise the
        // fractures keep all of it and the shells get none.
        if (matrix_flow == MatrixFlow::vertical) {
            element.heat_exchange_area *= continua[k].volume_fraction;
        } else if (!is_fracture) {
            element.heat_exchange_area = 0;
        }
        mesh.elements.push_back(element);
    }
}

/// The connections of the primary mesh, now between the fractures and, if so chosen, the matrix.
void add_global_connections(GeneratedMesh& mesh, PrimaryElements active,
                            std::span<const ConnectionRecord> connections,
                            std::span<const Continuum> continua, MatrixFlow matrix_flow) {
    std::unordered_set<std::string> divided;
    for (const auto& element : active) divided.insert(element.record.name);
    // An end that is not divided keeps its name for every k, so the continua of an active element
    // are all joined to the same whole neighbour.
    const auto end_in = [&](std::size_t continuum, const std::string& name) {
        return divided.contains(name) ? continuum_name(name, continuum) : name;
    };

    for (const ConnectionRecord& primary : connections) {
        const bool is_vertical = std::abs(primary.gravity_cosine) == 1;
        // At least one end must be divided: between two whole elements the names do not depend on
        // k, and the loop would only repeat the connection.
        const bool through_matrix =
            (divided.contains(primary.first) || divided.contains(primary.second)) &&
            (matrix_flow == MatrixFlow::all_directions ||
             (matrix_flow == MatrixFlow::vertical && is_vertical));
        for (std::size_t k = 0; k < (through_matrix ? continua.size() : 1); ++k) {
            ConnectionRecord connection = primary;
            connection.first = end_in(k, primary.first);
            connection.second = end_in(k, primary.second);
            // A shell with a volume fraction of 0.3 gets 15 m2 of a vertical connection of 50 m2.
            // The fractures keep the full 50.
            if (k > 0 && matrix_flow == MatrixFlow::vertical) {
                connection.area *= continua[k].volume_fraction;
            }
            mesh.connections.push_back({connection});
        }
    }
}

/// The connections from the fractures of an element inward, shell by shell.
void add_local_connections(GeneratedMesh& mesh, const ElementRecord& primary,
                           std::span<const Continuum> continua) {
    // Two neighbouring continua share one connection, so a single continuum has none. Writing k +
    // 1 on the left keeps an empty span from wrapping around, as size() - 1 would.
    for (std::size_t k = 0; k + 1 < continua.size(); ++k) {
        // The interface area counts per cubic metre of the primary element: 1000 m3 at 0.6 gives
        // 600 m2.
        mesh.connections.push_back({{.first = continuum_name(primary.name, k),
                                     .second = continuum_name(primary.name, k + 1),
                                     .direction_code = 1,
                                     .first_distance = continua[k].nodal_distance,
                                     .second_distance = continua[k + 1].nodal_distance,
                                     .area = primary.volume * continua[k].interface_area},
                                    ConnectionFields::up_to_area});
    }
}

}  // namespace

GeneratedMesh secondary_mesh(const PrimaryMesh& primary, std::span<const Continuum> continua,
                             MatrixFlow matrix_flow) {
    // The active elements must come first in the primary mesh, which has to hold at least
    // active_count elements.
    const auto active = PrimaryElements(primary.elements).first(primary.active_count);
    const auto inactive = PrimaryElements(primary.elements).subspan(primary.active_count);
    // Inactive elements count once: 20000 active ones in 5 continua and 10 inactive ones make
    // 100010, which is refused.
    check_element_count(active.size() * continua.size() + inactive.size(), {"MESH"});
    check_names(active, inactive, continua.size());

    GeneratedMesh mesh;
    for (const auto& element : active) add_continua(mesh, element, continua, matrix_flow);
    for (const auto& element : inactive) {
        mesh.elements.push_back(element.record);
        mesh.elements.back().rock = rock_field(element.rock);
    }
    add_global_connections(mesh, active, primary.connections, continua, matrix_flow);
    for (const auto& element : active) add_local_connections(mesh, element.record, continua);
    return mesh;
}

}  // namespace quarzel::meshing
