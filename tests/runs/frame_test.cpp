// The run as a whole: how it starts and ends, and when it prints and saves.
#include <cstdlib>
#include <filesystem>
#include <map>

#include "runs/support/deck.h"

namespace quarzel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

/// Water injected into one of two blocks, for five steps of 100 s.
constexpr const char* two_blocks = R"(Two blocks
ROCKS
SAND     0     2650.       0.2    1.e-13    1.e-13    1.e-13        2.      900.

START
PARAM
 8 1   5   0   2000000000000000000000000
        0.        0.      100.        0.
     1.e-7
                1.e7                0.01                  0.                 40.
ELEME
A   1          SAND       100.
A   2          SAND       100.

CONNE
A   1A   2                   1        5.        5.       10.

GENER
A   1INJ 1                         COM1       0.01     1.7e5

ENDCY
)";

// GoogleTest builds a new fixture for every test, so each starts from the plain two blocks in a
// deck of its own. Within a test the edits add up, and so do the files that its runs leave behind.
class Frame : public ::testing::Test {
protected:
    Frame() { deck.write("flow.inp", two_blocks); }

    void edit(const std::string& old_text, const std::string& new_text) {
        deck.edit("flow.inp", old_text, new_text);
    }
    // Runs the deck and returns the message of its error, or "no error" if it succeeds. Tests
    // compare with that text to show that a run went well.
    std::string failure() {
        return error_of([&] { deck.run(); });
    }
    std::string report() const { return deck.text_of("flow.out"); }

    /// The `width` characters after every occurrence of a text in flow.out.
    std::vector<std::string> after_each(const std::string& text, std::size_t width) const {
        const std::string all = report();
        std::vector<std::string> found;
        // The search goes on one character after each match, so matches that overlap are found
        // too. A match near the end of the report gives fewer than `width` characters, since
        // substr stops at the end.
        for (auto at = all.find(text); at != all.npos; at = all.find(text, at + 1)) {
            found.push_back(all.substr(at + text.size(), width));
        }
        return found;
    }

    Deck deck;
};

TEST_F(Frame, PrintsItsPagesInOrder) {
    deck.run();
    const std::string all = report();
    std::size_t at = 0;
    for (const char* text :
         {" MNEL =   8000   MNCON =  20000   MNEQ =  3",
          " FILE *MESH* DOES NOT EXIST --- OPEN AS A NEW FILE\n", "     PROBLEM TITLE:  Two blocks",
          "DERIVATIVES IS DFAC = 0.1051E-07 *\n",
          " MESH HAS      2 ELEMENTS (      2 ACTIVE) AND      1 CONNECTIONS",
          "M A T R I X   S O L V E R", " END OF MORVEN2 INPUT JOB", "   MOP(24) = 0 ***",
          "BRINA: EQUATION OF STATE", "VOLUME- AND MASS-BALANCES",
          ") ST = 0.100000E+03 DT = 0.100000E+03", " WRITE FILE *SAVE* AFTER    5",
          "SUMMARY OF PROGRAM UNITS USED", "\n      CYCIT    ", " END OF MORVEN2 SIMULATION RUN"}) {
        // Each search starts where the last text was found, so a text that stands too early in the
        // report counts as missing. The assertion ends the test there, because a search from npos
        // would fail for every later text as well.
        at = all.find(text, at);
        ASSERT_NE(at, all.npos) << text;
    }
    EXPECT_THAT(deck.console(), StartsWith("   --> reading multiphase flow input data\n"));

    // The deck still holds the MESH file of the first run, which is why this run opens an old
    // file. NOVER takes away the summary of program units.
    edit("START", "START\nNOVER");
    deck.run();
    EXPECT_THAT(report(), HasSubstr(" FILE *MESH*  EXISTS --- OPEN AS AN OLD FILE\n"));
    EXPECT_THAT(report(), Not(HasSubstr("SUMMARY OF PROGRAM UNITS")));
}

