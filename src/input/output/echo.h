#pragma once

#include "input/flow_input.h"
#include "input/problem.h"

namespace quarzel::input {

/// Lists the input in flow.out as it was understood (INDATA). The problem may be a refused one.
void print_echo(const FlowInput& input, const Problem& problem, RunFiles files);

}  // namespace quarzel::input
