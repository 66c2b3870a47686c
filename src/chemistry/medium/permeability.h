// How the permeability and the capillary pressure of a block follow its porosity.
#pragma once

#include "chemistry/block.h"
#include "model/rock.h"

namespace quarzel::chemistry {

struct PoreSpace {
    double porosity = 0;
    Permeability permeability{};
};

/// The permeability that goes with `now.porosity`; where the law gives none, `now.permeability`
/// (PERMCHG). `initial` is the block at the start of the run. A result that is not finite is an
/// Error.
Permeability changed_permeability(const PermeabilityLaw& law, const PoreSpace& initial,
                                  const PoreSpace& now, const Rock& rock);

/// Laws 5 and 15 take a1 for the porosity at which the medium closes.
bool has_critical_porosity(const PermeabilityLaw& law);

/// The factor on the rock's capillary pressure for a block with this pore space (LEVSCALE).
double capillary_scale(const PoreSpace& now, const Rock& rock);

}  // namespace quarzel::chemistry
