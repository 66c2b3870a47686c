// Water that evaporates leaves all of its solutes behind.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

using ::testing::Each;
using ::testing::Ge;

TEST(DryOut, SolutesRemainAsMineralsAndResidue) {
    ReactiveDeck deck("examples/dry-out");
    deck.run_cleanly();
    const Table water = deck.zones("aqueous.dat").front();
    const Table solids = deck.final_solids();
    const std::vector<double> residues = deck.saved_section("Residual Solute");

    for (std::size_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // All in mol per m3 of medium, of which 20 litres were water.
        const auto initial = [&](const char* name) { return 20 * water.column(name)[n]; };
        const auto residue = [&](std::size_t primary) {
            return 1000 * residues.at(7 * n + primary);
        };
        enum { calcium = 2, sodium, potassium, sulphate, chloride };
        const double anhydrite = solids.column("Anhydrite")[n];
        const double halite = solids.column("Halite")[n];

        EXPECT_EQ(deck.final_water().column("Sl")[n], 0);
        EXPECT_THAT(anhydrite, relatively_near(initial("SO4-2"), 1e-4));
        EXPECT_THAT(halite, relatively_near(initial("Na+"), 1e-4));
        EXPECT_THAT(anhydrite + residue(calcium), relatively_near(initial("Ca+2"), 1e-4));
        EXPECT_THAT(halite + residue(chloride), relatively_near(initial("Cl-"), 1e-4));
        EXPECT_THAT(residue(potassium), relatively_near(initial("K+"), 1e-4));
        EXPECT_EQ(residue(sodium), 0);
        EXPECT_EQ(residue(sulphate), 0);
    }
}

/// Water returns so slowly that each block spends several steps with some liquid, but still dry.
TEST(DryOut, ReturningWaterDissolvesTheMineralsAndNoMore) {
    ReactiveDeck deck("examples/dry-out");
    deck.run_cleanly();
    const double halite = deck.final_solids().column("Halite").front();

    deck.prepare_restart();
    deck.edit("flow.inp", "COM3     0.0007", "COM1      2.e-6");
    deck.edit("flow.inp", " 8 19999", " 8 1 500");
    deck.set_end_time(6e5);
    deck.run_cleanly();

    const Table water = deck.final_water();
    EXPECT_EQ(deck.final_solids().column("Halite").front(), 0);
    EXPECT_THAT(200 * water.column("Sl").front() * water.column("Na+").front(),
                relatively_near(halite, 0.01));  // Sl has three decimals
    EXPECT_THAT(deck.saved_section("Residual Solute"), Each(Ge(0)));
}

/// Brine on top of a closed column whose lower half holds no liquid: it drains into the dry blocks,
/// and the CO2 rises. The rock has the same exchanger throughout.
constexpr const char* draining_column =
    R"(Brine drains into the dry lower half of a closed column, with an exchanger in every block
ROCKS----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
SAND     2     2650.       0.2    1.e-11    1.e-11    1.e-11        2.      900.
        0.        0.        2.        1.
    3           0.05      0.05
    8

MULTI----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
    3    3    3    6
START
REACT----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
10000081
PARAM----1----*-123456789012345678901234----*----5----*----6----*----7----*----8
 8 1 500    9999000000000000000400005000
        0.      1.e5       10.     1.e4               9.81
     1.e-6
                1.e7                  0.                  0.                 25.
ELEME----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
COL 1          SAND       0.01                                             -0.05
COL 2          SAND       0.01                                             -0.15
COL 3          SAND       0.01                                             -0.25
COL 4          SAND       0.01                                             -0.35

CONNE----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
COL 1COL 2    2    1    1    3      0.05      0.05       0.1       1.0

INCON----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
COL 3    1    1
                1.e7                  0.              10.995                 25.

ENDCY
)";
constexpr const char* column_solutes = R"('Brine drains into the dry lower half of a closed column'
Options: ISEQIT IBWINIT ITRSOLV COURFAC ngas1 ISPECPR IPORPERM IRXSRC IRATEDER
    2    1    5   0.    0    0    0    0    0
Constraints: SLMINCH DISTMIN STRMAX
     1.e-2        0.        6.
Files
thermo.dat          database
iter.dat            iterations
aqueous.dat         plot of the water
solid.dat           plot of the minerals
gas.dat             plot of the gases
series.dat          time series
Weighting: WTIME WUPC DIFUN
        1.        1.
Convergence: ITSQMX TOLSQ ITCHMX CHEMTOL ITADMX ADSTOL
    1     1.e-4  400     1.e-6  200     1.e-6
Output: NWFREQ NWBLK NWCMP NWMIN IWCOMT ICONFLAG MINFLAG
    1    1    5    0    1    1    0
Blocks of the time series
COL 4
Components to write
    2    3    4    5    6
Minerals to write

Default zones: IZIW IZBW IZMI IZGS IZAD IZEX IZPP IZKD
    1    0    0    0    0    1    0    0
Zones of single blocks

Blocks with external gas

)";

