/*
 * Resolves the solver options against the equation count and the active elements, prints the
 * result, and bundles it with references to mesh and diagnostics, which must outlive the returned
 * context.
 */
#include "solvers/context.h"

#include "solvers/output/settings_report.h"

namespace quarzel::solvers {

SolverContext set_up_solvers(const Options& options, const Mesh& mesh, RunFiles files,
                             Printer& diagnostics) {
    files.versions.note("SINSUB", "settle the options of the linear solvers");
    const SolverSettings settings =
        resolve_settings(options.solver, options.dimensions.equations, mesh.active_count);
    print_settings(files.flow_out, options, settings);
    return {settings, mesh, files, diagnostics, options.print.solver};
}

}  // namespace quarzel::solvers
