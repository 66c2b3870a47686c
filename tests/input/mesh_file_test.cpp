/*
 * Checks how a mesh gets from the side file MESH, or from the deck, into the model's elements and
 * connections. Names are resolved to zero-based indices, and entries with unknown names are
 * dropped. The file then gains a +++ block of one-based element numbers, which a later load takes
 * in place of the names. Files that are damaged or exceed a capacity must keep their text.
 */
#include "deck.h"

namespace quarzel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::SizeIs;

class MeshFile : public DeckTest {
protected:
    // Without ELEME and CONNE in the deck, the mesh has to come from the file MESH.
    const std::string no_mesh = two_rocks + param + "START\n";

    input::Problem load_mesh(const std::string& text) {
        scratch.write("MESH", text);
        return load(no_mesh);
    }
};

// The lines end in carriage returns, which must neither be read as data nor get lost. Rocks are
// given by name, by number or not at all; SHALE is unknown, and edge has no volume.
const std::string users_lines =
    "my mesh\r\n"
    "top            CLAY    1.23456\r\n"
    "lost           SHALE        1.\r\n"
    "mid                         2.\r\n"
    "edge               2        0.\r\n"
    "far                1        5.\r\n"
    "\r\n"
    "CONNE\r\n"
    "top  mid                     3       0.5       1.5        2.        1.\r\n"
    "top  lost                    1        1.        1.        1.\r\n"
    "edge mid                     1        1.        1.        1.\r\n";

TEST_F(MeshFile, DropsWhatIsUnknownAndKeepsTheOrderOfTheRest) {
    const Mesh mesh = load_mesh(users_lines + "\r\n").model.mesh;
    ASSERT_THAT(mesh.elements, SizeIs(4));
    // The zero volume of edge ends the active elements, so far does not count in spite of its
    // volume of 5.
    EXPECT_EQ(mesh.active_count, 2);
    EXPECT_EQ(mesh.elements[0].rock, 1);
    EXPECT_EQ(mesh.elements[0].volume, 1.23456);
    EXPECT_EQ(mesh.elements[1].rock, 0);
    ASSERT_THAT(mesh.connections, SizeIs(2));
    EXPECT_EQ(mesh.connections[0].second_distance, 1.5);
    // With lost gone, the elements are top 0, mid 1, edge 2 and far 3, so the connection from edge
    // to mid joins 2 and 1.
    EXPECT_EQ(mesh.connections[1].first, 2);
    EXPECT_EQ(mesh.connections[1].second, 1);
    for (const char* text :
         {" REFERENCE TO UNKNOWN MATERIAL SHALE AT ELEMENT *lost * --- WILL IGNORE ELEMENT\n",
          "ELEMENT *mid  * HAS NO DOMAIN ASSIGNMENT; ASSIGN TO DOMAIN # 1, *SAND *\n",
          "directions are      2,      0 and      1 respectively",
          " REFERENCE TO UNKNOWN ELEMENT lost  AT CONNECTION       2 --- WILL IGNORE CONNECTION\n",
          " of      3 connections read from file *MESH*, NDUM =      1 connections make",
          " initialize a total of NCON =      2 connections to the data arrays\n\n"}) {
        EXPECT_THAT(flow_out(), HasSubstr(text));
    }
}

TEST_F(MeshFile, GainsAnIndexBlockBehindTheUsersOwnLines) {
    // The blank record that closes the connections, in any of these forms, gives way to the +++
    // line. The pairs below it are 1 2, 1 0 and 3 2, counted from one, where 0 stands for the
    // dropped element lost.
    for (const char* blank_record : {"\r\n", "\n", "     "}) {
        load_mesh(users_lines + blank_record);
        EXPECT_EQ(scratch.text_of("MESH"), users_lines + "+++  \n    1    2    1    0    3    2\n");
    }
}

TEST_F(MeshFile, StoredIndicesHoldOverTheNames) {
    // The pair 4 1 contradicts the names top and lost: it joins far to top, so first is 3 when
    // counted from zero. The pair 0 2 drops the connection from edge to mid.
    const std::string indexed = users_lines + "+++\n    1    2    4    1    0    2\n";
    const Mesh mesh = load_mesh(indexed).model.mesh;
    ASSERT_THAT(mesh.connections, SizeIs(2));
    EXPECT_EQ(mesh.connections[1].first, 3);
    EXPECT_THAT(flow_out(), Not(HasSubstr("The numbers of connections")));
    EXPECT_EQ(scratch.text_of("MESH"), indexed);
}

TEST_F(MeshFile, AMeshWithoutConnectionsReadsBackWithItsIndexBlock) {
    load_mesh("ELEME\nA   1              1        1.\n\nCONNE\n\n");
    EXPECT_THAT(scratch.text_of("MESH"), EndsWith("CONNE\n+++  \n\n"));
    EXPECT_EQ(refusal_of(no_mesh), "no refusal");
}

TEST_F(MeshFile, IsMincOnceTheGeneratorHasSubdividedTheMeshOfTheDeck) {
    const std::string rocks = replaced(two_rocks, "\n\n", "\nTHIRD\nFOUR\n\n");
    const Mesh mesh = load(rocks + param + row_mesh +
                           "START\nMESHM\nMINC\nPART ONE-D\n  2  1OUT         1.\n      0.01\n\n")
                          .model.mesh;
    // Two continua for each of three elements make 6; the row's 2 connections and 3 between the
    // continua make 5. The index block goes to MINC, and MESH stays without one.
    EXPECT_THAT(mesh.elements, SizeIs(6));
    EXPECT_THAT(mesh.connections, SizeIs(5));
    EXPECT_THAT(scratch.text_of("MINC"), HasSubstr("+++"));
    EXPECT_THAT(scratch.text_of("MESH"), Not(HasSubstr("+++")));
}

