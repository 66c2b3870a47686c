/*
 * Finds the surface that each kinetic mineral offers to the water of a block. Each area is first
 * worked out per volume of medium from the mineral's amount or grain size, then scaled to a kg of
 * water, and last summed within the solid solutions.
 */
#include "chemistry/medium/reactive_area.h"

#include <algorithm>
#include <span>

#include "chemistry/medium/porosity.h"

namespace quarzel::chemistry {
namespace {

/// The surface of one kinetic mineral, m2 per m3 of medium.
double mineral_area(const Mineral& mineral, const ReactiveSurface& surface, double amount,
                    double volume_per_mole, double porosity) {
    constexpr double half_pi = 1.5707963268;  // spheres in cubic packing
    // An absent mineral is given the surface of the grains it could grow on; without a grain
    // radius the seed below serves instead.
    if (surface.grain_radius > 0 && amount < negligible_amount) {
        return half_pi / surface.grain_radius;
    }
    // Reads the kinetic data unchecked, so only minerals from equilibrium_count on may be passed
    // in.
    const double seed = (1 - porosity) * mineral.kinetics->seed_volume_fraction / volume_per_mole;
    return volume_per_mole * std::max(seed, amount) * surface.specific_area;
}

void share_solid_solution_areas(const ChemicalSystem& system, std::span<double> areas) {
    const std::size_t first = system.equilibrium_count;
    for (const auto& members : system.solid_solutions) {
        double sum = 0;
        for (const std::size_t m : members) {
            if (m >= first) sum += areas[m - first];
        }
        // A mineral that belongs to two solutions enters the second with the sum of the first.
        for (const std::size_t m : members) {
            if (m >= first) areas[m - first] = sum;
        }
    }
}

}  // namespace

double wetted_area_factor(double porosity, const ElementFlow& flow) {
    const double active = flow.active_fracture_factor;
    if (active > 0 && active < flow.liquid_saturation) {
        return active / (porosity * brine_density(flow) * flow.liquid_saturation);
    }
    return 1 / (porosity * brine_density(flow));
}

void find_reactive_areas(const ChemicalSystem& system, const BlockSetting& setting,
                         const BlockState& block, double porosity, const ElementFlow& flow,
                         std::span<double> areas) {
    const double wetted = wetted_area_factor(porosity, flow);
    for (std::size_t k = 0; k < system.kinetic_count(); ++k) {
        const std::size_t m = system.equilibrium_count + k;
        const Mineral& mineral = system.minerals[m];
        // Surfaces and areas are counted by kinetic mineral, k, but amounts by all minerals, m;
        // `areas` needs room for kinetic_count entries.
        areas[k] = wetted * mineral_area(mineral, setting.reactive_surfaces[k], block.mineral[m],
                                         molar_volume(mineral, block), porosity);
    }
    share_solid_solution_areas(system, areas);
}

}  // namespace quarzel::chemistry
