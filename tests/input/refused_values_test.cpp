// Values that leave no sound run, refused with the field that gave them.
#include "deck.h"
#include "properties/rock/curve_checks.h"

namespace quarzel::test {
namespace {

using ::testing::StartsWith;

/// A damaged value: the text that it replaces, its own, and the start of the refusal.
struct Damage {
    // The refusal is matched as the start of the message, so an entry may stop early; "no refusal"
    // marks a text that must be accepted. Fields are found by their columns, so the bad text has
    // to keep the places of the fields around it, or add whole fields.
    std::string good, bad, refusal;
};

// A bad value shows itself in one of two ways: load throws while reading, or it returns a problem
// with the refusal stored in it. The tests ask for the first with loading_error and for the second
// with refusal_of; where a table mixes the two, they are brought together by hand.
class RefusedValues : public DeckTest {
protected:
    /// Checks of the whole problem refuse only a run that is to take steps.
    void expect_refused_when_stepping(const std::string& sound, const std::vector<Damage>& table) {
        // If the sound deck were refused itself, its refusal could be taken for that of a damage.
        ASSERT_EQ(refusal_of(sound), "no refusal");
        for (const Damage& damage : table) {
            SCOPED_TRACE(damage.bad);
            const std::string damaged = replaced(sound, damage.good, damage.bad);
            EXPECT_THAT(refusal_of(damaged), StartsWith(damage.refusal));
            // The 10 is the step limit in the first record of PARAM, and a 0 in the same column
            // asks for no step. The damaged value is still in the deck, so this shows that the
            // refusal comes from the checks on stepping runs and not from reading. A table for
            // this helper must leave that part of PARAM as it is.
            EXPECT_EQ(refusal_of(replaced(damaged, "      10 ", "       0 ")), "no refusal");
        }
    }
};

/// flow.inp without START, and so INCON for all three elements of the row: "A   1" with these
/// columns from 16 on, in line 19.
std::string with_initial_conditions(const std::string& pore_space) {
    // Ten blanks behind the name put pore_space at column 16. Each element takes two records, of
    // which the second is blank here and gives a state of zeros; the last blank record closes the
    // block.
    return replaced(usual_blocks, "START\n", "") + "INCON\nA   1" + std::string(10, ' ') +
           pore_space + "\n\nA   2\n\nA   3\n\n\n";
}

TEST_F(RefusedValues, OfRocksAndStepReductions) {
    // Cuts out the line of SAND: the search starts behind the six characters of ROCKS and its
    // newline, and subtracting 5 instead of 6 keeps the newline at the end.
    const std::string sand = two_rocks.substr(6, two_rocks.find('\n', 6) - 5);
    // Fields are replaced with their leading blanks, so that a sign takes the place of a blank and
    // the value still ends in its column. For COMPR the count behind the name SAND goes from 0 to
    // 1, to announce the added record. A number without a decimal point is scaled on reading, so
    // the stray digit 5 gives a REDLT of 5e-04. In the last entry, -1. announces one record of
    // time steps, whose second value is refused.
    const std::vector<Damage> table{
        {"       0.3", "       1.2",
         "flow.inp:3: columns 21-30 (POR): rock 'SAND ': 1.2 is out of range: it must be from 0 to "
         "1"},
        {sand, replaced(sand, "SAND     0", "SAND     1") + "    -1.e-8\n",
         "flow.inp:4: columns 1-10 (COMPR): rock 'SAND ': -1e-08 is out of range: it must be 0 or "
         "above"},
        {"    1.e-13", "   -1.e-13",
         "flow.inp:3: columns 31-40 (PER): rock 'SAND ': -1e-13 is out of range"},
        {"      800.", "     -800.",
         "flow.inp:4: columns 71-80 (HEATCAP): rock 'CLAY ': -800 is out of range: it must be 0 or "
         "above"},
        {"     2650.", "    -2650.",
         "flow.inp:3: columns 11-20 (DROK): rock 'SAND ': -2650 is out of range"},
        {"        2.", "       -2.",
         "flow.inp:3: columns 61-70 (KWET): rock 'SAND ': -2 is out of range"},
        // GF one column too far right: its last digit is read as REDLT.
        {"100.\n", "100." + std::string(24, ' ') + "9.80665\n",
         "flow.inp:8: columns 61-70 (REDLT): a REDLT of 5e-04 does not shorten a step"},
        {"100.\n", "100." + std::string(37, ' ') + "1.\n",
         "flow.inp:8: columns 61-70 (REDLT): a REDLT of 1 does not shorten a step"},
        {"      100.\n", "       -1.\n      100.     -100.\n",
         "flow.inp:8: time step 2 of DTLIST is -100, and cannot be negative"},
    };
    expect_refused_when_stepping(usual_blocks, table);
}

TEST_F(RefusedValues, PorositiesOfNoughtAndOneAreSound) {
    // Both texts fill the ten columns of POR in ROCKS; the five blanks added below widen them to
    // the fifteen columns of PHI in INCON. The range takes in both its ends, and a 0 in INCON
    // stands as a porosity because the deck has no START.
    for (const char* porosity : {"        0.", "        1."}) {
        EXPECT_EQ(refusal_of(replaced(usual_blocks, "       0.3", porosity)), "no refusal");
        EXPECT_EQ(refusal_of(with_initial_conditions(std::string(5, ' ') + porosity)),
                  "no refusal");
    }
}

TEST_F(RefusedValues, TheHeatOfARockCountsOnlyWhereTheHeatBalanceIsSolved) {
    // Three components with three equations leave out the heat balance, so the negative HEATCAP of
    // CLAY does not enter.
    const std::string isothermal = "MULTI\n    3    3    3    6\n" + usual_blocks;
    EXPECT_EQ(refusal_of(replaced(isothermal, "      800.", "     -800.")), "no refusal");
    // A rock without elements cannot spoil a balance.
    const std::string unused_rock = replaced(usual_blocks, "\n\nPARAM",
                                             "\nSHALE    0     2500.       0.1    1.e-17    1.e-17 "
                                             "   1.e-18       1.5     -800.\n\nPARAM");
    EXPECT_EQ(refusal_of(unused_rock), "no refusal");
}

TEST_F(RefusedValues, OfInitialConditions) {
    const std::string pore_space = "            0.1    1.e-14";
    ASSERT_EQ(refusal_of(with_initial_conditions(pore_space)), "no refusal");
    const std::vector<Damage> table{
        {"0.1    1.e-14", "1.2    1.e-14",
         "flow.inp:19: columns 16-30 (PHI): 1.2 is out of range: it must be from 0 to 1"},
        {"0.1    1.e-14", "0.1   -1.e-14",
         "flow.inp:19: columns 31-45 (PERM): -1e-14 is out of range: it must be 0 or above"},
    };
    // These are errors of reading, thrown by load, so loading_error is asked here and not
    // refusal_of.
    for (const Damage& damage : table) {
        EXPECT_THAT(
            loading_error(with_initial_conditions(replaced(pore_space, damage.good, damage.bad))),
            StartsWith(damage.refusal));
    }
    // The rock's values stay the reference of its elements, which INCON gives their own here.
    expect_refused_when_stepping(
        with_initial_conditions(pore_space),
        {{"       0.3", "       1.2",
          "flow.inp:3: columns 21-30 (POR): rock 'SAND ': 1.2 is out of range: it must be from 0 "
          "to "
          "1"},
         {"    1.e-13", "   -1.e-13",
          "flow.inp:3: columns 31-40 (PER): rock 'SAND ': -1e-13 is out of range"}});
    // As a side file, INCON is refused at its own lines.
    scratch.write("INCON", "INCON\nA   1" + std::string(10, ' ') + pore_space +
                               "\n\nA   2                      1.5\n\nA   3\n\n\n");
    EXPECT_THAT(
        loading_error(replaced(usual_blocks, "START\n", "")),
        StartsWith("INCON:4: columns 16-30 (PHI): 1.5 is out of range: it must be from 0 to"));
}

// For a bad state the refusal points to the record that it came from and names an element that
// takes it: A   1 for the defaults of PARAM, but A   3 for CLAY in INDOM, as it is the one element
// of that rock.
TEST_F(RefusedValues, OfStatesAndConnections) {
    // The defaults of PARAM in line 10, and the connection in line 16.
    const std::string dep = "1.e7                0.05                  0.";
    // The second and third primary variables change their meaning with their range. 10.02 with 0.3
    // passes as a solid saturation of 0.02 and a CO2 mass fraction of 0.3, while 1.5 and 9.9 lie
    // in the gap between the ranges of XSM. The distances -0.5 and 1.5 still add up to 1, so a
    // check of their sum would miss the negative one. In SELEC the 1 announces one record of FE,
    // and columns 51-55 pick the model.
    const std::vector<Damage> table{
        {dep, "1.e7                 -1.                  0.", "no refusal"},  // a molality
        {dep, "1.e7               10.02                 0.3", "no refusal"},
        {dep, "1.e7                 1.5                  0.",
         "flow.inp:10: columns 21-40 (XSM): element 'A   1': 1.5 is out of range: it must be below "
         "0 (the NaCl molality, negated), 0 or above and below 1 (the mass fraction), or from 10 "
         "to "
         "11 (10 plus the solid saturation)"},
        {dep, "1.e7                 9.9                  0.",
         "flow.inp:10: columns 21-40 (XSM): element 'A   1': 9.9 is out of range"},
        {dep, "1.e7                0.05                  5.",
         "flow.inp:10: columns 41-60 (X3): element 'A   1': 5 is out of range: it must be 1 or "
         "below (the CO2 mass fraction), or from 10 to 11 (10 plus the gas saturation)"},
        {dep, "1.e7                0.05                11.2",
         "flow.inp:10: columns 41-60 (X3): element 'A   1': 11.2 is out"},
        {"  0.5       0.5", " -0.5       1.5",
         "flow.inp:16: columns 31-40 (DEL1): -0.5 is out of range: it must be 0 or above"},
        {"0.5        4.", "0.5       -4.",
         "flow.inp:16: columns 51-60 (AREA): -4 is out of range: it must be 0 or above"},
        {"0.5        4.", "0.5        4.        2.",
         "flow.inp:16: columns 61-70 (BETA): 2 is out of range: it must be from -1 to 1"},
        {"SAND        10.", "SAND        10.       -1.",
         "flow.inp:12: columns 31-40 (AI): -1 is out of range: it must be 0 or above"},
        {"SAND     0     2650.       0.3    1.e-13    2.e-13    3.e-13        2.      900.\n",
         "SAND     1     2650.       0.3    1.e-13    2.e-13    3.e-13        2.      900.\n" +
             std::string(40, ' ') + "     -1.e5\n",
         "flow.inp:4: columns 41-50 (BKLINK): -1e+05 is out of range: it must be 0 or above"},
        // The series model of tubes divides by 1 - FE(1) and by FE(2).
        {"START\n", "SELEC\n    1" + std::string(45, ' ') + "    3\n       1.0       0.5\nSTART\n",
         "flow.inp:20: columns 1-10 (FE): 1 is out of range: it must be 0 or above and below 1"},
        {"START\n", "SELEC\n    1" + std::string(45, ' ') + "    2\n       0.2        0.\nSTART\n",
         "flow.inp:20: columns 11-20 (FE): 0 is out of range: it must be above 0 and 1 or below"},
        // PARAM, from line 7.
        {"      10        0000", "      10  -1    0000",
         "flow.inp:7: columns 9-12 (MSEC): -1 is out of range: it must be 0 or above"},
        {"000000100000000000000000", "000000100000000000000000       -1.",
         "flow.inp:7: columns 41-50 (DIFF0): -1 is out of range: it must be 0 or above"},
        {"000000100000000000000000",
         "000000100000000000000000" + std::string(20, ' ') + "      -0.5",
         "flow.inp:7: columns 61-70 (BE): -0.5 is out of range"},
        {"100.\n", "100." + std::string(40, ' ') + "     -0.1\n",
         "flow.inp:8: columns 71-80 (SCALE): -0.1 is out of range: it must be 0 (1), or above 0"},
        {"100.\n\n", "100.\n" + std::string(10, ' ') + "      -1.\n",
         "flow.inp:9: columns 11-20 (RE2): -1 is out of range: it must be 0 or above"},
        {"100.\n\n", "100.\n" + std::string(60, ' ') + "       1.5\n",
         "flow.inp:9: columns 61-70 (FOR): 1.5 is out of range: it must be from 0 to 1"},
        // CO2 past its mass fraction in INDOM, and a negative solid saturation in INCON, which
        // stays in its side file: so it comes last.
        {"START\n",
         "START\nINDOM\nCLAY\n" + std::string(16, ' ') +
             "1.e7                0.05"
             "                 1.5                 40.\n\n",
         "flow.inp:21: columns 41-60 (X3): element 'A   3': 1.5 is out of range"},
        {"START\n",
         "START\nINCON\nA   2\n" + std::string(16, ' ') +
             "1.e7                 5.5"
             "                  0.                 40.\n\n",
         "flow.inp:20: columns 21-40 (XSM): element 'A   2': 5.5 is out of range"},
    };
    for (const Damage& damage : table) {
        SCOPED_TRACE(damage.bad);
        // Some of these values make load throw, others come back in problem.refusal. Throwing the
        // stored one again lets error_of catch both, so that one table serves for them.
        const std::string message = error_of([&] {
            const input::Problem problem = load(replaced(usual_blocks, damage.good, damage.bad));
            if (problem.refusal) throw *problem.refusal;
        });
        EXPECT_THAT(message == "no error" ? "no refusal" : message, StartsWith(damage.refusal));
    }
    // The defaults are not checked where INCON gives every element its own state.
    const std::string own_states =
        "INCON\n" + repeated("A   1\n" + std::string(16, ' ') + dep + "  40.\n", 1) + "A   2\n" +
        std::string(16, ' ') + dep + "  40.\nA   3\n" + std::string(16, ' ') + dep + "  40.\n\n";
    const std::string with_own =
        replaced(usual_blocks, dep, "1.e7                 5.                  0.") + own_states;
    EXPECT_EQ(refusal_of(with_own), "no refusal");
}

// The product of porosity and factor has to stay below 1, which is stricter than the range of a
// porosity given by itself. SAND has 0.3, so a PMX of 2 gives 0.6 and passes, while 4 gives 1.2;
// for CLAY 0.1 times 10 is exactly 1 and is refused.
TEST_F(RefusedValues, OfPorositiesThatTheStartFactorsWouldRaiseToOne) {
    // KREACT(15) 2 multiplies the porosities of the elements by their factors, here PMX.
    const std::string sound =
        replaced(replaced(usual_blocks, "START\n", "START\nREACT\n200000000000002\n"),
                 "SAND        10.", "SAND        10.        0.        2.");
    ASSERT_EQ(refusal_of(sound), "no refusal");
    // From line 5, with the seed of the "linear" factors and their scale, or a shift alone.
    const auto seed_rock = [](const std::string& fields) {
        // DROK is the seed, PER(1) the scale and PER(2) the shift, in fields of ten columns from
        // column 11.
        return "\nSEED     0" + fields + "\n\nPARAM";
    };
    // The refusal points to the field that made the factor: PMX in the element's line, PER(1)
    // where factors are drawn, PER(2) where given ones are shifted. With seed 0.5 and scale 10 the
    // first element gets about 0.069 and passes; the second gets 8.25844, and 0.3 times that is
    // 2.47753. The shift of -3 is subtracted, so the factor of A   1 goes from 2 to 5, and its
    // porosity to 1.5.
    const std::vector<Damage> table{
        {"10.        0.        2.", "10.        0.        4.",
         "flow.inp:12: columns 41-50 (PMX): KREACT(15) 2 would multiply the porosity 0.3 of "
         "element 'A   1' by its factor 4, to 1.2, and leave it no rock"},
        {"CLAY        20.", "CLAY        20.        0.       10.",
         "flow.inp:13: columns 41-50 (PMX): KREACT(15) 2 would multiply the porosity 0.1 of "
         "element 'A   3' by its factor 10, to 1,"},
        // The second number of the generator is 0.8258444.
        {"\n\nPARAM", seed_rock("       0.5        0.       10."),
         "flow.inp:5: columns 31-40 (PER): KREACT(15) 2 would multiply the porosity 0.3 of "
         "element 'A   2' by its factor 8.25844, to 2.47753,"},
        {"\n\nPARAM", seed_rock("        0.        0.        0.       -3."),
         "flow.inp:5: columns 41-50 (PER): KREACT(15) 2 would multiply the porosity 0.3 of "
         "element 'A   1' by its factor 5, to 1.5,"},
    };
    // expect_refused_when_stepping does not fit here, since a run of no steps must be refused too.
    for (const Damage& damage : table) {
        SCOPED_TRACE(damage.bad);
        const std::string damaged = replaced(sound, damage.good, damage.bad);
        EXPECT_THAT(refusal_of(damaged), StartsWith(damage.refusal));
        // A run of no steps would leave them in SAVE all the same.
        EXPECT_THAT(refusal_of(replaced(damaged, "      10 ", "       0 ")),
                    StartsWith(damage.refusal));
        // The factors of KREACT(15) 1 leave the porosities alone.
        EXPECT_EQ(refusal_of(replaced(damaged, "200000000000002", "200000000000001")),
                  "no refusal");
    }
    // A negative factor is refused at its own field, whatever KREACT(15) does with it.
    EXPECT_THAT(refusal_of(replaced(sound, "10.        0.        2.", "10.        0.       -2.")),
                StartsWith("flow.inp:12: columns 41-50 (PMX): element 'A   1' has a negative "
                           "permeability modifier"));
}

/// A record of a curve: its type, and its parameters in fields of ten columns from column 11.
std::string curve_record(int type, const std::vector<std::string>& parameters) {
    // Four blanks, the type and five blanks fill columns 1-10, so the type has to be a single
    // digit for the parameters to start in column 11.
    std::string record = std::string(4, ' ') + std::to_string(type) + std::string(5, ' ');
    for (const std::string& parameter : parameters) {
        // Pads on the left to ten columns: 0.457 gets five blanks. A parameter may have at most
        // ten characters, since the unsigned difference would wrap round to a huge count.
        record += std::string(10 - parameter.size(), ' ') + parameter;
    }
    return record;
}

/// SAND with curves of its own, from line 5; CLAY takes those of RPCAP.
const std::string curved_rocks = R"(ROCKS
SAND     2     2650.       0.3    1.e-13    2.e-13    3.e-13        2.      900.

