/*
 * Turns the course of the linear solves into text: what enters a solve, how it went and why it
 * could not be done. The public functions build their messages from the helpers in the unnamed
 * namespace, so flow and transport share tables, frames and wording. Text goes to
 * context.files.flow_out, to context.diagnostics or to a Printer the caller hands over. Listings
 * of matrices and solutions first compare context.print_level with a threshold, while warnings and
 * errors appear at any level. Nothing here changes a matrix or a setting, or ends the run.
 */
#include "solvers/output/solve_report.h"

#include <algorithm>

namespace quarzel::solvers {
namespace {

// Puts five triples on a line, so 12 entries give lines of 5, 5 and 2, and an empty list gives no
// line at all. Indices count from 0 in memory and from 1 on paper.
void print_entries(Printer& out, std::span<const Entry> entries) {
    constexpr std::size_t per_line = 5;
    const Layout triple = " {2I5,E14.6}";
    for (std::size_t first = 0; first < entries.size(); first += per_line) {
        std::string line;
        // The last group may be short. A subspan must not reach past the end of its span, so the
        // count is cut to what is left.
        for (const Entry& entry :
             entries.subspan(first, std::min(per_line, entries.size() - first))) {
            line += formatted(triple, entry.row + 1, entry.column + 1, entry.value);
        }
        out.line(line);
    }
}

void print_matrix(Printer& out, std::span<const Entry> entries) {
    out.line("\n MATRIX OF COEFFICIENTS\n");
    print_entries(out, entries);
}

// The values of one element must lie side by side, in the order of the mesh's elements. With 6
// values and 2 equations there are three rows, the last holding values 4 and 5.
void print_solution(const SolverContext& context, std::string_view order_of_values,
                    std::span<const double> solution, std::size_t equations) {
    if (context.print_level < print_level::solution) return;
    Printer& out = context.files.flow_out;
    out.print("\n ===== INCREMENTS ====   {A}\n", order_of_values);
    const Layout row = "       AT ELEMENT *{A5}*   {8(1X,E12.6)}";
    // This is a whole-number division, so equations must not be 0. The quotient must not exceed
    // the number of mesh elements either, because the same index looks up the name.
    for (std::size_t element = 0; element < solution.size() / equations; ++element) {
        out.print(row, context.mesh.elements[element].name,
                  solution.subspan(element * equations, equations));
    }
}

// Common start of both reset messages. Each caller then adds in its own words what follows from
// the zeros.
void print_share_of_zeros(Printer& out, const Census& census) {
    out.line();
    print_warning_frame(out);
    out.print("{T14,F5.2}% of the elements on the main diagonal of the Jacobian matrix are zeros",
              census.percent());
}

void open_error_frame(Printer& out) {
    out.print("\n\n{20('ERROR-')}\n");
}

// The title is text only: control returns to the caller as after any other message.
void open_abort_frame(Printer& out) {
    open_error_frame(out);
    out.print("{T33}       S I M U L A T I O N   A B O R T E D");
}

void close_error_frame(Printer& out) {
    out.print("\n{20('ERROR-')}");
}

// Leaves the frame open, so that the flow message can add a line on storage before closing it.
void print_needed_diagonals(Printer& out, const BandShape& shape) {
    out.print(
        "{T40}DECLARED BANDWIDTH SMALLER THAN NEEDED\n"
        "{T33}        PLEASE CORRECT AND TRY AGAIN\n\n"
        "{T20}THE NUMBER OF NEEDED DIAGONALS IS{I4} WHILE THE AVAILABLE NUMBER IS {I4}",
        shape.diagonals(), shape.available_diagonals());
}

// Closes the frame itself, unlike print_needed_diagonals. Callers only open one; closing it again
// would print the last line twice.
void print_zero_pivot(Printer& out, int pivot) {
    out.print(
        "{T24}THE UPPER TRIANGULAR MATRIX ELEMENT U(I,I) IS EXACTLY ZERO AT I = {I5}\n"
        "{T38}THE FACTORIZATION IS COMPLETED BUT DIVISION\n"
        "{T38}BY ZERO WILL OCCUR IF SOLUTION IS ATTEMPTED",
        pivot);
    close_error_frame(out);
}

}  // namespace

void print_warning_frame(Printer& out) {
    out.print("\n {15('WARNING-')}\n");
}

// Written to the diagnostics at any print level, with the codes the context holds at the moment of
// the call.
void print_flow_census(const SolverContext& context, const Moment& moment, const Census& census) {
    context.diagnostics.print(
        " At KCYC={I5} and ITER={I5}, IZEROD={I5}, ZPROCS = {A2} and OPROCS = {A2}", moment.step,
        moment.iteration, census.zeros, code_of(context.settings.zero_repair),
        code_of(context.settings.elimination));
}

// Only announces the reset. The refused code is read from the context, so the call must come while
// the context still holds it; afterwards the message would name O0 as the code that cannot be
// used.
void print_flow_elimination_reset(const SolverContext& context, const Census& census) {
    print_share_of_zeros(context.files.flow_out, census);
    context.files.flow_out.print(
        "{T14}The matrix preprocessor OPROCS = {A2} cannot be used\n"
        "{T14}Action taken: reset OPROCS to *O0* (no O-preprocessing); continue execution.",
        code_of(context.settings.elimination));
}

void print_flow_start(const SolverContext& context, const Moment& moment, const BlockMatrix& matrix,
                      const Census& census) {
    if (context.print_level < print_level::summary) return;
    Printer& out = context.files.flow_out;
    out.print(
        " !!!!! L I N E Q !!!!!  at [KCYC, ITER] = [{I5},{I3}]   ICALL ={I5}   N ={I4}   NZ ={I8}"
        "   IZEROD ={I7}   or{F6.2} % zeros",
        moment.step, moment.iteration, context.flow_solves, matrix.order(), matrix.entry_count(),
        census.zeros, census.percent());
    // The summary line needs level 1 and the entries level 7, so the listing never appears without
    // its heading line.
    if (context.print_level >= print_level::matrix) print_matrix(out, matrix.entries());
}

// Shares the summary threshold with the start line but writes to the diagnostics. The running
// total is the caller's to keep, as nothing is summed here.
void print_flow_iterations(const SolverContext& context, const Moment& moment,
                           const KrylovResult& result, long long total_iterations) {
    if (context.print_level < print_level::summary) return;
    context.diagnostics.print(
        "{T5} At [{I4},{I3}] DELT={E12.6} IERR={I1}& ERR={1PE12.6} IT={I5} ITC={I10}", moment.step,
        moment.iteration, moment.step_length, static_cast<int>(result.code), result.error,
        result.iterations, total_iterations);
}

void print_flow_solution(const SolverContext& context, std::span<const double> solution,
                         std::size_t equations) {
    print_solution(context, "in order of primary variables", solution, equations);
}

void print_transport_census(const SolverContext& context, const Moment& moment,
                            const Census& census) {
    context.diagnostics.print("\n At KCYC={I5} and ITER={I5}, IZEROD={I5} and ZPROCS = {A2}",
                              moment.step, moment.iteration, census.zeros,
                              code_of(context.settings.zero_repair));
}

void print_transport_elimination_reset(const SolverContext& context, const Census& census) {
    print_share_of_zeros(context.files.flow_out, census);
    context.files.flow_out.print(
        "The matrix preprocessor OPROCS = {A2} cannot be used continue execution.",
        code_of(context.settings.elimination));
}

// The order and the number of entries come from the matrix, but the listing comes from
// entries_as_given. The two need not agree in length or values.
void print_transport_start(const SolverContext& context, const BlockMatrix& matrix,
                           std::span<const Entry> entries_as_given) {
    if (context.print_level < print_level::summary) return;
    Printer& out = context.files.flow_out;
    out.print("\n !!!!! L I N E Q !!!!!     !!!!!     !!!!!     MA ={I4}   N ={I4}   NZ ={I6}",
              context.flow_solves, matrix.order(), matrix.entry_count());
    if (context.print_level >= print_level::matrix) print_matrix(out, entries_as_given);
}

// The threshold is one above that of the matrix listing: at level 7 only the entries as given are
// printed, at level 8 these as well.
void print_repaired_transport_matrix(const SolverContext& context, const BlockMatrix& matrix) {
    if (context.print_level < print_level::repaired_matrix) return;
    Printer& out = context.files.flow_out;
    out.print("\n The number of non-zero matrix elements is NNZ = {I6}\n", matrix.entry_count());
    print_entries(out, matrix.entries());
}

// Passing 1 for the equations gives each value a row and an element name of its own, so the span
// may hold at most one value for each element of the mesh.
void print_transport_solution(const SolverContext& context, std::span<const double> solution) {
    print_solution(context, "MASS BALANCES FIRST, ENERGY BALANCE LAST", solution, 1);
}

// Takes the order and the entries separately, so no BlockMatrix is needed. NZ is the length of the
// list, which counts duplicates and stored zeros too.
void print_sparse_direct_start(const SolverContext& context, std::size_t order,
                               std::span<const Entry> entries) {
    if (context.print_level < print_level::summary) return;
    Printer& out = context.files.flow_out;
    out.print("\n !!!! L I N E Q 1 !!!!     !!!!!     !!!!!     MA ={I4}   N ={I4}   NZ ={I6}",
              context.flow_solves, order, entries.size());
    if (context.print_level >= print_level::matrix) print_matrix(out, entries);
}

void note_zero_repair(VersionLog& versions) {
    versions.note("MTRXIN", "repair zeros on the main diagonal");
}

// Uses the same threshold as the two functions that print times. Change the three together, or the
// log and the printed times will disagree.
void note_timer(const SolverContext& context) {
    if (context.print_level < print_level::summary) return;
    context.files.versions.note("THYME", "time the linear solves");
}

void print_factorisation_time(const SolverContext& context, double seconds, int zero_pivot) {
    if (context.print_level < print_level::summary) return;
    context.files.flow_out.print(
        " LU DECOMPOSITION TIME = {1PE12.4}  SECONDS   **********  INFO ={I4}", seconds,
        zero_pivot);
}

void print_solution_time(const SolverContext& context, double seconds) {
    if (context.print_level < print_level::summary) return;
    context.files.flow_out.print("      SOLUTION TIME = {1PE12.4}  SECONDS", seconds);
}

// The required size is the order times the needed diagonals: an order of 100 with 7 diagonals asks
// for 700.
void print_flow_band_too_wide(Printer& out, const BandShape& shape) {
    open_abort_frame(out);
    print_needed_diagonals(out, shape);
    out.print("\n{T27}THE PARAMETER nrwork MUST BE INCREASED TO AT LEAST {I10}",
              shape.order * shape.diagonals());
    close_error_frame(out);
}

// Same frame and diagonal counts as for the flow, but without the line on nrwork.
void print_transport_band_too_wide(Printer& out, const BandShape& shape) {
    open_abort_frame(out);
    print_needed_diagonals(out, shape);
    close_error_frame(out);
}

void print_flow_zero_pivot(Printer& out, int pivot) {
    open_error_frame(out);  // the run is not aborted: a shorter step is tried
    print_zero_pivot(out, pivot);
}

void print_transport_zero_pivot(Printer& out, int pivot) {
    open_abort_frame(out);
    print_zero_pivot(out, pivot);
}

void print_too_many_pairs(Printer& out, std::size_t pairs) {
    open_abort_frame(out);
    out.print(
        "{T24}THE FIRST DIMENSION OF THE isumpp ARRAY IS INSUFFICIENT FOR THIS PROBLEM\n"
        "{T12}THE PARAMETER nconup MUST BE AT LEAST {I10}\n\n"
        "{T33}               CORRECT AND TRY AGAIN",
        pairs);
    close_error_frame(out);
}

// Has a title of its own, so it opens the plain error frame. Z4 and O4 are fixed words of the
// message, not read from the settings.
void print_zero_determinant(Printer& out) {
    open_error_frame(out);
    out.print(
        "{T40}      S I M U L A T I O N   H A L T E D\n"
        "{T35}THE DETERMINANT OF THE MAIN DIAGONAL SUBMATRIX IS ZERO\n"
        "{T31}Preprocessors ZPROCS = Z4 and OPROCS = O4 cannot be used! \n"
        "{T40}        PLEASE CORRECT AND TRY AGAIN\n");
    close_error_frame(out);
}

}  // namespace quarzel::solvers
