// No solute is made or lost: by the plot files, and by the program's own account.
#include <numeric>
#include <sstream>

#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

using ::testing::Each;

double sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

constexpr double water_density = 0.99747;  // kg/L at 25 degrees C and 10 bar
constexpr double block_volume = 0.05;      // m3
constexpr double pore_litres = 1000 * 0.25 * block_volume;
constexpr double water_rate = 0.005;  // kg/s, in and out
constexpr double step_length = 1000;  // s

/// A column of solid.dat, and the moles of a component in a block for each of its units.
struct Solid {
    std::string column;
    double moles;
};

Solid exchanged(const std::string& cation) {
    return {cation, pore_litres};
}

const Solid calcite{"Calcite", block_volume};
const Solid dolomite{"Dolomite", block_volume};

/// Of examples/reactive-column.
struct Component {
    std::string name;
    double injected;  // mol/kg
    std::vector<Solid> solids;
};

const std::vector<Component> components{{"Ca+2", 2e-4, {exchanged("Ca+2"), calcite, dolomite}},
                                        {"Mg+2", 1e-4, {dolomite}},
                                        {"Na+", 1e-2, {exchanged("Na+")}},
                                        {"K+", 1e-4, {exchanged("K+")}},
                                        {"Zn+2", 2e-4, {{"XOZn+", pore_litres}}},
                                        {"HCO3-", 1e-2, {calcite, dolomite, dolomite}},
                                        {"Cl-", 1e-2, {}}};

/// In moles. Of the minerals it counts only the change, so that their bulk can hide no error.
double stock(const Component& component, const Table& water, const Table& solids) {
    double moles = pore_litres * sum(water.column(component.name));
    for (const Solid& solid : component.solids) {
        moles += solid.moles * sum(solids.column(solid.column));
    }
    return moles;
}

/// "RelDiff%" of the last report in mbalance.out, as a share.
double reported_difference(const Deck& deck, const std::string& component) {
    const std::string report = deck.text_of("mbalance.out");
    std::istringstream row(report.substr(report.rfind("\n " + component + ' ')));
    std::string name;
    double before = NAN, after = NAN, difference = NAN, percent = NAN;
    row >> name >> before >> after >> difference >> percent;
    return percent / 100;
}

class SoluteBalance : public ::testing::Test {
protected:
    void expect_balanced_report() const {
        for (const Component& component : components) {
            EXPECT_NEAR(reported_difference(deck, component.name), 0, 1e-4) << component.name;
        }
    }

    ReactiveDeck deck{"examples/reactive-column"};
};

class EveryScheme : public SoluteBalance, public ::testing::WithParamInterface<int> {};

// The last block has no solids and forms none, so its time series shows the very water that the
// sink takes.
TEST_P(EveryScheme, ConservesEveryComponent) {
    deck.set(SoluteOption::scheme, GetParam());
    deck.run_cleanly();
    const std::vector<Table> water = deck.zones("aqueous.dat");
    const std::vector<Table> solids = deck.zones("solid.dat");
    const Table outlet = deck.series("A1110");

    for (const Component& component : components) {
        const double inflow = water_rate * deck.saved_time() * component.injected;
        const double outflow =
            water_rate * step_length / water_density * sum(outlet.column(component.name));
        EXPECT_THAT(stock(component, water.back(), solids.back()) + outflow,
                    relatively_near(stock(component, water.front(), solids.front()) + inflow, 1e-4))
            << component.name;
    }
    expect_balanced_report();

    // The calcite of the first block has run out on the way.
    EXPECT_THAT(solids.back().column("Calcite").front(),
                relatively_near(-1e-4 * 0.75 / 36.934e-6, 1e-6));
}

INSTANTIATE_TEST_SUITE_P(SoluteBalance, EveryScheme, ::testing::Values(0, 1, 2, 3));

/// Whether flow.out shows a step that is shortened after its flow had converged once.
bool shortens_a_repeat(const Deck& deck) {
    const auto step_of = [](const std::string& line) {
        return std::stoi(line.substr(line.find('(') + 1));
    };
    int converged = 0;
    std::istringstream lines(deck.text_of("flow.out"));
    for (std::string line; std::getline(lines, line);) {
        if (line.find(") ST = ") != line.npos) converged = step_of(line);
        if (line.find("REDUCE TIME STEP") != line.npos && step_of(line) == converged) return true;
    }
    return false;
}

/// Two Newton iterations are too few for the pores that a long step's dissolution opens.
TEST_F(SoluteBalance, AStepThatFailsInARepeatStartsAfresh) {
    deck.set(SoluteOption::scheme, 3);
    deck.set(SoluteOption::medium_change, 1);
    deck.edit("flow.inp", " 8 19999", " 2 1  10");
    deck.edit("flow.inp", "   100000.     1000.     1000.", "        0.    20000.    20000.");
    deck.edit("chemical.inp", "'Calcite'   0.0001", "'Calcite'   0.01");
    deck.edit("solute.inp", "    1    1    1    0    1",
              "    1    1    1    0    0");  // no surface
    deck.run_cleanly();

    ASSERT_TRUE(shortens_a_repeat(deck));
    expect_balanced_report();
    // Chloride comes in at 0.01 mol/kg for just as long as the clock has run.
    const std::string report = deck.text_of("mbalance.out");
    EXPECT_THAT(std::stod(report.substr(report.find("  Cl- ") + 6)),
                relatively_near(0.01 * water_rate * deck.saved_time(), 0.005));
    EXPECT_THAT(deck.balances().back().total[component::water],
                relatively_near(deck.balances().front().total[component::water], 1e-7));
}

/// The column without its solids, and fed with the water that it holds. Molalities are plotted.
void make_uniform(ReactiveDeck& deck) {
    const std::string chemistry = deck.text_of("chemical.inp");
    const auto water = [&](const char* remark) {
        const std::size_t start = chemistry.find(remark);
        return chemistry.substr(start, chemistry.find("'*'", start) - start);
    };
    deck.edit("chemical.inp", water("injected"), water("in the column"));
    deck.edit("solute.inp", "    1    1    1    0    1    1", "    1    1    0    0    0    0");
    deck.edit("solute.inp", "    2    1    1    0", "    2    1    0    0");
}

TEST(UniformWater, StaysUniformThroughInjectionAndProduction) {
    const std::string sink = "COM1     -0.005";
    const std::string well = "DELV     1.e-12      5.e5";
    for (const std::string& producer : {sink, well}) {
        for (const std::string time_weight : {" 1.", "0.6"}) {
            SCOPED_TRACE(producer + ", WTIME " + time_weight);
            ReactiveDeck deck("examples/reactive-column");
            make_uniform(deck);
            deck.edit("flow.inp", sink, producer);
            deck.edit("flow.inp", "1.e-11", "1.e-14");  // so that pressure and density vary
            deck.edit("solute.inp", " 1.        1.", time_weight + "        1.");
            deck.run_cleanly();
            EXPECT_THAT(deck.final_water().column("Cl-"), Each(relatively_near(5e-3, 1e-5)));
            EXPECT_THAT(deck.final_water().column("Ca+2"), Each(relatively_near(1e-3, 1e-5)));
        }
    }
}

}  // namespace
}  // namespace quarzel::test
