#pragma once

#include <optional>

#include "input/problem.h"

namespace quarzel::input {

/// The first reason why a loaded problem cannot give a sound result. A run of no steps (MCYC = 0)
/// only shows its input, and has none.
std::optional<Error> find_flaw(const FlowInput& input, const Problem& problem);

}  // namespace quarzel::input
