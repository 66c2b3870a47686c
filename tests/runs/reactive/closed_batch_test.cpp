// Closed batches: a surface that starts in equilibrium with its water, calcite that precipitates,
// and minerals that dissolve into a brine whose pores follow them.
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

#include "runs/support/reactive_deck.h"
#include "support/scratch.h"

namespace quarzel::test {
namespace {

using ::testing::DoubleNear;
using ::testing::Each;
using ::testing::SizeIs;

/// What follows the name in a record of a species in the database, counting its records from 1.
std::istringstream database_record(const std::string& species, int record) {
    std::istringstream lines(project_text("data/thermo.dat"));
    int records = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("'" + species + "' ") || ++records < record) continue;
        return std::istringstream(line.substr(species.size() + 2));
    }
    throw std::logic_error("no record " + std::to_string(record) + " of " + species);
}

/// log K = a ln T + b + c T + d/T + e/T^2 from the database's third record of a species.
double log_k_from_database(const std::string& species, double celsius) {
    std::istringstream fit = database_record(species, 3);
    double a = 0, b = 0, c = 0, d = 0, e = 0;
    fit >> a >> b >> c >> d >> e;
    const double t = celsius + 273.15;
    return a * std::log(t) + b + c * t + d / t + e / (t * t);
}

/// In m3/mol, from the first record of a mineral, which gives it in cm3/mol after the weight.
double molar_volume_from_database(const std::string& mineral) {
    std::istringstream first = database_record(mineral, 1);
    double weight = 0, volume = 0;
    first >> weight >> volume;
    return volume * 1e-6;
}

/// Molality times activity coefficient of a primary in the dump of a water of chemical.inp.
double activity_in_water(const std::string& dump, int water, const std::string& species) {
    std::ostringstream heading;
    heading << "INITIAL WATER NUMBER:" << std::setw(5) << water;
    std::istringstream lines(dump.substr(dump.find(heading.str())));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream row(line);
        int number = 0;
        std::string name;
        double molality = 0, gamma = 0;
        if (row >> number >> name >> molality >> gamma && name == species) return molality * gamma;
    }
    throw std::logic_error("no " + species + " in the dump of water " + std::to_string(water));
}

struct Complex {
    const char* name;
    int protons;  // released when it forms from XOH
    bool zinc;
};
constexpr Complex complexes[] = {{"XOH2+", -1, false}, {"XO-", 1, false}, {"XOZn+", 1, true}};

struct Batch {
    const char* block;
    std::size_t row;  // in the plot files
    int water;
    double celsius;
};

TEST(SurfaceBatch, StaysInTheMassActionEquilibriumOfItsWater) {
    constexpr double sites = 1e-3;  // mol per litre of liquid, as the zone gives them
    constexpr int steps = 100;
    ReactiveDeck deck("tests/runs/reactive/closed-surface");
    deck.run_cleanly();
    const std::string dump = deck.text_of("chdump.out");
    const Table water = deck.zones("aqueous.dat").front();
    const Table solid = deck.zones("solid.dat").front();

    // 997, 972 and 1066 kg/m3 of liquid.
    for (const Batch batch : {Batch{"COL 1", 0, 1, 25}, {"HOT 1", 1, 2, 80}, {"SAL 1", 2, 1, 25}}) {
        SCOPED_TRACE(batch.block);
        const double free_sites = water.column("XOH")[batch.row];
        const double hydrogen = std::pow(10, -water.column("pH")[batch.row]);
        const double zinc = activity_in_water(dump, batch.water, "Zn+2");
        double held = free_sites;
        for (const Complex& complex : complexes) {
            const double expected =
                std::pow(10, -log_k_from_database(complex.name, batch.celsius)) * free_sites *
                std::pow(hydrogen, -complex.protons) * (complex.zinc ? zinc : 1);
            // The dump gives five digits of an activity coefficient.
            EXPECT_NEAR(solid.column(complex.name)[batch.row] / expected, 1, 3e-5) << complex.name;
            held += solid.column(complex.name)[batch.row];
        }
        EXPECT_NEAR(held / sites, 1, 1e-7);

        const Table series = deck.series(batch.block);
        ASSERT_THAT(series.rows, SizeIs(steps));
        const auto expect_kept = [&](const Table& start, const std::string& name) {
            std::vector<double> relative;
            for (const double value : series.column(name)) {
                relative.push_back(value / start.column(name)[batch.row]);
            }
            EXPECT_THAT(relative, Each(DoubleNear(1, 1e-6))) << name;
        };
        for (const char* name : {"pH", "H+", "Na+", "Zn+2", "Cl-", "XOH"}) expect_kept(water, name);
        for (const Complex& complex : complexes) expect_kept(solid, complex.name);
        // The exchanged Na+ and Zn+2 end each row, after their namesakes in the water.
        for (const std::vector<double>& row : series.rows) {
            for (std::size_t last = 1; last <= 2; ++last) {
                EXPECT_NEAR(row.end()[-last] / solid.rows[batch.row].end()[-last], 1, 1e-6);
            }
        }
    }
}

