// The file INCON.
#pragma once

#include <optional>

#include "input/problem.h"

namespace quarzel::input {

/// Zeros for every element.
FlowState blank_state(const Mesh& mesh);

/// Fills the state and the progress of a problem whose model is there. Returns the refusal of an
/// improper file. What it leaves aside goes to flow.out and to the folder's warnings.
std::optional<Error> read_incon_file(Reader& in, const InitialOptions& options, Problem& problem,
                                     RunFiles files);

}  // namespace quarzel::input
