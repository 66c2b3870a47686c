// Permeability and porosity that vary from element to element within a rock.
#pragma once

#include <optional>
#include <vector>

#include "model/flow_state.h"
#include "model/mesh.h"
#include "model/options.h"
#include "model/rock.h"
#include "records/error.h"
#include "records/run_files.h"

namespace quarzel::input {

/// Settles the elements' permeability modifiers by the rock named SEED, if there is one, and
/// explains them in flow.out (PMIN).
void set_permeability_modifiers(const std::vector<Rock>& rocks, Mesh& mesh, RunFiles files);

/// The first element whose porosity the factors of KREACT(15) 2 would take to 1 or above, pointing
/// at the field that gave its factor. A factor that leaves a porosity of 1 as it is does not count.
std::optional<Error> flaw_in_porosity_factors(ReactiveOptions::StartFactors factors,
                                              const std::vector<Rock>& rocks, const Mesh& mesh,
                                              const Medium& medium);

/// The first element with a negative permeability modifier, where the modifiers act (IPMOD, or the
/// factors of KREACT(15)), pointing at the field that gave it: its PMX, or the scale of rock SEED.
std::optional<Error> flaw_in_permeability_modifiers(ReactiveOptions::StartFactors factors,
                                                    const std::vector<Rock>& rocks,
                                                    const Mesh& mesh);

/// Turns the modifiers into lasting changes of the medium and sets them to 1, before the first step
/// (MODIFY_POROPERM_KESTREL). StartFactors::none changes nothing.
void apply_start_factors(ReactiveOptions::StartFactors factors, Mesh& mesh, Medium& medium);

}  // namespace quarzel::input