/// The first zone of the aqueous and of the solid plot file.
struct Start {
    Table water, solid;
};

TEST(SurfaceBatch, PlotsItsSitesAndItsExchangerInEitherUnit) {
    // IWCOMT and ICONFLAG: totals per kg of water and per litre of liquid, species per litre.
    std::vector<Start> starts;
    for (const char* unit :
         {"    1    3    6    0    1    0    0", "    1    3    6    0    1    1    0",
          "    1    3    6    0    0    1    0"}) {
        ReactiveDeck deck("tests/runs/reactive/closed-surface");
        deck.edit("solute.inp", "    1    3    6    0    0    0    0", unit);
        deck.run_cleanly();
        starts.push_back({deck.zones("aqueous.dat").front(), deck.zones("solid.dat").front()});
    }
    // 0.1 meq per 100 g of grains of 2.65 kg/L, at a porosity of 0.25.
    constexpr double equivalents_per_litre = 0.1e-2 * 2.65 * 0.75 / 0.25;
    for (std::size_t row = 0; row < 3; ++row) {
        const double kg_per_litre =
            starts[1].water.column("Na+")[row] / starts[0].water.column("Na+")[row];
        for (std::size_t run = 0; run < starts.size(); ++run) {
            SCOPED_TRACE(run);
            const bool per_litre = run > 0;
            const Table& water = starts[run].water;
            const std::vector<double>& solids = starts[run].solid.rows[row];
            double free_sites = 1e-3;
            for (const Complex& complex : complexes) {
                free_sites -= starts[run].solid.column(complex.name)[row];
            }
            EXPECT_NEAR(water.column("XOH")[row] / free_sites, 1, 1e-6) << row;
            // Exchanged Na+ and Zn+2 end the row.
            const double equivalents = solids.end()[-2] + 2 * solids.end()[-1];
            EXPECT_NEAR(equivalents * (per_litre ? 1 : kg_per_litre) / equivalents_per_litre, 1,
                        1e-6)
                << row;
        }
    }
}

TEST(CalciteBatch, TrapsTheCo2ThatTheCalciteHolds) {
    constexpr double co2_weight = 0.0444;  // kg/mol, as the program weighs it
    ReactiveDeck deck("tests/runs/reactive/closed-calcite");
    deck.run_cleanly();
    // 997 and 1066 kg/m3 of liquid.
    for (const char* block : {"COL 1", "SAL 1"}) {
        const Table series = deck.series(block);
        const double precipitated = series.column("Calcite").back();  // mol/m3 of medium
        EXPECT_GT(precipitated, 0.5) << block;
        EXPECT_THAT(series.column("SMco2").back(), relatively_near(co2_weight * precipitated, 1e-6))
            << block;
    }
}

