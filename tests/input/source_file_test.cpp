/*
 * Loads a GENER side file together with a deck that has no GENER block of its own, and checks the
 * sources that reach the model. The helpers build records in fixed columns, so a test can vary one
 * field and still know the position an error must name. Covered are the type words, sources that
 * are dropped with their tables, wellbore tables in files of their own, the capacity limits and
 * damaged input.
 */
#include "deck.h"

namespace quarzel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::SizeIs;

class GenerFile : public DeckTest {
protected:
    // Adds only the heading. The items must bring their own end, a blank record or +++ with
    // indices, unless the test is about a file that stops early.
    std::vector<Source> load_sources(const std::string& items) {
        scratch.write("GENER", "GENER\n" + items);
        return load(usual_blocks).model.sources;
    }
};

/// A source of rate -2, or a well of productivity index 2.
std::string item(const std::string& element, const std::string& type, int rows = 0) {
    // Only wells get a positive value in columns 41-50, since a negative productivity index is
    // refused while a rate of -2 is ordinary. The type must not be empty, because its first letter
    // is read.
    const bool is_well = type == "DELV" || type.front() == 'f';
    return formatted("{A5}src 1{15X,I5,5X,A5}{A10}      3.e5        7.\n", element, rows, type,
                     is_well ? "        2." : "       -2.");
}

// One record of times, then one of rates. A type with an e in its fifth column needs a third
// record, the enthalpies.
const std::string two_rows = "            0.          100.\n            1.            2.\n";

// The counts announce 2 rates and 3 enthalpies. The rates and enthalpies follow, then one row of 3
// pressures for each rate.
const std::string wellbore_table = R"(A well
    2    3
        1.       50.
      1.e5      2.e5      3.e5
      11e5      12e5      13e5
      21e5      22e5      23.5
)";

TEST_F(GenerFile, DecodesTheTypes) {
    using enum Source::Kind;
    const std::tuple<const char*, Source::Kind, std::size_t> cases[] = {
        {"COM1", mass, component::water},
        {"MASS", mass, component::water},
        {"WATE", mass, component::water},
        {"WATR", mass, component::water},
        {"COM2", mass, component::salt},
        {"NACL", mass, component::salt},
        {"AIR", mass, component::salt},
        {"COM3", mass, component::co2},
        {"COM4", heat, 0},
        {"HEAT", heat, 0},
        {"VOL.", volume, 0}};
    for (const auto& [word, kind, component] : cases) {
        const Source source = load_sources(item("A   2", word) + "\n").at(0);
        EXPECT_EQ(std::tuple(source.kind, source.component, source.rate),
                  std::tuple(kind, component, -2))
            << word;
    }
    // For DELV the row count announces no table records: the next item follows directly although
    // the count is 2.
    const Source well = load_sources(item("A   1", "DELV", 2) + item("A   2", "DELV") + "\n").at(0);
    EXPECT_EQ(std::tuple(well.productivity_index, well.bottomhole_pressure, well.layer_thickness),
              std::tuple(2, 3e5, 7));
}

TEST_F(GenerFile, ADroppedSourceTakesItsTablesWithIt) {
    // The type fnone has an e in its fifth column, so an enthalpy record follows its two rows. The
    // reader has to consume the tables of a dropped source too, or it would take them for the next
    // item. The row count -2 is read by its magnitude.
    const std::string items = item("A   1", "STEA", 2) + two_rows + item("A   1", "fnone", 2) +
                              two_rows + "1.\n" + item("A   3", "COM3e", -2) + two_rows +
                              "          1.e5          2.e5\n" + item("X   1", "HEAT");
    // The first run replaces the blank end with +++ and an index for each kept source: 3 for A
    // 3, and 0 for the unknown X   1. The second run loads that file and must give the same
    // sources and leave the text unchanged.
    for (int run = 0; run < 2; ++run) {
        const auto sources =
            run == 0 ? load_sources(items + "\n") : load(usual_blocks).model.sources;
        ASSERT_THAT(sources, SizeIs(2));
        // Elements count from 0 in the model and from 1 in the file, so the stored 3 becomes 2. A
        // source at an unknown element stays in the list without an element.
        EXPECT_EQ(sources[0].element, 2);
        EXPECT_THAT(sources[0].table.rates, ElementsAre(1, 2));
        EXPECT_THAT(sources[0].table.enthalpies, ElementsAre(1e5, 2e5));
        EXPECT_FALSE(sources[1].element);
        EXPECT_EQ(scratch.text_of("GENER"), "GENER\n" + items + "+++  \n    3    0\n");
    }
    for (const char* text :
         {" IGNORE UNKNOWN GENERATION OPTION *STEA * AT ELEMENT *A   1* SOURCE *src 1*\n",
          " Invalid F-type GENER item;  file *fnone* is not available\n",
          " REFERENCE TO UNKNOWN ELEMENT *X   1* AT SOURCE #    2 --- WILL IGNORE SOURCE\n"}) {
        EXPECT_THAT(flow_out(), HasSubstr(text));
    }
}