TEST_F(Frame, PrintsAtItsIntervalAndEveryIterationOfTheLastStep) {
    deck.run();
    const std::vector<std::string> printed = after_each("OUTPUT DATA AFTER (", 11);
    // Steps 2 and 4 print by the interval of 2. Step 5 is the last of the deck and prints every
    // iteration: its first page ends in 1, and its converged one in 2. That makes four pages or
    // more.
    ASSERT_GE(printed.size(), 4);
    EXPECT_THAT(printed[0], ::testing::MatchesRegex("   2,  .\\)-2"));
    EXPECT_THAT(printed[1], ::testing::MatchesRegex("   4,  .\\)-2"));
    EXPECT_EQ(printed[2], "   5,  1)-1");
    EXPECT_THAT(printed.back(), ::testing::MatchesRegex("   5,  .\\)-2"));
}

TEST_F(Frame, PrintsOnlyAtThePrintTimesAndTheEndWithoutAnInterval) {
    // An interval of 9999 is out of reach here, which leaves the times in TIMES and the end. Steps
    // of 100 s would miss 250 and 250.3, so they must be cut to meet both. The balance page shows
    // the end as 450, while SAVE keeps 450.004.
    edit("   5   0   2", "9999   09999");
    edit("0.        0.      100.", "0.   450.004      100.");
    edit("ENDCY", "TIMES\n    2\n      250.     250.3\nENDCY");
    deck.run();
    std::vector<double> times;
    for (const Balance& balance : deck.balances()) times.push_back(balance.time);
    EXPECT_THAT(times, ElementsAre(0, 250, 250.3, 450));
    EXPECT_EQ(deck.saved_time(), 450.004);
}

TEST_F(Frame, SavesEveryHundredthStepAndOnceAtTheEnd) {
    edit("   5   0   2", " 200   09999");
    edit("      100.", "        1.");
    deck.run();
    // Step 200 is both a hundredth step and the last one, and must be written once.
    EXPECT_THAT(after_each("WRITE FILE *SAVE* AFTER", 5), ElementsAre("  100", "  200"));

    deck.prepare_restart();
    // The step count carries on from the restart, while the limit counts the steps of this run:
    // 101 more lead from 200 to 301. Saves fall on 300, a multiple of 100, and on 301, the end. At
    // 1 s a step the clock also reads 301.
    edit(" 200   09999", " 101   09999");
    deck.run();
    EXPECT_THAT(after_each("WRITE FILE *SAVE* AFTER", 5), ElementsAre("  300", "  301"));
    EXPECT_EQ(deck.saved_time(), 301);
}

TEST_F(Frame, EndfiBypassesTheSimulation) {
    edit("ENDCY", "ENDFI");
    deck.run();
    EXPECT_THAT(report(), Not(HasSubstr("MESH HAS")));
    EXPECT_THAT(report(), HasSubstr("DATA INPUT TIME =    0.000 SEC\n\f\n"));
    // The mesh is still made from the deck, although no simulation follows.
    EXPECT_THAT(deck.text_of("MESH"), StartsWith("ELEME"));
}

TEST_F(Frame, ASkippedSimulationIsAFailureWithACompleteReport) {
    // Without START the initial conditions are read in mesh order, and the error comes from INCON.
    // The report must still reach its closing lines, unlike that of a run that gives up on its
    // time step.
    edit("START\n", "");
    EXPECT_THAT(failure(), StartsWith("INCON"));
    EXPECT_THAT(report(), HasSubstr("SKIP FLOW SIMULATION"));
    EXPECT_THAT(report(), HasSubstr(" END OF MORVEN2 SIMULATION RUN"));
}

TEST_F(Frame, StopsAfterTwentyFiveReductionsWithTheLastGoodStateSaved) {
    edit("      0.01     1.7e5", "     1.e20     1.7e5");
    EXPECT_THAT(failure(),
                StartsWith("no convergence after 25 reductions of step 1 (element A   1, "));
    // The first attempt and the 25 reduced ones each print the line when they fail, hence 26. No
    // step succeeds, so the saved state is the initial one, at 1e7 Pa.
    EXPECT_EQ(after_each("REDUCE TIME STEP", 1).size(), 26);
    EXPECT_THAT(report(), HasSubstr(" !!!!!!!!!! STOP EXECUTION !!!!!!!!!!\n\f\n"));
    EXPECT_THAT(report(), Not(HasSubstr("END OF MORVEN2 SIMULATION RUN")));
    EXPECT_EQ(deck.saved().front().primary[variable::pressure], 1e7);
}