/// Warm water comes into one batch, whose pores widen with the pressure while calcite precipitates
/// in them. The pores keep both changes, whether the flow takes its old stock on the pores that it
/// converged in (KREACT(1) 0) or on those that it is given (KREACT(1) 1). In the latter the water
/// of the room that the new calcite takes leaves the books with it.
TEST(CalciteBatch, HoldsTheWaterAndHeatThatCameInWhileMineralsAndPressureMoveThePores) {
    constexpr double rate = 1e-5, enthalpy = 4.2e5;  // kg/s, J/kg
    const double calcite_volume = molar_volume_from_database("Calcite");
    // kg of water in a m3 of each block's liquid at 25 C and 1 to 5 MPa: fresh, and brine of 0.1
    // salt.
    const std::map<std::string, double> water_density = {{"COL 1", 999.}, {"SAL 1", 0.9 * 1068.}};
    for (const char* mode : {"00000091", "10000091"}) {
        ReactiveDeck deck("tests/runs/reactive/closed-calcite");
        // Compressible pores, heat and a tight RE1.
        deck.edit("flow.inp", "        0.        0.        2.", "     1.e-8        0.        2.");
        deck.edit("flow.inp", "    3    3    3    6", "    3    4    3    6");
        deck.edit("flow.inp", "10000091", mode);
        deck.edit("flow.inp", "     1.e4     1.e4\n\n", "     1.e4     1.e4\n    1.e-10\n");
        deck.edit(
            "flow.inp", "CONNE\n\n",
            "CONNE\n\nGENER\nCOL 1INJ 1                         COM1      1.e-5     4.2e5\n\n");
        deck.set(SoluteOption::medium_change, 1);
        deck.run_cleanly();

        const SavedElement batch = deck.saved().front();
        double displaced = 0;  // kg of water, of the two batches of 1 m3
        for (const auto& [block, density] : water_density) {
            const double precipitated = deck.series(block).column("Calcite").back();  // mol/m3
            EXPECT_GT(precipitated, 0.5) << mode;
            displaced += density * calcite_volume * precipitated;
        }
        EXPECT_GT(batch.primary[variable::pressure], 1e6) << mode;
        EXPECT_GT(batch.porosity, 0.25) << mode;  // wider, though calcite fills some of them
        const std::vector<Balance> balances = deck.balances();
        ASSERT_EQ(balances.size(), 2);
        const ByEquation<double>& before = balances.front().total;
        const ByEquation<double>& after = balances.back().total;
        const double time = balances.back().time;
        const bool keeps_its_stock = mode[0] == '0';
        EXPECT_THAT(after[component::water] - before[component::water],
                    relatively_near(rate * time - (keeps_its_stock ? 0 : displaced), 1e-4))
            << mode;
        if (keeps_its_stock) {
            EXPECT_THAT(after[equation::heat] - before[equation::heat],
                        relatively_near(rate * enthalpy * time, 1e-4));
        }
    }
}

/// The relative difference in per cent between what came in and was there, and what left and is
/// there, by component, in the last balance of mbalance.out.
std::map<std::string, double> last_balance_errors(const std::string& balances) {
    std::istringstream lines(balances.substr(balances.rfind("Total Moles and Mass Balances")));
    std::map<std::string, double> errors;
    int rules = 0;
    for (std::string line; std::getline(lines, line) && rules < 2;) {
        if (line.starts_with(" ---")) {
            ++rules;
            continue;
        }
        std::istringstream row(line);
        std::string name;
        double before = 0, after = 0, difference = 0, percent = 0;
        if (rules == 1 && row >> name >> before >> after >> difference >> percent) {
            errors[name] = percent;
        }
    }
    return errors;
}

/// One block of brine at 60 degrees C and 100 bar that nothing enters or leaves. One mineral
/// dissolves into it for a year, in steps from 1000 s that double.
struct ClosedBlock {
    std::string name;
    const char* fixture;
    const char* mineral;
    bool at_equilibrium;        // rather than kinetic
    int medium_change;          // IPORPERM
    int carbon;                 // atoms in the mineral's formula
    int water;                  // molecules in the mineral's formula
    int scheme = 2;             // ISEQIT, with as many passes as it takes
    const char* gas = nullptr;  // the CO2 record of INCON, X3, for a block with gas: 10 + SG
};

class ClosedBlockRun : public ::testing::TestWithParam<ClosedBlock> {};

void put_calcite_at_equilibrium(ReactiveDeck& deck) {
    deck.edit("chemical.inp",
              "'Calcite'   1 3 0 0\n"
              "    1.e-8    0  1. 1.  0.  0. 0. 0.\n"
              "    1.e-8    0  1. 1.  0.  0. 0. 0.  1.e-5 0\n",
              "'Calcite'   0 0 0 0\n");
    deck.edit("chemical.inp", "'Calcite'   0.05  0\n    0.  100.  0\n", "'Calcite'   0.05  0\n");
}

