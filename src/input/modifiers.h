// Permeability and porosity that vary from element to element within a rock.
#pragma once

#include <vector>

#include "model/flow_state.h"
#include "model/mesh.h"
#include "model/options.h"
#include "model/rock.h"
#include "records/run_files.h"

namespace quarzel::input {

/// Settles the elements' permeability modifiers by the rock named SEED, if there is one, and
/// explains them in flow.out (PMIN).
void set_permeability_modifiers(const std::vector<Rock>& rocks, Mesh& mesh, RunFiles files);

/// Turns the modifiers into lasting changes of the medium and sets them to 1, before the first step
/// (MODIFY_POROPERM_KESTREL). StartFactors::none changes nothing.
void apply_start_factors(ReactiveOptions::StartFactors factors, Mesh& mesh, Medium& medium);

}  // namespace quarzel::input
