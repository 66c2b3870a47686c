#pragma once

#include <cstddef>

#include "model/mesh.h"
#include "model/options.h"
#include "records/run_files.h"
#include "solvers/settings.h"

namespace quarzel::solvers {

/// What the flow and transport solves of one run share. It must outlive their solvers.
struct SolverContext {
    SolverSettings settings;  // a solve that meets too many zeros switches OPROCS off for all
    const Mesh& mesh;         // for the names of the elements
    RunFiles files;
    Printer& diagnostics;  // the file LINEQ
    int print_level = 0;   // MOP(6)
    int flow_solves = 0;   // NLSOLV
};

/// Settles the solver words and prints the solver section of flow.out (SINSUB).
SolverContext set_up_solvers(const Options& options, const Mesh& mesh, RunFiles files,
                             Printer& diagnostics);

}  // namespace quarzel::solvers
