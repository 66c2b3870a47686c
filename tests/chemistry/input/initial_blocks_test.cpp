/*
 * Reads whole decks of input and checks the blocks that come out: speciated waters, minerals,
 * gases, sorbents and exchangers. Tests change a passage of a ChemistryDeck where they need
 * another case, call read(), and look at input.initial, whose states and settings run parallel by
 * block. Checks on the dump, the console or the warnings have to follow read(), which is what
 * fills deck.scratch.
 */
#include <cmath>
#include <sstream>

#include "chemistry/input/input_file.h"
#include "chemistry/medium/porosity.h"
#include "chemistry/support/deck.h"

namespace quarzel::test {
namespace {

using namespace chemistry;
using ::testing::_;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FieldsAre;

// These values index molality, total and injected_water, so their order has to be that of the
// primary species in chemical.inp: water's 55.50868 stands at 0, the 4e-3 of carbon at 4.
enum Species { water, hydrogen, calcium, sodium, bicarbonate, chloride, silica, site };

/// The number that stands `skipped` numbers after the name, in the first such line of the text.
double value_after(const std::string& text, const std::string& name, int skipped) {
    // The blanks on both sides keep the name from matching inside a longer one. With `skipped` = 1
    // the loop below reads two numbers and returns the second.
    std::istringstream line(text.substr(text.find(' ' + name + ' ') + name.size() + 1));
    double value = NAN;
    for (int i = 0; i <= skipped; ++i) line >> value;
    return value;
}

TEST(InitialWaters, CalciteWaterAgreesWithPhreeqc) {
    ChemistryDeck deck;
    deck.model.mesh.elements = {{.name = "C00 1"}};
    for (const std::string name : {"solute.inp", "chemical.inp"}) {
        deck.texts[name] = project_text("examples/calcite-water/" + name);
    }
    const ChemistryInput input = deck.read();

    std::istringstream expected(project_text("examples/calcite-water/expected.tsv"));
    std::string name;
    std::getline(expected, name);
    int compared = 0;
    for (double molality = 0; expected >> name >> molality; ++compared) {
        const std::size_t species = find_named(input.system->species, name).value();
        EXPECT_THAT(input.initial.states[0].molality[species], relatively_near(molality, 0.01))
            << name;
    }
    // A file without readable pairs would pass the loop with nothing compared, so the count is
    // checked too.
    EXPECT_EQ(compared, 8);
}

TEST(InitialWaters, MeetEveryKindOfConstraint) {
    ChemistryDeck deck;
    const ChemistryInput input = deck.read();
    const BlockState& block = input.initial.states[1];

    EXPECT_NEAR(block.molal_total[sodium], 0.1, 1e-9);  // 0.2 mol in 2 kg
    EXPECT_NEAR(block.total[sodium], 0.11, 1e-9);       // at 1.1 kg/L
    EXPECT_NEAR(block.ph, 6, 1e-6);
    EXPECT_NEAR(block.gas_pressure[0], 0.1, 1e-7);
    // Cl- is the species that closes the charge balance of water 2, so the sum has to vanish.
    double charge = 0;
    for (std::size_t i = 0; i < block.molality.size(); ++i) {
        charge += block.molality[i] * input.system->species[i].charge;
    }
    EXPECT_NEAR(charge, 0, 1e-9);

    const std::string dump = deck.scratch.text_of("chdump.out");
    // Water 1 is dumped before this heading and may list the same minerals, so the search has to
    // start here.
    const std::string second = dump.substr(dump.find("INITIAL WATER NUMBER:    2"));
    EXPECT_NEAR(value_after(second, "Calcite", 1), -0.5, 1e-5);
    EXPECT_NEAR(value_after(second, "Quartz", 1), 0.25, 1e-5);
}

TEST(InitialWaters, ABoundaryWaterIsSpeciatedOnlyOnRequest) {
    ChemistryDeck as_given;
    // The records of Ca+2, Na+ and Cl- hold 4.e-3, 6.e-3 and 2.e-3 and arrive halved, while the
    // 1.e-5 of H+ arrives as it stands.
    EXPECT_THAT(as_given.read().initial.settings[0].injected_water,
                ElementsAre(55.50868, 1e-5, 2e-3, 3e-3, 4e-3, 1e-3, 5e-5, 0));
    EXPECT_THAT(as_given.scratch.text_of("chdump.out"), Not(HasSubstr("BOUNDARY")));

    ChemistryDeck speciated;
    // The second field switches on the speciation of boundary waters. The 3.8e-3 expected below is
    // 95 percent of the 4e-3 of carbon.
    speciated.change("solute.inp", "    0    0    1", "    0    1    1");
    // At pH 5 nearly all the carbon is CO2, which carries one H+.
    EXPECT_NEAR(speciated.read().initial.settings[0].injected_water[hydrogen], 3.8e-3, 1e-4);
    EXPECT_THAT(speciated.scratch.text_of("chdump.out"), HasSubstr("BOUNDARY WATER NUMBER:    7"));
}

TEST(InitialWaters, AWaterThatIsNotSpeciatedNeedsNoGuessAndNoActivity) {
    const auto without_guess_and_activity = [](ChemistryDeck& deck) {
        deck.change("chemical.inp", "'H+' 3 1.e-5 1.e-5", "'H+' 3 1.e-5 0.0");
        deck.change("chemical.inp", "'Cl-' 1 1.e-3 2.e-3", "'Cl-' 1 0.0 2.e-3");
    };
    ChemistryDeck given;
    without_guess_and_activity(given);
    EXPECT_THAT(given.read().initial.settings[0].injected_water,
                ElementsAre(55.50868, 0, 2e-3, 3e-3, 4e-3, 1e-3, 5e-5, 0));

    ChemistryDeck speciated;
    without_guess_and_activity(speciated);
    speciated.change("solute.inp", "    0    0    1", "    0    1    1");
    EXPECT_THAT(speciated.error(), HasSubstr("boundary water 7: the activity of 'H+': 0 is out"));
}

TEST(InitialBlocks, TakeTheirMineralsGasesAndLawsFromTheZones) {
    ChemistryDeck deck;
    const ChemistryInput input = deck.read();
    const BlockState& block = input.initial.states[0];
    const BlockSetting& setting = input.initial.settings[0];
    const auto near = [](double value) { return relatively_near(value, 1e-12); };

    // Calcite is both kinetic and at equilibrium, and must count once.
    EXPECT_THAT(block.mineral,
                ElementsAre(0, 0, near(0.9 * 0.4 / 0.02268), near(0.9 * 0.2 / 0.036934), 0));
    EXPECT_EQ(block.initial_mineral, block.mineral);
    // The solid is 0.9 of the block; Quartz takes 0.4 of it and Calcite 0.2, which leaves 0.9 *
    // 0.4 = 0.36 inert. The porosity is what remains: 1 - 0.36 - 0.36 - 0.18 = 0.1.
    EXPECT_NEAR(block.inert_fraction, 0.36, 1e-15);
    EXPECT_NEAR(porosity_left(*input.system, block), 0.1, 1e-15);
    EXPECT_THAT(setting.reactive_surfaces,
                ElementsAre(FieldsAre(0.001, near(10 * 60.0843 * 0.1 / 0.02268)), FieldsAre(0, 150),
                            FieldsAre(0, 0)));

    EXPECT_THAT(block.gas_pressure, ElementsAre(2));
    EXPECT_THAT(block.gas_amount, ElementsAre(near(2 / 24.78986064 * 0.1 * 0.2)));
    EXPECT_TRUE(input.initial.one_co2_zone);
    EXPECT_THAT(setting.permeability_law, FieldsAre(5, 0.05, 2, _));
    EXPECT_THAT(setting.sorption, ElementsAre(FieldsAre(0, 1, true), FieldsAre(0.3, 2.65, true)));
    EXPECT_THAT(input.initial.settings[1].sorption, Each(FieldsAre(0, 1, false)));
}

TEST(InitialBlocks, AGasThatAZoneOmitsKeepsThePressureOfTheZoneBefore) {
    ChemistryDeck deck;
    deck.change("chemical.inp", "'CO2(g)' 0.0\n", "");
    // With its record of 0.0 in place, the same block has a pressure of 0.1; without it, the 2 of
    // zone 1 carries over.
    EXPECT_THAT(deck.read().initial.states[1].gas_pressure, ElementsAre(2));
}

TEST(InitialBlocks, SorbentsStartInEquilibriumWithTheirOwnWater) {
    ChemistryDeck deck;
    const ChemistryInput input = deck.read();
    const BlockState& block = input.initial.states[0];

    const double free = block.molality[site];
    EXPECT_EQ(block.total[site], 1e-3);
    EXPECT_THAT(free + block.sorbed[0] + block.sorbed[1], relatively_near(1e-3, 1e-12));
    // The ratio follows from the mass action law at pH 7: 10^(7.29 - 7) is about 1.95.
    EXPECT_THAT(block.sorbed[0] / free, relatively_near(std::pow(10, 7.29 - 7), 1e-6));
    EXPECT_THAT(input.initial.settings[0].sorbent_area, relatively_near(9 * 100 * 265, 1e-12));
    // Ca+2 counts twice because the capacity is in charges. A CEC of 2 gives 0.02 per kg; times
    // 2.65 and the solid share 0.9, over the liquid share 0.1 * 0.8, that is 0.596.
    EXPECT_THAT(2 * block.exchanged[0] + block.exchanged[1],
                relatively_near(2 * 0.01 * 2.65 * 0.9 / (0.1 * 0.8), 1e-9));

    ChemistryDeck other;  // the water that is speciated last is another one now
    other.change("solute.inp", "    0    0    1", "    0    1    1");
    const BlockState same = other.read().initial.states[0];
    EXPECT_EQ(same.exchanged, block.exchanged);
    EXPECT_EQ(same.sorbed, block.sorbed);
}

TEST(InitialBlocks, ThatMatchNoZoneHoldNoSolidsAndKeepTheirPorosity) {
    ChemistryDeck deck;
    deck.change("solute.inp", "    1    2    0    2    1", "    1    2    1    2    1");
    const ChemistryInput input = deck.read();
    const BlockState& block = input.initial.states[4];

    // The vectors keep their full length and hold zeros, so indices by mineral or cation stay
    // valid in a block without zones.
    EXPECT_EQ(block.mineral, std::vector<double>(5));
    EXPECT_EQ(block.exchanged, std::vector<double>(2));
    EXPECT_EQ(input.initial.settings[4].injected_water, std::vector<double>(8));
    EXPECT_EQ(input.initial.settings[4].reactive_surfaces.size(), 3);
    EXPECT_NEAR(porosity_left(*input.system, block), 0.1, 1e-15);
}

TEST(InitialBlocks, AnotherClosingRecordEndsTheInputWithAWarning) {
    ChemistryDeck deck;
    deck.change("chemical.inp", "'end'", "'stop'");
    deck.read();
    EXPECT_EQ(deck.scratch.console.text(),
              "   --> reading solute transport input data\n   --> reading chemical input data\n");
    EXPECT_THAT(deck.scratch.warnings.text(),
                HasSubstr("'stop' stands where the file closes with 'end'"));
}

}  // namespace
}  // namespace quarzel::test
