// The solver words, checked and with their defaults filled in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/options.h"

namespace quarzel::solvers {

/// The values are those of MATSLV and ITRSOLV.
enum class Method {
    sparse_direct = 1,  // MA28, which is not available
    bicg,               // DSLUBC
    cgs,                // DSLUCS
    gmres,              // DSLUGM
    bicgstab,           // DLUSTB
    band,               // LUBAND
};

constexpr bool is_iterative(Method method) {
    return method != Method::sparse_direct && method != Method::band;
}

/// ZPROCS, Z0 to Z4: what is done when the main diagonal holds zeros.
enum class ZeroRepair { none, replace, combine, normalise_by_block, normalise_by_row };

/// OPROCS, O0 to O4: what is done to the equations of each element before every flow solve.
enum class Elimination { none, lower, lower_and_upper, unit_diagonal, normalise_by_row };

/// "Z1", "O0" and so on.
std::string code_of(ZeroRepair repair);
std::string code_of(Elimination elimination);

/// The option with exactly this code, if there is one.
std::optional<ZeroRepair> zero_repair_named(std::string_view code);
std::optional<Elimination> elimination_named(std::string_view code);

/// When an iterative solve ends.
struct StoppingRule {
    double tolerance = 1e-6;  // CLOSUR
    int max_iterations = 20;  // NMAXIT
};

struct SolverSettings {
    Method method = Method::cgs;  // MATSLV
    ZeroRepair zero_repair = ZeroRepair::replace;
    Elimination elimination = Elimination::none;
    double iteration_fraction = 0.1;  // RITMAX
    StoppingRule stopping;
    SolverRequest::Scaling scaling = SolverRequest::Scaling::none;
    Location where;  // of the choice in the input
};

/// The settings for a flow problem of this many equations in each active element.
SolverSettings resolve_settings(const SolverRequest& request, std::size_t equations,
                                std::size_t active_elements);

}  // namespace quarzel::solvers
