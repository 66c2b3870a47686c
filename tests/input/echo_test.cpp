/*
 * Checks the listing that repeats the input in the flow output. Each test appends blocks to the
 * usual deck, or takes it as it is, and echo_of() sends it through reading, loading and printing.
 * The tests then look for passages with their exact spacing, chosen to run across the joints
 * between sections, so that a missing blank line or a shifted column shows up.
 */
#include "input/output/echo.h"

#include "deck.h"

namespace quarzel::test {
namespace {

class Echo : public DeckTest {
protected:
    // Reading and loading may write to the same output, so its length is noted just before the
    // echo is printed, and what came earlier is cut off.
    std::string echo_of(const std::string& blocks) {
        const input::FlowInput input = read(blocks);
        const input::Problem problem = input::load_problem(input, scratch.files());
        const std::size_t before = flow_out().size();
        input::print_echo(input, problem, scratch.files());
        return flow_out().substr(before);
    }
};

const std::string stars = "     " + std::string(117, '*') + '\n';

// The second PARAM block takes the place of the one in the usual deck. Its first record leaves no
// gaps, so " 712 345  60  20" must be split by columns into 7, 12, 345, 60 and 20. DELTEN = -2
// announces two records of time steps, and the echo shows the first of these steps, 1, in its
// place.
TEST_F(Echo, ShowsEveryParameterInItsPlace) {
    const std::string echo = echo_of(usual_blocks + R"(PARAM
 712 345  60  20123456789012345678901234     2.e-5       1.8        1.
        5.      1.e6       -2.      1.e4A   2           9.81        3.        1.
        1.        2.
        9.
     1.e-6        2.       0.3       0.9       0.8     1.e-8       0.7
                1.e7                 -1.                10.5                 40.
)");
    // A row of time steps has eight fields: 1, 2 and six zeros, then 9 and seven zeros.
    const std::string zeros = repeated("     0.0000E+00", 6);
    for (const std::string& text : std::vector<std::string>{
             "\f\n     MORVEN2 INPUT DATA\n\n     PROBLEM TITLE: A title   ",
             "BE\n        7        12       345        60        20       123456789012345678901234"
             "     0.2000E-04     0.1800E+01     0.1000E+01\n\n       TSTART",
             "SCALE \n     0.5000E+01     0.1000E+07     0.1000E+01     0.1000E+05          A   2"
             "     0.9810E+01     0.3000E+01     0.1000E+01\n",
             "\n      VARIABLE TIME STEPS ARE PRESCRIBED\n          0.1000E+01     0.2000E+01" +
                 zeros + "\n     0.9000E+01" + zeros + "     0.0000E+00\n            RE1",
             "FOR\n          0.1000E-05     0.2000E+01     0.3000E+00     0.9000E+00     0.8000E+00"
             "     0.1000E-07     0.7000E+00\n",
             "DEP(4)\n           0.10000000E+08     -0.10000000E+01      0.10500000E+02"
             "      0.40000000E+02\n" +
                 stars}) {
        EXPECT_THAT(echo, HasSubstr(text));
    }
}

// These passages hold what loading has worked out: A   3 refers to rock 2, the connection from A
// 2 to A   3 comes from repeating the single one in the deck, and the porosity of 0.1 among the
// initial conditions is that of CLAY. A positive DELTEN means a constant step.
TEST_F(Echo, ListsRocksMeshAndInitialConditions) {
    const std::string echo = echo_of(usual_blocks);
    for (const std::string& text : std::vector<std::string>{
             "\n      A CONSTANT TIME STEP OF DELTEN IS PRESCRIBED\n\n",
             "EXPAN\n        2      CLAY      0.2500E+04     0.1000E+00     0.1500E+01"
             "     0.8000E+03     0.0000E+00     0.0000E+00\n\n"
             "            PERM1          PERM2          PERM3\n"
             "          0.1000E-16     0.1000E-16     0.1000E-17\n\n" +
                 stars,
             "\n              A   3            2          0.2000E+02\n" + stars,
             "\n               A   2          A   3             1           0.5000E+00"
             "     0.5000E+00     0.4000E+01     0.0000E+00\n" +
                 stars + "\n     INITIAL CONDITIONS\n",
             "\n               A   3     0.1000E+00     0.1000E+08     0.5000E-01     0.0000E+00"
             "     0.4000E+02\n" +
                 stars + "\n     END OF INPUT DATA\n\n" + stars + stars}) {
        EXPECT_THAT(echo, HasSubstr(text));
    }
}

// The two layers of the well share one heading, though each has a record of its own. The injection
// that follows needs a new heading, because its columns mean rate and enthalpy. Its table is not
// listed, just announced.
TEST_F(Echo, HeadsTheWellsOnceAndEveryOtherSourceAnew) {
    const std::string echo = echo_of(usual_blocks + R"(GENER
A   1wel 1                   2     DELV     1.e-12      1.e6       10.
A   2wel 2                         DELV     2.e-12      1.e6       20.
A   3inj 1                   2     COM3        1.5      1.e5
            0.           10.
            1.            1.

)");
    EXPECT_THAT(echo, HasSubstr(stars + R"(
     GENERATION DATA
     WELL ON DELIVERABILITY   $$$$$$$$   OPEN IN  2  LAYERS   $$$$$$$$

        ELEMENT         SOURCE           PI             PWB            DEL(Z)

          A   1          wel 1         0.1000E-11     0.1000E+07     0.1000E+02
          A   2          wel 2         0.2000E-11     0.1000E+07     0.2000E+02
        ELEMENT         SOURCE           RATE           ENTHALPY

          A   3          inj 1         0.1500E+01     0.1000E+06
     VARIABLE RATE IS SPECIFIED

)" + stars));
}

}  // namespace
}  // namespace quarzel::test
