// What the minerals of one block do to its pore space: porosity, permeability, capillary pressure
// and reactive surfaces.
#pragma once

#include <optional>
#include <span>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "model/flow_field.h"
#include "model/rock.h"

namespace quarzel::chemistry {

struct PoreSpace {
    double porosity = 0;
    Permeability permeability{};
};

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

/// The permeability that goes with `now.porosity`; where the law gives none, `now.permeability`
/// (PERMCHG). `initial` is the block at the start of the run. A result that is not finite is an
/// Error.
Permeability changed_permeability(const PermeabilityLaw& law, const PoreSpace& initial,
                                  const PoreSpace& now, const Rock& rock);

/// The factor on the rock's capillary pressure for a block with this pore space (LEVSCALE).
double capillary_scale(const PoreSpace& now, const Rock& rock);

/// Turns an area in m2 per m3 of medium into the wetted area per kg of water.
double wetted_area_factor(double porosity, const ElementFlow& flow);

/// Fills `areas` with the surface of each kinetic mineral, m2 per kg of water (RSFAREA). The
/// members of a solid solution share the sum of their surfaces (ADD_SURF).
void find_reactive_areas(const ChemicalSystem& system, const BlockSetting& setting,
                         const BlockState& block, double porosity, const ElementFlow& flow,
                         std::span<double> areas);

}  // namespace quarzel::chemistry
