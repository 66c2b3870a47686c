// Brine under CO2 gas, with nothing that reacts: the gas gives the water carbon, and the water
// keeps its salt and its mass as they were mixed.
#include <sstream>
#include <string>

#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

using ::testing::DoubleNear;
using ::testing::Each;
using ::testing::SizeIs;

/// The first water of the fixture holds 1 mol of NaCl in a kg of water.
constexpr double mixed_molality = 1;

/// The kg of water in a litre of liquid, as the H2O row of each dump of a block gives it.
std::vector<double> dumped_water(const std::string& dump) {
    std::vector<double> water;
    bool in_block = false;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("ELEMENT:") != std::string::npos) in_block = true;
        std::istringstream row(line);
        int number = 0;
        std::string name;
        double kilograms = 0;
        if (in_block && row >> number >> name >> kilograms && name == "H2O") {
            water.push_back(kilograms);
            in_block = false;
        }
    }
    return water;
}

struct Coupling {
    int scheme;  // ISEQIT
    int solver;  // ITRSOLV: 0 is no transport pass
    int gases;   // ngas1: whether the coupling transports its gases
};

std::string name_of(const Coupling& coupling) {
    return "Scheme" + std::to_string(coupling.scheme) + "Solver" + std::to_string(coupling.solver) +
           (coupling.gases ? "GasesTransported" : "");
}

std::vector<Coupling> couplings() {
    std::vector<Coupling> all;
    for (const int scheme : {0, 1, 2, 3}) {
        for (const int solver : {0, 5}) {
            for (const int gases : {0, 1}) all.push_back({scheme, solver, gases});
        }
    }
    return all;
}

void couple(ReactiveDeck& deck, const Coupling& coupling) {
    deck.set(SoluteOption::scheme, coupling.scheme);
    deck.set(SoluteOption::solver, coupling.solver);
    deck.set(SoluteOption::gases, coupling.gases);
    // The schemes that iterate may take as many passes as they need.
    if (coupling.scheme != 2)
        deck.edit("solute.inp", "    1     1.e-4  400", "    5     1.e-8  400");
}

class ClosedBlockUnderGas : public ::testing::TestWithParam<Coupling> {};

/// One block of 1 m3, a third of its pores full of CO2 at 100 bar, that nothing enters or leaves.
/// The gas gives the water carbon in the first step, and nothing changes after that: CO2(g) =
/// HCO3- + H+ - H2O, and what goes into the liquid stays there as CO2(aq), which holds the -1.
TEST_P(ClosedBlockUnderGas, KeepsItsWaterAndItsSaltAsMixed) {
    ReactiveDeck deck("tests/runs/reactive/brine-under-gas");
    couple(deck, GetParam());
    deck.set(SoluteOption::dumps, 1);
    deck.run_cleanly();
    ASSERT_EQ(deck.saved_time(), 8.64e5);

    // Totals per kg of water, after each of the steps, from 1000 s that grow to ten days.
    const Table series = deck.series("BLK 1");
    ASSERT_THAT(series.rows, SizeIs(testing::Gt(5)));
    EXPECT_THAT(series.column("Na+"), Each(DoubleNear(mixed_molality, 1e-4)));
    EXPECT_THAT(series.column("Cl-"), Each(DoubleNear(mixed_molality, 1e-4)));
    EXPECT_GT(series.column("HCO3-").back(), 0.5);  // the gas has dissolved

    const std::vector<double> water = dumped_water(deck.text_of("chdump.out"));
    ASSERT_THAT(water, SizeIs(series.rows.size()));
    EXPECT_THAT(water, Each(DoubleNear(water.front(), 1e-4 * water.front())));
}

INSTANTIATE_TEST_SUITE_P(Couplings, ClosedBlockUnderGas, ::testing::ValuesIn(couplings()),
                         [](const auto& test) { return name_of(test.param); });

class ClosedBlockUnderGasRestart : public ::testing::TestWithParam<Coupling> {};

/// The restart file keeps the totals, from which the water that the gas has moved is found again.
TEST_P(ClosedBlockUnderGasRestart, KeepsItsWaterAndItsSaltAsMixed) {
    ReactiveDeck whole("tests/runs/reactive/brine-under-gas");
    couple(whole, GetParam());
    whole.set(SoluteOption::dumps, 1);
    whole.run_cleanly();
    const double water = dumped_water(whole.text_of("chdump.out")).back();

    ReactiveDeck deck("tests/runs/reactive/brine-under-gas");
    couple(deck, GetParam());
    deck.set(SoluteOption::dumps, 1);
    deck.set_end_time(4e5);
    deck.run_cleanly();
    deck.prepare_restart();
    deck.set_end_time(8.64e5);
    deck.run_cleanly();
    EXPECT_EQ(deck.saved_time(), 8.64e5);
    const Table series = deck.series("BLK 1");
    ASSERT_THAT(series.rows, SizeIs(testing::Gt(0)));
    EXPECT_THAT(series.column("Na+"), Each(DoubleNear(mixed_molality, 1e-4)));
    EXPECT_THAT(series.column("Cl-"), Each(DoubleNear(mixed_molality, 1e-4)));
    const std::vector<double> restarted = dumped_water(deck.text_of("chdump.out"));
    ASSERT_THAT(restarted, SizeIs(series.rows.size()));
    EXPECT_THAT(restarted, Each(DoubleNear(water, 1e-4 * water)));
}

INSTANTIATE_TEST_SUITE_P(Couplings, ClosedBlockUnderGasRestart, ::testing::ValuesIn(couplings()),
                         [](const auto& test) { return name_of(test.param); });

