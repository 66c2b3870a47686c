/*
 * Tracks how far the clays of a block have swollen and subtracts the volume of its minerals from
 * the whole to get the porosity. The fraction that update_swelling stores in the block enters
 * through molar_volume, so it has to be brought up to date before porosity_left is called.
 */
#include "chemistry/medium/porosity.h"

#include <algorithm>
#include <optional>
#include <span>

namespace quarzel::chemistry {

std::optional<SwellingLaw> find_swelling_law(std::span<const Rock> rocks) {
    for (const Rock& rock : rocks) {
        if (rock.name == "SWELL" || rock.name == "swell") {
            return SwellingLaw{.threshold = rock.grain_density, .max_fraction = rock.porosity};
        }
    }
    return std::nullopt;
}

void update_swelling(const SwellingLaw& law, BlockState& block) {
    Swelling& swelling = block.swelling;
    if (!swelling.ionic_strength) swelling.ionic_strength = block.ionic_strength;
    // At or above the threshold neither the fraction nor the stored strength moves, so the next
    // change is measured from the last strength kept.
    if (block.ionic_strength >= law.threshold) return;

    const double drop = std::min(*swelling.ionic_strength, law.threshold) - block.ionic_strength;
    const double growth = drop * law.max_fraction / law.threshold;
    swelling.fraction = std::min(swelling.fraction + growth, law.max_fraction);
    swelling.ionic_strength = block.ionic_strength;
}

double molar_volume(const Mineral& mineral, const BlockState& block) {
    const bool swollen = block.swelling.fraction != 0 &&
                         (mineral.name.starts_with("swell") || mineral.name.starts_with("SWELL"));
    // The fraction refers to the swollen volume, hence the division: 0.2 makes the mineral 1.25
    // times as large.
    return swollen ? mineral.molar_volume / (1 - block.swelling.fraction) : mineral.molar_volume;
}

double porosity_left(const ChemicalSystem& system, const BlockState& block) {
    double minerals = 0;
    for (std::size_t m = 0; m < system.minerals.size(); ++m) {
        minerals += block.mineral[m] * molar_volume(system.minerals[m], block);
    }
    return std::max(1 - minerals - block.inert_fraction, 0.0);
}

}  // namespace quarzel::chemistry