/// ISEQIT, with as many passes as it takes.
void iterate_to_convergence(ReactiveDeck& deck, int scheme) {
    deck.set(SoluteOption::scheme, scheme);
    deck.edit("solute.inp", "    1     1.e-4  400", "    5     1.e-8  400");
}

TEST_P(ClosedBlockRun, ReachesItsEndWithTheBooksOfItsMinerals) {
    constexpr double initial_porosity = 0.3;
    constexpr double end_time = 3.15576e7;  // s
    constexpr double co2_weight = 0.0444;   // kg/mol, as the program weighs it
    const ClosedBlock& block = GetParam();
    ReactiveDeck deck(std::string("tests/runs/reactive/") + block.fixture);
    if (block.at_equilibrium) put_calcite_at_equilibrium(deck);
    deck.set(SoluteOption::medium_change, block.medium_change);
    const bool iterates = block.scheme != 2;
    if (iterates) iterate_to_convergence(deck, block.scheme);
    if (block.gas) deck.edit("flow.inp", "                0.03", block.gas);
    deck.run_cleanly();
    EXPECT_EQ(deck.saved_time(), end_time);

    // mol per litre of medium
    const double dissolved = deck.saved_section("Initial mineral amount").front() -
                             deck.saved_section("Current mineral amount").front();
    EXPECT_GT(dissolved, 0.01);
    const double pores_gained =
        block.medium_change == 0 ? 0 : 1000 * molar_volume_from_database(block.mineral) * dissolved;
    EXPECT_NEAR(deck.saved().front().porosity, initial_porosity + pores_gained, 1e-8);

    // kg per m3 of medium
    const double trapped = deck.saved_section("CO2 trapped in the solid phase").front();
    const double carbon_given = 1000 * block.carbon * dissolved;  // mol per m3 of medium
    EXPECT_THAT(trapped, relatively_near(-co2_weight * carbon_given, 2e-3));

    // The flow gains what the minerals gave it (IRXSRC 1 for calcite, 2 for gypsum), at 44.4 and
    // 18 g a mole, but for the last step's, which is taken up by a step that never comes.
    const std::vector<Balance> balances = deck.balances();
    const auto gained = [&](std::size_t k) {
        return balances.back().total[k] - balances.front().total[k];  // kg in the 1 m3 block
    };
    EXPECT_THAT(gained(component::co2), relatively_near(co2_weight * carbon_given, 2e-3));
    if (block.water > 0) {
        EXPECT_THAT(gained(component::water),
                    relatively_near(0.018 * block.water * 1000 * dissolved, 2e-3));
    }

    // Every component that the minerals give stays in the liquid, however the pores change.
    const std::map<std::string, double> errors = last_balance_errors(deck.text_of("mbalance.out"));
    EXPECT_THAT(errors, SizeIs(block.carbon > 0 ? 4 : 5));
    for (const auto& [component, percent] : errors) {
        // After a transport pass, or where the flow has gas, CO2(g) is a reservoir at the flow's
        // pressure, outside the books.
        if ((iterates || block.gas) && component == "HCO3-") continue;
        EXPECT_NEAR(percent, 0, 1e-6) << component;  // a share of 1e-8
    }
}