class ClosedBlockWithSalt : public ::testing::TestWithParam<int> {};

/// A tenth of the pores of the closed block is solid salt beside the gas, which holds 0.3 of them.
/// The gas is at the flow's pressure whether or not the coupling transports it, and the water that
/// it meets dissolves as much carbon as it does where there is no salt.
TEST_P(ClosedBlockWithSalt, TakesUpTheGasAtTheFlowsPressure) {
    ReactiveDeck without_salt("tests/runs/reactive/brine-under-gas");
    without_salt.run_cleanly();
    const double dissolved = without_salt.series("BLK 1").column("HCO3-").back();

    ReactiveDeck deck("tests/runs/reactive/brine-under-gas");
    deck.edit("flow.inp", "             0.05522                10.3",
              "                10.1                10.3");
    deck.set(SoluteOption::gases, GetParam());
    deck.run_cleanly();
    const Table series = deck.series("BLK 1");
    EXPECT_NEAR(series.column("Sl").back(), 0.6, 1e-9);
    EXPECT_NEAR(series.column("HCO3-").back(), dissolved, 1e-4 * dissolved);
    EXPECT_NEAR(series.column("Na+").back(), mixed_molality, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Gases, ClosedBlockWithSalt, ::testing::Values(0, 1), [](const auto& test) {
    return test.param ? "Transported" : "AtFixedPressure";
});

/// Ten blocks of 1 m3 in a row, and a boundary that holds the pressure. CO2 goes into the first
/// block and pushes the brine out, and four blocks have gas after six days.
constexpr const char* column = R"(A column of brine into which CO2 is injected
ROCKS----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
SAND     2     2650.       0.3    1.e-12    1.e-12    1.e-12        2.      900.
        0.        0.        2.        1.
    7            0.5      0.25        1.      0.05
    7            0.5        0.     1.e-4      1.e7        1.

MULTI----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
    3    3    3    6
START
REACT----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
00000081
PARAM----1----*-123456789012345678901234----*----5----*----6----*----7----*----8
 8 19999    9999000000000000000900005000
        0.      5.e5      1.e2      1.e4
     1.e-5
                1.e7             0.05522                  0.                 60.

ELEME----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
COL 1          SAND         1.                           0.5        0.        0.
COL 2          SAND         1.                           1.5        0.        0.
COL 3          SAND         1.                           2.5        0.        0.
COL 4          SAND         1.                           3.5        0.        0.
COL 5          SAND         1.                           4.5        0.        0.
COL 6          SAND         1.                           5.5        0.        0.
COL 7          SAND         1.                           6.5        0.        0.
COL 8          SAND         1.                           7.5        0.        0.
COL 9          SAND         1.                           8.5        0.        0.
COL10          SAND         1.                           9.5        0.        0.
BND 1          SAND      1.e50                          10.5        0.        0.

CONNE----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
COL 1COL 2                   1       0.5       0.5        1.        0.
COL 2COL 3                   1       0.5       0.5        1.        0.
COL 3COL 4                   1       0.5       0.5        1.        0.
COL 4COL 5                   1       0.5       0.5        1.        0.
COL 5COL 6                   1       0.5       0.5        1.        0.
COL 6COL 7                   1       0.5       0.5        1.        0.
COL 7COL 8                   1       0.5       0.5        1.        0.
COL 8COL 9                   1       0.5       0.5        1.        0.
COL 9COL10                   1       0.5       0.5        1.        0.
COL10BND 1                   1       0.5       0.5        1.        0.

GENER----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
COL 1INJ 1                         COM3      2.e-4

ENDCY
)";

class OpenColumnUnderGas : public ::testing::TestWithParam<Coupling> {};

/// The brine that the gas meets came from the blocks behind, and all of it was mixed alike. Under
/// the plume it has dissolved several per cent of its mass of CO2, which is carbon to the chemistry
/// and not water, and it keeps its salt. The dry gas takes water from the brine of the first block.
TEST_P(OpenColumnUnderGas, KeepsTheSaltOfTheBrineThatReachedIt) {
    ReactiveDeck deck("tests/runs/reactive/brine-under-gas");
    deck.write("flow.inp", column);
    deck.edit("solute.inp", "BLK 1", "COL 3");
    couple(deck, GetParam());
    deck.run_cleanly();

    const Table water = deck.final_water();
    const std::vector<double> gas = water.column("Sg");
    ASSERT_THAT(gas, SizeIs(11));
    EXPECT_GT(gas[3], 0.05);
    EXPECT_EQ(gas[5], 0);
    for (std::size_t n = 1; n < gas.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(water.column("Na+")[n], mixed_molality, 1e-4);
        EXPECT_NEAR(water.column("Cl-")[n], mixed_molality, 1e-4);
    }
    EXPECT_GT(water.column("HCO3-")[1], 0.5);
}

/// Each scheme once with transport and once without, with gases at the flow's pressure and with
/// gases whose pressure follows their amount in turn. Without transport the brine that the gas
/// pushes on takes its salt with it, and what stays keeps the salt as mixed.
std::vector<Coupling> column_couplings() {
    std::vector<Coupling> all;
    for (const int scheme : {0, 1, 2, 3}) {
        all.push_back({scheme, 5, scheme % 2});
        all.push_back({scheme, 0, (scheme + 1) % 2});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Couplings, OpenColumnUnderGas, ::testing::ValuesIn(column_couplings()),
                         [](const auto& test) { return name_of(test.param); });

}  // namespace
}  // namespace quarzel::test
