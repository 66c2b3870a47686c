/*
 * Feeds text to the reader of the chemical system and checks the decoded system, the echo, the
 * warnings and the errors. The first tests read a ready deck, some after changing its text; the
 * last four build a database and a matching input in memory to reach limits on size. Species are
 * referred to by index, primaries first and complexes after them. Output goes into buffers that
 * outlive a read, so it can be searched even after the read threw.
 */
#include "chemistry/input/chemical/system_input.h"

#include "chemistry/reactions/equilibrium_constants.h"
#include "chemistry/support/deck.h"

namespace quarzel::test {
namespace {

using namespace chemistry;
using ::testing::ElementsAre;
using ::testing::FieldsAre;

std::vector<std::string> complexes_of(const ChemicalSystem& system) {
    std::vector<std::string> names;
    for (std::size_t i = system.primary_count; i < system.species.size(); ++i) {
        names.push_back(system.species[i].name);
    }
    return names;
}

TEST(SystemInput, BuildsTheSpeciesFromTheDatabase) {
    ChemistryDeck deck;
    const ChemicalSystem system = *deck.read().system;

    EXPECT_THAT(complexes_of(system), ElementsAre("CO2(aq)", "OH-", "CO3-2"));
    EXPECT_THAT(system.species[10], FieldsAre("CO3-2", 2.81, -2));
    // Terms are pairs of species index and coefficient: CO3-2 is HCO3- (index 4, +1) less H+
    // (index 1, -1), and the charges agree, -1 - 1 = -2.
    EXPECT_THAT(system.complexes[2].terms, ElementsAre(FieldsAre(1, -1), FieldsAre(4, 1)));
    EXPECT_NEAR(log_k_at(system.complexes[2].log_k, 25), 10.3288, 1e-4);
    EXPECT_DOUBLE_EQ(system.minerals[3].molar_volume, 0.036934);
    EXPECT_EQ(system.gases[0].molecular_diameter, 3.94);
    EXPECT_EQ(system.surface_complexes[1].charge, -1);
    EXPECT_EQ(system.highest_temperature, 300);
    EXPECT_EQ(system.special.carbon, 4);
    EXPECT_EQ(system.special.surface_site, 7);
    EXPECT_EQ(system.special.oxygen, std::nullopt);
    EXPECT_EQ(system.exchanger.master, 1);
    EXPECT_EQ(system.exchanger.convention, Exchanger::Convention::gaines_thomas);
    EXPECT_THAT(system.sorbing_components,
                ElementsAre(FieldsAre(5, 1e-9, 0, 0), FieldsAre(3, 0, 0, 0)));
}

TEST(SystemInput, DecodesTheMinerals) {
    ChemistryDeck deck;
    const ChemicalSystem system = *deck.read().system;
    // Minerals at equilibrium come first, so the kinetic ones start at index 2. The test stops
    // here if that fails, since it takes kinetics.value() of minerals 2, 3 and 4 below.
    ASSERT_EQ(system.equilibrium_count, 2);
    EXPECT_THAT(system.minerals[0].threshold, FieldsAre(0.5, 0, 0));
    EXPECT_THAT(system.solid_solutions, ElementsAre(ElementsAre(2, 4), ElementsAre(3)));
    EXPECT_THAT(system.dry_out_minerals, ElementsAre(1, 3));

    const Kinetics& quartz = system.minerals[2].kinetics.value();
    const RateLaw& dissolution = quartz.dissolution;
    // The extra parentheses are needed because braces do not protect commas from the preprocessor,
    // which would split the array into several macro arguments.
    EXPECT_THAT((std::array{dissolution.eta, dissolution.theta, dissolution.a, dissolution.b}),
                ElementsAre(1.5, 2.5, 0.2, 0.1));
    // Species 1 is H+ and species 8 is CO2(aq), the first complex, so a mechanism can depend on a
    // complex as well as on a primary.
    EXPECT_THAT(
        dissolution.mechanisms,
        ElementsAre(FieldsAre(3e-11, 65, ElementsAre(FieldsAre(1, 0.5), FieldsAre(8, 0.25)))));
    // The echo shows pH 4 and pH 9 for this record; they are kept as 10^-4 and 10^-9 and compared
    // with a tolerance.
    EXPECT_THAT(quartz.precipitation.ph_dependence.value(),
                FieldsAre(relatively_near(1e-4, 1e-15), 0.3, relatively_near(1e-9, 1e-15), 0.7));
    EXPECT_TRUE(quartz.steep_precipitation);
    EXPECT_EQ(quartz.seed_volume_fraction, 1e-6);
    EXPECT_THAT(system.minerals[2].threshold, FieldsAre(1, 50, 150));

    const Kinetics& calcite = system.minerals[3].kinetics.value();
    EXPECT_EQ(calcite.affinity, Kinetics::Affinity::logarithmic);
    EXPECT_EQ(calcite.equilibrium_twin, 0);
    EXPECT_EQ(calcite.dissolution.eta, 1);  // omitted

    const Kinetics& chalcedony = system.minerals[4].kinetics.value();
    EXPECT_EQ(chalcedony.direction, Kinetics::Direction::precipitation_only);
    EXPECT_TRUE(chalcedony.precipitation_from_dissolution);
}

TEST(SystemInput, TakesAnyConstantOfPrecipitationThatTheDissolutionReplaces) {
    ChemistryDeck deck;
    // Both the sign of the constant and the size of the last number change, so the reader must
    // object to neither.
    deck.change("chemical.inp", "1.e-12 5 1.0 1.0 60.0", "-1.e-12 5 1.0 1.0 60000.");
    EXPECT_TRUE(deck.read().system->minerals[4].kinetics->precipitation_from_dissolution);
}

TEST(SystemInput, TakesANegativeDecayConstantAsTheLawInTemperatureAndWarnsOfIt) {
    ChemistryDeck deck;
    deck.change("chemical.inp", "'Cl-' 1.e-9", "'Cl-' -1.e-9");
    // The law exp(a - b/T) per day, with a and b 0.
    EXPECT_THAT(deck.read().system->sorbing_components.front(), FieldsAre(5, -1e-9, 0, 0));
    // With a and b 0 the law gives exp(0) = 1 per day at any temperature, about 1.157e-5 per
    // second.
    EXPECT_THAT(deck.scratch.warnings.text(),
                HasSubstr("chemical.inp:49: the decay constant of 'Cl-', -1e-09, is negative and "
                          "selects the law exp(a - b/T) per day, whose a and b are 0: it decays "
                          "at 1/86400 per second whatever the value"));
}

TEST(SystemInput, EchoesTheRecordsAndTheReactions) {
    ChemistryDeck deck;
    deck.read();
    const std::string echo = deck.scratch.text_of("chemical.out");
    // Each string is searched for on its own, so their order in the echo is not checked, but every
    // blank within one counts. Columns have fixed widths and may touch: "0.6000.1000E-05" is 0.600
    // followed by the seed fraction 0.1000E-05. The lines that begin with "Error" do not end the
    // reading, for the last line says it is complete.
    for (const char* lines : {
             " 0.100E-13    2     1.500     2.500    87.700     0.100     0.200     0.300\n"
             "         1\n"
             "             0.3000E-10   65.0000    2      H+                 0.5000"
             "  CO2(aq)            0.2500\n"
             " 0.200E-13    1     3.500     4.500    50.000     0.400     0.500     "
             "0.6000.1000E-05  1\n"
             "    4.0000    0.3000    9.0000    0.7000\n"
             "     1.000    50.000   150.000\n",
             "     Mineral: Quartz           Solid solution ID:  1   Index:  1\n"
             "     Mineral: Chalcedony       Solid solution ID:  1   Index:  1\n"
             "     Mineral: Calcite          Solid solution ID:  2   Index:  2\n",
             " Error: The Kd species name is not found in the primary species list\n",
             " convention index assumed= ",
             " valid temperature range (deg.C.):   0.0 to 300.0\n",
             " XO-                   0.0000E+00  8.9300E+00  0.0000E+00  0.0000E+00  0.0000E+00\n",
             "  species        a0   charge  logK(25. C)  H2O    H+     Ca+2   Na+    HCO3-  ",
             "\nCO3-2          2.810  -2.0       10.329   0.00  -1.00   0.00   0.00   1.00   0.00",
             "\nHalite            0.0270       1.58",
             " Boundary (+ injection) Water Type =   7\n water temperature (C)=   25.00\n",
             " Ca+2    2        0.1000E-01        0.0000E+00\n",
             " Quartz         0.4000E+00 kinetic \n  0.1000E-02  0.1000E+02    0\n",
             "   5           .50E-01               .20E+01\n",
             " Error: The Kd species name is not correct\n",
             "   --> read input data complete\n",
         }) {
        EXPECT_THAT(echo, HasSubstr(lines));
    }
}

/// A system of water and H+ from a database with generated entries.
struct GeneratedDatabase {
    // Only H2O and H+ are primaries of the input, whatever the database holds. An empty
    // complex_list leaves out the heading as well, and the reader then takes every complex it can
    // form; a heading without names takes none. Entries added earlier stay in the text, so a
    // second read sees them too.
    ChemicalSystem read(const std::string& complex_list) {
        std::string text = "!end-of-header\n'T' 2 0. 100.\n'H2O' 0 0\n'H+' 3 1\n";
        for (int i = 2; i < basis_count; ++i) text += "'B" + std::to_string(i) + "' 1 1\n";
        text += "'null' 0 0\n" + complexes + "'null' 0 0 0 0\n";
        text += "'null' 0 0 0\n'null' 0 0 0\n'null' 0 0\n";
        Reader database("big.dat", text);
        Reader chemical("chemical.inp", "\n\n\n\nH2O\nH+\n*\n" + complex_list +
                                            "minerals\n*/\n\n*\n\n*\n\n*/\n\n\n*/\n");
        return read_chemical_system(chemical, database, {echo, log, scratch.console},
                                    scratch.versions);
    }

