/*
 * Solves for one right-hand side after another with a stored matrix, which set_matrix() must
 * supply first. The first solve after that call factorises, and later ones reuse the factors. The
 * work goes to a band or an iterative solver, built at its first use and kept for later matrices.
 */
#include "solvers/transport_solver.h"

#include "solvers/output/solve_report.h"
#include "solvers/preprocessing.h"
#include "solvers/sparse_direct.h"
#include "solvers/timed_solves.h"

namespace quarzel::solvers {
namespace {

Method transport_method(int choice) {
    const bool known =
        choice >= static_cast<int>(Method::bicg) && choice <= static_cast<int>(Method::band);
    return known ? static_cast<Method>(choice) : Method::bicgstab;
}

}  // namespace

TransportSolver::TransportSolver(SolverContext& context, int choice)
    : context_(context), method_(transport_method(choice)) {}

// Defined here because unique_ptr needs the complete solver types to delete them, and the header
// only declares them.
TransportSolver::~TransportSolver() = default;

void TransportSolver::set_matrix(const BlockMatrix& matrix) {
    matrix_ = matrix;
    factorised_ = false;
    // Copied now, since the iterative path may replace zeros in matrix_ before a later solve
    // prints.
    if (context_.print_level >= print_level::matrix) entries_as_given_ = matrix.entries();
    // A band method gets a count of 0, which turns off both the census and the repair.
    diagonal_zeros_ = is_iterative(method_) ? count_diagonal_zeros(matrix) : 0;
}

Outcome TransportSolver::solve(std::span<double> right_hand_side, const Moment& moment) {
    BlockMatrix& matrix = matrix_.value();
    // The method in the settings is tested before method_ is used. The call throws, so nothing
    // below runs.
    if (context_.settings.method == Method::sparse_direct) {
        hand_to_sparse_direct_solver(context_, matrix, moment);
    }
    context_.files.versions.note("LINEQC", "interface to the linear solvers for the transport");
    if (diagonal_zeros_ > 0) report_diagonal_zeros(moment);
    print_transport_start(context_, matrix, entries_as_given_);

    // The span may be longer than the order, and the values past it are left alone. It must not be
    // shorter.
    const std::span<double> solution = right_hand_side.first(matrix.order());
    const Outcome outcome = is_iterative(method_) ? solve_iteratively(matrix, solution)
                                                  : solve_directly(matrix, solution);
    // Both paths read this flag to decide whether to factorise, so it is set only after them.
    factorised_ = true;
    if (!outcome.failed()) print_transport_solution(context_, solution);
    return outcome;
}

void TransportSolver::report_diagonal_zeros(const Moment& moment) {
    const Census census{diagonal_zeros_, matrix_->order()};
    print_transport_census(context_, moment, census);
    if (elimination_is_unsafe(context_.settings, census.zeros, census.order)) {
        print_transport_elimination_reset(context_, census);
        // This changes the settings in the context, so the reset outlasts this solve.
        context_.settings.elimination = Elimination::none;
    }
}

Outcome TransportSolver::solve_directly(const BlockMatrix& matrix,
                                        std::span<double> right_hand_side) {
    // The shape is checked only once, which relies on all matrices having the same pattern.
    if (!band_) {
        const BandShape shape(matrix);
        if (!shape.fits()) {
            print_transport_band_too_wide(context_.files.flow_out, shape);
            throw Error(Location{"solute.inp"}, band_complaint(shape) + "; choose ITRSOLV 2 to 5");
        }
        band_ = std::make_unique<BandSolver>(shape);
    }
    const Outcome outcome =
        timed_solve(context_, *band_, factorised_ ? nullptr : &matrix, right_hand_side);
    if (outcome.status == Outcome::Status::zero_pivot) {
        print_transport_zero_pivot(context_.files.flow_out, band_->zero_pivot());
    }
    return outcome;
}

Outcome TransportSolver::solve_iteratively(BlockMatrix& matrix, std::span<double> right_hand_side) {
    if (!iterative_) iterative_ = std::make_unique<IterativeSolver>(method_, matrix);
    // With one equation in an element, Z1 is the only repair that there is.
    if (!factorised_ && diagonal_zeros_ > 0 && context_.settings.zero_repair != ZeroRepair::none) {
        note_zero_repair(context_.files.versions);
        replace_diagonal_zeros(matrix);
    }
    print_repaired_transport_matrix(context_, matrix);
    return timed_solve(context_, *iterative_, factorised_ ? nullptr : &matrix, right_hand_side)
        .outcome;
}

}  // namespace quarzel::solvers