TEST_F(Frame, AStepTooShortToMoveTheClockIsNoSuccess) {
    edit("        0.        0.      100.", "        0.     1000.      100.");
    edit("   5   0   2", "  50   09999");
    edit("                         COM1       0.01     1.7e5",
         "                   2     COM1       0.01     1.7e5\n"
         "            0.          450.\n"
         "          0.01          0.01");
    // The table ends at 450 s and TIMAX is 1000 s, so the steps shrink as the clock nears 450.
    // Once a step is too small to change the clock, it stays inside the table and could pass as
    // converged. It has to count as a failure, or the run would spend its 50 steps standing still
    // and end as a success. The 19 is the line of the source in two_blocks, which shifts if a line
    // is added above it.
    EXPECT_THAT(failure(),
                ::testing::ContainsRegex(
                    "^no convergence .* outside the table of source 'INJ 1' in flow.inp:19\\)"));
    EXPECT_EQ(deck.saved_time(), 450);
}

TEST_F(Frame, EveryAttemptOutsideATimeTableSaysSo) {
    edit("        0.        0.      100.", "      1.e6        0.      100.");
    edit("                         COM1       0.01     1.7e5",
         "                   2     COM1       0.01     1.7e5\n"
         "            0.          450.\n"
         "          0.01          0.01");
    // The run starts at 1e6 s, far beyond the table's end at 450 s, so no reduction can bring a
    // step back inside. All 26 attempts fail in the first iteration of step 1, and each must give
    // its reason.
    EXPECT_THAT(failure(), StartsWith("no convergence after 25 reductions of step 1 "));
    EXPECT_EQ(after_each("WILL REDUCE DELTE\n +++++++++ REDUCE TIME STEP AT (   1,  1)", 1).size(),
              26);
}

TEST_F(Frame, ADeckWithoutStepsNeedsNoCompleteWell) {
    edit("                         COM1       0.01", "                   5     DELV     1.e-12");
    EXPECT_THAT(failure(), HasSubstr("well 'INJ 1' has 5 layers"));
    // With a limit of 0 steps the well is never asked for a rate, so its missing layers do no
    // harm.
    edit("   5   0   2", "   0   0   2");
    EXPECT_NO_THROW(deck.run());
}

TEST_F(Frame, AStandstillIsASuccessUnlessFailuresHaveCutTheSteps) {
    edit("        0.        0.      100.", "        0.     1.e20      100.");
    // Sets MOP(16) to 4, which also ends a run whose steps need no update.
    edit("   5   0   2000000000000000000000000", "9999   09999000000000000000400000000");
    edit("                         COM1       0.01     1.7e5",
         "                   2     COM1       0.01     1.7e5\n"
         "            0.         4567.\n"
         "         0.001         0.001");
    // The source stops at 4567 s. Steps cut again and again at that time change so little that
    // they look steady, but failures made them short, so this is a stall. The zero rates below
    // change nothing from the start, and the same ending is then a success. Both reports carry the
    // STOP line, so the error is what tells the two apart.
    EXPECT_THAT(failure(), ::testing::ContainsRegex("^the run stalled .* outside the table"));
    EXPECT_THAT(report(), HasSubstr("STOP EXECUTION AFTER NEXT TIME STEP"));
    EXPECT_THAT(report(), HasSubstr(" END OF MORVEN2 SIMULATION RUN"));

    edit("         0.001         0.001", "            0.            0.");
    EXPECT_EQ(failure(), "no error");
    EXPECT_THAT(report(), HasSubstr("STOP EXECUTION AFTER NEXT TIME STEP"));
}

