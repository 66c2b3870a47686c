// The choice of the linear solver does not show in the results.
#include "runs/support/same_state.h"

namespace quarzel::test {
namespace {

// Number of the MOP digit that set_option writes, and below it the digit for the direct solver,
// which gives the reference.
constexpr int solver_option = 21;
constexpr int band_solver = 6;

TEST(SolverChoice, TheIterativeSolversAgreeWithTheDirectOne) {
    Deck direct("examples/co2-injection");
    direct.set_option(solver_option, band_solver);
    direct.run();
    // The reference is run once, outside the loop. Each solver then gets a deck of its own, so
    // that no MESH or SAVE of the run before reaches it.
    for (const int solver : {2, 3, 4, 5}) {
        SCOPED_TRACE("solver " + std::to_string(solver));
        Deck deck("examples/co2-injection");
        deck.set_option(solver_option, solver);
        deck.run();
        expect_same_state(deck, direct, 1e-5);  // the Newton tolerance
    }
}

TEST(SolverChoice, TheAbsentSolverStopsTheRunWithItsMessage) {
    Deck deck("examples/co2-injection");
    deck.edit("flow.inp", "ENDCY", "SOLVR\n1  Z1   O0\nENDCY");
    EXPECT_THAT(error_of([&] { deck.run(); }), HasSubstr("solver 1 (MA28) is not available"));
    EXPECT_THAT(deck.console(), HasSubstr(" MA28 is not available -- use a different solver\n"));
}

}  // namespace
}  // namespace quarzel::test