/// The exchanger of a dry block holds its capacity too, and gives it to the water that arrives.
TEST(DryOut, ADryExchangerIsFullWhenWaterArrives) {
    ReactiveDeck deck("examples/exchange-column");
    deck.write("flow.inp", draining_column);
    deck.write("solute.inp", column_solutes);
    deck.run_cleanly();
    ASSERT_EQ(deck.saved_time(), 1e5);  // and not stopped after 500 ever shorter steps

    constexpr double pores = 1000 * 0.2 * 0.01;  // litres in a block
    const Table water = deck.final_water();
    const Table exchanger = deck.final_solids();
    const std::vector<SavedElement> saved = deck.saved();
    const auto liquid = [&](std::size_t n) {
        return pores * (1 - saved[n].two_phase_gas_saturation());
    };
    const auto on_exchanger = [&](std::size_t n) {  // eq
        return liquid(n) * (exchanger.column("Na+")[n] + exchanger.column("K+")[n] +
                            2 * exchanger.column("Ca+2")[n]);
    };

    // The rock is the same throughout, and so is the capacity of its exchanger: its CEC of
    // 2.418987e-2 meq per 100 g of grains of 2.65 kg/L, at a porosity of 0.2, in eq per litre of
    // liquid times the liquid. The liquid is CO2-rich, denser than 1 kg/L by more than 1 %.
    constexpr double capacity = 2.418987e-2 * 1e-2 * 2.65 * 0.8 / 0.2 * pores;
    double cations = 0, chloride = 0;  // eq in the column
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(liquid(n), 0.05 * pores);  // the water has reached every block
        EXPECT_THAT(on_exchanger(n), relatively_near(capacity, 1e-5));
        const auto dissolved = [&](const char* name) { return liquid(n) * water.column(name)[n]; };
        cations += dissolved("Na+") + dissolved("K+") + 2 * dissolved("Ca+2") + on_exchanger(n);
        chloride += dissolved("Cl-");
    }
    // Nothing enters or leaves: the cations are those of four full exchangers and of the water,
    // whose charge the chloride balances.
    EXPECT_THAT(cations, relatively_near(4 * capacity + chloride, 1e-5));
}

/// The flow takes up what the chemistry of a step released in the next step, and under ISEQIT 3
/// also in the repeated flows of the same step; so the last step's release stays owed unless the
/// scheme repeats. The row of the time series, counted from its end, up to which the flow has taken
/// up all that was released.
std::size_t last_row_taken_up(int scheme) {
    return scheme == 3 ? 1 : 2;
}

struct Coupling {
    int scheme;  // ISEQIT
    int solver;  // ITRSOLV: 0 is no transport pass in a step that the chemistry settles at once
    int gases;   // ngas1: whether the coupling transports its gases
};

/// ISEQIT, with as many passes as it takes, and the rest of the coupling.
void couple(ReactiveDeck& deck, const Coupling& coupling) {
    deck.set(SoluteOption::scheme, coupling.scheme);
    deck.set(SoluteOption::solver, coupling.solver);
    deck.set(SoluteOption::gases, coupling.gases);
    if (coupling.scheme != 2) {
        deck.edit("solute.inp", "    1     1.e-4  400", "    5     1.e-8  400");
    }
}

class DryOutDeposit : public ::testing::TestWithParam<Coupling> {};

/// CO2 enters the first of five blocks of brine with calcite and leaves through the last into a
/// boundary block, which holds no CO2 at the start. The first block dries out, and the calcite of
/// its dry-out slot takes the carbon of its last water.
TEST_P(DryOutDeposit, CalciteTakesItsCarbonFromTheFlow) {
    constexpr double co2_weight = 0.0444;          // kg/mol, as the program weighs it
    constexpr double injected = 3e-3 * 3.15576e7;  // kg of CO2
    const int scheme = GetParam().scheme;
    ReactiveDeck deck("tests/runs/reactive/dry-out-calcite");
    couple(deck, GetParam());
    deck.run_cleanly();

    const Table dried = deck.series("BLK 1");
    const std::vector<double> liquid = dried.column("Sl");
    const std::vector<double> calcite = dried.column("Calcite");  // mol per m3 of medium
    const auto dry = std::ranges::find_if(liquid, [](double sl) { return sl <= 1e-2; });
    ASSERT_NE(dry, liquid.end());
    const auto step = static_cast<std::size_t>(dry - liquid.begin());
    ASSERT_GT(step, 0);
    EXPECT_GT(calcite[step] - calcite[step - 1], 1);  // laid down from the deposit

    // SMco2 is the carbon of the calcite in every block, dry or not, and savechem saves it.
    const Table solids = deck.final_solids();
    const std::vector<double> trapped = solids.column("SMco2");  // kg per m3 of medium
    const std::vector<double> saved = deck.saved_section("CO2 trapped in the solid phase");
    for (std::size_t n = 0; n < 5; ++n) {
        // solid.dat gives SMco2 to five decimals.
        const double carbon = co2_weight * solids.column("Calcite")[n];
        EXPECT_NEAR(trapped[n], carbon, std::max(1e-4 * std::abs(carbon), 5e-6)) << n;
        EXPECT_THAT(saved[n], relatively_near(carbon, 1e-4)) << n;
    }

    // What came in is in the flow, or in the calcite, over the blocks of 1 m3.
    double carbonates = 0;  // kg of CO2 gained by the carbonates
    for (const char* block : {"BLK 1", "BLK 2", "BLK 3", "BLK 4", "BLK 5"}) {
        const std::vector<double> series = deck.series(block).column("SMco2");
        carbonates += series[series.size() - last_row_taken_up(scheme)];
    }
    const std::vector<Balance> balances = deck.balances();
    const double gained =
        balances.back().total[component::co2] - balances.front().total[component::co2];
    EXPECT_GT(std::abs(carbonates), 1);
    EXPECT_NEAR(gained + carbonates, injected, 2e-3 * std::abs(carbonates));
}