TEST_F(Frame, ABlockDrainedOfBrineAndSaltHasStalledAndIsNotSteady) {
    edit("   5   0   2000000000000000000000000", "9999   09999000000001000000400000000");
    edit("        0.        0.      100.", "        0.      1.e9       10.");
    edit("     1.e-7", "     1.e-5");
    edit("                0.01", "               10.30");  // 30 % solid salt
    edit("SAND       100.\nA   2          SAND       100.",
         "SAND         1.\nA   2          SAND         1.");
    edit("COM1       0.01     1.7e5", "COM1      -0.01");  // the salt goes too
    EXPECT_THAT(failure(), ::testing::ContainsRegex(
                               "^the run stalled in step [0-9]+, .*pressure .* is not above 0"));
    EXPECT_THAT(report(), HasSubstr("STOP EXECUTION AFTER NEXT TIME STEP"));
    EXPECT_THAT(report(), HasSubstr(" END OF MORVEN2 SIMULATION RUN"));
    // At 0.01 kg/s no more than 10 kg can leave in 1000 s, a small part of the brine in 0.4 m3 of
    // pores. The pressure is used up long before the brine, because a liquid hardly expands.
    EXPECT_LT(deck.saved_time(), 1e3);
}

TEST_F(Frame, ARunThatCreepsAlongTheHighestPressureEnds) {
    edit("   5   0   2", "9999   09999");
    edit("        0.      100.        0.",
         "      1.e6      100.        0.                         1000.");  // REDLT saves the test
                                                                           // time
    edit("                1.e7", "              9.99e7");
    edit("START", "REACT\n2\nSTART");  // forces an update on every step
    // The blocks start just below the highest pressure, and the injection pushes them against it,
    // so the steps are cut ever shorter without a final failure. The steps named here lie beyond
    // the 9999 of the deck, which therefore sets no limit. A saved time above 100 s shows that the
    // run got past the length of its first step.
    EXPECT_THAT(failure(),
                ::testing::ContainsRegex("^the run stalled in step [12]0000, .*pressure"));
    EXPECT_GT(deck.saved_time(), 100);
}

