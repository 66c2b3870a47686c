/*
 * Condenses each connection that touches an active element into a self-contained record, so that
 * the flux terms can run through a plain list. A lambda builds either end in the same way, and the
 * loop keeps the mesh order while counting matrix links. The ends hold pointers to rocks obtained
 * from the model, which must therefore outlive the list.
 */
#include "flow/connections/interface.h"

namespace quarzel::flow {

std::vector<Interface> interfaces_of(const FlowModel& model, const Variant& variant) {
    const Mesh& mesh = model.mesh;
    const bool modified = mesh.modifiers_in_effect && variant.permeability_modifiers;
    const auto end_at = [&](std::size_t n, double distance, double weight) {
        const Element& element = mesh.elements[n];
        return InterfaceEnd{.element = n,
                            .rock = &model.rock_of(n),
                            .distance = distance,
                            .weight = weight,
                            .inverse_volume = mesh.is_active(n) ? 1 / element.volume : 0,
                            .modifier = modified ? element.permeability_modifier : 1,
                            .active = mesh.is_active(n)};
    };

    std::vector<Interface> interfaces;
    interfaces.reserve(mesh.connections.size());
    std::size_t link = 0;
    for (std::size_t index = 0; index < mesh.connections.size(); ++index) {
        const Connection& c = mesh.connections[index];
        if (!mesh.is_active(c.first) && !mesh.is_active(c.second)) continue;
        // Each end is weighted by the opposite distance, as harmonic_mean() requires: distances of
        // 1 and 3 in a length of 4 give weights of 0.75 and 0.25.
        interfaces.push_back(
            {.connection = index,
             .link = link,
             .first = end_at(c.first, c.first_distance, c.second_distance / c.length()),
             .second = end_at(c.second, c.second_distance, c.first_distance / c.length()),
             .inverse_length = 1 / c.length(),
             .area = c.area,
             .gravity = model.options.flux.gravity * c.gravity_cosine,
             .emittance = c.emittance,
             .direction_code = c.direction_code});
        // Counts by the same test and order as links_of() in linear_system.cpp; if one changed
        // alone, fluxes would land in the wrong blocks.
        if (mesh.is_active(c.first) && mesh.is_active(c.second)) ++link;
    }
    return interfaces;
}

}  // namespace quarzel::flow