std::vector<ClosedBlock> closed_blocks() {
    std::vector<ClosedBlock> blocks;
    for (const int medium_change : {0, 1, 3}) {
        const std::string pores = "Pores" + std::to_string(medium_change);
        blocks.push_back({"KineticCalcite" + pores, "closed-co2-calcite", "Calcite", false,
                          medium_change, 1, 0});
        blocks.push_back({"CalciteAtEquilibrium" + pores, "closed-co2-calcite", "Calcite", true,
                          medium_change, 1, 0});
        // CO2(g) is listed, though the brine holds only a trace of carbon.
        blocks.push_back(
            {"KineticGypsum" + pores, "closed-gypsum", "Gypsum", false, medium_change, 0, 2});
    }
    // A little gas, which the calcite uses up within a step.
    for (const bool at_equilibrium : {false, true}) {
        blocks.push_back({std::string(at_equilibrium ? "CalciteAtEquilibrium" : "KineticCalcite") +
                              "WithLittleGas",
                          "closed-co2-calcite", "Calcite", at_equilibrium, 0, 1, 0, 2,
                          "             10.0005"});
    }
    // The schemes that iterate, that with a repeated flow among them.
    for (const int scheme : {0, 1, 3}) {
        const std::string name = "Scheme" + std::to_string(scheme);
        blocks.push_back(
            {"KineticCalcite" + name, "closed-co2-calcite", "Calcite", false, 1, 1, 0, scheme});
        blocks.push_back({"CalciteAtEquilibrium" + name, "closed-co2-calcite", "Calcite", true, 1,
                          1, 0, scheme});
        blocks.push_back(
            {"KineticGypsum" + name, "closed-gypsum", "Gypsum", false, 1, 0, 2, scheme});
    }
    return blocks;
}

INSTANTIATE_TEST_SUITE_P(ClosedBlocks, ClosedBlockRun, ::testing::ValuesIn(closed_blocks()),
                         [](const auto& test) { return test.param.name; });

struct CutBlock {
    std::string name;
    bool at_equilibrium;
    int scheme;
};

class CutBlockRun : public ::testing::TestWithParam<CutBlock> {};

/// Water is pumped into the closed block of calcite, whose pores give way, and two Newton
/// iterations are too few for many of the steps that the pressure's rise asks for. A step that is
/// cut and tried again takes up what the minerals gave as the first try would have.
TEST_P(CutBlockRun, TakesUpWhatTheMineralsGaveThoughItsStepsAreCut) {
    constexpr double co2_weight = 0.0444;  // kg/mol, as the program weighs it
    constexpr double rate = 1e-5;          // kg/s of water
    const CutBlock& block = GetParam();
    ReactiveDeck deck("tests/runs/reactive/closed-co2-calcite");
    if (block.at_equilibrium) put_calcite_at_equilibrium(deck);
    if (block.scheme != 2) iterate_to_convergence(deck, block.scheme);
    deck.edit("flow.inp", " 8 19999", " 2 19999");                       // NOITE
    deck.edit("flow.inp", "      1.e8\n\n", "      1.e8\n    1.e-9\n");  // RE1
    deck.edit("flow.inp", "        0.        0.        2.", "     1.e-8        0.        2.");
    deck.edit("flow.inp", "CONNE\n\n",
              "CONNE\n\nGENER\nBLK 1INJ 1                         COM1      1.e-5\n\n");
    deck.run_cleanly();
    EXPECT_EQ(deck.saved_time(), 3.15576e7);
    EXPECT_THAT(deck.text_of("flow.out"), HasSubstr("REDUCE TIME STEP"));

    // mol per m3 of medium, after each step
    const std::vector<double> calcite = deck.series("BLK 1").column("Calcite");
    ASSERT_GE(calcite.size(), 2);
    const double dissolved = -calcite.back();
    EXPECT_GT(dissolved, 10);
    // The release of the last step is owed to a step that never comes; a repeated flow takes up
    // that of its own step.
    const double owed = block.scheme == 3 ? 0 : calcite.end()[-2] - calcite.back();

    const std::vector<Balance> balances = deck.balances();
    const auto gained = [&](std::size_t k) {
        return balances.back().total[k] - balances.front().total[k];  // kg in the 1 m3 block
    };
    EXPECT_THAT(gained(component::co2), relatively_near(co2_weight * (dissolved - owed), 1e-5));
    EXPECT_THAT(gained(component::water), relatively_near(rate * deck.saved_time(), 1e-6));
}

INSTANTIATE_TEST_SUITE_P(CutBlocks, CutBlockRun,
                         ::testing::Values(CutBlock{"KineticCalcite", false, 2},
                                           CutBlock{"CalciteAtEquilibrium", true, 2},
                                           CutBlock{"KineticCalciteScheme0", false, 0},
                                           CutBlock{"KineticCalciteScheme3", false, 3}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace quarzel::test
