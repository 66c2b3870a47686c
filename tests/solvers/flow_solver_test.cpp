/*
 * Runs the flow solver on small systems with known answers and compares both the numbers and the
 * text it prints. A SolverRun holds the settings, the context given to the solver and the captured
 * outputs, so it has to outlive the solver built on it. The right side passed to solve is replaced
 * by the solution, which is why the tests fill it anew before another solve. Some failures come
 * back as a status, while exceeded capacities and the sparse direct method end in an error caught
 * by error_of.
 */
#include "solvers/flow_solver.h"
#include "solvers/other_modules/sparse_direct_entries.h"

#include "solvers/systems.h"

namespace quarzel::solvers {
namespace {

using test::error_of;
using test::HasSubstr;
using test::Not;

// These values reappear in the expected texts: step as KCYC = 12, iteration as ITER = 2 and
// step_length as DELT=0.500000E+03.
constexpr Moment moment{.step = 12, .iteration = 2, .step_length = 500};

// Matrix and right side are taken by value, so the caller can use the same system for the next
// choice of settings. The absence of a warning shows that no requested preprocessing was switched
// off on the way, which would make the comparison of options meaningless.
Numbers solved(const SolverSettings& settings, BlockMatrix matrix, Numbers b) {
    SolverRun run(settings);
    EXPECT_TRUE(FlowSolver(run.context).solve(matrix, b, moment).converged());
    EXPECT_THAT(run.flow_out.text(), Not(HasSubstr("WARNING")));
    return b;
}

void expect_one_answer_from_all_options(const BlockMatrix& matrix) {
    const Numbers x = some_solution(matrix.order());
    const Numbers b = times(dense_copy(matrix), x);
    // The band result is checked against the known x first, since it then serves as the reference
    // for the Krylov methods, with the looser bound of 1e-8.
    const Numbers answer = solved({.method = Method::band}, matrix, b);
    ASSERT_THAT(answer, near(x, 1e-11));
    for (const Method method : krylov_methods) {
        // One counter runs through all pairs of five repairs and five eliminations: 13, for
        // instance, gives repair 2 and elimination 3.
        for (int options = 0; options < 25; ++options) {
            const SolverSettings settings{.method = method,
                                          .zero_repair = static_cast<ZeroRepair>(options / 5),
                                          .elimination = static_cast<Elimination>(options % 5),
                                          .stopping = {1e-14, 100}};
            ASSERT_THAT(solved(settings, matrix, b), near(answer, 1e-8))
                << "MATSLV " << static_cast<int>(method) << ' ' << code_of(settings.zero_repair)
                << ' ' << code_of(settings.elimination);
        }
    }
}

TEST(FlowSolver, EveryMethodAndPreprocessingGivesTheSameAnswer) {
    for (const std::size_t size : block_sizes) {
        for (const auto& links : {grid_links(5, 4), triangle_links(5, 4)}) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", links " << links.size());
            BlockMatrix matrix = random_matrix(20, links, size);
            expect_one_answer_from_all_options(matrix);

            // A single equation that no earlier row is linked to has nothing to make a pivot from.
            if (size > 1) matrix.diagonal(0)(0, 0) = 0;
            // The zeros must stay at or below a fifth of the diagonal, or elimination is reset
            // with a warning and solved fails. With size 1 there are 3 in 20, or 15%; with size 2
            // there are 4 in 40. The remainder picks a different equation within the block for
            // different rows.
            for (const std::size_t row : {6, 7, 19}) {
                matrix.diagonal(row)(row % size, row % size) = 0;
            }
            expect_one_answer_from_all_options(matrix);
        }
    }
}

