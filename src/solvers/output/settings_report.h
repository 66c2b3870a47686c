#pragma once

#include "model/options.h"
#include "records/printer.h"
#include "solvers/settings.h"

namespace quarzel::solvers {

/// The solver section of flow.out, with a warning for each word that was not taken as given.
void print_settings(Printer& out, const Options& options, const SolverSettings& settings);

}  // namespace quarzel::solvers
