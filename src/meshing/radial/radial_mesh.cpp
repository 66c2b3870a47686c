/*
 * Turns radii and layer thicknesses into the elements and connections of a radial mesh. The radii
 * first become rings one metre high, which are then scaled by each layer's thickness. RadialOrder
 * changes just the sequence of the elements; connections refer to them by name and come out the
 * same, all radial ones before the vertical ones. The grid needs at least two radii to hold a
 * ring.
 */
#include "meshing/radial/radial_mesh.h"

#include "meshing/names.h"
#include "meshing/slabs.h"

namespace quarzel::meshing {
namespace {

void add_elements(GeneratedMesh& mesh, std::span<const Ring> rings,
                  std::span<const double> thicknesses, RadialOrder order) {
    const std::size_t layer_count = thicknesses.size();
    // Centres are measured down from the top face and negated below: layers of 10 and 20 m lie at
    // -5 and -20.
    const std::vector<double> depths = slab_centres(thicknesses);
    mesh.elements.resize(rings.size() * layer_count);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        for (std::size_t layer = 0; layer < layer_count; ++layer) {
            // With 4 rings and 3 layers, ring 1 in layer 2 goes to place 1 * 3 + 2 = 5 ring by
            // ring, or 2 * 4 + 1 = 9 layer by layer. The resize above lets one loop fill either
            // order.
            const std::size_t place = order == RadialOrder::ring_by_ring ? i * layer_count + layer
                                                                         : layer * rings.size() + i;
            mesh.elements[place] = {
                .name = radial_name(i, layer),
                .rock = rock_field(1),
                .volume = rings[i].volume * thicknesses[layer],
                .heat_exchange_area = confining_faces(layer, layer_count) * rings[i].volume,
                .position = {rings[i].radius, 0, -depths[layer]}};
        }
    }
}

void add_radial_connections(GeneratedMesh& mesh, std::span<const Ring> rings,
                            std::span<const double> thicknesses) {
    for (std::size_t i = 1; i < rings.size(); ++i) {
        for (std::size_t layer = 0; layer < thicknesses.size(); ++layer) {
            // The shared face is the outer face of the inner ring. Ring radii are midway between
            // their bounds, so the half widths reach exactly to that face.
            mesh.connections.push_back({{.first = radial_name(i - 1, layer),
                                         .second = radial_name(i, layer),
                                         .direction_code = 1,
                                         .first_distance = rings[i - 1].half_width,
                                         .second_distance = rings[i].half_width,
                                         .area = rings[i - 1].outer_area * thicknesses[layer]},
                                        ConnectionFields::up_to_area});
        }
    }
}

void add_vertical_connections(GeneratedMesh& mesh, std::span<const Ring> rings,
                              std::span<const double> thicknesses) {
    for (std::size_t i = 0; i < rings.size(); ++i) {
        for (std::size_t layer = 1; layer < thicknesses.size(); ++layer) {
            // The upper layer comes first, which goes with the gravity cosine of 1. For a height
            // of one metre the ring's volume equals its horizontal area.
            mesh.connections.push_back({{.first = radial_name(i, layer - 1),
                                         .second = radial_name(i, layer),
                                         .direction_code = 3,
                                         .first_distance = thicknesses[layer - 1] / 2,
                                         .second_distance = thicknesses[layer] / 2,
                                         .area = rings[i].volume,
                                         .gravity_cosine = 1},
                                        ConnectionFields::straight_down});
        }
    }
}

}  // namespace

std::vector<Ring> rings_between(std::span<const double> radii) {
    std::vector<Ring> rings;
    for (std::size_t i = 1; i < radii.size(); ++i) {
        const double inner = radii[i - 1];
        const double outer = radii[i];
        // Radii 1 and 3 give radius 2, half width 1, volume 8 pi and outer area 6 pi. Two equal
        // radii give zero width and volume but keep their outer area.
        rings.push_back({.radius = (inner + outer) / 2,
                         .outer_radius = outer,
                         .half_width = (outer - inner) / 2,
                         .volume = pi * (outer * outer - inner * inner),
                         .outer_area = 2 * pi * outer});
    }
    return rings;
}

GeneratedMesh radial_mesh(const RadialGrid& grid, RadialOrder order) {
    // The three counts add up to the number of radii, one more than the rings.
    GeneratedMesh mesh{
        .header = formatted("ELEME --- {4I5,F10.5,F10.3}", grid.ring_count(), grid.listed_count,
                            grid.equidistant_count, grid.logarithmic_count, grid.radii.front(),
                            grid.radii.back()),
        .element_fields = ElementFields::no_modifier_or_y};
    const std::vector<Ring> rings = rings_between(grid.radii);
    add_elements(mesh, rings, grid.thicknesses, order);
    add_radial_connections(mesh, rings, grid.thicknesses);
    add_vertical_connections(mesh, rings, grid.thicknesses);
    return mesh;
}

}  // namespace quarzel::meshing
