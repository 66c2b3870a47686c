/*
 * Feeds ELEME, CONNE, GENER and INCON blocks from an input deck through the reader and compares
 * the resulting side files MESH, GENER and INCON character for character. Short forms in the deck,
 * such as a count of additional items with a step, must come out as one record per item. The last
 * test fills the three files with a user's text first and checks that faulty decks leave it alone.
 */
#include "deck.h"

namespace quarzel::test {
namespace {

using SideFileBlocks = DeckTest;

TEST_F(SideFileBlocks, ElemeAndConneMakeTheMeshInEitherOrder) {
    // One additional item with step 5 makes AB 10 and AB 15 out of the first record. CLAY becomes
    // rock number 2, the number 12 passes through as it is, and the unknown SHALE keeps C   1 out
    // of the mesh.
    const std::string eleme = R"(ELEME
AB 10    1    5CLAY   12345.67        2.       0.5        1.       -2.        3.
B  07             12        1.
C   1          SHALE        1.

)";
    // The steps 5 and -5 act on the first and second name, so AB 10 to AB 15 is followed by AB 15
    // to AB 10. The indices after +++ match these pairs, counting elements from 1.
    const std::string conne = R"(CONNE
AB 10AB 15    1    5   -5    3       0.5        1.        2.       -1.       0.1
+++
    1    2    2    1
)";
    for (const std::string& blocks : {eleme + conne, conne + eleme}) {
        read(two_rocks + blocks);
        EXPECT_EQ(
            scratch.text_of("MESH"),
            "ELEME\n"
            "AB 10              20.1235E+050.2000E+010.5000E+000.1000E+01-.2000E+010.3000E+01\n"
            "AB 15              20.1235E+050.2000E+010.5000E+000.1000E+01-.2000E+010.3000E+01\n"
            "B   7             120.1000E+010.0000E+000.0000E+000.0000E+000.0000E+000.0000E+00\n"
            "     \n"
            "CONNE\n"
            "AB 10AB 15                   30.5000E+000.1000E+010.2000E+01-.1000E+010.1000E+00\n"
            "AB 15AB 10                   30.5000E+000.1000E+010.2000E+01-.1000E+010.1000E+00\n"
            "+++  \n"
            "    1    2    2    1\n");
    }
    EXPECT_THAT(flow_out(), HasSubstr("     \n WRITE FILE *MESH* FROM INPUT DATA\n REFERENCE TO "
                                      "UNKNOWN MATERIAL SHALE AT ELEMENT C   1 --- WILL IGNORE"));
}

// The first record makes two sources: the element steps by 1 and the source number by 2, giving
// inj 1 and inj 3. The deck holds the first source's own values 0 and 2, then times, rates and
// enthalpies once, then 5 and 4 for the second source. The file repeats the table after each
// source.
TEST_F(SideFileBlocks, ASequenceOfSourcesSharesTheTimeTableButNotTheConductivities) {
    read(R"(GENER
A   1inj 1    1    1    2    2     COM3e       1.5      1.e5           1
            0.
            2.
            0.          100.
            1.            3.
          1.e5          2.e5
            5.
            4.
A   3wel 1                   5     DELV     1.e-12      1.e6       10.
A   3out 1                         MASS       -0.5

)");
    const std::string time_table =
        " 0.0000000E+00 0.1000000E+03\n"
        " 0.1000000E+01 0.3000000E+01\n"
        " 0.1000000E+06 0.2000000E+06\n";
    EXPECT_EQ(scratch.text_of("GENER"),
              "GENER\n"
              "A   1inj 1                   2     COM3e 1.500    0.1000E+06 0.000     1\n"
              " 0.0000000E+00\n 0.2000000E+01\n" +
                  time_table +
                  "A   2inj 3                   2     COM3e 1.500    0.1000E+06 0.000     1\n"
                  " 0.5000000E+01\n 0.4000000E+01\n" +
                  time_table +
                  "A   3wel 1                   5     DELV 0.1000E-110.1000E+07 10.00     0\n"
                  "A   3out 1                   1     MASS -.5000     0.000     0.000     0\n"
                  "     \n");
}

// One additional item with step 2 gives A   1 and A   3 the same state.
TEST_F(SideFileBlocks, InconIsExpandedAndKeepsItsRestartRecord) {
    read(R"(INCON
A   1    1    2           0.25         1.e-12
                1.e7                 -1.                10.2                 40.
+++
   12   34    2             0.           500.
)");
    const std::string state =
        "           0.25000000E+00 0.10000000E-11 0.00000000E+00 0.00000000E+00\n"
        " 0.1000000000000E+08-0.1000000000000E+01 0.1020000000000E+02 0.4000000000000E+02\n";
    EXPECT_EQ(scratch.text_of("INCON"),
              "INCON\nA   1" + state + "A   3" + state +
                  "+++  \n   12   34    2 0.00000000E+00 0.50000000E+03\n");
}

TEST_F(SideFileBlocks, AnErrorLeavesTheUsersFilesAsTheyWere) {
    // Expected positions are one higher than in these literals, because a record precedes the
    // blocks. In the first case 98 plus two steps of 1 reaches 100, which no longer fits two
    // digits. Some cases put a valid block before the faulty one, so writing each block as soon as
    // it is read would fail here. The 201 blank records are 100 of times, 100 of rates, four
    // values each, and the closing one.
    const std::pair<std::string, std::string> cases[] = {
        {"ELEME\nA  98    2    1\n\n",
         "flow.inp:3: the sequence of names 'A  ' reaches the number 100"},
        {"ELEME\nA   1    1    0\n\n",
         "flow.inp:3: the generated element name 'A   1' occurs twice"},
        {"ELEME\nA   1    2    1\nA   3\n\n", "flow.inp:4: the generated element name 'A   3'"},
        {"ELEME\nA   1   -2\n\n",
         "flow.inp:3: columns 6-10 (count of additional items): -2 is out of range: it must be 0 "
         "or above"},
        {"ELEME\nA   1              x\n\n", "flow.inp:3: columns 19-20 (rock number)"},
        {"ELEME\nA   1\n\nCONNE\nA   1A  xx\n\n", "flow.inp:6: columns 9-10"},
        {"CONNE\n\n", "flow.inp:2: block CONNE needs a block ELEME"},
        {"GENER\n\nINCON\nA   1\nx\n\n", "flow.inp:6: columns 1-20"},
        {"GENER\nA   1inj 199999            400     COM1\n" + repeated("\n", 201),
         "flow.inp:3: the block generates more than"},
    };
    for (const char* file : {"MESH", "GENER", "INCON"}) scratch.write(file, "mine");
    for (const auto& [blocks, message] : cases) {
        EXPECT_THAT(reading_error(blocks), HasSubstr(message));
    }
    for (const char* file : {"MESH", "GENER", "INCON"}) EXPECT_EQ(scratch.text_of(file), "mine");
}

}  // namespace
}  // namespace quarzel::test
