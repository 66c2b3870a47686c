/*
 * Prints the solver's settings as a page of the run's output: banner, method, iteration limits and
 * preprocessing codes. Two sources are read side by side, the request as it was given and the
 * settings that came of it; a method that differs between them, or a code that cannot be used,
 * brings a notice. Nothing is changed here, so the settings must be complete before the call.
 */
#include "solvers/output/settings_report.h"

#include "solvers/output/solve_report.h"

namespace quarzel::solvers {
namespace {

// The form feed starts a new page, and {T130} sets each closing star under the last of the 130 in
// the rule.
void print_banner(Printer& out, const SolverRequest& request) {
    out.print(
        "\f\n{130('*')}\n*{T130}*\n"
        "*{T29}M A T R I X   S O L V E R   A N D   R E L E V A N T   I N F O R M A T I O N{T130}*\n"
        "*{T130}*\n{130('*')}\n");
    out.line(
        request.from_solvr_block
            ? "    The solver is determined from the SOLVR data block - MOP(21) IS OVERRIDEN !!!\n"
            : "    The solver is determined from MOP(21)");
}

void print_method(Printer& out, const SolverRequest& request, Method method) {
    // A request of 9 that was resolved to 3 prints the reset notice for 9 and then the list headed
    // by 3. The notice names 3 as fixed text, so it is right only while that is the replacement.
    if (request.method != static_cast<int>(method)) {
        out.print(
            "{T5}The solution method indicator MATSLV = {I2,5X}"
            "- reset internally to the default, MATSLV = 3",
            request.method);
    }
    out.print(
        "\n{T5}The solution method indicator MATSLV = {I2}\n"
        "{T10}MATSLV = 1: SUBROUTINE MA28   - Direct solver using LU decomposition \n"
        "{T10}MATSLV = 2: SUBROUTINE DSLUBC - BI-CONJUGATE GRADIENT SOLVER\n"
        "{T42}Incomplete LU factorization preconditioning\n"
        "{T10}MATSLV = 3: SUBROUTINE DSLUCS (DEFAULT) - "
        "Lanczos-type Conjugate Gradient Squared solver \n"
        "{T52}Incomplete LU factorization preconditioning\n"
        "{T10}MATSLV = 4: SUBROUTINE DSLUGM - "
        "Generalized Minimum Residual Conjugate Gradient solver\n"
        "{T42}Incomplete LU factorization preconditioning\n"
        "{T10}MATSLV = 5: SUBROUTINE DLUSTB - STABILIZED BI-CONJUGATE GRADIENT SOLVER \n"
        "{T42}Incomplete LU factorization preconditioning\n"
        "{T10}MATSLV = 6: SUBROUTINE LUBAND - Direct solver using LU decomposition \n",
        static_cast<int>(method));
}

// The three values fill the descriptors in order: fraction, tolerance, limit. The ranges in the
// text are not checked here.
void print_iteration_words(Printer& out, const SolverSettings& settings) {
    out.print(
        "{T5}RITMAX: Maximum # of CG iterations as fraction of the total number of equations "
        "{T95}= {1PE12.5}\n"
        "{T10}(0.0 < RITMAX <= 1.0,   Default = 0.1)\n"
        "{T5}CLOSUR: Convergence criterion for the CG iterations  {T95}= {1PE12.5}\n"
        "{T10}(1.0e-12 <= CLOSUR <= 1.0e-6,  Default = 1.0e-6)\n"
        "{T5}NMAXIT: Maximum # of CG iterations - "
        "not to exceed the total number of equations NELA*NEQ{T95}= {I5}\n"
        "{T10}(20 < NMAXIT <= NREDM)\n",
        settings.iteration_fraction, settings.stopping.tolerance, settings.stopping.max_iterations);
}

/// `given` is the code of the Z or the O preprocessing, and `none` the only one that was allowed.
void warn_of_unusable_code(Printer& out, Method method, std::string_view given,
                           std::string_view none) {
    if (given == none) return;
    // The letter comes from the allowed code, so one text serves both kinds: Z2 given where only
    // Z0 is allowed prints ZPROCS = Z2 reset to *Z0*.
    const char family = none.front();
    print_warning_frame(out);
    out.print(
        "{T14}For MATSLV = {I1}, no {A}-preprocessing can be used.\n"
        "{T14}Action taken: reset {A}PROCS = {A2} to *{A}*; continue execution",
        static_cast<int>(method), family, family, given, none);
}

void warn_of_unknown_code(Printer& out, std::string_view given, std::string_view used) {
    // The unknown code may begin with anything, or be empty, so the letter is taken from its
    // replacement: X7 replaced by Z1 is reported under ZPROCS.
    const char family = used.front();
    print_warning_frame(out);
    out.print(
        "{T14}Unknown matrix preprocessing option {A}PROCS = {A2}\n"
        "{T14}Action taken: reset {A}PROCS to *{A}*; continue execution",
        family, given, family, used);
}

void print_preprocessing_warnings(Printer& out, const SolverRequest& request, Method method) {
    const std::string& z_code = request.z_preprocessing;
    const std::string& o_code = request.o_preprocessing;
    // Iterative methods accept each code that the lookups know; the others accept none but Z0 and
    // O0, so even a known code such as Z3 draws a warning there.
    if (is_iterative(method)) {
        if (!zero_repair_named(z_code)) warn_of_unknown_code(out, z_code, "Z1");
        if (!elimination_named(o_code)) warn_of_unknown_code(out, o_code, "O0");
    } else {
        warn_of_unusable_code(out, method, z_code, "Z0");
        warn_of_unusable_code(out, method, o_code, "O0");
    }
}

// The codes are made from the settings, not copied from the request, and can differ from what the
// input asked for.
void print_preprocessing(Printer& out, const SolverSettings& settings) {
    out.print(
        "\n{T5}The matrix Z-preprocessing system is ZPROCS = {A2}\n\n"
        "{T10}ZPROCS = Z0: No Z-preprocessing; default for NEQ = 1 and for MATSLV = 1, 6\n"
        "{T10}ZPROCS = Z1: Replacement of zeros on the main-diagonal by a small number; \n"
        "{T24}default for NEQ > 1 and for 1 < MATSLV < 6\n"
        "{T10}ZPROCS = Z2: Linear combination of equations in each element "
        "to produce non-zero main diagonal entries\n"
        "{T10}ZPROCS = Z3: Normalization of equations, followed by Z2\n"
        "{T10}ZPROCS = Z4: Same as in OPROCS = O4\n",
        code_of(settings.zero_repair));
    out.print(
        "\n{T5}The matrix O-preprocessing system is OPROCS = {A2}\n\n"
        "{T10}OPROCS = O0: No O-preprocessing; default for NEQ = 1 and for MATSLV = 1, 6\n"
        "{T10}OPROCS = O1: Elimination of lower half of the main-diagonal submatrix "
        "with center pivoting\n"
        "{T10}OPROCS = O2: O1+Elimination of upper half of the main-diagonal submatrix "
        "with center pivoting\n"
        "{T10}OPROCS = O3: O2+Normalization - Results in unit main-diagonal submatrices \n"
        "{T10}OPROCS = O4: pre-processing which results in unit main-diagonal submatrices "
        "without center pivoting\n",
        code_of(settings.elimination));
}

}  // namespace

void print_settings(Printer& out, const Options& options, const SolverSettings& settings) {
    const SolverRequest& request = options.solver;
    print_banner(out, request);
    print_method(out, request, settings.method);
    if (is_iterative(settings.method)) print_iteration_words(out, settings);
    // Without that block no warning is printed, whatever the request's codes hold.
    if (request.from_solvr_block) print_preprocessing_warnings(out, request, settings.method);
    // A notice only: the codes printed next come from the settings as they stand.
    if (options.dimensions.equations == 1) {
        out.line(" !!!!! NEQ=1; do not perform any matrix preprocessing");
    }
    print_preprocessing(out, settings);
}

}  // namespace quarzel::solvers
