/*
 * Takes a request for the sparse direct solver as far as its printed output, then ends the run by
 * throwing. The entries are copied out of the matrix, scaled in that copy when the settings ask
 * for it, and printed. The caller's matrix keeps its values, and no system is solved.
 */
#include "solvers/sparse_direct.h"

#include <cmath>
#include <vector>

#include "solvers/output/solve_report.h"
#include "solvers/scaling.h"

namespace quarzel::solvers {
namespace {

// Under first_iteration, a moment with iteration 1 is scaled and one with iteration 2 is not.
bool scaling_is_due(SolverRequest::Scaling scaling, const Moment& moment) {
    return scaling == SolverRequest::Scaling::always ||
           (scaling == SolverRequest::Scaling::first_iteration && moment.iteration == 1);
}

void scale_entries(std::vector<Entry>& entries, std::size_t order, RunFiles files) {
    files.versions.note("MC19A", "scale the rows and columns of a sparse matrix");
    const auto logarithms = find_scaling(order, entries, files.flow_out);
    // Without a scaling the entries stay as they are, and the run goes on to print them.
    if (!logarithms) return;
    for (Entry& entry : entries) {
        // The factors are logarithms, so adding them multiplies the scales: row 0.5 and column
        // -0.5 give exp(0) = 1.
        entry.value *= std::exp(logarithms->row[entry.row] + logarithms->column[entry.column]);
    }
}

}  // namespace

void hand_to_sparse_direct_solver(SolverContext& context, const BlockMatrix& matrix,
                                  const Moment& moment) {
    const RunFiles files = context.files;
    files.versions.note("LINEQ1", "interface to the sparse direct solver");
    ++context.flow_solves;
    std::vector<Entry> entries = matrix.entries();
    if (scaling_is_due(context.settings.scaling, moment)) {
        scale_entries(entries, matrix.order(), files);
    }
    print_sparse_direct_start(context, matrix.order(), entries);
    note_timer(context);

    stop_at_sparse_direct_entry(context, "MA28A", "stands in for the sparse direct solver");
}

void stop_at_sparse_direct_entry(const SolverContext& context, std::string_view entry,
                                 std::string_view description) {
    context.files.versions.note(entry, description);
    context.files.console.line(" MA28 is not available -- use a different solver");
    throw Error(context.settings.where,
                "solver 1 (MA28) is not available; choose 2 to 6 in MOP(21) or block SOLVR");
}

}  // namespace quarzel::solvers
