// Advection, diffusion, linear sorption and decay against their closed form.
#include <algorithm>
#include <cmath>

#include "runs/support/comparison.h"
#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

constexpr double velocity = 1e-5;   // m/s, in the pores
constexpr double diffusion = 1e-7;  // m2/s
constexpr double decay = 1e-5;      // 1/s, of the dissolved and the sorbed tracer
constexpr double duration = 6e4;    // s
constexpr double injected = 1e-4;   // mol/kg

/// c/c0 in a half-infinite column, initially clean, whose inlet receives the flux v c0.
double closed_form(double x, double retardation) {
    const double v = velocity;
    const double loss = decay * retardation;
    const double u = std::sqrt(v * v + 4 * loss * diffusion);
    const auto wave = [&](double exponent, double speed) {
        return std::exp(exponent) * std::erfc((retardation * x + speed * duration) /
                                              std::sqrt(4 * diffusion * retardation * duration));
    };
    return v / (v + u) * wave((v - u) * x / (2 * diffusion), -u) +
           v / (v - u) * wave((v + u) * x / (2 * diffusion), u) +
           v * v / (2 * loss * diffusion) * wave(v * x / diffusion - decay * duration, v);
}

TEST(Tracer, IsRetardedAndDecays) {
    ReactiveDeck deck("examples/decaying-tracer");
    deck.run_cleanly();
    const Table water = deck.final_water();
    const std::vector<double> x = water.column("X");

    struct Tracer {
        const char* name;
        const char* label;
        double retardation;
    };
    Comparison comparison{"decaying-tracer", "closed form", "distance from the inlet (m)",
                          "share of the injected concentration"};
    double error = 0;
    for (const Tracer tracer : {Tracer{"Na+", "not sorbed", 1}, Tracer{"K+", "R = 2", 2},
                                Tracer{"Zn+2", "R = 4, from Kd", 1 + 0.4 * 2.5 * 0.75 / 0.25}}) {
        const std::vector<double> computed = water.column(tracer.name);
        Curve curve{tracer.label};
        for (std::size_t n = 0; n < x.size(); ++n) {
            curve.add(x[n], computed[n] / injected, closed_form(x[n], tracer.retardation));
        }
        error = std::max(curve.largest_difference(), error);
        comparison.curves.push_back(curve);
    }
    expect_agreement(comparison, error, 0.01);
}

/// A negative decay constant selects the law exp(a - b/T) per day, whose a and b are 0.
TEST(Tracer, DecaysAtOnePerDayWithANegativeConstant) {
    const auto profile_with = [](const std::string& constant) {
        ReactiveDeck deck("examples/decaying-tracer");
        deck.set_end_time(1e4);
        deck.edit("chemical.inp", "'Na+'   1.e-5", "'Na+'   " + constant);
        deck.run_cleanly();
        return std::pair{deck.final_water().column("Na+"), deck.warnings()};
    };
    const auto [by_the_law, warned] = profile_with("-3.e-2");
    EXPECT_THAT(warned, HasSubstr("'Na+', -0.03, is negative and selects the law"));
    EXPECT_THAT(by_the_law, ::testing::Pointwise(::testing::DoubleNear(1e-12 * injected),
                                                 profile_with("1.1574074074074073e-5").first));
}

/// The components share one matrix, but each that sorbs or decays adds its own diagonal.
TEST(Tracer, DoesNotDependOnTheLinearSolver) {
    const auto profile_with = [](int solver) {
        ReactiveDeck deck("examples/decaying-tracer");
        deck.set_end_time(1e4);
        deck.set(SoluteOption::solver, solver);
        deck.run_cleanly();
        return deck.final_water().column("K+");
    };
    const std::vector<double> direct = profile_with(6);
    for (const int solver : {1, 2, 3, 4, 5}) {
        EXPECT_THAT(profile_with(solver),
                    ::testing::Pointwise(::testing::DoubleNear(1e-5 * injected), direct))
            << "ITRSOLV " << solver;
    }
}

}  // namespace
}  // namespace quarzel::test
