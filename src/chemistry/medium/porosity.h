// The pore space that the minerals of a block leave, as they form, dissolve and swell.
#pragma once

#include <optional>
#include <span>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "model/rock.h"

namespace quarzel::chemistry {

/// Clays swell in proportion as the ionic strength falls from the threshold to zero.
struct SwellingLaw {
    double threshold = 0;     // Is, mol/kg
    double max_fraction = 0;  // Fmax, of the swollen volume
};

/// The law that a rock named SWELL holds in its density and porosity fields.
std::optional<SwellingLaw> find_swelling_law(std::span<const Rock> rocks);

/// Follows the change of the block's ionic strength since the last call (PHICHG).
void update_swelling(const SwellingLaw& law, BlockState& block);

/// The molar volume of the mineral in this block, swelling included, dm3/mol.
double molar_volume(const Mineral& mineral, const BlockState& block);

/// The share of the block that its minerals and its inert solid leave free (PHICHG).
double porosity_left(const ChemicalSystem& system, const BlockState& block);

}  // namespace quarzel::chemistry
