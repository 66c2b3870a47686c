/*
 * Turns the solver words of the input into settings within bounds. Defaults come from
 * SolverSettings, and a word replaces one only if it passes its test; unusable words are dropped
 * without a message here. The order matters: the method decides how a blank tolerance is read and
 * whether preprocessing is kept, and the iteration limit needs the final fraction.
 */
#include "solvers/settings.h"

#include <algorithm>
#include <cmath>

namespace quarzel::solvers {
namespace {

constexpr double loosest_tolerance = 1e-6;
constexpr double tightest_tolerance = 1e-12;
// A double, so that std::max can compare it with the computed share.
constexpr double fewest_iterations = 20;

// Both enumerations end in normalise_by_row, which bounds the search; an option added after it
// would not be found. The match is exact, so "z1" yields nothing.
template <typename Option>
std::optional<Option> option_named(std::string_view code) {
    for (int level = 0; level <= static_cast<int>(Option::normalise_by_row); ++level) {
        if (code == code_of(static_cast<Option>(level))) return static_cast<Option>(level);
    }
    return std::nullopt;
}

/// Only the magnitude is tested, so a negative tolerance within the bounds stays.
double bounded_tolerance(double given) {
    // The bound itself is returned, so a large negative value becomes positive.
    if (std::abs(given) > loosest_tolerance) return loosest_tolerance;
    if (std::abs(given) < tightest_tolerance) return tightest_tolerance;
    return given;
}

void take_iteration_words(const SolverRequest& request, SolverSettings& settings) {
    if (request.iteration_fraction != 0 && request.iteration_fraction <= 1) {
        settings.iteration_fraction = request.iteration_fraction;
    }
    // Beside a direct solver for the flow these words serve the transport, and blank is the
    // default.
    if (is_iterative(settings.method) || request.tolerance != 0) {
        // A blank tolerance is 0: an iterative method turns it into 1e-12, while beside a direct
        // method the default 1e-6 stays.
        settings.stopping.tolerance = bounded_tolerance(request.tolerance);
    }
}

}  // namespace

// The digit is the enumerator's position, so reordering the enumeration would change the codes
// accepted and printed.
std::string code_of(ZeroRepair repair) {
    return "Z" + std::to_string(static_cast<int>(repair));
}

std::string code_of(Elimination elimination) {
    return "O" + std::to_string(static_cast<int>(elimination));
}

std::optional<ZeroRepair> zero_repair_named(std::string_view code) {
    return option_named<ZeroRepair>(code);
}

std::optional<Elimination> elimination_named(std::string_view code) {
    return option_named<Elimination>(code);
}

SolverSettings resolve_settings(const SolverRequest& request, std::size_t equations,
                                std::size_t active_elements) {
    SolverSettings settings{.scaling = request.scaling, .where = request.where};
    // The range is tested before the cast; a number outside it keeps the default method.
    if (request.method >= static_cast<int>(Method::sparse_direct) &&
        request.method <= static_cast<int>(Method::band)) {
        settings.method = static_cast<Method>(request.method);
    }
    if (request.from_solvr_block) {
        take_iteration_words(request, settings);
        settings.zero_repair =
            zero_repair_named(request.z_preprocessing).value_or(settings.zero_repair);
        settings.elimination =
            elimination_named(request.o_preprocessing).value_or(settings.elimination);
    }
    // Comes after the words are read, so that it overrides them.
    if (!is_iterative(settings.method) || equations == 1) {
        settings.zero_repair = ZeroRepair::none;
        settings.elimination = Elimination::none;
    }
    // With 2 equations, 5000 elements and a fraction of 0.1 the limit is 1000; 50 elements would
    // give 10, which is raised to 20.
    const double share =
        static_cast<double>(equations * active_elements) * settings.iteration_fraction;
    settings.stopping.max_iterations = static_cast<int>(std::max(fewest_iterations, share));
    return settings;
}

}  // namespace quarzel::solvers