TEST(FlowSolver, LogsEachChangeOfTheZerosAndGivesUpEliminationAboveAFifth) {
    SolverRun run({.elimination = Elimination::lower_and_upper});
    FlowSolver solver(run.context);
    // One solver handles all four systems, because the log depends on the count before. The counts
    // of zeros are 0, 1, 1, 0, so just the second and fourth solves write a line.
    for (const double corner : {1.0, 0.0, 0.0, 1.0}) {
        BlockMatrix matrix = random_matrix(1, {}, 4);
        matrix.diagonal(0)(0, 0) = corner;
        Numbers b(4, 1);
        EXPECT_TRUE(solver.solve(matrix, b, moment).converged());
    }
    // The first line still names O2, as it is written before the reset. The second shows O0
    // although the zeros are gone: the reset lasts for later solves.
    EXPECT_EQ(run.lineq.text(),
              " At KCYC=   12 and ITER=    2, IZEROD=    1, ZPROCS = Z1 and OPROCS = O2\n"
              " At KCYC=   12 and ITER=    2, IZEROD=    0, ZPROCS = Z1 and OPROCS = O0\n");
    // One zero in four is 25%. The third solve has the same share but adds no second warning,
    // since elimination is already off.
    EXPECT_EQ(run.flow_out.text(),
              formatted("\n\n {15('WARNING-')}\n\n") +
                  "             25.00% of the elements on the main diagonal of the Jacobian matrix "
                  "are zeros\n"
                  "             The matrix preprocessor OPROCS = O2 cannot be used\n"
                  "             Action taken: reset OPROCS to *O0* (no O-preprocessing); "
                  "continue execution.\n");
    EXPECT_EQ(run.units(), " LINEQ ELINDX REASSN MTRXPR MTRXIN");
}

TEST(FlowSolver, PrintsTheMatrixInAssemblyOrderAndTheSolution) {
    SolverRun run({}, 7);
    const std::vector<Link> links{{1, 0}};
    BlockMatrix matrix(2, links, 3);
    for (std::size_t k = 0; k < 6; ++k) matrix.diagonal(k / 3)(k % 3, k % 3) = 2;
    // Link {1, 0} puts this block in the rows of element 1 and the columns of element 0, so the
    // entry is printed as row 4, column 2. Equation 4 reads 2 * 4 - 2 = 6, which gives the fourth
    // number of b.
    matrix.first_by_second(0)(0, 1) = -1;
    Numbers b{2, 4, 6, 6, 10, -12, 99};  // the last belongs to a boundary element
    ASSERT_TRUE(FlowSolver(run.context).solve(matrix, b, moment).converged());

    // The system has order 6, so the seventh number must come back untouched.
    EXPECT_EQ(b, (Numbers{1, 2, 3, 4, 5, -6, 99}));
    const std::string& text = run.flow_out.text();
    EXPECT_THAT(text, testing::StartsWith(
                          " !!!!! L I N E Q !!!!!  at [KCYC, ITER] = [   12,  2]   ICALL =    1"
                          "   N =   6   NZ =      36   IZEROD =      0   or  0.00 % zeros\n"
                          "\n MATRIX OF COEFFICIENTS\n\n"
                          "     1    1  0.200000E+01     1    2  0.000000E+00"));
    // The diagonal blocks come first with 18 entries; then the two blocks of the link alternate,
    // (4, 1) before (1, 4). Five entries fill a line, so the 20th ends one and the 36th, (3, 6),
    // stands alone.
    EXPECT_THAT(text, HasSubstr("     4    1  0.000000E+00     1    4  0.000000E+00\n"
                                "     4    2 -0.100000E+01     1    5  0.000000E+00"));
    // The measured time differs between runs, so the text is matched in pieces on either side of
    // it.
    EXPECT_THAT(text, HasSubstr("\n     3    6  0.000000E+00\n      SOLUTION TIME = "));
    EXPECT_THAT(text, testing::EndsWith(
                          "  SECONDS\n\n ===== INCREMENTS ====   in order of primary variables\n\n"
                          "       AT ELEMENT *A   1*    0.100000E+01 0.200000E+01 0.300000E+01\n"
                          "       AT ELEMENT *A   2*    0.400000E+01 0.500000E+01 -.600000E+01\n"));
    EXPECT_EQ(run.lineq.text(),
              "     At [  12,  2] DELT=0.500000E+03 IERR=0& ERR=0.000000E+00 IT=    1"
              " ITC=         1\n");
}

TEST(FlowSolver, TheBandSolverPivotsAndReturnsItsFailures) {
    SolverRun run({.method = Method::band}, 1);
    FlowSolver solver(run.context);
    Numbers b;
    // Refills b for each call, as the previous solve may have changed it. The one solver has to
    // stay usable after a failure.
    const auto solve = [&](const DenseMatrix& rows) {
        BlockMatrix matrix = matrix_of(rows, 1);
        b = {2, 6};
        return solver.solve(matrix, b, moment);
    };
    EXPECT_EQ(solve({{1, NAN}, {1, 1}}).status, Outcome::Status::not_finite);
    // Subtracting the first row from the second leaves 0 as the second pivot, hence INFO = 2 and I
    // = 2 in the text.
    EXPECT_EQ(solve({{1, 0}, {1, 0}}).status, Outcome::Status::zero_pivot);
    EXPECT_THAT(run.flow_out.text(), HasSubstr("  SECONDS   **********  INFO =   2\n"));
    EXPECT_THAT(run.flow_out.text(), HasSubstr("U(I,I) IS EXACTLY ZERO AT I =     2\n"));
    EXPECT_THAT(run.flow_out.text(), Not(HasSubstr("A B O R T E D")));
    // The leading 0 forces a row exchange: the equations are y = 2 and 2 x = 6.
    EXPECT_TRUE(solve({{0, 1}, {2, 0}}).converged());
    EXPECT_EQ(b, (Numbers{3, 2}));
    EXPECT_EQ(run.lineq.text(), "");
}

