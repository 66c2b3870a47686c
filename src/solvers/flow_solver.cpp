/*
 * Solves one linear system of the flow by a direct or an iterative method and leaves the solution
 * in place of the residuals. An iterative solve first counts the zeros on the diagonal; the count
 * decides whether they are repaired and may switch the elimination off in the shared settings. The
 * band and iterative solvers are made on first use and kept for later matrices.
 */
#include "solvers/flow_solver.h"

#include "solvers/output/solve_report.h"
#include "solvers/preprocessing.h"
#include "solvers/sparse_direct.h"
#include "solvers/timed_solves.h"

namespace quarzel::solvers {
namespace {

constexpr std::size_t preprocessing_pair_capacity = 22000;  // nconup

/// What every preprocessing but Z1 needs: the blocks that couple each element to its neighbours.
void prepare_row_operations(const SolverContext& context, const BlockMatrix& jacobian) {
    context.files.versions.note("ELINDX", "list the neighbours of the elements");
    context.files.versions.note("REASSN", "locate the blocks of the Jacobian matrix");
    const std::size_t pairs = jacobian.pattern().links.size();
    // Exactly 22000 pairs still pass; 22001 are reported in flow.out and end in an exception.
    if (pairs > preprocessing_pair_capacity) {
        print_too_many_pairs(context.files.flow_out, pairs);
        throw Error(context.settings.where, "too many connections for matrix preprocessing");
    }
}

}  // namespace

FlowSolver::FlowSolver(SolverContext& context) : context_(context) {}

// Defined here, where the two solver types held by `unique_ptr` are complete; the header only
// declares them.
FlowSolver::~FlowSolver() = default;

Outcome FlowSolver::solve(BlockMatrix& jacobian, std::span<double> residuals,
                          const Moment& moment) {
    const Method method = context_.settings.method;
    if (method == Method::sparse_direct) hand_to_sparse_direct_solver(context_, jacobian, moment);
    context_.files.versions.note("LINEQ", "interface to the linear solvers for the flow");
    ++context_.flow_solves;
    // The census has to come before the report, which is given its count.
    if (is_iterative(method)) take_census(jacobian, moment);
    print_flow_start(context_, moment, jacobian, {diagonal_zeros_, jacobian.order()});

    const std::span<double> solution = residuals.first(jacobian.order());
    const Outcome outcome = is_iterative(method) ? solve_iteratively(jacobian, solution, moment)
                                                 : solve_directly(jacobian, solution);
    if (!outcome.failed()) print_flow_solution(context_, solution, jacobian.block_size());
    return outcome;
}

void FlowSolver::take_census(const BlockMatrix& jacobian, const Moment& moment) {
    const Census census{count_diagonal_zeros(jacobian), jacobian.order()};
    // Compared before the new count is stored, so only a change is printed; a first matrix without
    // zeros prints nothing, since the count starts at 0.
    if (census.zeros != diagonal_zeros_) print_flow_census(context_, moment, census);
    diagonal_zeros_ = census.zeros;
    if (elimination_is_unsafe(context_.settings, census.zeros, census.order)) {
        print_flow_elimination_reset(context_, census);
        // The context is shared, so this outlasts the solve: later solves find the elimination off
        // too.
        context_.settings.elimination = Elimination::none;
    }
}

void FlowSolver::preprocess(BlockMatrix& jacobian, std::span<double> residuals) {
    const ZeroRepair repair =
        diagonal_zeros_ > 0 ? context_.settings.zero_repair : ZeroRepair::none;
    const Elimination elimination = context_.settings.elimination;
    // Relies on the order of the enumerators: a repair up to `replace`, without elimination, does
    // not use the neighbours' blocks.
    if (repair > ZeroRepair::replace || elimination != Elimination::none) {
        prepare_row_operations(context_, jacobian);
    }
    VersionLog& versions = context_.files.versions;
    if (repair != ZeroRepair::none || elimination == Elimination::normalise_by_row) {
        note_zero_repair(versions);
    }
    if (elimination != Elimination::none && elimination != Elimination::normalise_by_row) {
        versions.note("MTRXPR", "eliminate within the main-diagonal blocks");
    }
    // The repair goes first, so the elimination works on the repaired matrix. Without the
    // qualifier the member function would hide these two.
    solvers::preprocess(repair, jacobian, residuals);
    solvers::preprocess(elimination, jacobian, residuals);
}

Outcome FlowSolver::solve_directly(const BlockMatrix& jacobian, std::span<double> residuals) {
    // The shape comes from the first matrix alone. A band that does not fit throws before `band_`
    // is set, so a later call would check again.
    if (!band_) {
        const BandShape shape(jacobian);
        if (!shape.fits()) {
            print_flow_band_too_wide(context_.files.flow_out, shape);
            throw Error(context_.settings.where,
                        band_complaint(shape) + "; choose 2 to 5 in MOP(21) or block SOLVR");
        }
        band_ = std::make_unique<BandSolver>(shape);
    }
    const Outcome outcome = timed_solve(context_, *band_, &jacobian, residuals);
    if (outcome.status == Outcome::Status::zero_pivot) {
        print_flow_zero_pivot(context_.files.flow_out, band_->zero_pivot());
    }
    return outcome;
}

Outcome FlowSolver::solve_iteratively(BlockMatrix& jacobian, std::span<double> residuals,
                                      const Moment& moment) {
    if (!iterative_) {
        iterative_ = std::make_unique<IterativeSolver>(context_.settings.method, jacobian);
    }
    preprocess(jacobian, residuals);
    const IterativeResult result = timed_solve(context_, *iterative_, &jacobian, residuals);
    // Iterations of a failed solve count as well.
    total_iterations_ += result.krylov.iterations;
    print_flow_iterations(context_, moment, result.krylov, total_iterations_);
    return result.outcome;
}

}  // namespace quarzel::solvers
