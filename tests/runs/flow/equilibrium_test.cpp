// Flows that come to rest, or to a steady state, and end the run there.
#include <cmath>

#include "runs/support/bisection.h"
#include "runs/support/comparison.h"
#include "runs/support/deck.h"
#include "runs/support/published_fluids.h"

namespace quarzel::test {
namespace {

using published::gravity;

TEST(Equilibrium, BrineSettlesToHydrostaticPressure) {
    Deck deck("examples/hydrostatic-column");
    deck.run();
    const std::vector<SavedElement> saved = deck.saved();

    Curve curve{"brine"};
    for (int n = 0; n < 20; ++n) {
        const double depth = 5 * (n + 0.5);
        curve.add(depth, (saved.at(n).primary[variable::pressure] - 1e7) / 1e5,
                  published::brine_and_co2::brine_density * gravity * depth / 1e5);
    }
    // The brine's compression, which the closed form leaves out, is worth 0.02 %.
    expect_agreement({"hydrostatic-column",
                      "weight of the brine",
                      "depth (m)",
                      "pressure above that at the top (bar)",
                      false,
                      {curve}},
                     curve.largest_difference() / curve.peak(), 0.0005);
}

/// The deck's capillary curve, inverted: the gas saturation at a suction in Pa.
double gas_saturation_under(double suction) {
    constexpr double residual = 0.1, strength = 1e4;  // Pa
    return (1 - residual) * (1 - 1 / std::hypot(1, suction / strength));
}

/// The same at a height in m above the level of free water.
double gas_saturation_at(double height) {
    using namespace published::water_and_co2;
    return gas_saturation_under((water_density - gas_density) * gravity * std::max(height, 0.0));
}

TEST(Equilibrium, TwoPhasesSettleToACapillaryFringe) {
    Deck deck("examples/capillary-fringe");
    deck.run();
    const std::vector<MeshElement> column = deck.mesh();
    const std::vector<SavedElement> saved = deck.saved();

    // The column is closed, so the level is that which keeps the volume of the gas.
    const double free_water_level = root_between(-14, 0, [&](double level) {
        double excess = 0;
        for (const MeshElement& element : column) {
            excess += gas_saturation_at(element.z - level) - 0.4;
        }
        return excess;
    });
    Curve curve{"CO2"};
    for (std::size_t n = 0; n < column.size(); ++n) {
        curve.add(-column[n].z, saved[n].two_phase_gas_saturation(),
                  gas_saturation_at(column[n].z - free_water_level));
    }
    expect_agreement({"capillary-fringe",
                      "capillary equilibrium",
                      "depth (m)",
                      "gas saturation",
                      false,
                      {curve}},
                     curve.largest_difference() / curve.peak(), 0.005);
}

/// Without TIMAX, a run that has settled ends by itself, after the next step, as a finished run.
void expect_settled_ending(Deck& deck) {
    EXPECT_EQ(error_of([&] { deck.run(); }), "no error");
    const std::string report = deck.text_of("flow.out");
    EXPECT_THAT(report, HasSubstr("FOLLOWING TWO STEPS THAT CONVERGED ON ITER = 1\n"
                                  "           STOP EXECUTION AFTER NEXT TIME STEP"));
    EXPECT_THAT(report, HasSubstr(" END OF MORVEN2 SIMULATION RUN"));
    EXPECT_THAT(report.substr(report.rfind("STOP EXECUTION AFTER NEXT")),
                HasSubstr(" WRITE FILE *SAVE*"));
}

/// Ten blocks of a metre between boundaries at 101 and 100 bar, with heat.
constexpr const char* steady_flow = R"(Water flows between two fixed pressures
ROCKS
SAND     0     2650.       0.2    1.e-13    1.e-13    1.e-13        2.      900.

START
PARAM
   29999    9999000000000000000400000000
        0.                  1.
     1.e-7
                1.e7                  0.                  0.                 25.
ELEME
A   1    9    1SAND         1.
LEF 1          SAND         0.
RIG 1          SAND         0.

CONNE
LEF 1A   1                   1     1.e-9       0.5        1.
A   1A   2    8    1    1    1       0.5       0.5        1.
A  10RIG 1                   1       0.5     1.e-9        1.

INCON
LEF 1
              1.01e7                  0.                  0.                 25.

ENDCY
)";

TEST(Equilibrium, AFlowBetweenFixedPressuresSettlesAndEndsTheRun) {
    Deck deck;
    deck.write("flow.inp", steady_flow);
    expect_settled_ending(deck);

    const std::vector<SavedElement> saved = deck.saved();
    for (int n = 0; n < 10; ++n) {
        const double pressure = saved.at(n).primary[variable::pressure];
        // The water's compressibility, and its warming as it expands, bend the line a little.
        EXPECT_THAT(pressure, relatively_near(1.01e7 - 1e5 * (n + 0.5) / 10, 7e-6)) << n;
    }
    const std::vector<std::vector<double>> connections = deck.last_printed(" ELEM1  ELEM2 INDEX");
    ASSERT_EQ(connections.size(), 11);
    for (const std::vector<double>& connection : connections) {
        constexpr std::size_t mass_flow = 2;  // FLOF, kg/s, printed with six digits
        EXPECT_THAT(connection.at(mass_flow),
                    relatively_near(connections.front().at(mass_flow), 1e-6));
    }
}

TEST(Equilibrium, TwoPhasesThatHaveSettledEndTheRunAsAFinishedRun) {
    Deck deck("examples/capillary-fringe");
    deck.edit("flow.inp", "      1.e9       10.", "                10.");
    expect_settled_ending(deck);

    // Each fluid stands still under its own weight, so that the capillary pressure changes between
    // neighbours by the difference of the weights, with the densities that flow.out gives them.
    // From that of the top element down, the saturations must follow the curve's inverse.
    struct Printed {
        double gas_saturation, capillary_pressure, gas_density, liquid_density;
    };
    std::vector<Printed> column;
    for (const std::vector<double>& element : deck.last_printed(" ELEM. INDEX")) {
        column.push_back({element.at(2), element.at(7), element.at(9), element.at(10)});
    }
    ASSERT_EQ(column.size(), 35);
    constexpr double thickness = 0.4;  // m
    double suction = -column.front().capillary_pressure;
    for (std::size_t n = 1; n < column.size() && column[n].gas_saturation > 0; ++n) {
        const auto mean = [&](double Printed::*density) {
            return (column[n - 1].*density + column[n].*density) / 2;
        };
        suction -=
            (mean(&Printed::liquid_density) - mean(&Printed::gas_density)) * gravity * thickness;
        EXPECT_NEAR(column[n].gas_saturation, gas_saturation_under(suction), 2e-5) << n;
    }
}

}  // namespace
}  // namespace quarzel::test