// The index 1 belongs to the dropped STEA item and 2 to COM1. The remaining source must keep 2,
// which is 1 in the model; shifting the indices after the drop would give 0.
TEST_F(GenerFile, IndicesFromTheDeckStayWithTheirSourcesWhenOneIsDropped) {
    const auto problem = load(usual_blocks + "GENER\n" + item("A   1", "STEA") +
                              item("A   2", "COM1") + "+++\n    1    2\n");
    EXPECT_EQ(problem.model.sources.at(0).element, 1);
}

TEST_F(GenerFile, WellsShareTheirWellboreTable) {
    scratch.write("f725", wellbore_table);
    const auto wells = load_sources(item("A   1", "f725") + item("A   2", "f725") + "\n");
    ASSERT_THAT(wells, SizeIs(2));
    EXPECT_EQ(wells[0].kind, Source::Kind::wellhead_pressure);
    EXPECT_EQ(wells[0].productivity_index, 2);
    EXPECT_EQ(wells[0].wellbore, wells[1].wellbore);
    EXPECT_THAT(wells[0].wellbore->rates, ElementsAre(1, 50));
    // Without a point, the last four digits of a field are its fraction.
    EXPECT_THAT(wells[0].wellbore->pressures, ElementsAre(110, 120, 130, 210, 220, 23.5));
}

TEST_F(GenerFile, LoadsUpToTheCapacitiesAndRefusesOneMore) {
    const auto refusal_with = [&](const std::string& items) {
        scratch.write("GENER", "GENER\n" + items + "\n");
        return refusal_of(usual_blocks);
    };
    // Four values fit on a record, so 50 times take 13 records and 50 rates another 13. Blank
    // fields stand for zeros; the last two times are 0 and 1.
    const std::string fifty_rows = item("A   1", "COM1", 50) + repeated("\n", 12) +
                                   "            0.            1.\n" + repeated("\n", 13);
    // 500 sources of 50 rows meet both limits exactly, 500 sources and 25000 rows, and must still
    // load.
    EXPECT_EQ(refusal_with(repeated(fifty_rows, 500)), "no refusal");
    EXPECT_EQ(refusal_with(repeated(item("A   1", "COM1"), 501)),
              "GENER:502: more than 500 sinks and sources (MNOGN)");
    EXPECT_THAT(flow_out(), HasSubstr("\"GENER\" EXCEEDS ALLOWABLE MAXIMUM OF    500\n"));
    // 50 and 24951 make 25001 rows. No table follows the second item, so the count must be refused
    // before its rows are read.
    EXPECT_EQ(refusal_with(fifty_rows + item("A   1", "COM1", 24951)),
              "GENER:29: more than 25000 rows in the time tables (MGTAB)");
    EXPECT_THAT(flow_out(), EndsWith("SKIP FLOW SIMULATION -----------------\n"));
}

TEST_F(GenerFile, PointsAtDamage) {
    // Each replacement is as wide as the text it replaces, which keeps all later fields in their
    // columns. In fcut the enthalpy count 99999 makes the reader run past the last of the six
    // records, hence position 7.
    scratch.write("fflat", replaced(wellbore_table, "50.", " 1."));
    scratch.write("fsize", replaced(wellbore_table, "    2    3", "    1    3"));
    scratch.write("fcut", replaced(wellbore_table, "    2    3", "    299999"));
    scratch.write("fneg", replaced(wellbore_table, "      12e5", "     -12e5"));
    const std::pair<std::string, std::string> cases[] = {
        {item("A   1", "COM1"), "GENER:3: the file ends before the blank record"},
        {item("A   1", "COM1", 9), "GENER:3: the file ends before GTTIME"},
        {item("A   1", "COM1") + "+++\n    4\n", "GENER:4: the stored element index 4 is outside"},
        {item("A   1", "COM6"), "GENER:2: type COM6: the fluid has three components"},
        {item("A   1", "fflat"), "fflat:3: the rates of a wellbore table must ascend"},
        {item("A   1", "fsize"), "fsize:2: a wellbore table needs at least two"},
        {item("A   1", "fcut"), "fcut:7: the file ends before the enthalpies"},
        {item("A   1", "fneg"),
         "fneg:5: columns 11-20 (the pressures): -120 is out of range: it must be above 0"},
        {replaced(item("A   1", "DELV"), "        2.", "       -2."),
         "GENER:2: columns 41-50 (GRATE): well 'src 1', the productivity index: -2 is out of "
         "range: it must be 0 or above"},
        {replaced(item("A   1", "DELV"), "3.e5", "-1.0"),
         "GENER:2: columns 51-60 (GENTH): well 'src 1', the bottomhole pressure: -1 is out"},
        {replaced(item("A   1", "DELV"), "  7.", " -7."),
         "GENER:2: columns 61-70 (GDELZ): well 'src 1', the layer thickness: -7 is out"},
    };
    for (const auto& [items, message] : cases) {
        scratch.write("GENER", "GENER\n" + items);
        EXPECT_THAT(loading_error(usual_blocks), HasSubstr(message));
    }
}

}  // namespace
}  // namespace quarzel::test
