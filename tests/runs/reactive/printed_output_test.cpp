// What a reactive run prints, and when: the flow's tables, the speciation dump and the plot files.
#include <cmath>
#include <iomanip>
#include <sstream>

#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

using ::testing::DoubleNear;
using ::testing::HasSubstr;

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(PrintedOutput, AStepWhoseFlowIsRepeatedPrintsItsTablesOnceForItsLastFlow) {
    ReactiveDeck deck("examples/calcite-water");
    deck.set(SoluteOption::scheme, 3);
    deck.edit("solute.inp", "    1    0.0001", "    4       -1.");  // four passes to a step
    deck.edit("flow.inp", " 8 19999   09999", " 8 1   5   0   1");  // five steps, each printed
    deck.edit("flow.inp", "        0.        1.        1.", "        0.        0.        1.");
    deck.edit("flow.inp", "        1.                  0.",
              "        1.wdata             0.\n1\nC00 1");  // a gas observed
    deck.run_cleanly();

    // One record of the gas a step, at the end of each step of 1 s.
    std::istringstream records(deck.text_of("GASOBS.DAT"));
    std::string line;
    std::getline(records, line);  // the heading
    std::vector<double> years;
    while (std::getline(records, line)) {
        years.push_back(std::stod(line.substr(6, 14)));
    }
    ASSERT_EQ(years.size(), 5u);
    for (std::size_t k = 0; k < years.size(); ++k) {
        EXPECT_THAT(years[k] * 31557600, DoubleNear(k + 1.0, 1e-5 * (k + 1))) << k;
    }

    const std::string report = deck.text_of("flow.out");
    EXPECT_GT(count_of(report, " ST = "), 5u);  // the flow was repeated
    EXPECT_EQ(count_of(report, "OUTPUT DATA AFTER"), 5u);
    EXPECT_EQ(deck.balances().size(), 6u);  // and the initial state
    for (int step = 1; step <= 5; ++step) {
        std::ostringstream heading;
        heading << "OUTPUT DATA AFTER (" << std::setw(4) << step << ",";
        EXPECT_EQ(count_of(report, heading.str()), 1u) << step;
    }
    // Each table follows the last flow of its step, with nothing of the step after it.
    const auto last_line_of_step_1 = report.rfind("C00 1(     1,");
    EXPECT_LT(last_line_of_step_1, report.find("OUTPUT DATA AFTER (   1,"));
    EXPECT_LT(report.find("OUTPUT DATA AFTER (   1,"), report.find("C00 1(     2,"));
}

/// A run that the chemistry ends still shows the flow that its last step converged in.
TEST(PrintedOutput, AStepWhoseChemistryEndsTheRunPrintsItsTables) {
    ReactiveDeck deck("examples/reactive-column");
    deck.set(SoluteOption::scheme, 3);
    deck.edit("solute.inp", "   30     1.e-4  400", "   30     1.e-4    1");  // ITCHMX
    deck.edit("flow.inp", "NX      10      0.05", "NX      60     0.008");
    deck.edit("flow.inp", " 8 19999    9999", " 8 1   5   0   1");  // each step printed
    EXPECT_THAT(error_of([&] { deck.run(); }), HasSubstr("more than 50 blocks did not converge"));
    EXPECT_EQ(count_of(deck.text_of("flow.out"), "OUTPUT DATA AFTER (   1,"), 1u);
}

/// The fugacity is the partial pressure times the coefficient that gas.dat gives beside it.
TEST(PrintedOutput, TheSpeciationDumpGivesTheLogarithmOfTheFugacity) {
    ReactiveDeck deck("tests/runs/reactive/closed-co2-calcite");
    deck.edit("solute.inp", "    2    1    0   0.    0    0", "    2    1    0   0.    0    1");
    deck.edit("flow.inp", " 8 19999    9999", " 8 1   3   0   1");  // three steps, each printed
    deck.run_cleanly();

    const std::vector<double> gas = deck.zones("gas.dat").back().rows.at(0);
    const double pressure = gas.at(4), coefficient = gas.at(5);
    ASSERT_LT(coefficient, 0.9);  // far from an ideal gas

    const std::string dump = deck.text_of("chdump.out");
    const std::string last_gas_line = dump.substr(dump.rfind("CO2(g)"));
    std::istringstream values(last_gas_line.substr(20));
    double moles = 0, index = 0, log_fugacity = 0;
    values >> moles >> index >> log_fugacity;
    EXPECT_THAT(log_fugacity, DoubleNear(std::log10(pressure * coefficient), 1e-4));
}

/// The first zone shows the gas of the initial state, and the next that of the first step: both as
/// the flow's balances give them.
TEST(PrintedOutput, TheZoneOfTimeZeroShowsTheInitialState) {
    ReactiveDeck deck("examples/calcite-water");
    deck.edit("flow.inp",
              "             100000.                  0.                  0.                 25.",
              "                1.e7                  0.               0.045                 60.");
    deck.edit("flow.inp", "ENDCY",
              "GENER\nC00 1INJ 1                         COM3         5.\n\nENDCY");
    deck.run_cleanly();

    const double pore_volume = 0.3;  // m3
    const std::vector<Balance> balances = deck.balances();
    const std::vector<Table> zones = deck.zones("aqueous.dat");
    ASSERT_EQ(zones.size(), 2u);
    ASSERT_EQ(balances.size(), 2u);
    EXPECT_EQ(zones.front().years, 0);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_THAT(zones[k].column("Sg").at(0),
                    DoubleNear(balances[k].volume[phase::gas] / pore_volume, 5e-4))
            << k;
    }
    EXPECT_GT(std::abs(balances[1].volume[phase::gas] - balances[0].volume[phase::gas]),
              0.002 * pore_volume);  // which the zones tell apart
}

/// The pores that a compressible rock opens under the first step's pressure belong to that step.
TEST(PrintedOutput, TheZoneOfTimeZeroShowsTheInitialPores) {
    ReactiveDeck deck("examples/calcite-water");
    deck.edit("flow.inp", "        0.        0.        2.        1.",
              "     1.e-8        0.        2.        1.");  // COM
    deck.edit("flow.inp", "ENDCY",
              "GENER\nC00 1INJ 1                         WATE        1.\n\nENDCY");
    deck.run_cleanly();

    const std::vector<Table> zones = deck.zones("solid.dat");
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].column("Porosity").at(0), 0.3);
    EXPECT_GT(zones[1].column("Porosity").at(0), 0.3001);  // the pressure has risen
}

}  // namespace
}  // namespace quarzel::test