    // Numbering starts at 1 in each call, so a second call with the same prefix repeats names:
    // add(2, "own", "H+", 3) enters own1 and own2 again, now with charge 3.
    void add(int count, const std::string& prefix, const std::string& species, int charge = 1) {
        for (int i = 1; i <= count; ++i) {
            // One unit of H+ for each charge, so that the reaction is balanced.
            complexes += prefix + std::to_string(i) + " 1 2 " + std::to_string(charge) + " 1 " +
                         std::to_string(charge) + ' ' + species + "\nx 0 0\nx 0 1\n0 0 0\n";
        }
    }

    int basis_count = 300;
    std::string complexes;
    Scratch scratch;
    TextBuffer echo, log;
};

TEST(Database, TakesEveryComplexOfThePrimariesUpToSeventy) {
    GeneratedDatabase database;
    // B7 is in the database but is no primary of the input, so these 5000 entries are passed over
    // and do not count towards the 70.
    database.add(5000, "foreign", "B7");
    database.add(70, "own", "H+");
    const ChemicalSystem system = database.read("");
    ASSERT_EQ(system.complexes.size(), 70);
    EXPECT_EQ(system.species.back().name, "own70");

    database.add(1, "extra", "H+");
    EXPECT_THAT(error_of([&] { database.read(""); }),
                HasSubstr("'extra1' is one more than the 70"));
    EXPECT_THAT(database.log.text(), HasSubstr("  Too many derived aq. species in the database\n"));
}

TEST(Database, TakesOnlyTheListedComplexesAndTheLaterOfTwoEntries) {
    GeneratedDatabase database;
    database.add(100, "own", "H+");
    database.add(2, "own", "H+", 3);
    const ChemicalSystem system = database.read("'AQUEOUS COMPLEXES'\nown99\nown2\n*\n");
    // The database has 100 complexes that could form, more than 70, yet only the listed ones
    // count. Of these own2 is entered twice, with charge 1 and then 3.
    EXPECT_THAT(complexes_of(system), ElementsAre("own99", "own2"));
    EXPECT_EQ(system.species.back().charge, 3);
    EXPECT_TRUE(database.read("'aqueous complexes'\n*\n").complexes.empty());
}

TEST(Database, TakesTheLaterOfTwoComplexesOfOneNameOnceWhenItTakesAll) {
    GeneratedDatabase database{.basis_count = 2};
    database.add(2, "own", "H+");
    database.add(1, "own", "H+", 3);
    const ChemicalSystem system = database.read("");
    // The entries run own1, own2, own1. The first own1 is dropped and the last keeps its own
    // place, hence own2 comes first.
    EXPECT_THAT(complexes_of(system), ElementsAre("own2", "own1"));
    EXPECT_EQ(system.species.back().charge, 3);
}

TEST(Database, HoldsAtMostThreeHundredBasisSpecies) {
    GeneratedDatabase database{.basis_count = 301};
    EXPECT_THAT(error_of([&] { database.read(""); }), HasSubstr("big.dat:303: 'B300' is one more"));
    EXPECT_THAT(database.echo.text(), HasSubstr(" Maximum allowed is 300 (hardwired)"));
}

}  // namespace
}  // namespace quarzel::test
