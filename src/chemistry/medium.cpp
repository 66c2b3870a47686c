/*
 * Derives the pore space and the reactive surfaces of a block from the amounts of its minerals.
 * The swelling fraction kept in the block links the functions: update_swelling moves it, and
 * molar_volume reads it for both porosity_left and find_reactive_areas. Swelling therefore has to
 * be updated first if the porosity and the areas are to reflect the present ionic strength.
 */
#include "chemistry/medium.h"

#include <algorithm>
#include <cmath>

namespace quarzel::chemistry {
namespace {

constexpr double absent_amount = 1e-30;  // mol per litre of medium

/// The surface of one kinetic mineral, m2 per m3 of medium.
double mineral_area(const Mineral& mineral, const ReactiveSurface& surface, double amount,
                    double volume_per_mole, double porosity) {
    // A sphere of radius r in a cube of side 2r has 4 pi r^2 of surface in 8 r^3 of volume, which
    // is pi / (2 r).
    constexpr double half_pi = 1.5707963268;  // spheres in cubic packing
    if (surface.grain_radius > 0 && amount < absent_amount) return half_pi / surface.grain_radius;
    // The seed is a share of the solid, turned into an amount by the molar volume. It is a lower
    // bound on the amount, so a mineral that is nearly gone can keep some surface. With a porosity
    // of 0.3 and a seed fraction of 0.01 the bound is 0.007 of the volume.
    const double seed = (1 - porosity) * mineral.kinetics->seed_volume_fraction / volume_per_mole;
    return volume_per_mole * std::max(seed, amount) * surface.specific_area;
}

void share_solid_solution_areas(const ChemicalSystem& system, std::span<double> areas) {
    const std::size_t first = system.equilibrium_count;
    for (const auto& members : system.solid_solutions) {
        double sum = 0;
        // The sum must be complete before any member is overwritten, hence two loops. Equilibrium
        // members have no entry in `areas`, and m - first would wrap round for them. Areas of 5
        // and 7 both become 12.
        for (const std::size_t m : members) {
            if (m >= first) sum += areas[m - first];
        }
        for (const std::size_t m : members) {
            if (m >= first) areas[m - first] = sum;
        }
    }
}

}  // namespace

std::optional<SwellingLaw> find_swelling_law(std::span<const Rock> rocks) {
    // The first match wins, and only these two spellings count.
    for (const Rock& rock : rocks) {
        if (rock.name == "SWELL" || rock.name == "swell") {
            return SwellingLaw{.threshold = rock.grain_density, .max_fraction = rock.porosity};
        }
    }
    return std::nullopt;
}

void update_swelling(const SwellingLaw& law, BlockState& block) {
    Swelling& swelling = block.swelling;
    // On the first call the present strength becomes the starting point, so that call adds no
    // swelling.
    if (!swelling.ionic_strength) swelling.ionic_strength = block.ionic_strength;
    if (block.ionic_strength >= law.threshold) return;

    // Only the part of a fall below the threshold counts. With a threshold of 0.5 and a maximum of
    // 0.2, going from 0.8 to 0.4 is a drop of 0.1 and adds 0.04. A rise gives a negative drop and
    // takes swelling back.
    const double drop = std::min(*swelling.ionic_strength, law.threshold) - block.ionic_strength;
    const double growth = drop * law.max_fraction / law.threshold;
    swelling.fraction = std::min(swelling.fraction + growth, law.max_fraction);
    swelling.ionic_strength = block.ionic_strength;
}

double molar_volume(const Mineral& mineral, const BlockState& block) {
    const bool swollen = block.swelling.fraction != 0 &&
                         (mineral.name.starts_with("swell") || mineral.name.starts_with("SWELL"));
    return swollen ? mineral.molar_volume / (1 - block.swelling.fraction) : mineral.molar_volume;
}

double porosity_left(const ChemicalSystem& system, const BlockState& block) {
    double minerals = 0;
    for (std::size_t m = 0; m < system.minerals.size(); ++m) {
        minerals += block.mineral[m] * molar_volume(system.minerals[m], block);
    }
    // Minerals that outgrow the block leave a porosity of 0, not a negative one.
    return std::max(1 - minerals - block.inert_fraction, 0.0);
}

double capillary_scale(const PoreSpace& now, const Rock& rock) {
    const double porosity_ratio = rock.porosity > 0 ? now.porosity / rock.porosity : 0;
    double permeability_ratio = 0;
    for (std::size_t d = 0; d < now.permeability.size(); ++d) {
        const double reference = rock.permeability[d];
        const double ratio = reference == 0 ? 1 : now.permeability[d] / reference;
        permeability_ratio = std::max(permeability_ratio, ratio);
    }
    if (porosity_ratio <= 0 || permeability_ratio <= 0) return 1;
    return std::sqrt(porosity_ratio / permeability_ratio);
}

double wetted_area_factor(double porosity, const ElementFlow& flow) {
    // Without active fractures the saturation cancels out, as wetted surface and water shrink
    // together. With a factor of 0.4 at a saturation of 0.8 the area per kg is halved. The
    // porosity must be above 0, since both forms divide by it.
    const double active = flow.active_fracture_factor;
    if (active > 0 && active < flow.liquid_saturation) {
        return active / (porosity * flow.liquid_density * flow.liquid_saturation);
    }
    return 1 / (porosity * flow.liquid_density);
}

void find_reactive_areas(const ChemicalSystem& system, const BlockSetting& setting,
                         const BlockState& block, double porosity, const ElementFlow& flow,
                         std::span<double> areas) {
    const double wetted = wetted_area_factor(porosity, flow);
    for (std::size_t k = 0; k < system.kinetic_count(); ++k) {
        const std::size_t m = system.equilibrium_count + k;
        const Mineral& mineral = system.minerals[m];
        areas[k] = wetted * mineral_area(mineral, setting.reactive_surfaces[k], block.mineral[m],
                                         molar_volume(mineral, block), porosity);
    }
    // Sharing comes last because it needs every member's own area.
    share_solid_solution_areas(system, areas);
}

}  // namespace quarzel::chemistry
