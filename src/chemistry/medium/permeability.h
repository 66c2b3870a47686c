// How the permeability and the capillary pressure of a block follow its porosity.
#pragma once

#include <optional>
#include <string>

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

/// Why the law has no value at some porosity whatever the block, as "a1 of law 15: ...", or
/// nothing.
std::optional<std::string> flaw_in_parameters(const PermeabilityLaw& law);

/// Why the law has no value for a block with these pores at the start, as "a porosity of ...", or
/// nothing.
std::optional<std::string> flaw_at_start(const PermeabilityLaw& law, const PoreSpace& initial,
                                         const Rock& rock);

/// The factor on the rock's capillary pressure for a block with this pore space (LEVSCALE).
double capillary_scale(const PoreSpace& now, const Rock& rock);

}  // namespace quarzel::chemistry