TEST_F(Frame, FlowOutTellsWhyARunIsRefusedOrStopsInTheWordsOfStandardError) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> edits;
        bool has_closing_lines;
    };
    const Case cases[] = {
        {"refused once loaded",
         {{"        0.        0.      100.", "        5.        1.      100."}},
         true},
        {"unreadable",
         {{"        0.        0.      100.", "      1.5x        0.      100."}},
         false},
        {"out of reductions", {{"      0.01     1.7e5", "     1.e20     1.7e5"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the whole deck again, so that the edits of one case do not reach the next.
        deck.write("flow.inp", two_blocks);
        for (const auto& [old_text, new_text] : c.edits) edit(old_text, new_text);
        const std::string reason = failure();
        // Without this check a run that succeeds would have the report searched for the words "no
        // error".
        ASSERT_NE(reason, "no error");
        const std::string told = "\n\n quarzel: " + reason + "\n";
        if (c.has_closing_lines) {
            // If the reason is missing, find returns npos, the largest value of its type, and the
            // comparison fails as it should.
            EXPECT_LT(report().find(told), report().find("SUMMARY OF PROGRAM UNITS USED"));
            EXPECT_THAT(report(), HasSubstr(" END OF MORVEN2 SIMULATION RUN"));
        } else {
            EXPECT_THAT(report(), ::testing::EndsWith(told));
        }
    }
}

TEST_F(Frame, StartsTheGasObservationsAfreshEvenIfNoElementIsKnown) {
    deck.write("GASOBS.DAT", "an earlier run\n");
    // Names one element to observe, B   7, which the mesh does not have. The old text must give
    // way to the heading all the same, or it would pass for a result of this run.
    edit("      100.        0.\n", "      100.        0.wdata\n1\nB   7\n");
    deck.run();
    EXPECT_THAT(deck.text_of("GASOBS.DAT"), StartsWith(" ELEM    TIME(YRS)"));
}

TEST_F(Frame, AResidualThatIsNotFiniteNeverConverges) {
    // The heat flow is finite, and the heat of a step is not.
    edit("COM1       0.01     1.7e5", "COM1       1.e8   1.e300");
    // The rate times the enthalpy is 1e308, just below the largest double of about 1.8e308. A step
    // of 1e200 s carries the product over it, and the residual becomes infinite.
    edit("        0.        0.      100.", "        0.        0.    1.e200");
    EXPECT_THAT(failure(), HasSubstr("heat balance not finite"));
}

TEST_F(Frame, ACurveThatGivesNoNumberAtSomeSaturationIsRefusedBeforeTheFirstStep) {
    edit("SAND     0", "SAND     2");
    edit("900.\n", "900.\n\n    5\n    4           1.e4\n");  // a pressure in place of a saturation
    // The third value of 10.5 puts gas beside the brine.
    edit("                  0.                 40.", "                10.5                 40.");
    EXPECT_EQ(
        failure(),
        "flow.inp:6: columns 11-20 (PCPAR(1)): rock 'SAND ', IPCAP 4, a residual: 10000 is out of "
        "range: it must be from 0 to 1");
    EXPECT_THAT(report(), Not(HasSubstr("REDUCE TIME STEP")));
    EXPECT_THAT(report(), HasSubstr(" END OF MORVEN2 SIMULATION RUN"));

    // With no steps to take, the same curve is accepted.
    edit("   5   0   2", "   0   0   2");
    EXPECT_EQ(failure(), "no error");
}

// A replacement in one file of a deck. For TracedStop an empty old text means that new_text is the
// whole file, which is how files such as INCON come into being.
struct Edit {
    std::string file, old_text, new_text;
};

/// Stops on a value of the input, after the run has begun.
struct TracedStop {
    const char* what;
    const char* folder;  // of the project; none for the two blocks
    std::vector<Edit> edits;
    const char* message;
};

TEST(FrameOfOtherDecks, AStopOnAValueOfTheInputNamesItsRecord) {
    // The blocks are at 1e7 Pa, and the lowest pressure of this table is 2e7, so no rate lets the
    // well draw from them.
    const std::string above_the_rock = R"(Bottomhole pressures by rate and enthalpy
    2    2
        0.       10.
      1.e5      2.e6
      2.e7      2.e7
      3.e7      3.e7
)";
    const TracedStop stops[] = {
        {"a wellbore table whose pressures all lie above that of the rock",
         nullptr,
         {{"flow.inp", "COM1       0.01     1.7e5", "Fwell    1.e-12"},
          {"Fwell", "", above_the_rock}},
         "well 'INJ 1' in flow.inp:19 finds no rate within its wellbore table Fwell"},
        {"a source whose heat is not finite",
         nullptr,
         {{"flow.inp", "COM1       0.01     1.7e5", "COM1     1.e200    1.e200"}},
         "source 'INJ 1' in flow.inp:19 has the rate 1e+200 kg/s and the enthalpy 1e+200 J/kg, "
         "whose product is not a finite number"},
        {"a block whose initial water chemical.inp does not give",
         "examples/decaying-tracer",
         {{"solute.inp", "Zones of single blocks\n",
           "Zones of single blocks\nA11 5    0    0    2\n"}},
         "solute.inp:28: IZIW 2: chemical.inp gives 1 initial water"},
        {"blocks without an initial water",
         "examples/decaying-tracer",
         {{"solute.inp", "    1    1    0    0    0    0    0    1",
           "    0    1    0    0    0    0    0    1"}},
         "solute.inp:26: IZIW 0: block 'A11 1' has no initial water; give it one in a zone record "
         "or the default"},
        {"a default temperature too hot for water",
         nullptr,
         {{"flow.inp", "0.                 40.\nELEME", "0.                200.\nELEME"}},
         "flow.inp:10: initial conditions of element 'A   1' (the defaults of PARAM): the "
         "temperature 200 is outside"},
        {"a pressure of a rock in INDOM above the range",
         nullptr,
         {{"flow.inp", "\nELEME",
           "\nINDOM\nSAND\n"
           "                2.e8                0.01                  0.                 40.\n"
           "\nELEME"}},
         "flow.inp:12: initial conditions of element 'A   1' (the INDOM record of rock 'SAND '): "
         "the pressure 2e+08 is not above 0"},
        {"a temperature below freezing in the block INCON of flow.inp",
         nullptr,
         {{"flow.inp", "\nENDCY",
           "\nINCON\nA   2\n"
           "                1.e7                0.01                  0.               -10.\n"
           "\nENDCY"}},
         "flow.inp:22: initial conditions of element 'A   2': the temperature -10 is outside"},
        {"a pressure of 0 in the file INCON, read in mesh order",
         nullptr,
         {{"flow.inp", "START\n", ""},
          {"INCON", "",
           "INCON\nA   1\n"
           "                1.e7                0.01                  0.                 40.\n"
           "A   2\n"
           "                  0.                0.01                  0.                 40.\n"
           "\n"}},
         "INCON:4: initial conditions of element 'A   2': the pressure 0 is not above 0"},
        // 147.7 bar written as Pa: water boils at 60 C below 19.9 kPa.
        {"a liquid below its vapour pressure, given in bar",
         nullptr,
         {{"flow.inp", "\nENDCY",
           "\nINCON\nA   2\n"
           "               147.7                0.01                  0.                 60.\n"
           "\nENDCY"}},
         "flow.inp:22: initial conditions of element 'A   2': P: a liquid at 147.7 Pa lies below "
         "its vapour pressure, 19"},
    };
    for (const TracedStop& stop : stops) {
        SCOPED_TRACE(stop.what);
        // A folder brings its own flow.inp. Without one the deck starts empty and gets the two
        // blocks before the edits are made.
        Deck deck = stop.folder ? Deck(stop.folder) : Deck();
        if (!stop.folder) deck.write("flow.inp", two_blocks);
        for (const Edit& edit : stop.edits) {
            if (edit.old_text.empty()) {
                deck.write(edit.file, edit.new_text);
            } else {
                deck.edit(edit.file, edit.old_text, edit.new_text);
            }
        }
        EXPECT_THAT(error_of([&] { deck.run(); }), HasSubstr(stop.message));
    }
}

/// The names of the files whose text differs between two snapshots of a folder, or that only one
/// of them has.
std::vector<std::string> changed_files(const std::map<std::string, std::string>& before,
                                       const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [name, text] : after) {
        const auto earlier = before.find(name);
        // Catches new files as well as altered ones. The second loop adds those that have gone, so
        // the result is not sorted as a whole, and callers should compare it without regard to
        // order.
        if (earlier == before.end() || earlier->second != text) changed.push_back(name);
    }
    for (const auto& entry : before) {
        if (!after.contains(entry.first)) changed.push_back(entry.first);
    }
    return changed;
}