/// Dry CO2 evaporates the brine of a small block into a large block of dry gas. The gypsum of its
/// dry-out slot takes two waters a mole from the flow, as the reaction sources give them.
TEST_P(DryOutDeposit, GypsumTakesItsWaterFromTheFlow) {
    constexpr double water_weight = 0.018;  // kg/mol
    const int scheme = GetParam().scheme;
    ReactiveDeck deck("tests/runs/reactive/dry-out-gypsum");
    couple(deck, GetParam());
    deck.run_cleanly();
    ASSERT_EQ(deck.final_water().column("Sl").front(), 0);

    double water_of_gypsum = 0;  // kg
    for (const auto& [block, volume] : {std::pair{"WET 1", 0.01}, std::pair{"GAS 1", 100.}}) {
        const std::vector<double> gypsum = deck.series(block).column("Gypsum");  // mol/m3
        water_of_gypsum +=
            2 * water_weight * volume * gypsum[gypsum.size() - last_row_taken_up(scheme)];
    }
    EXPECT_GT(water_of_gypsum, 2e-4);
    const std::vector<Balance> balances = deck.balances();
    const double gained =
        balances.back().total[component::water] - balances.front().total[component::water];
    EXPECT_THAT(gained, relatively_near(-water_of_gypsum, 2e-3));
}

constexpr const char* dry_block_with_salt =
    R"(One closed block of dry CO2 and solid salt
ROCKS----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
SAND     2     2650.       0.3    1.e-12    1.e-12    1.e-12        2.      900.
        0.        0.        2.        1.
    3            0.3      0.05
    8

MULTI----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
    3    3    3    6
START
REACT----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
00000081
PARAM----1----*-123456789012345678901234----*----5----*----6----*----7----*----8
 8 19999    9999000000000000000400005000
        0.      1.e6      1.e3      2.e4
     1.e-6
                1.e7                10.3                  1.                 60.
ELEME----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
GAS 1          SAND         1.

CONNE

ENDCY
)";

/// The initial amount of a component outside the liquid, in mol, from the first mass balance of
/// mbalance.out.
double initial_solid_and_gas(const std::string& balances, const std::string& component) {
    std::istringstream lines(balances.substr(balances.find("Mass (mol) balance for the whole")));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream row(line);
        std::string name;
        double input = 0, output = 0, aqueous = 0, held = 0;
        if (row >> name >> input >> output >> aqueous >> held && name == component) return held;
    }
    throw std::logic_error("no balance of " + component);
}

/// Without a transport pass the gas of a block is the flow's. In a dry block 30 % of the pores hold
/// solid salt, and the gas the rest.
TEST(DryOut, TheGasOfADryBlockFillsThePoresThatTheSaltLeaves) {
    ReactiveDeck deck("tests/runs/reactive/dry-out-gypsum");
    deck.write("flow.inp", dry_block_with_salt);
    deck.edit("solute.inp", "WET 1GAS 1", "GAS 1");
    deck.edit("solute.inp", "    1    2    1    1    0", "    1    1    1    1    0");
    deck.set(SoluteOption::solver, 0);
    deck.run_cleanly();

    // mol in the block of 1 m3 of dry CO2 at 100 bar and 60 C, an ideal gas at 0.0831456 L bar per
    // mol and K.
    constexpr double gas = 1000 * 0.3 * (1 - 0.3) * 100 / (0.0831456 * 333.15);
    EXPECT_THAT(initial_solid_and_gas(deck.text_of("mbalance.out"), "HCO3-"),
                relatively_near(gas, 2e-3));
}

/// Every scheme, with a transport pass first and without, and with gases at the flow's pressure and
/// with gases whose pressure follows their amount.
std::vector<Coupling> couplings() {
    std::vector<Coupling> all;
    for (const int scheme : {0, 1, 2, 3}) {
        for (const int solver : {0, 5}) {
            for (const int gases : {0, 1}) all.push_back({scheme, solver, gases});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Couplings, DryOutDeposit, ::testing::ValuesIn(couplings()),
                         [](const auto& test) {
                             const Coupling& coupling = test.param;
                             return "Scheme" + std::to_string(coupling.scheme) + "Solver" +
                                    std::to_string(coupling.solver) +
                                    (coupling.gases ? "GasesTransported" : "");
                         });

}  // namespace
}  // namespace quarzel::test
