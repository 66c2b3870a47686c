// The cost of the linear solvers on a 24 x 24 x 12 mesh with seven-point coupling.
#include <cstdio>
#include <random>
#include <vector>

#include "solvers/iterative_solver.h"
#include "timing.h"

namespace {

using namespace quarzel;
using namespace quarzel::solvers;

constexpr double milliseconds = 1e3;  // in a second

// Links each cell to the next one along x, y and z, so a pair appears once, with the lower number
// first. In a box of 24 x 24 x 12, cell 23 ends its row and has no link along x, but it links to
// 47 along y and to 599 along z.
std::vector<Link> box_links(std::size_t nx, std::size_t ny, std::size_t nz) {
    std::vector<Link> links;
    for (std::size_t n = 0; n < nx * ny * nz; ++n) {
        if (n % nx + 1 < nx) links.push_back({n, n + 1});
        if (n / nx % ny + 1 < ny) links.push_back({n, n + nx});
        if (n / (nx * ny) + 1 < nz) links.push_back({n, n + nx * ny});
    }
    return links;
}

/// Unsymmetric fluxes that conserve what they carry, and so little storage that convergence is
/// slow.
BlockMatrix flux_matrix(std::size_t rows, const std::vector<Link>& links, std::size_t block_size) {
    BlockMatrix matrix(rows, links, block_size);
    // The generator keeps its default seed, so each run of the program times the same matrices.
    std::mt19937 random;
    std::uniform_real_distribution<double> conductance(1, 2);
    for (std::size_t i = 0; i < block_size; ++i) {
        for (std::size_t row = 0; row < rows; ++row) matrix.diagonal(row)(i, i) = 1e-4;
        for (std::size_t j = 0; j < block_size; ++j) {
            for (std::size_t k = 0; k < links.size(); ++k) {
                const double forward = conductance(random) * (i == j ? 1 : 0.1);
                const double backward = conductance(random) * (i == j ? 1 : 0.1);
                // What leaves one row enters the other with the opposite sign in the same column.
                // The fluxes therefore cancel in each column sum, and only the storage of 1e-4 on
                // the diagonal remains.
                matrix.diagonal(links[k].first)(i, j) += forward;
                matrix.second_by_first(k)(i, j) -= forward;
                matrix.diagonal(links[k].second)(i, j) += backward;
                matrix.first_by_second(k)(i, j) -= backward;
            }
        }
    }
    return matrix;
}

struct Cost {
    double factorisation;  // s
    double iteration;      // s, with its share of the start of the solve
};

Cost cost_of(Method method, const BlockMatrix& matrix) {
    IterativeSolver solver(method, matrix);
    // The factors left by the last of these calls serve the solves below, so this has to come
    // first.
    const double factorisation = bench::seconds_per_call(5, [&] { solver.factorise(matrix); });
    StoppingRule rule{.tolerance = 1e-12, .max_iterations = 30};
    std::vector<double> b;
    int iterations = 0;
    const double solve = bench::seconds_per_call(2, [&] {
        // The solver is handed b itself, so the right-hand side is set to ones again before each
        // solve.
        b.assign(matrix.order(), 1);
        // The reported count is held to the limit before it divides the time, so a count of 31
        // would be taken as 30.
        iterations = std::min(solver.solve(b, rule).krylov.iterations, rule.max_iterations);
    });
    return {factorisation, solve / iterations};
}

void print_cost(const char* what, const Cost& cost) {
    std::printf("%-58s %8.3f ms, factorisation %.3f ms\n", what, cost.iteration * milliseconds,
                cost.factorisation * milliseconds);
}

}  // namespace

int main() {
    // The mesh has 6912 rows, and the first factor makes the whole product a std::size_t.
    constexpr std::size_t rows = std::size_t{24} * 24 * 12;
    const std::vector<Link> links = box_links(24, 24, 12);

    const Cost cost = cost_of(Method::cgs, flux_matrix(rows, links, 3));
    bench::report("one iteration of the default solver, 3 x 3 blocks",
                  cost.iteration * milliseconds, 0.6, "ms");
    // The factorisation is given as a multiple of one iteration, so this figure depends less on
    // the speed of the machine.
    bench::report("one incomplete factorisation", cost.factorisation / cost.iteration, 4,
                  "iterations");
    print_cost("one iteration with 4 x 4 blocks",
               cost_of(Method::cgs, flux_matrix(rows, links, 4)));
    print_cost("one iteration of a transport solve",
               cost_of(Method::bicgstab, flux_matrix(rows, links, 1)));
    // The same 6912 rows in a single chain, where a row has at most two neighbours instead of six.
    print_cost("a whole transport solve along a column of as many elements",
               cost_of(Method::bicgstab, flux_matrix(rows, box_links(rows, 1, 1), 1)));
}
