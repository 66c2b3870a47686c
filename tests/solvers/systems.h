// Linear systems with known solutions, and a run's worth of files to solve them in.
#pragma once

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "solvers/block_matrix.h"
#include "solvers/context.h"
#include "support/scratch.h"

namespace quarzel::solvers {

using Numbers = std::vector<double>;
using DenseMatrix = std::vector<Numbers>;  // by rows

inline constexpr Method krylov_methods[] = {Method::bicg, Method::cgs, Method::gmres,
                                            Method::bicgstab};
inline constexpr std::size_t block_sizes[] = {1, 3, 4};

/// A rectangular mesh; a chain if its height is 1.
inline std::vector<Link> grid_links(std::size_t width, std::size_t height) {
    std::vector<Link> links;
    for (std::size_t n = 0; n < width * height; ++n) {
        if (n % width + 1 < width) links.push_back({n, n + 1});
        if (n + width < width * height) links.push_back({n + width, n});
    }
    return links;
}

/// The same with diagonal links, so that three rows form a ring, and with a link given twice.
inline std::vector<Link> triangle_links(std::size_t width, std::size_t height) {
    std::vector<Link> links = grid_links(width, height);
    for (std::size_t n = 0; n + width + 1 < width * height; ++n) {
        links.push_back({n, n + width + 1});
    }
    links.push_back({1, 0});
    return links;
}

/// Unsymmetric and well conditioned.
inline BlockMatrix random_matrix(std::size_t rows, const std::vector<Link>& links,
                                 std::size_t size) {
    BlockMatrix matrix(rows, links, size);
    std::mt19937 random;
    std::uniform_real_distribution<double> value(-1, 1);
    for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t j = 0; j < size; ++j) {
            for (std::size_t row = 0; row < rows; ++row) {
                matrix.diagonal(row)(i, j) += (i == j ? 10 : 2) + value(random);
            }
            for (std::size_t link = 0; link < links.size(); ++link) {
                matrix.first_by_second(link)(i, j) += value(random);
                matrix.second_by_first(link)(i, j) += value(random);
            }
        }
    }
    return matrix;
}

/// A matrix with all its block rows linked to each other.
inline BlockMatrix matrix_of(const DenseMatrix& rows, std::size_t size) {
    std::vector<Link> links;
    for (std::size_t first = 0; first < rows.size() / size; ++first) {
        for (std::size_t second = first + 1; second < rows.size() / size; ++second) {
            links.push_back({first, second});
        }
    }
    BlockMatrix matrix(rows.size() / size, links, size);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows.size(); ++j) {
            matrix.block(i / size * matrix.rows() + j / size)(i % size, j % size) = rows[i][j];
        }
    }
    return matrix;
}

inline DenseMatrix dense_copy(const BlockMatrix& matrix) {
    DenseMatrix rows(matrix.order(), Numbers(matrix.order()));
    for (const Entry& entry : matrix.entries()) rows[entry.row][entry.column] += entry.value;
    return rows;
}

inline Numbers times(const DenseMatrix& rows, const Numbers& x) {
    Numbers y;
    for (const Numbers& row : rows) {
        y.push_back(std::inner_product(row.begin(), row.end(), x.begin(), 0.0));
    }
    return y;
}

inline Numbers some_solution(std::size_t order) {
    Numbers x;
    for (std::size_t i = 0; i < order; ++i) x.push_back(2 + std::sin(static_cast<double>(i)));
    return x;
}

inline auto near(const Numbers& expected, double tolerance) {
    return testing::Pointwise(testing::DoubleNear(tolerance), expected);
}

/// The surroundings of a solve, with elements named "A   1" and so on.
struct SolverRun : test::Scratch {
    explicit SolverRun(const SolverSettings& settings = {}, int print_level = 0)
        : context{settings, mesh, files(), lineq, print_level} {
        for (int n = 1; n <= 10; ++n) mesh.elements.push_back({.name = formatted("A{I4}", n)});
    }

    /// The units in the version log, in their order.
    std::string units() const {
        std::string names;
        for (const std::string& record : versions.records()) {
            names += record.substr(5, record.find(' ', 6) - 5);
        }
        return names;
    }

    Mesh mesh;
    TextBuffer lineq;
    SolverContext context;
};

}  // namespace quarzel::solvers