    7          0.457       0.3        1.      0.05
    7          0.457        0.    1.6e-5      5.e7        1.
CLAY     0     2500.       0.1    1.e-17    1.e-17    1.e-18       1.5      800.

)";

TEST_F(RefusedValues, OfCurvesWithoutAValueAtSomeSaturations) {
    const std::string sound = replaced(usual_blocks, two_rocks, curved_rocks);
    // The start of the record, with its type and first two parameters. The 1. and 0.05 behind them
    // stay in the deck, so an entry that adds 0.2 as RP(3) moves those two on to RP(4) and RP(5).
    const std::string irp = "    7          0.457       0.3";
    // The whole record, so parameters that an entry leaves out are read as 0: IPCAP 2 with three
    // parameters is refused for an exponent PCPAR(4) of 0.
    const std::string ipcap = "    7          0.457        0.    1.6e-5      5.e7        1.";
    const std::vector<Damage> table{
        {"900.\n\n", "900.\n" + std::string(27, ' ') + "-1.\n",
         "flow.inp:4: columns 21-30 (KDRY): rock 'SAND ': -1 is out of range: it must be 0 or "
         "above"},
        {irp, "    7         -0.457       0.3",
         "flow.inp:5: columns 11-20 (RP(1)): rock 'SAND ', IRP 7, lambda: -0.457 is out of range: "
         "it must be above 0 and 1 or below"},
        {irp, "    2            -2.       0.3",
         "flow.inp:5: columns 11-20 (RP(1)): rock 'SAND ', IRP 2, an exponent: -2 is out of range: "
         "it must be 0 or above"},
        {ipcap, "    7         -0.457        0.    1.6e-5      5.e7        1.",
         "flow.inp:6: columns 11-20 (PCPAR(1)): rock 'SAND ', IPCAP 7, lambda: -0.457 is out of"},
        {ipcap, ipcap + "        2.",
         "flow.inp:6: columns 61-70 (PCPAR(6)): rock 'SAND ': with IRP 7, a gamma of 2, above 1, "
         "gives the curve no value at some saturations unless lambda is 1"},
        {ipcap, "    7            -2.        0.    1.6e-5      5.e7        1.",
         "flow.inp:6: columns 11-20 (PCPAR(1)): rock 'SAND ', IPCAP 7, lambda: -2 is out of"},
        // A lambda of 0, or above 1, or a saturated value at or below the residual, gives no curve
        // of the law, whether or not its formula also fails.
        {irp, "    7             0.       0.3",
         "flow.inp:5: columns 11-20 (RP(1)): rock 'SAND ', IRP 7, lambda: 0 is out of range"},
        {irp, "    7            1.5       0.3",
         "flow.inp:5: columns 11-20 (RP(1)): rock 'SAND ', IRP 7, lambda: 1.5 is out of range"},
        {irp, "    7             0.       0.3       0.3",
         "flow.inp:5: columns 11-20 (RP(1)): rock 'SAND ', IRP 7, lambda: 0 is out of range"},
        {irp, "    7          0.457       0.3       0.2",
         "flow.inp:5: columns 31-40 (RP(3)): rock 'SAND ', IRP 7, a saturated value: 0.2 is out "
         "of range: it must be above RP(2), 0.3"},
        {irp, "    7          0.457       0.3       0.3",
         "flow.inp:5: columns 31-40 (RP(3)): rock 'SAND ', IRP 7, a saturated value: 0.3 is out"},
        {irp, curve_record(8, {"0.3", "0.3", "0.", "1."}),
         "flow.inp:5: columns 21-30 (RP(2)): rock 'SAND ', IRP 8, a saturated value: 0.3 is out"},
        {irp, "    3           -0.1       0.3",
         "flow.inp:5: columns 11-20 (RP(1)): rock 'SAND ', IRP 3, a residual liquid saturation: "
         "-0.1 is out of range: it must be from 0 to 1"},
        {ipcap, "    7             0.        0.    1.6e-5      5.e7        1.",
         "flow.inp:6: columns 11-20 (PCPAR(1)): rock 'SAND ', IPCAP 7, lambda: 0 is out of"},
        {ipcap, "    7            1.2        0.    1.6e-5      5.e7        1.",
         "flow.inp:6: columns 11-20 (PCPAR(1)): rock 'SAND ', IPCAP 7, lambda: 1.2 is out of"},
        {ipcap, "    7          0.457        0.    1.6e-5      5.e7        0.",
         "flow.inp:6: columns 51-60 (PCPAR(5)): rock 'SAND ', IPCAP 7, a saturated value: 0 is "
         "out of range: it must be above PCPAR(2), 0"},
        {ipcap, "    7          0.457        0.        0.      5.e7        1.",
         "flow.inp:6: columns 31-40 (PCPAR(3)): rock 'SAND ', IPCAP 7, 1/P0: 0 is out of range: "
         "it must be any number but 0"},
        {ipcap, "    3           1.e4        0.        0.        0.      1.e7",
         "flow.inp:6: columns 31-40 (PCPAR(3)): rock 'SAND ', IPCAP 3, an exponent: 0 is out of"},
        {ipcap, "    2           1.e4      -0.5       0.4        2.",
         "flow.inp:6: columns 21-30 (PCPAR(2)): rock 'SAND ', IPCAP 2, a residual: -0.5 is out of "
         "range: it must be from 0 to 1"},
        {ipcap, "    1          -1.e4       0.1        1.",
         "flow.inp:6: columns 11-20 (PCPAR(1)): rock 'SAND ', IPCAP 1: a suction of -10000 gives "
         "the curve pressures above 0"},
        {ipcap, "    6            -1.       0.1",
         "flow.inp:6: columns 11-20 (PCPAR(1)): rock 'SAND ', IPCAP 6, a suction: -1 is out of "
         "range: it must be 0 or above"},
        {ipcap, "    2           1.e4       0.1        0.        2.",
         "flow.inp:6: columns 31-40 (PCPAR(3)): rock 'SAND ', IPCAP 2, a saturated value: 0 is "
         "out of range: it must be above 0"},
        {ipcap, "    2           1.e4       0.1        1.",
         "flow.inp:6: columns 41-50 (PCPAR(4)): rock 'SAND ', IPCAP 2, an exponent: 0 is out of"},
        // CLAY has the curves of block RPCAP.
        {"ROCKS\n", "RPCAP\n    7         -0.457       0.3        1.\n    1\nROCKS\n",
         "flow.inp:3: columns 11-20 (RPD(1)): rock 'CLAY ', IRP 7, lambda: -0.457 is out of"},
    };
    expect_refused_when_stepping(sound, table);
}

TEST_F(RefusedValues, NoCurveWithAValueAtEverySaturation) {
    const std::string sound = replaced(usual_blocks, two_rocks, curved_rocks);
    // Here this is the whole record, so a replacement leaves none of its parameters behind.
    const std::string irp = "    7          0.457       0.3        1.      0.05";
    const std::string ipcap = "    7          0.457        0.    1.6e-5      5.e7        1.";
    // Whole powers of negative numbers: krl = S*^0.7 (lambda 1, gamma 1.2) and Pc = -1 / P0
    // (lambda 1, any gamma).
    const std::vector<std::pair<std::string, std::string>> curves{
        {irp.substr(0, 10) + "        1." + irp.substr(20),
         "    7             1.        0.    1.6e-5      5.e7        1.       1.2"},
        {"    1", "    7             1.        0.    1.6e-5      5.e7        1.        3."},
    };
    // Both records are changed together, because the relative permeability takes its lambda from
    // the one and its gamma from the other. A gamma of 2 is refused beside a lambda of 0.457; with
    // both lambdas at 1, a gamma of 1.2 passes.
    for (const auto& [relative, capillary] : curves) {
        SCOPED_TRACE(relative + "\n" + capillary);
        EXPECT_EQ(refusal_of(replaced(replaced(sound, irp, relative), ipcap, capillary)),
                  "no refusal");
    }
}

TEST_F(RefusedValues, NoCurveWhoseParametersLieAtTheirLimits) {
    const std::string sound = replaced(usual_blocks, two_rocks, curved_rocks);
    const std::string irp = "    7          0.457       0.3        1.      0.05";
    const std::string ipcap = "    7          0.457        0.    1.6e-5      5.e7        1.";
    // Each keeps its saturations apart where it divides by their difference, or is 0 everywhere.
    const std::vector<std::string> relative{
        curve_record(1, {"0.3", "0.1", "0.3", "0.1"}),  // steps
        curve_record(2, {"0."}),                        // fully mobile
        curve_record(3, {"0.6", "0.4"}),                // residuals that fill the pores
        curve_record(4, {"0.6", "0.4"}),
        curve_record(6, {"1."}),                         // never mobile
        curve_record(7, {"0.457", "0.3", "1.", "0.7"}),  // residuals that fill the pores
        curve_record(7, {"1.", "0.", "1.", "0.05"}),
    };
    // These stand against the refusals above. Type 1 may have two equal saturations, while type 7
    // needs its saturated value above the residual. A suction of -1.e4 is refused between 0.1 and
    // 1 but passes from -0.1 to 0. For type 3 an exponent of 0.5 passes and 0 does not.
    const std::vector<std::string> capillary{
        curve_record(1, {"0."}),                      // no suction
        curve_record(1, {"-1.e4", "-0.1", "0."}),     // 0 everywhere, whatever the suction
        curve_record(1, {"1.e4", "0.5", "0.5"}),      // a step
        curve_record(2, {"1.e4", "0.", "1.", "1."}),  // 0 when dry
        curve_record(3, {"1.e4", "0.1", "2.", "0.", "1.e7"}),
        curve_record(4, {"0.1"}),
        curve_record(5, {"1.e6", "1."}),  // a residual that fills the pores
        curve_record(6, {"0.", "0.2"}),
        // No limit and a residual of 0: the pole lies below every liquid saturation of the flow.
        curve_record(7, {"0.457", "0.", "1.6e-5", "0.", "1."}),
        curve_record(3, {"1.e4", "0.", "0.5"}),
        curve_record(7, {"0.457", "0.", "1.6e-5", "5.e7", "1.", "1."}),  // 0 everywhere
        curve_record(8, {}),
    };
    // Loads the deck and returns what is wrong with it, or "no refusal". When the problem loads
    // without a refusal, flaw_in_curves is asked directly as well, so that the answer rests on the
    // curve checks themselves and not on whether load has run them.
    const auto flaw = [&](const std::string& deck) -> std::string {
        const input::Problem problem = load(deck);
        if (problem.refusal) return problem.refusal->what();
        const auto curves = properties::flaw_in_curves(problem.model);
        return curves ? curves->what() : "no refusal";
    };
    for (const std::string& curve : relative) {
        SCOPED_TRACE(curve);
        EXPECT_EQ(flaw(replaced(sound, irp, curve)), "no refusal");
    }
    // SAND keeps IRP 7 with its lambda of 0.457 while the capillary curve changes. The entry with
    // a sixth parameter of 1. therefore sets the largest gamma that this lambda allows.
    for (const std::string& curve : capillary) {
        SCOPED_TRACE(curve);
        EXPECT_EQ(flaw(replaced(sound, ipcap, curve)), "no refusal");
    }
}

}  // namespace
}  // namespace quarzel::test
