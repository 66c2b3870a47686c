/*
 * Checks the solver for transport equations, which takes its own choice of method but shares a
 * context of settings, mesh and reports with the flow solver. One matrix is set and then used for
 * several right-hand sides, each solved in place. The tests vary the choice, the number of rows
 * without an equation and the shared settings, and then read the outcome, the reports and the
 * settings left behind.
 */
#include "solvers/transport_solver.h"

#include "solvers/systems.h"

namespace quarzel::solvers {
namespace {

using test::error_of;
using test::HasSubstr;

constexpr Moment moment{.step = 12, .iteration = 2};

/// Ten elements, of which the first few have no pore space and so no equation.
BlockMatrix matrix_with_empty_rows(std::size_t count) {
    // The links only reserve places and their blocks stay zero. The first count rows are therefore
    // entirely zero, and each other row reads 2 x = its right-hand side.
    BlockMatrix matrix(10, grid_links(10, 1), 1);
    for (std::size_t row = count; row < 10; ++row) matrix.diagonal(row)(0, 0) = 2;
    return matrix;
}

// The solver lives for this call only, but changes it makes to the settings in run.context remain
// and can be examined afterwards. Only the last right-hand side is not zero.
Outcome solve_once(SolverRun& run, int choice, const BlockMatrix& matrix) {
    TransportSolver solver(run.context, choice);
    solver.set_matrix(matrix);
    Numbers b(matrix.order());
    b.back() = 6;
    return solver.solve(b, moment);
}

TEST(TransportSolver, SolvesManyComponentsWithEachMatrix) {
    for (const int choice : {-1, 0, 2, 3, 4, 5, 6, 7}) {
        SolverRun run({.method = Method::band, .stopping = {1e-10, 20}});
        TransportSolver solver(run.context, choice);
        BlockMatrix matrix = random_matrix(30, triangle_links(6, 5), 1);
        for (int step = 0; step < 2; ++step) {
            // Changing the diagonal at both steps makes factors kept from an earlier matrix give
            // wrong answers.
            matrix.diagonal(3)(0, 0) += 5;
            solver.set_matrix(matrix);
            for (const Numbers& x : {some_solution(30), Numbers(30, 0), Numbers(30, 1e-30)}) {
                Numbers b = times(dense_copy(matrix), x);
                EXPECT_TRUE(solver.solve(b, moment).converged());
                // The tolerance follows the size of the solution, so 1e-30 is held to the same
                // relative accuracy as ordinary values. For the zero solution it is 0, and the
                // result must be exact.
                EXPECT_THAT(b, near(x, 1e-8 * x[0])) << "ITRSOLV " << choice;
            }
        }
        EXPECT_EQ(run.flow_out.text() + run.lineq.text(), "");
    }
}

TEST(TransportSolver, GetsOnlyTheReplacementOfZeros) {
    SolverRun none({.zero_repair = ZeroRepair::none});
    EXPECT_EQ(solve_once(none, 5, matrix_with_empty_rows(1)).status, Outcome::Status::zero_pivot);

    // The flow is set to normalise its equations, yet the 2 must still be printed as 2 below, and
    // only the zero on the diagonal becomes 1e-25. Print level 8 makes the solver list the matrix
    // before and after this.
    SolverRun run({.zero_repair = ZeroRepair::normalise_by_block}, 8);
    TransportSolver solver(run.context, 5);
    solver.set_matrix(matrix_of({{0, 0}, {0, 2}}, 1));
    // Each component lists the matrix anew and must again find 0 at first, so the replacement made
    // for one component may not leak into the next.
    for (int component = 0; component < 2; ++component) {
        const std::size_t start = run.flow_out.text().size();
        Numbers b{0, 6};
        EXPECT_TRUE(solver.solve(b, moment).converged());
        const std::string others =
            "     2    2  0.200000E+01     1    2  0.000000E+00"
            "     2    1  0.000000E+00\n";
        EXPECT_THAT(
            run.flow_out.text().substr(start),
            testing::StartsWith(
                "\n !!!!! L I N E Q !!!!!     !!!!!     !!!!!     MA =   0   N =   2   NZ =     4\n"
                "\n MATRIX OF COEFFICIENTS\n\n     1    1  0.000000E+00" +
                others +
                "\n The number of non-zero matrix elements is NNZ =      4\n"
                "\n     1    1  0.100000E-24" +
                others + "      SOLUTION TIME = "));
    }
    EXPECT_THAT(run.flow_out.text(),
                testing::EndsWith("====   MASS BALANCES FIRST, ENERGY BALANCE LAST\n\n"
                                  "       AT ELEMENT *A   1*    0.000000E+00\n"
                                  "       AT ELEMENT *A   2*    0.300000E+01\n"));
    const std::string census = "\n At KCYC=   12 and ITER=    2, IZEROD=    1 and ZPROCS = Z3\n";
    EXPECT_EQ(run.lineq.text(), census + census);
}

TEST(TransportSolver, SwitchesEliminationOffForTheFlowAboveAFifthOfZeros) {
    SolverRun run({.elimination = Elimination::lower});
    // Two empty rows out of ten are exactly a fifth, which still leaves elimination on; three are
    // 30% and switch it off.
    EXPECT_TRUE(solve_once(run, 5, matrix_with_empty_rows(2)).converged());
    EXPECT_EQ(run.context.settings.elimination, Elimination::lower);
    EXPECT_TRUE(solve_once(run, 5, matrix_with_empty_rows(3)).converged());
    EXPECT_EQ(run.context.settings.elimination, Elimination::none);
    EXPECT_THAT(run.flow_out.text(),
                HasSubstr("30.00% of the elements on the main diagonal of the Jacobian matrix are "
                          "zeros\nThe matrix preprocessor OPROCS = O1 cannot be used"));
}

TEST(TransportSolver, ReportsWhatTheDirectSolversCannotDo) {
    SolverRun run;
    // Row 0 is wholly zero, so no exchange of rows can supply a pivot.
    EXPECT_TRUE(solve_once(run, 6, matrix_with_empty_rows(1)).failed());
    EXPECT_THAT(run.flow_out.text(),
                HasSubstr("A B O R T E D\n" + std::string(23, ' ') + "THE UPPER TRIANGULAR"));

    // A link from row 0 to row 999 gives a half-bandwidth of 999, and band storage with room for
    // row exchanges needs 3 * 999 + 1 = 2998 diagonals.
    const BlockMatrix wide(1000, std::vector<Link>{{0, 999}}, 1);
    EXPECT_THAT(error_of([&] { solve_once(run, 6, wide); }), HasSubstr("needs 2998 diagonals"));
    EXPECT_THAT(run.flow_out.text(), HasSubstr("THE AVAILABLE NUMBER IS 1345\n\nERROR-"));

    run.context.settings.method = Method::sparse_direct;
    EXPECT_THAT(error_of([&] { solve_once(run, 5, wide); }), HasSubstr("MA28"));
}

}  // namespace
}  // namespace quarzel::solvers
