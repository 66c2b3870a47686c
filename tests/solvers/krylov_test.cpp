/*
 * Checks the iterative solver with four Krylov methods on small and moderate systems whose
 * behaviour is known beforehand. Many tests multiply a matrix by a chosen solution to get a
 * right-hand side, then pass both to a helper that factorises, solves and leaves the answer where
 * the right-hand side was. Results are judged on two levels, the code and iteration count of the
 * method itself and the overall outcome. The tests of short limits and breakdown show that the two
 * levels have to be read separately.
 */
#include "solvers/iterative_solver.h"
#include "solvers/systems.h"
#include "solvers/vectors.h"

namespace quarzel::solvers {
namespace {

using Status = Outcome::Status;
using testing::StartsWith;

// Makes a fresh solver for each call, so no factors carry over. The solution overwrites b, and a
// caller that still needs the right-hand side must keep a copy.
IterativeResult solve(Method method, const BlockMatrix& matrix, Numbers& b, StoppingRule rule = {},
                      Printer* trace = nullptr) {
    IterativeSolver solver(method, matrix, trace);
    solver.factorise(matrix);
    return solver.solve(b, rule);
}

/// Diffusion on a square with almost no storage, which takes many iterations.
BlockMatrix slow_matrix(std::size_t side) {
    const std::vector<Link> links = grid_links(side, side);
    BlockMatrix matrix(side * side, links, 1);
    // Each link below adds 1 to two diagonals and puts -1 beside them, which alone would make
    // every row sum to zero and the matrix singular. This extra 1 on row 0 prevents that. With
    // side 2 the diagonals become 3, 2, 2, 2.
    matrix.diagonal(0)(0, 0) = 1;
    for (std::size_t k = 0; k < links.size(); ++k) {
        matrix.diagonal(links[k].first)(0, 0) += 1;
        matrix.diagonal(links[k].second)(0, 0) += 1;
        matrix.first_by_second(k)(0, 0) = matrix.second_by_first(k)(0, 0) = -1;
    }
    return matrix;
}

class Krylov : public testing::TestWithParam<Method> {};
INSTANTIATE_TEST_SUITE_P(Methods, Krylov, testing::ValuesIn(krylov_methods));

// Eliminating along a chain creates no blocks outside the existing pattern, so incomplete factors
// are exact and the first iteration reaches the solution. With one row there are no links at all.
TEST_P(Krylov, SolvesABlockTridiagonalSystemInOneIteration) {
    for (const std::size_t size : block_sizes) {
        for (const std::size_t rows : {1, 40}) {
            const BlockMatrix matrix = random_matrix(rows, grid_links(rows, 1), size);
            const Numbers x = some_solution(matrix.order());
            Numbers b = times(dense_copy(matrix), x);
            const IterativeResult result = solve(GetParam(), matrix, b, {1e-12, 20});
            EXPECT_EQ(result.krylov.code, ResultCode::converged);
            EXPECT_EQ(result.krylov.iterations, 1);
            EXPECT_THAT(b, near(x, 1e-13));
        }
    }
}

TEST_P(Krylov, ConvergesOnAHardSystem) {
    const BlockMatrix matrix = slow_matrix(30);
    const Numbers x = some_solution(matrix.order());
    Numbers b(x.size());
    matrix.multiply(x, b);
    const IterativeResult result = solve(GetParam(), matrix, b, {1e-12, 900});
    EXPECT_TRUE(result.outcome.converged());
    EXPECT_GT(result.krylov.iterations, 30) << "GMRES should have to restart";
    EXPECT_THAT(b, near(x, 1e-8));
}

TEST_P(Krylov, SolvesRightHandSidesOfAnySize) {
    const BlockMatrix matrix = random_matrix(30, grid_links(6, 5), 1);
    const Numbers x = some_solution(30);
    // The squares of 1e200 overflow, those of 1e-200 vanish and 1e-310 is itself subnormal, so
    // norms made of plain squares would break down. For size 0 the tolerance below is also 0,
    // which demands an answer of exactly zero.
    for (const double size : {0.0, 1e-310, 1e-200, 1e-30, 1e200}) {
        Numbers b = times(dense_copy(matrix), x);
        for (double& value : b) value *= size;
        EXPECT_TRUE(solve(GetParam(), matrix, b, {1e-10, 20}).outcome.converged()) << size;
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_THAT(b[i], test::relatively_near(size * x[i], 1e-8));
        }
    }
}

TEST_P(Krylov, ReturnsTheLastIterateAtTheLimit) {
    const BlockMatrix matrix = slow_matrix(40);
    Numbers b(matrix.order(), 1);
    const IterativeResult result = solve(GetParam(), matrix, b, {1e-12, 30});
    EXPECT_EQ(result.outcome.status, Status::out_of_iterations);
    EXPECT_EQ(result.krylov.code, ResultCode::iteration_limit);
    // The reported count passes the limit of 30: GMRES gives 60 and the other methods give 31.
    EXPECT_EQ(result.krylov.iterations, GetParam() == Method::gmres ? 60 : 31);
    // The right-hand side was all ones, so a larger last value shows that an iterate was written
    // over it although the solve did not converge.
    EXPECT_GT(b.back(), 1);
}

TEST_P(Krylov, FailsOnAZeroPivotOrAValueThatIsNotFinite) {
    Numbers b{1, 1};
    // Eliminating with row 0 leaves 4 - 2 * 2 = 0 as the pivot of row 1, with rows counted from 0.
    const Outcome singular = solve(GetParam(), matrix_of({{1, 2}, {2, 4}}, 1), b).outcome;
    EXPECT_EQ(singular.status, Status::zero_pivot);
    EXPECT_EQ(singular.pivot_row, 1);

    const auto status_of = [&](const DenseMatrix& rows, Numbers right) {
        return solve(GetParam(), matrix_of(rows, 1), right).outcome.status;
    };
    EXPECT_EQ(status_of({{1, NAN}, {2, 4}}, {1, 1}), Status::not_finite);
    EXPECT_EQ(status_of({{INFINITY, 1}, {2, 4}}, {1, 1}), Status::not_finite);
    EXPECT_EQ(status_of({{1, 0}, {2, 4}}, {0, NAN}), Status::not_finite);
    // Everything given here is finite, but 1e305 / 1e-10 overflows during the solve.
    EXPECT_EQ(status_of({{1e-10, 0}, {0, 1}}, {1e305, 1}), Status::not_finite);
}

TEST(Cgs, EstimatesItsErrorByThePreconditionedResidual) {
    const BlockMatrix matrix = random_matrix(300, grid_links(20, 15), 3);
    IncompleteLu factors(matrix);
    factors.factorise(matrix);
    const Numbers b = some_solution(matrix.order());
    Numbers reference(b.size());
    factors.solve(b, reference);
    for (const int limit : {1, 20}) {
        Numbers x = b;
        const IterativeResult result = solve(Method::cgs, matrix, x, {1e-6, limit});
        EXPECT_EQ(result.outcome.converged(), limit == 20);
        // Recomputes the estimate independently: A x - b goes through the same incomplete factors
        // and is measured against the preconditioned b. The sign of the residual does not affect
        // its norm. The check holds for the unconverged run with limit 1 as well as for the
        // converged one.
        Numbers residual = times(dense_copy(matrix), x);
        add_multiple(residual, -1, b);
        factors.solve(residual, residual);
        EXPECT_NEAR(result.krylov.error, norm(residual) / norm(reference), 1e-14);
    }
}

TEST(StoppingRule, ANegativeToleranceIsRaisedExceptByGmres) {
    const BlockMatrix matrix = matrix_of({{2}}, 1);
    for (const Method method : krylov_methods) {
        IterativeSolver solver(method, matrix);
        solver.factorise(matrix);
        // The rule needs a name because solve changes it in place, and the raised tolerance is
        // read back below.
        StoppingRule rule{-1e-8, 20};
        Numbers b{6};
        const bool gmres = method == Method::gmres;
        EXPECT_EQ(solver.solve(b, rule).krylov.code,
                  gmres ? ResultCode::converged : ResultCode::tolerance_raised);
        EXPECT_DOUBLE_EQ(rule.tolerance, gmres ? -1e-8 : 5.5509135588325e-28);
        EXPECT_EQ(b, Numbers{3});
    }
}

TEST(StoppingRule, GmresRunsPastAShortLimitAndSaysSo) {
    const BlockMatrix matrix = slow_matrix(30);
    Numbers b(matrix.order(), 1);
    // The code reports that the limit of 20 was passed, while the outcome still counts as
    // converged because the tolerance was met.
    const IterativeResult result = solve(Method::gmres, matrix, b, {1e-6, 20});
    EXPECT_EQ(result.krylov.code, ResultCode::iteration_limit);
    EXPECT_TRUE(result.outcome.converged());
}

TEST(Breakdown, IsReportedAndIsNoFailure) {
    Numbers b{1, 1};  // orthogonal to the solution
    // The matrix is diagonal, so its factors are exact and the preconditioned right-hand side is
    // (1, -1). Its product with (1, 1) is 1 - 1 = 0, which leaves BiCG without a usable step.
    const IterativeResult result = solve(Method::bicg, matrix_of({{1, 0}, {0, -1}}, 1), b);
    EXPECT_EQ(result.krylov.code, ResultCode::step_breakdown);
    EXPECT_EQ(result.outcome.status, Status::broke_down);
    EXPECT_FALSE(result.outcome.failed());
}

TEST(IterationTrace, HasAHeadingAndALineForEachTest) {
    const auto trace_of = [](Method method) {
        TextBuffer trace;
        Numbers b{6};
        solve(method, matrix_of({{2}}, 1), b, {}, &trace);
        return trace.text();
    };
    EXPECT_EQ(trace_of(Method::cgs),
              " Preconditioned BiConjugate Gradient Squared for N, ITOL =     1    2\n"
              " ITER   Error Estimate            Alpha             Beta\n"
              "    0    0.1000000E+01    0.0000000E+00    0.0000000E+00\n"
              "    1    0.0000000E+00    0.1000000E+01    0.0000000E+00\n");
    EXPECT_THAT(trace_of(Method::bicg),
                StartsWith(" Preconditioned BiConjugate Gradient for N, ITOL =     1    1\n"));
    EXPECT_THAT(trace_of(Method::bicgstab),
                test::HasSubstr("Beta             Omega\n    0    1.0000000E+00    1.0000000E+00"
                                "    0.0000000E+00    1.0000000E+00\n    1 "));
    EXPECT_THAT(trace_of(Method::gmres),
                StartsWith(" Generalized Minimum Residual(  1  1) for N, ITOL =     1    0\n"));
}

}  // namespace
}  // namespace quarzel::solvers