TEST(FlowSolver, StopsAtItsCapacities) {
    const auto stop = [](SolverRun& run, BlockMatrix matrix) {
        Numbers b(matrix.order());
        return error_of([&] { (void)FlowSolver(run.context).solve(matrix, b, moment); });
    };
    SolverRun band({.method = Method::band, .where = {"flow.inp", 7}});
    // Elements 0 and 49 with three equations each reach 49 * 3 + 2 = 149 places from the diagonal,
    // and 3 * 149 + 1 = 448 diagonals just fit. The matrix is all zeros, so this checks that
    // nothing is thrown, not that a solution is found.
    EXPECT_EQ(stop(band, {1000, std::vector<Link>{{0, 49}}, 3}), "no error");
    // One element further gives 152 places and 457 diagonals; times 3000 equations that is the
    // 1371000 in the message.
    EXPECT_THAT(stop(band, {1000, std::vector<Link>{{0, 50}}, 3}),
                HasSubstr("flow.inp:7: the band solver needs 457 diagonals"));
    EXPECT_THAT(
        band.flow_out.text(),
        HasSubstr("NEEDED DIAGONALS IS 457 WHILE THE AVAILABLE NUMBER IS  448\n\n" +
                  std::string(26, ' ') +
                  "THE PARAMETER nrwork MUST BE INCREASED TO AT LEAST    1371000\n\nERROR-"));

    SolverRun pairs({.elimination = Elimination::lower});
    // A chain of 22002 elements has 22001 links, the number the message asks for.
    EXPECT_THAT(stop(pairs, random_matrix(22002, grid_links(22002, 1), 1)),
                HasSubstr("too many connections"));
    EXPECT_THAT(pairs.flow_out.text(), HasSubstr("nconup MUST BE AT LEAST      22001\n"));
}

TEST(FlowSolver, TheSparseDirectSolverPrintsTheScaledMatrixAndStops) {
    SolverRun run({.method = Method::sparse_direct, .scaling = SolverRequest::Scaling::always}, 7);
    BlockMatrix matrix = matrix_of({{-1e6}}, 1);
    Numbers b{1};
    EXPECT_THAT(error_of([&] { (void)FlowSolver(run.context).solve(matrix, b, moment); }),
                HasSubstr("is not available"));
    EXPECT_EQ(run.console.text(), " MA28 is not available -- use a different solver\n");
    // The entry -1e6 is printed as -1, so scaling comes before printing and keeps the sign. The
    // whole text is compared, which shows that no solution is printed after the stop.
    EXPECT_EQ(run.flow_out.text(),
              "\n !!!! L I N E Q 1 !!!!     !!!!!     !!!!!     MA =   1   N =   1   NZ =     1\n"
              "\n MATRIX OF COEFFICIENTS\n\n     1    1 -0.100000E+01\n");
    EXPECT_EQ(run.units(), " LINEQ1 MC19A THYME MA28A");
}

TEST(FlowSolver, TheOtherEntriesOfTheSparseDirectSolverStopLikeTheFirst) {
    const std::pair<void (*)(const SolverContext&), std::string> entries[] = {
        {refactorise_sparse_direct, " MA28B"}, {solve_sparse_direct, " MA28C"}};
    for (const auto& [entry, unit] : entries) {
        // A fresh run for each entry keeps its console text and unit names apart from those of the
        // other.
        SolverRun run({.method = Method::sparse_direct});
        EXPECT_THAT(error_of([&] { entry(run.context); }),
                    HasSubstr("solver 1 (MA28) is not available"));
        EXPECT_EQ(run.console.text(), " MA28 is not available -- use a different solver\n");
        EXPECT_EQ(run.units(), unit);
        EXPECT_EQ(run.flow_out.text(), "");
    }
}

}  // namespace
}  // namespace quarzel::solvers