TEST_F(MeshFile, ScaleActsOnLengthsAreasAndVolumes) {
    const Mesh mesh =
        load(replaced(usual_blocks, "100.\n", "100." + std::string(48, ' ') + "2.\n")).model.mesh;
    // A scale of 2 multiplies volumes by 8, areas by 4 and lengths by 2: 10 becomes 80, 4 becomes
    // 16, and 0.5 + 0.5 becomes 2.
    EXPECT_EQ(mesh.elements[0].volume, 80);
    EXPECT_EQ(mesh.connections[0].area, 16);
    EXPECT_EQ(mesh.connections[0].length(), 2);
}

TEST_F(MeshFile, TheHundredthRockCanBeNamed) {
    const auto problem = load("ROCKS\n" + repeated("OTHER\n", 99) + "LAST\n\nSTART\n" +
                              "ELEME\nA   1          LAST         1.\n\nCONNE\n\n");
    ASSERT_THAT(problem.model.mesh.elements, SizeIs(1));
    EXPECT_EQ(problem.model.mesh.elements[0].rock, 99);
}

TEST_F(MeshFile, MatchesTheWatchedNamesAndReportsTheOthers) {
    const std::string lists =
        "GENER\nA   2inj 1                         COM1\n\n"
        "FOFT\nA   3\nX   1\n\nCOFT\nA   2A   3\nA   3A   2\n\nGOFT\ninj 1\nA   2\n\n";
    const WatchLists watched =
        load(replaced(usual_blocks, "100.\n", "100.          A   2\n") + lists).model.watched;
    // GOFT names elements, not sources: A   2 carries the source inj 1 and gives index 0, while
    // inj 1 is no element. In COFT the order of the two names counts, so A   3A   2 finds nothing.
    EXPECT_EQ(watched.step_line_element, 1);
    EXPECT_THAT(watched.elements, ElementsAre(2));
    EXPECT_THAT(watched.connections, ElementsAre(1));
    EXPECT_THAT(watched.sources, ElementsAre(0));
    EXPECT_THAT(flow_out(), HasSubstr(R"(unknown element *X   1* in data block "FOFT" - will)"));
    EXPECT_THAT(flow_out(), HasSubstr(R"(connection (A   3)-(A   2) in data block "COFT" - will)"));
    EXPECT_THAT(flow_out(), HasSubstr(R"( element *inj 1* in data block "GOFT" does not have)"));
    for (const char* file : {"FOFT", "COFT", "GOFT"}) EXPECT_TRUE(scratch.folder.exists(file));
}

TEST_F(MeshFile, LoadsUpToTheCapacitiesAndRefusesOneMore) {
    const auto mesh_of = [](int elements, int connections) {
        return "ELEME\nfirst              1        1.\n" +
               repeated("other              1        1.\n", elements - 1) + "\nCONNE\n" +
               repeated("firstother                   1        1.\n", connections) + "\n";
    };
    const input::Problem full = load_mesh(mesh_of(8000, 20000));
    EXPECT_FALSE(full.refusal);
    EXPECT_THAT(full.model.mesh.connections, SizeIs(20000));

    const input::Problem refused = load_mesh(mesh_of(8001, 0));
    ASSERT_TRUE(refused.refusal);
    EXPECT_STREQ(refused.refusal->what(), "MESH:8002: more than 8000 elements (MNEL)");
    // The refusal comes back together with a problem whose state covers the elements up to the
    // limit.
    EXPECT_THAT(refused.state.primary, SizeIs(8000));
    EXPECT_THAT(flow_out(),
                EndsWith("DATA BLOCK \"ELEME\" EXCEEDS ALLOWABLE MAXIMUM OF    8000\n"
                         " INCREASE PARAMETER *MNEL* IN MAIN PROGRAM, AND RECOMPILE\n\n"
                         " ----------------- SKIP FLOW SIMULATION -----------------\n"));

    scratch.write("MESH", mesh_of(2, 20001));
    EXPECT_EQ(refusal_of(no_mesh), "MESH:20006: more than 20000 connections (MNCON)");
    EXPECT_EQ(scratch.text_of("MESH"), mesh_of(2, 20001));
}

TEST_F(MeshFile, PointsAtDamage) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "MESH:1: the file ends before its first record: there is no mesh"},
        {"ELEME\nA   1              3\n", "MESH:2: element 'A   1' is of rock number 3, but"},
        {"ELEME\nA   1             -1\n", "MESH:2: element 'A   1' is of rock number -1, but"},
        {"ELEME\nA   1\n\n", "MESH:4: the file ends before the connections"},
        {users_lines, "MESH:12: the file ends before the blank record that closes the conn"},
        {users_lines + "+++\n    1    5\n",
         "MESH:13: the stored element index 5 is outside 0 to 4"},
        {users_lines + "+++\n   -1\n", "MESH:13: the stored element index -1"},
    };
    for (const auto& [text, message] : cases) {
        scratch.write("MESH", text);
        EXPECT_THAT(loading_error(no_mesh), HasSubstr(message));
        EXPECT_EQ(scratch.text_of("MESH"), text);
    }
    EXPECT_THAT(loading_error(replaced(usual_blocks, "CLAY        20.", "    7       20.")),
                HasSubstr("flow.inp:13: element 'A   3' is of rock number 7"));
}

}  // namespace
}  // namespace quarzel::test