std::map<std::string, std::string> snapshot(const Deck& deck) {
    std::map<std::string, std::string> files;
    // Looks at the top level alone and reads every entry as a file, so the folder must hold no
    // subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(deck.path())) {
        const std::string name = entry.path().filename().string();
        files[name] = deck.text_of(name);
    }
    return files;
}

TEST(EarlierResults, StayAsTheyWereWhenTheInputIsRefused) {
    const Edit refused[] = {
        {"chemical.inp", "'Calcite' 0 0 0 0", "'Calcit' 0 0 0 0"},
        {"solute.inp", "C00 1", "C00 9"},
        // Refused only once the blocks are filled, or the system is known.
        {"chemical.inp", "'Calcite' 1.000000e-01 0", "'Calcite' 1.5 0"},
        {"solute.inp", "    6    7    8\n", "    6    7   99\n"},
        {"flow.inp", "     1.e-5", "     1.x-5"},
        {"flow.inp", "        0.        1.        1.", "        5.        1.        1."},
    };
    for (const Edit& edit : refused) {
        SCOPED_TRACE(edit.new_text);
        Deck deck("examples/calcite-water");
        deck.run();
        // Taken before the edit, so the edited input itself shows up among the changes. The other
        // one allowed is flow.out, which the refused run writes anew with its reason.
        const auto earlier = snapshot(deck);
        deck.edit(edit.file, edit.old_text, edit.new_text);
        EXPECT_THAT(error_of([&] { deck.run(); }), HasSubstr(edit.file + ':'));
        EXPECT_THAT(changed_files(earlier, snapshot(deck)),
                    ::testing::UnorderedElementsAre(edit.file, "flow.out"));
    }
}

