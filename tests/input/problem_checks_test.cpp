/*
 * Loads decks with one value spoiled and checks that the refusal points to the line at fault. The
 * checks in the table bear on runs that are to take steps: the same spoiled deck must pass once
 * the step limit in PARAM is 0.
 */
#include "deck.h"

namespace quarzel::test {
namespace {

using ProblemChecks = DeckTest;

// The last two times are equal, which is sound and makes the rate jump from 1 to 2; a 5 behind the
// 10 is refused.
const std::string tabled_source = R"(GENER
A   1inj 1                   3     COM3
            0.           10.           10.
            1.            1.            2.

)";

TEST_F(ProblemChecks, RefusesWhatCannotGiveASoundStepButOnlyIfAStepIsToBeTaken) {
    const std::string sound = usual_blocks + tabled_source;
    ASSERT_EQ(refusal_of(sound), "no refusal");
    const std::array<std::string, 3> cases[] = {
        {"      1.e6", "     -1.e6", "flow.inp:8: TIMAX = -1e+06 lies before the start"},
        {"100.\n", "100.       -1.\n", "flow.inp:8: DELTMX cannot be negative"},
        {"100.\n", "100." + std::string(37, ' ') + "-2.\n",
         "flow.inp:8: columns 61-70 (REDLT): a REDLT of -2 does not shorten a step"},
        {"100.\n\n", "100.\n    -1.e-5\n", "flow.inp:9: RE1 cannot be negative"},
        {"SAND        10.", "SAND         0.", "flow.inp:12: no element is active"},
        {" 0.1    1.e-17", "-0.1    1.e-17",
         "flow.inp:4: columns 21-30 (POR): rock 'CLAY ': -0.1 is out of range: it must be from 0 "
         "to 1"},
        {"0.5       0.5", " 0.        0.",
         "flow.inp:16: the connection from 'A   1' to 'A   2' has no"},
        {"A   1A   2", "A   1A   1", "flow.inp:16: the connection from 'A   1' to 'A   1' joins"},
        {"10.           10.", "10.            5.", "flow.inp:20: the times of source 'inj 1' must"},
        {"000000100000", "000000100003", "flow.inp:7: MOP(12) = 3 selects no way"},
    };
    for (const auto& [good, bad, message] : cases) {
        const std::string flawed = replaced(sound, good, bad);
        EXPECT_THAT(refusal_of(flawed), HasSubstr(message));
        // Puts 0 in place of the limit of 10 steps, in the same columns.
        EXPECT_EQ(refusal_of(replaced(flawed, "      10 ", "       0 ")), "no refusal") << message;
    }
}

TEST_F(ProblemChecks, Mop12MattersOnlyWithATimeTable) {
    // This deck has no source, so nothing depends on the choice made by MOP(12).
    EXPECT_EQ(refusal_of(replaced(usual_blocks, "000000100000", "000000100003")), "no refusal");
}

TEST_F(ProblemChecks, RefusesAnEmptyMeshWithoutGivingItAnIndex) {
    EXPECT_EQ(refusal_of("START\n" + row_mesh),
              "flow.inp:6: the mesh has no element of a known rock");
    EXPECT_THAT(scratch.text_of("MESH"), Not(HasSubstr("+++")));
}

}  // namespace
}  // namespace quarzel::test