TEST_F(Frame, TheProgramReportsAFailureOnStandardErrorAndInItsStatus) {
    // The program runs in the deck's folder, and its two streams go to files there that text_of
    // can read. The shell empties both files at each run, so the errors read later belong to the
    // latest one. The quotes keep paths with spaces whole.
    const std::string command =
        "cd '" + deck.path().string() + "' && '" QUARZEL_PROGRAM "' >console 2>errors";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(deck.text_of("errors"), "");

    edit("        0.        0.      100.", "      1.5x        0.      100.");
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(deck.text_of("errors"),
              "quarzel: flow.inp:8: columns 1-10 (TSTART): \"1.5x\" is not a number\n");

    std::filesystem::remove(deck.path() / "flow.inp");
    EXPECT_NE(std::system(command.c_str()), 0);
    // Opening the missing input must not create it.
    EXPECT_FALSE(deck.has("flow.inp"));
}

TEST_F(Frame, AConsoleThatCannotBeWrittenIsAFailedWrite) {
    const std::string run = "cd '" + deck.path().string() + "' && '" QUARZEL_PROGRAM "'";
    // Every write to /dev/full fails for want of space, so the program must notice the failure on
    // its console and report it in its status, on standard error and in flow.out.
    EXPECT_NE(std::system((run + " >/dev/full 2>errors").c_str()), 0);
    EXPECT_EQ(deck.text_of("errors"),
              "quarzel: standard output: cannot write: No space left on device\n");
    EXPECT_THAT(report(), ::testing::EndsWith(" quarzel: standard output: cannot write: No space "
                                              "left on device\n"));

    // A file that the run opens would take its place.
    EXPECT_NE(std::system((run + " >&- 2>errors").c_str()), 0);
    EXPECT_EQ(deck.text_of("errors"), "quarzel: standard output: cannot write: it is closed\n");
    // POSIX gives a newly opened file the lowest free descriptor, which is 1 once standard output
    // is closed. Console lines, which start with an arrow, would then land in flow.out.
    EXPECT_THAT(report(), Not(HasSubstr("-->")));
}

TEST(EarlierResults, StayAsTheyWereWhenAnotherResultFileCannotBeWritten) {
    Deck deck("examples/calcite-water");
    deck.run();
    const std::string aqueous = deck.text_of("aqueous.dat");
    const std::string run_log = deck.text_of("runlog.out");
    std::filesystem::remove(deck.path() / "solid.dat");
    // A directory under the name of the result makes opening it for writing fail, even for a user
    // whom file permissions would not stop. The other results must not have been replaced by then.
    std::filesystem::create_directory(deck.path() / "solid.dat");
    EXPECT_EQ(error_of([&] { deck.run(); }), "solid.dat: cannot write: Is a directory");
    EXPECT_EQ(deck.text_of("aqueous.dat"), aqueous);
    EXPECT_EQ(deck.text_of("runlog.out"), run_log);
}

TEST(DatabaseName, ThatTheFlowWouldOverwriteIsRefusedInTime) {
    // The names are padded to the ten characters of thermo.dat, which keeps the width of the
    // record. The second one shows that files are compared, not spellings: ./VERS is VERS.
    for (const std::string name : {"flow.out  ", "./VERS    ", "LINEQ     "}) {
        Deck deck("examples/calcite-water");
        const std::string file = name.substr(0, name.find(' '));
        deck.write(file, "precious");
        deck.edit("solute.inp", "thermo.dat", name);
        EXPECT_THAT(error_of([&] { deck.run(); }),
                    HasSubstr("solute.inp:7: '" + file + "' is the same file as"));
        // This holds for flow.out too, where other refusals leave their reason: here it is the
        // database, and must keep its text.
        EXPECT_EQ(deck.text_of(file), "precious");
    }
}

}  // namespace
}  // namespace quarzel::test
