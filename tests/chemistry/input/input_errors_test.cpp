/*
 * Breaks a sound deck of input files in one place at a time and checks that reading stops with a
 * message that names the file, the line and the reason. Most tests hand a table of faults to
 * expect_stops, which builds a fresh deck for each row, applies the change, reads, and then
 * searches the error and a report file. The others check the opposite side: unusual values that
 * must pass, and doubtful input that is read but leaves a warning. The line numbers in the
 * messages count lines of the changed file, so a line added to or taken from the base deck shifts
 * the numbers expected here.
 */
#include <algorithm>

#include "chemistry/support/deck.h"

namespace quarzel::test {
namespace {

/// One change to the deck, the error that it causes, and the text that it leaves in a report.
struct Fault {
    // The text has to occur in the file as it stands after an earlier change, such as that of
    // `prepare`. It is often longer than the value at stake, to pick out one place: "'*'\n1\nSORP"
    // leans on the lines around a single digit.
    std::string old_text;
    std::string new_text;
    // A part of the message is enough, since it is searched for and not compared. In the test of
    // warnings further down, this field holds the warning expected instead.
    std::string error;
    // A row with three strings leaves this one empty. An empty text is found in every report, so
    // such a row tests the error alone.
    std::string reported;
};

// Runs the rows against one input file and one report. `prepare` is for faults that count only
// under another setting of the deck; it runs before the row's own change, and may touch other
// files than `file`.
void expect_stops(const std::string& file, const std::string& report,
                  const std::vector<Fault>& faults,
                  const std::function<void(ChemistryDeck&)>& prepare = {}) {
    for (const Fault& fault : faults) {
        // The rows share the same two expectations, so a failure would not tell which row it came
        // from without this trace.
        SCOPED_TRACE(fault.new_text);
        // A new deck for each row keeps the faults apart; in a shared one, the first fault would
        // hide those after it.
        ChemistryDeck deck;
        // An empty std::function throws when it is called, so the default argument has to be
        // tested for.
        if (prepare) prepare(deck);
        deck.change(file, fault.old_text, fault.new_text);
        // error() does the reading, so it has to come before the report is opened on the next
        // line. For a deck that reads without a fault it gives "no error", which fails the match
        // of a row that names a message.
        EXPECT_THAT(deck.error(), HasSubstr(fault.error));
        EXPECT_THAT(deck.scratch.text_of(report), HasSubstr(fault.reported));
    }
}

/// So many records that differ only in the number after `before`.
std::string numbered(int count, const std::string& before, const std::string& after) {
    // The numbers start at 1, so a count of 21 with "'P" and "'\n" gives the lines 'P1' to 'P21',
    // and the last name tells how many were read before a limit struck.
    std::string all;
    for (int i = 1; i <= count; ++i) all += before + std::to_string(i) + after;
    return all;
}

TEST(InputErrors, InTheSoluteInput) {
    expect_stops(
        "solute.inp", "solute.out",
        {
            {"  -50", "  -5x", "solute.inp:3: columns 16-20 (COURFAC)", "Five blocks"},
            {"thermo.dat", "absent.dat", "solute.inp:7: absent.dat: cannot read"},
            {"gas.dat", "", "solute.inp:11: columns 1-20: the gas plot file has no name"},
            {"    3    2    2", "    3   71    2",
             "solute.inp:18: columns 6-10 (NWBLK): 71 is out of range: it must be from 0 to 70"},
            {"B   5B   1", "B   5B   7", "solute.inp:20: time-series block 'B   7'",
             "\n Error: Grid block  B   7  is not found in the MESH\n"},
            {"    0    1    2\nblocks", "    1    1    2\nblocks",
             "solute.inp:22: IWCMP is 9, but the system has 8 components"},
            {"minerals\n    3", "minerals\n    0", "solute.inp:24: IWMIN is 0"},
            {"    3    2    2", "    3    2    3",
             "solute.inp:22: NWCMP on line 18 names 3 species, but the list IWCMP gives 2"},
            {"    3    2    2    1", "    3    2    2    2",
             "solute.inp:24: NWMIN on line 18 names 2 minerals, but the list IWMIN gives 1"},
            {"    3    2    2    1", "    3    3    2    1",
             "solute.inp:20: NWBLK on line 18 names 3 blocks, but the list the time-series blocks "
             "gives 2"},
            {"B   2    1    2", "B   2    2    2", "solute.inp:28: the blocks that follow 'B   2'"},
            {"B   3       10.", "C   3       10.", "solute.inp:33: external-gas block 'C   3'"},
            {"     1.e-4      0.02", "        1.      0.02",
             "solute.inp:5: columns 1-10 (SLMINCH): 1 is out of range: it must be 0 or above and "
             "below 1 (a liquid saturation)"},
            {"0.02        6.", "0.02          ",
             "solute.inp:5: columns 21-30 (STRMAX): 0 is out of range: it must be above 0"},
        });
}

TEST(InputErrors, InTheChemicalSystem) {
    expect_stops(
        "chemical.inp", "chemical.out",
        {
            {"'H2O'\n", "", "chemical.inp:12: the primary species must include 'H2O'"},
            {"'Na+'\n", "'H+'\n", "chemical.inp:8: 'H+' is listed twice among the primary species"},
            {"'H2O'\n", numbered(21, "'P", "'\n"), "chemical.inp:25: 'P21' is one more than the 20",
             "(MPRI) was exceeded.  Current max= \n"},
            {"'OH-'\n", numbered(70, "'C", "'\n"), "70 aqueous complexes", "Current max=  70\n"},
            {"\n0\n'*'", "\nx\n'*'", "chemical.inp:15: nakin", "error reading aqueous kinetics"},
            {"'Halite' 0 0 0 1", "'Halite' 0 0 0 33",
             "chemical.inp:25: the dry-out slot of 'Halite': 33 is out of range: it must be from 0 "
             "to 32"},
            {"'Halite' 0 0 0", "'Halite' 0 0 11", "must be 0 to 10", "Solid solution ID exceeds"},
            {"'Halite' 0 0 0 1\n", numbered(5, "'M", "' 0 0 3 0\n/\n") + "'Sylvite' 0 0 3 0\n",
             "at most 5 members", "Mineral: Sylvite  solid solution index:   3\n"},
            {"'Chalcedony' 1", "'Chalcedony' 0", "chemical.inp:36: mineral 'Chalcedony': it is at"},
            {"'Quartz' 1", "'Quartz' 3",
             "the kinetic flag of 'Quartz': 3 is out of range: it must be 0 (at equilibrium), 1 "
             "(the power-law affinity), or 2 (the logarithmic affinity)"},
            {"0.5 -1.0 0.0", "0.5 5 5", "chemical.inp:24", "sst2 is non zero and less or equal to"},
            {"50.0 150.0", "50.0 40.0", "chemical.inp:33", " ** error - sstk2 is non zero"},
            {"87.7", "hot", "chemical.inp:28: Ea", "error reading minerals of the system"},
            {"0.3\n1\n", "0.3\n6\n", "chemical.inp:29: the number of mechanisms of 'Quartz' is 6"},
            {"'CO2(aq)' 0.25", "'Fe+3' 0.25", "chemical.inp:30: 'Fe+3' in a mechanism",
             "kinetic rate constant for mineral:  Quartz"},
            {"'*'\n0\nSORP", "'*'\n1\nSORP", "chemical.inp:47: the surface model"},
            {"'Ca+2' 0 2", "'Cl-' 0 2", "chemical.inp:55: 'Cl-'", "error selecting a non cation"},
            {"'Na+' 1 1 1.0", "'Na+' 0 1 1.0", "master flag", "error not selecting a master"},
            {"'Na+' 1 1 1.0", "'Na+' 1 4 1.0", "chemical.inp:56: the exchange convention"},
            {"'Ca+2' 0 2 0.4\n", numbered(5, "'Ca+2' 0 2 0.", "\n"), "'Na+' is one",
             "Current MEXC=   5"},
            {"GASES\n", "",
             "chemical.inp:40: the heading of the gas list is missing: 'CO2(g)', which stands in "
             "its place, is a gas of thermo.dat"},
            {"GASES\n'CO2(g)'\n'*'\n", "'*'\n",
             "chemical.inp:40: the heading of the gas list is missing: '*'"},
            // Negative rate constants, of dissolution, a mechanism and precipitation.
            {"1.e-14 2 1.5", "-1.e-14 2 1.5",
             "chemical.inp:28: k25 of 'Quartz': -1e-14 is out of range: it must be 0 or above",
             "-0.100E-13    2     1.500"},
            {"3.e-11 65.0", "-3.e-11 65.0", "chemical.inp:30: k25 of 'Quartz': -3e-11 is out"},
            {"2.e-14 1 3.5", "-2.e-14 1 3.5", "chemical.inp:31: k25 of 'Quartz': -2e-14 is out"},
            {"1.e-14 2 1.5", "-1.e-14 5 1.5", "chemical.inp:28: k25 of 'Quartz': -1e-14 is out"},
            // Affinity terms that vanish, turn negative or have no value where the mineral should
            // react, or that are infinite at saturation: of the power form (Quartz, with a
            // precipitation of the form Omega^theta - Omega^(-2 theta)) and the logarithmic one.
            {"1.e-14 2 1.5 2.5", "1.e-14 2 1.5 -2.5",
             "chemical.inp:28: mineral 'Quartz': a theta of -2.5 in the rate law of dissolution "
             "leaves the affinity term 0, negative or without a value where the mineral should "
             "react"},
            {"1.e-14 2 1.5 2.5", "1.e-14 2 -1.5 2.5",
             "chemical.inp:28: mineral 'Quartz': an eta of -1.5 in the rate law of dissolution "
             "makes the affinity term infinite at saturation"},
            {"2.e-14 1 3.5 4.5", "2.e-14 1 3.5 0.0",
             "chemical.inp:31: mineral 'Quartz': a theta of 0 in the rate law of precipitation"},
            {"1.e-6 0 /", "1.e-6 0 0.0 /",
             "chemical.inp:35: mineral 'Calcite': an eta of 0 in the rate law of dissolution "
             "leaves "
             "the logarithmic affinity term 0 or negative"},
        });
}

TEST(InputErrors, InWhatTheSystemAsksOfTheDatabase) {
    // Two kinds of fault meet here. A name may be unknown to thermo.dat, as 'Halit' is, or it may
    // be known but have a reaction that needs a species the system does not list: 'Sylvite' is in
    // the database, but its 'K+' is no primary species of this deck. The report is runlog.out,
    // unlike in the tests around this one.
    expect_stops(
        "chemical.inp", "runlog.out",
        {
            {"'Cl-'\n", "'Br-'\n", "chemical.inp:10: primary species 'Br-' is not in thermo.dat",
             "Error: The primary species:    Br-"},
            {"'OH-'", "'MgCl+'", "chemical.inp:19: complex 'MgCl+' is not in thermo.dat, needs",
             "Error: The defined secondary species:    MgCl+"},
            {"'Halite'", "'Halit'", "chemical.inp:25: mineral 'Halit' is not in thermo.dat",
             " Mineral:Halit                Not found in database - stop"},
            {"'Halite'", "'Sylvite'", "mineral 'Sylvite' needs 'K+'", "  Components missing:K+"},
            {"'CO2(g)'", "'N2(g)'", "chemical.inp:41: gas 'N2(g)'", " Gas:N2(g)"},
            {"'XO-'", "'XOZn+'", "needs 'Zn+2'", "  One or more components missing - stop"},
        });
}

TEST(InputErrors, InTheDatabase) {
    // The records are read value by value and may run over a line end, so a wrong count of values
    // shows only where the next one does not fit. In '1,5 2.0' the comma makes two values, 1
    // becomes the ion size and 5 the charge, and 2.0 is left over. Without its charge, 'Zn+2'
    // takes the next line's "'SiO2(aq)'" for it. The Calcite row turns -1 H+ into +1 H+, which
    // moves the sum of the charges from 0 to 2.
    expect_stops(
        "thermo.dat", "chemical.out",
        {
            {"!end-of-header", "", "no line begins with", " Cannot find end-of-header record"},
            {"'temperatures' 8", "'temperatures' 9", "not 9", "  Too many temperature points"},
            {"'temperatures' 8", "'temperatures' 0", "1 to 8 temperatures, not 0"},
            {"'K+' 2.27", "'K+' big", "ion size", " Error reading primary species: stop\n K+ "},
            {"-1.21619827e+01", "none",
             "thermo.dat:", "Error reading secondary species: stop\n CO3-2 "},
            {"64.365 4", "64.365 2000000000", "terms of 'Dolomite' is 2000000000; the most is 20"},
            {"27.015", "0.0", "'Halite' has no molar volume",
             "zero molar volume for mineral Halite"},
            {"'null' 0. 0\n", "", "the file ends before", "Error reading adsorbed species: stop"},
            // A comma that splits a number leaves a value over, or moves one into the next field.
            {"'Zn+2' 2.62 2.0", "'Zn+2' 1,5 2.0",
             "thermo.dat:33: the record of 'Zn+2' holds more than its name, ion size and charge: "
             "\"2.0\" is left over; a comma in a number splits it in two",
             " Error reading primary species: stop\n Zn+2 "},
            {"1.0 'H2O'\n'OH-'", "1,0 'H2O'\n'OH-'",
             "thermo.dat:42: the record of 'OH-' holds more than its name, molecular weight, ion "
             "size, charge and reaction: \"'H2O'\" is left over"},
            {"'Halite' 1.85886724e+01", "'Halite' 1,85886724e+01",
             "thermo.dat:168: the fit of log K of 'Halite' holds more than its name and five "
             "coefficients: \"3.56020000e+01\" is left over"},
            {"'temperatures' 8 0.0 25.0", "'temperatures' 8 0,0 25.0",
             "thermo.dat:25: the record of the temperatures holds more than its label, count and 8 "
             "temperatures: \"300.0\" is left over"},
            // ... or fewer values, so that the record reads on into the next one.
            {"'Zn+2' 2.62 2.0", "'Zn+2' 2.62",
             "thermo.dat:34: the record of 'Zn+2' on line 33 has fewer values than its name, ion "
             "size and charge, and reads on into this line: the charge of 'Zn+2': "
             "\"'SiO2(aq)'\" is not a number"},
            {"'Halite' 58.4425 27.015 2", "'Halite' 58.4425 27.015 3",
             "thermo.dat:167: the record of 'Halite' on line 166 has fewer values"},
            // Reactions that do not balance the charge, or that a species of the system cannot
            // take.
            {"3 -1.0 'H2O' 1.0 'HCO3-' 1.0 'H+'", "2 -1.0 'H2O' 1.0 'HCO3-'",
             "thermo.dat:45: the reaction of complex 'CO2(aq)' is not balanced in charge: its "
             "terms carry -1, but the complex has 0"},
            {"36.934 3 -1.0 'H+'", "36.934 3 1.0 'H+'",
             "thermo.dat:145: the reaction of mineral 'Calcite' is not balanced in charge: its "
             "terms carry 2, but the mineral has none"},
            {"27.015 2 1.0 'Cl-'", "27.015 2 1.0 'Br-'",
             "thermo.dat:166: mineral 'Halite' needs 'Br-', which is not a primary species",
             "  Component missing:Br-"},
            {"27.015 2 1.0 'Cl-'", "27.015 2 0.0 'Cl-'",
             "thermo.dat:166: the coefficient of a term of 'Halite': 0 is out of range: it must be "
             "from -100 to 100, but not 0"},
            {"27.015 2 1.0 'Cl-' 1.0 'Na+'", "27.015 1 1.0 'Cl-' 1.0 'Na+'",
             "thermo.dat:166: the record of 'Halite' holds more than its name, molecular weight, "
             "molar volume and reaction: \"1.0 'Na+'\" is left over; the number of terms of the "
             "reaction is smaller than the terms given"},
            {"22.68 1 1.0 'SiO2(aq)'", "22.68 0 1.0 'SiO2(aq)'",
             "thermo.dat:172: the reaction of 'Quartz' has no terms"},
            // Charges that the names contradict, and charged species without a size.
            {"'Na+' 1.91 1.0", "'Na+' 1.91 2.0",
             "thermo.dat:30: 'Na+' has a charge of 2, but its name reads as 1"},
            {"'Cl-' 1.81 -1.0", "'Cl-' 1.81 1.0",
             "thermo.dat:38: 'Cl-' has a charge of 1, but its name reads as -1"},
            {"'Cl-' 1.81", "'Cl-' 0.0",
             "thermo.dat:38: 'Cl-' has a charge of -1 and an ion size of 0, but a charged species "
             "needs one"},
            // Values outside the ranges of their fields.
            {"'Ca+2' 2.87", "'Ca+2' -2.87",
             "thermo.dat:28: the ion size of 'Ca+2': -2.87 is out of range: it must be from 0 to "
             "100 (an ion size), or above 100 and 110 or below (100 plus the salting-out "
             "coefficient of a neutral species)"},
            {"'Zn+2' 2.62 2.0", "'Zn+2' 2.62 62",
             "thermo.dat:33: the charge of 'Zn+2': 62 is out of range: it must be from -10 to 10"},
            {"27.015", "1e308",
             "thermo.dat:166: the molar volume of 'Halite': 1e+308 is out of range: it must be "
             "from 0 to 10000"},
            {"27.015", "-27.015", "the molar volume of 'Halite': -27.015 is out of range"},
            {"'Halite' 58.4425", "'Halite' -58.4425",
             "thermo.dat:166: the molecular weight of 'Halite': -58.4425 is out of range: it must "
             "be above 0 and 10000 or below"},
            {"'CO2(g)' 44.0098", "'CO2(g)' 0.0", "the molecular weight of 'CO2(g)': 0 is out"},
            {"'Halite' 1.85886724e+01", "'Halite' 1.e308",
             "thermo.dat:168: the log K of 'Halite' is not finite at 0 C, a temperature of the "
             "database"},
            {"'Halite' 1.85886724e+01 -1.01607483e+02", "'Halite' 1.85886724e+01 -1.01607483e+302",
             "thermo.dat:168: the log K of 'Halite' at 0 C, a temperature of the database: "
             "-1.01607483e+302 is out of range: it must be from -307 to 308"},
            {"'temperatures' 8 0.0", "'temperatures' 8 -300.0",
             "thermo.dat:25: temperature 1: -300 is out of range: it must be above -273.15"},
        });
}

// Doubtful entries that still have one clear reading are kept with a warning. A nonzero charge
// that contradicts the name stops the reading in the test above, but a charge of 0 for 'He-4'
// passes, since the digit there need not be a charge.
TEST(InputErrors, NamesTwiceInTheDatabaseAndNamesThatOnlySuggestAChargeAreWarnedOf) {
    ChemistryDeck deck;
    const std::string fit = "3.47610000e-02 2.27960000e+03 3.56020000e+01\n";
    deck.change("thermo.dat", fit,
                fit +
                    "'Halite' 58.4425 27.015 2 1.0 'Cl-' 1.0 'Na+'\n'Halite' 1.0\n'Halite' 0 1.5 "
                    "0 0 0\n");
    deck.change("thermo.dat", "'null' 0. 0.\n", "'He-4' 0.0 0.0\n'null' 0. 0.\n");
    // Words after a record are a remark and are ignored. In the test above, a left-over number or
    // quoted name stops the reading, because it points to a split or miscounted value.
    deck.change("thermo.dat", "'Zn+2' 2.62 2.0", "'Zn+2' 2.62 2.0  zinc, twice charged");
    // A complex may share the name of a basis species because the two stand in different lists of
    // the file. The three lines are its reaction, its values of log K and its fit.
    deck.change("thermo.dat", "'null' 0. 0. 0. 0\n",
                "'Cl-' 35.45 1.81 -1.0 1 1.0 'Cl-'\n'Cl-' 0\n'Cl-' 0 0 0 0 0\n'null' 0. 0. 0. 0\n");
    const auto input = deck.read();
    const std::string warnings = deck.scratch.warnings.text();
    EXPECT_THAT(warnings, HasSubstr("thermo.dat:173: mineral 'Halite' is given on line 170 too; "
                                    "the later one counts"));
    EXPECT_THAT(warnings, HasSubstr("thermo.dat:33: the record of 'Zn+2' holds more than its name, "
                                    "ion size and charge: \"zinc, twice charged\" is read as a "
                                    "remark and ignored"));
    EXPECT_THAT(warnings, HasSubstr("thermo.dat:41: 'He-4' has a charge of 0, but its name reads "
                                    "as -4; the charge is taken as given"));
    EXPECT_THAT(warnings, HasSubstr("thermo.dat:145: complex 'Cl-' has the name of a basis "
                                    "species; the two are told apart by their place only"));
    const auto& minerals = input.system->minerals;
    const auto halite_in_system = std::ranges::find(minerals, "Halite", &chemistry::Mineral::name);
    // ASSERT leaves the test at this point when Halite is missing; the next line would otherwise
    // read through the end iterator.
    ASSERT_NE(halite_in_system, minerals.end());
    // The later record wins: its fit "0 1.5 0 0 0" has 1.5 as second coefficient, where the first
    // record has -1.01607483e+02.
    EXPECT_EQ(halite_in_system->reaction.log_k.b, 1.5);
}

// The fits are held between the first temperature and the last as the file lists them, sorted or
// not.
TEST(InputErrors, TemperaturesThatFallAreTakenAsTheyStandWithAWarning) {
    ChemistryDeck deck;
    // The same eight temperatures in reverse keep the record valid in count and range, so the
    // order is the one thing that can draw the warning.
    deck.change("thermo.dat", "'temperatures' 8 0.0 25.0 60.0 100.0 150.0 200.0 250.0 300.0",
                "'temperatures' 8 300.0 250.0 200.0 150.0 100.0 60.0 25.0 0.0");
    const auto input = deck.read();
    EXPECT_THAT(deck.scratch.warnings.text(),
                HasSubstr("thermo.dat:25: the first temperature, 300 C, is not below the last, 0 "
                          "C; log K is held between the first and the last, so every temperature "
                          "above 0 C takes the log K at 0 C"));
    // The bounds are the first and the last value as listed, not the smallest and the largest.
    // With 0 as the highest, 25 C lies above it and takes the log K at 0 C.
    EXPECT_EQ(input.system->lowest_temperature, 300);
    EXPECT_EQ(input.system->highest_temperature, 0);
    EXPECT_THAT(deck.scratch.text_of("chemical.out"),
                HasSubstr(" valid temperature range (deg.C.): 300.0 to   0.0"));

    // Between the first and the last, the order does not matter.
    ChemistryDeck unsorted;
    // Here 60 and 25 change places, but 0 still comes first and 300 last, so no warning is due.
    unsorted.change("thermo.dat", "'temperatures' 8 0.0 25.0 60.0",
                    "'temperatures' 8 0.0 60.0 25.0");
    EXPECT_EQ(unsorted.read().system->highest_temperature, 300);
    // The search is for the file's name, so that warnings on other files would not fail the test.
    EXPECT_THAT(unsorted.scratch.warnings.text(), Not(HasSubstr("thermo.dat")));
}

// A database cut down to a few elements keeps entries of the others; a misspelt name reads alike.
TEST(InputErrors, ReactionsOfSpeciesThatTheDatabaseLacksAreWarnedOfAndPassedOver) {
    ChemistryDeck deck;
    // The misspelt name hits 'NaCl(aq)', which the system of the deck does not use, so reading
    // goes on. A name missing from a reaction that the system does use stops it, as for Halite
    // with 'Br-' in the test of the database.
    deck.change("thermo.dat", "1.0 'Na+' 1.0 'Cl-'", "1.0 'Na+' 1.0 'Cll-'");
    // A mineral takes three lines, and the new one goes in before the 'null' record that closes
    // the list.
    deck.change("thermo.dat", "'null' 0. 0. 0\n",
                "'Bromargyrite' 187.77 29.0 2 1.0 'Ag+' 1.0 'Br-'\n'Bromargyrite' 0\n"
                "'Bromargyrite' 0 -12.3 0 0 0\n'null' 0. 0. 0\n");
    deck.read();
    const std::string warnings = deck.scratch.warnings.text();
    EXPECT_THAT(warnings, HasSubstr("thermo.dat:78: the reaction of complex 'NaCl(aq)' names "
                                    "'Cll-', which is no basis species of thermo.dat, so no system "
                                    "can take the complex"));
    EXPECT_THAT(warnings, HasSubstr("thermo.dat:211: the reaction of mineral 'Bromargyrite' names "
                                    "'Ag+', which is no basis species"));
}

TEST(InputErrors, InTheWatersAndZones) {
    expect_stops(
        "chemical.inp", "chemical.out",
        {
            {"WATERS\n2 1", "WATERS\n2 201", "at most 200", "  should be great than____ 201\n"},
            {"WATERS\n2 1", "WATERS\n4 0",
             "chemical.inp:96: the input has fewer waters than the 4 initial and 0 boundary waters "
             "that line 60 counts: initial water 4 should begin here, but \"MINERAL\" is no type "
             "number (iwtype)",
             "error reading initial water zone=           4"},
            {"WATERS\n2 1", "WATERS\n2 2", "line 60 counts: boundary water 2 should begin here"},
            {"\n2 60.0", "\n2.5 60.0", "chemical.inp:73: iwtype: \"2.5\" is not a whole number"},
            {"2 60.0", "2 warm", "chemical.inp:73",
             "error reading initial water zone=           2"},
            {"'Br-' 1", "'Na+' 1", "more than one record for 'Na+'", "error in number of primary"},
            {"'Cl-' 4", "'Br-' 4", "water 2 has no record for 'Cl-'", "error in number of primary"},
            {"'H2O' 1 1.0 2.0", "'H2O' 1 1.0 0.0",
             "chemical.inp:73: initial water 2: the value of 'H2O' is its mass in kg: 0 is out"},
            {"'Calcite' -0.5", "'Gypsum' -0.5", "chemical.inp:77: 'Ca+2' is fixed by 'Gypsum'",
             "icon=2 cannot find mineral or gas"},
            {"'Calcite' -0.5", "'Halite' -0.5", "does not contain it", "does not contain Ca+2"},
            {"'Cl-' 4", "'Cl-' 5",
             "chemical.inp:80: initial water 2: the type (icon) of 'Cl-': 5 is out of range: it "
             "must be 1 (a total), 2 (a mineral or gas), 3 (an activity), or 4 (charge balance)"},
            {"'Cl-' 4 0.1", "'Cl-' 4 0.0",
             "chemical.inp:80: initial water 2: the guess of 'Cl-': 0 is out of range: it must be "
             "above 0"},
            {"'H+' 3 1.e-6 1.e-6", "'H+' 3 1.e-6 0.",
             "chemical.inp:76: initial water 2: the activity of 'H+': 0 is out of range"},
            {"'Quartz' 0.4", "'Albite' 0.4", "chemical.inp:100: 'Albite' is not among",
             "\n     Mineral Albite       is not included in the list of minerals for the "
             "system\n"},
            {"100.0 1\n", "100.0 3\n", "chemical.inp:103: the unit flag"},
            {"0.001 10.0 0", "0.001 -10.0 0",
             "chemical.inp:101: the surface area of 'Quartz': -10 is out of range: it must be 0 or "
             "above"},
            {"'CO2(g)' 2.0", "'O2(g)' 2.0", "'O2(g)' is not among", "Gas O2(g)        is not"},
            {"2 60.0", "2 333.15",
             "chemical.inp:73: initial water 2: a temperature of 333.15 C lies outside the "
             "temperatures of the database, 0 to 300 C"},
            {"5 0.05", "5 x", "a1", "error reading permeability-porosity zone=           1"},
            {"'Quartz' 0.4", "'Quartz' -0.4",
             "chemical.inp:100: the volume fraction of 'Quartz': -0.4 is out of range: it must be "
             "from 0 to 1"},
            {"'Quartz' 0.4", "'Quartz' 0.9",
             "chemical.inp:102: with this record, the volume fractions of mineral zone 1 add up to "
             "1.1, but they are shares of the solid and leave it no room above 1"},
            // Calcite is kinetic and at equilibrium, and the blocks hold its share once.
            {"'Quartz' 0.4 1\n0.001 10.0 0\n'Calcite' 0.2 1\n0.0 100.0 1\n",
             "'Calcite' 0.7 1\n0.0 100.0 1\n'Quartz' 0.4 1\n0.001 10.0 0\n",
             "chemical.inp:102: with this record, the volume fractions of mineral zone 1 add up to "
             "1.1,"},
            {"'Rb+' 0.0 1.0", "'Cl-' 0.0 0.5", "at least 1", "Retardation factor mest be >=1"},
            {"SORPTION ZONES\n1", "SORPTION ZONES\n31", "at most 30", "Kd zone dimension (30)"},
            {"SORPTION ZONES\n1\n1", "SORPTION ZONES\n1\n0", "chemical.inp:130: Kd zone 0"},
            {"EXCHANGE ZONES\n1", "EXCHANGE ZONES\nx", "", "error reading chemical control"},
        });
}

// Values that can be read but make no sense, and counts that disagree with what follows them. The
// first call covers the fixed columns of solute.inp, the second the free records of chemical.inp,
// because expect_stops takes one file and one report.
TEST(InputErrors, ValuesOutsideTheirRanges) {
    // The bounds differ in whether they include 0: DIFUN and pegb may be 0, while CHEMTOL has to
    // lie above it. A list that is longer than its count is an error as much as a shorter one,
    // since the surplus would otherwise be dropped unseen.
    expect_stops(
        "solute.inp", "solute.out",
        {
            {"     1.e-4      0.02", "    -1.e-4      0.02",
             "solute.inp:5: columns 1-10 (SLMINCH): -1e-04 is out of range: it must be 0 or above "
             "and below 1 (a liquid saturation)"},
            {"1.e-4      0.02", "1.e-4     -0.02", "solute.inp:5: columns 11-20 (DISTMIN): -0.02"},
            {"     1.e-9       -1.", "    -1.e-9       -1.",
             "solute.inp:14: columns 21-30 (DIFUN): -1e-09 is out of range: it must be 0 or above"},
            {"  400     1.e-9", "    0     1.e-9", "solute.inp:16: columns 16-20 (ITCHMX): 0 is"},
            {"  400     1.e-9", "  400        0.",
             "solute.inp:16: columns 21-30 (CHEMTOL): 0 is out of range: it must be above 0"},
            // A block fails its one iteration under ITCHMX 1 unless its change lies below CHEMTOL.
            {"  400     1.e-9", "    1        0.",
             "solute.inp:16: columns 21-30 (CHEMTOL): 0 is out of range: it must be above 0"},
            {"    1    1    1    1    1    1    1    1", "    1    1   -1    1    1    1    1    1",
             "solute.inp:26: columns 11-15 (IZMI): -1 is out of range: it must be 0 or above"},
            {"B   2    1    2", "B   2   -1    2",
             "solute.inp:28: columns 6-10 (number of further"},
            {"10.       0.5", "10.      -0.5",
             "solute.inp:33: columns 16-25 (pegb): -0.5 is out of range: it must be 0 or above"},
            // Lists longer than their counts.
            {"    3    2    2", "    3    2    1",
             "solute.inp:22: NWCMP on line 18 names 1 species, but the list IWCMP gives more"},
            {"    3    2    2", "    3    1    2",
             "solute.inp:20: NWBLK on line 18 names 1 block, but the list the time-series blocks "
             "gives more"},
            {"    3    2    2", "    3    3    2",
             "solute.inp:20: NWBLK on line 18 names 3 blocks, but the list the time-series blocks "
             "gives 2"},
        });
    expect_stops(
        "chemical.inp", "chemical.out",
        {
            {"'Calcite' 0 0 0 0", "'Halite' 0 0 0 0",
             "chemical.inp:25: mineral 'Halite': it is listed twice at equilibrium, first on line "
             "23"},
            {"87.7", "87700.",
             "chemical.inp:28: Ea of 'Quartz': 87700 is out of range: it must be from 0 to 1000"},
            {"3.e-11 65.0", "3.e-11 65000.", "chemical.inp:30: Ea of 'Quartz': 65000 is out"},
            // a of 0.6 makes the factor 10^(a T + b + c/T) reach 10^343.99 at 300 C (573.15 K).
            {"87.7 0.1 0.2 0.3", "87.7 0.1 0.6 0.3",
             "chemical.inp:28: b, a and c of 'Quartz': the factor 10^(a T + b + c/T) on the rate "
             "constant is 10^343.99"},
            {"0.6 1.e-6 1", "0.6 2.0 1", "chemical.inp:31: xkpar of 'Quartz': 2 is out of range"},
            {"'CO2(aq)' 0.25\n", "'CO2(aq)' 0.25\n1.e-12 50.0 1 'H+' 1.0\n",
             "chemical.inp:31: the number of mechanisms of 'Quartz' on line 29 is 1, but another "
             "mechanism follows"},
            {"1\n3.e-11 65.0", "2\n3.e-11 65.0",
             "chemical.inp:31: the number of mechanisms of 'Quartz' on line 29 is 2, but this "
             "line holds no mechanism"},
            {"65.0 2 'H+'", "65.0 1 'H+'",
             "chemical.inp:30: the number of species in a mechanism of 'Quartz' is 1, but the "
             "record goes on with another: 'CO2(aq)' 0.25"},
            {"65.0 2 'H+'", "65.0 3 'H+'",
             "chemical.inp:31: the number of species in a mechanism of 'Quartz' is 3, but the "
             "record gives 2 and reads on into this line, to \"2.e-14\", which is no name"},
            // A count of species above the pairs given reads on into the remark.
            {"65.0 2 'H+' 0.5 'CO2(aq)' 0.25\n", "65.0 3 'H+' 0.5 'CO2(aq)' 0.25  two species\n",
             "chemical.inp:30: the exponent of 'two' in a mechanism of 'Quartz': \"species\" is "
             "not a number"},
            {"1.e-6 0 /\n", "1.e-6 2 /\n3\n1.e-7 10. 1 'H+' 1.0\n",
             "chemical.inp:38: the number of mechanisms of 'Calcite' on line 36 is 3, but this "
             "line holds no mechanism"},
            {"0.6 1.e-6 1", "0.6 1.e-6 2", "chemical.inp:31: the affinity form of 'Quartz': 2"},
            {"'CO2(g)'\n'*'", "'CO2(g)'\n'CO2(g)'\n'*'",
             "chemical.inp:42: 'CO2(g)' is listed twice among the gases"},
            {"'Ca+2' 0 2 0.4", "'Ca+2' 0 2 0.0",
             "chemical.inp:55: the exchange coefficient of 'Ca+2': 0 is out of range: it must be "
             "above 0"},
            {"'Na+' 1 1 1.0\n", "'Na+' 1 1 1.0\n'Na+' 0 1 1.0\n",
             "chemical.inp:57: 'Na+' is listed twice among the exchangeable cations, first on line "
             "56"},
            {"1 25.0", "1 -300.",
             "chemical.inp:61: the temperature of initial water 1: -300 is out of range: it must "
             "be above -273.15"},
            // Water 7 is not speciated, and a negative total would go into the blocks as it is.
            {"'Na+' 1 1.e-3 6.e-3", "'Na+' 1 1.e-3 -6.e-3",
             "chemical.inp:89: boundary water 7: the total of 'Na+': -0.006 is out of range: it "
             "must be 0 or above"},
            {"'Ca+2' 1 1.e-3 4.e-3", "'Ca+2' 3 1.e-3 -4.e-3",
             "chemical.inp:88: boundary water 7: the value of 'Ca+2', a total where the water is "
             "not speciated: -0.004 is out of range: it must be 0 or above"},
            {"WATERS\n2 1", "WATERS\n1 1",
             "chemical.inp:84: the input has more waters than the 1 initial and 1 boundary waters "
             "that line 60 counts: another one begins here, where the mineral zones should"},
            {"0.0 100.0 1\n", "0.0 100.0 1\n'Quartz' 0.1 1\n0.001 10.0 0\n",
             "chemical.inp:104: 'Quartz' is given twice in mineral zone 1, first on line 100"},
            {"0.001 10.0 0", "-0.001 10.0 0",
             "chemical.inp:101: the grain radius of 'Quartz': -0.001 is out of range"},
            {"'CO2(g)' 2.0", "'CO2(g)' -2.0",
             "chemical.inp:110: the partial pressure of 'CO2(g)': -2 is out of range: it must be 0 "
             "or above"},
            {"GAS ZONES\n2", "GAS ZONES\n1",
             "chemical.inp:112: the input has more gas zones than the 1 that line 107 counts: "
             "another one begins here"},
            // A zone where the count gives none, which would be taken for the placeholder.
            {"MINERAL ZONES\n1\n", "MINERAL ZONES\n0\n",
             "chemical.inp:98: the input has more mineral zones than the 0 that line 97 counts: "
             "another one begins here"},
            {"SORPTION ZONES\n1\n", "SORPTION ZONES\n0\n",
             "chemical.inp:130: the input has more Kd zones than the 0 that line 129 counts: "
             "another one begins here"},
            {"GAS ZONES\n2", "GAS ZONES\n0",
             "chemical.inp:108: the input has more gas zones than the 0 that line 107 counts: "
             "another one begins here"},
            {"GAS ZONES\n2", "GAS ZONES\n3",
             "chemical.inp:117: the input has fewer gas zones than the 3 that line 107 counts: "
             "zone 3 should begin here, but \"PERMEABILITY ZONES\" is no zone number"},
            {"GAS ZONES\n2\n1", "GAS ZONES\n2\n1.5",
             "chemical.inp:108: zone number: \"1.5\" is not a whole number"},
            {"SORPTION ZONES\n1\n1\nname, Kd, density or retardation\n'Na+' 0.3 2.65\n'Rb+' 0.0 "
             "1.0\n'*' 0.0 0.0\n",
             "SORPTION ZONES\n0\n",
             "chemical.inp:131: with 0 Kd zones, one zone of one record should begin here, but "
             "\"EXCHANGE\" is no zone number"},
            {"1 100.0 1.e-3", "1 100.0 -1.e-3",
             "chemical.inp:126: the sites of adsorption zone 1: -0.001 is out of range"},
            {"'Na+' 0.3 2.65", "'Na+' -0.3 2.65",
             "chemical.inp:132: the Kd of 'Na+': -0.3 is out of range: it must be 0 or above"},
            {"'Na+' 0.3 2.65\n", "'Na+' 0.3 2.65\n'Na+' 0.1 2.65\n",
             "chemical.inp:133: 'Na+' is given twice in Kd zone 1, first on line 132"},
            {"1 2.0\n", "1 -2.0\n",
             "chemical.inp:139: the CEC of cation-exchange zone 1: -2 is out of range"},
            {"1 2.0\n", "1 2.0\n2 3.0\n",
             "chemical.inp:140: the input has more cation-exchange zones than the 1 that line 137 "
             "counts"},
        });
}

TEST(InputErrors, ASurfaceWithoutAreaUnderTheDiffuseLayer) {
    expect_stops(
        "chemical.inp", "chemical.out",
        {{"1 100.0 1.e-3", "1 0.0 1.e-3",
          "chemical.inp:126: adsorption zone 1 has sites but no specific surface"}},
        [](ChemistryDeck& deck) { deck.change("chemical.inp", "'*'\n0\nSORP", "'*'\n2\nSORP"); });
}

// The counterpart of the range tests: values that look out of range but have a meaning of their
// own, and so must be accepted. A check made stricter by mistake fails here.
TEST(InputErrors, NotInTheRangesOfTheirSpecialValues) {
    // The file is part of each edit, unlike in Fault, because one list holds cases for solute.inp
    // and chemical.inp.
    struct Edit {
        std::string file, old_text, new_text;
    };
    // The inner lists are applied together to one deck, since some cases need two changes: the
    // ITSQMX of 0 in the first counts under the scheme that its other edit selects.
    const std::vector<std::vector<Edit>> sound{
        // The non-iterative scheme makes one pass whatever ITSQMX says.
        {{"solute.inp", "    0    0    1  -50", "    2    0    1  -50"},
         {"solute.inp", "    7    0.0001", "    0    0.0001"}},
        // Below 0, TOLSQ takes every pass; DIFUNG is computed per block.
        {{"solute.inp", "    7    0.0001", "    7      -1."}},
        // ITSQMX 0 makes one pass of an iterative scheme; SSTOLC below 0 tests no steady state.
        {{"solute.inp", "    7    0.0001", "    0    0.0001"}},
        {{"solute.inp", "     1.e-3     1.e-2", "    -1.e-3     1.e-2"}},
        // A remark after the species of a mechanism, and a mechanism over two lines.
        {{"chemical.inp", "'CO2(aq)' 0.25\n", "'CO2(aq)' 0.25 'fitted' to 2 sets\n"},
         {"chemical.inp", "3.e-11 65.0", "3.e-11\n65.0"}},
        // The total of H+ may be below 0: OH- holds it with a coefficient of -1.
        {{"chemical.inp", "'H+' 3 1.e-5 1.e-5", "'H+' 1 1.e-5 -1.e-5"}},
    };
    for (const std::vector<Edit>& edits : sound) {
        // The first new text stands for the whole case in a failure message, so an inner list must
        // not be empty.
        SCOPED_TRACE(edits.front().new_text);
        ChemistryDeck deck;
        for (const Edit& edit : edits) deck.change(edit.file, edit.old_text, edit.new_text);
        // The whole text is compared, not a part of it, so a message of any kind fails the case
        // and is shown.
        EXPECT_EQ(deck.error(), "no error");
    }
}

TEST(InputErrors, AWaterBeyondItsIonicStrengthNamesSTRMAX) {
    ChemistryDeck deck;
    deck.change("solute.inp", "0.02        6.", "0.02     1.e-4");
    EXPECT_THAT(deck.error(),
                HasSubstr("chemical.inp:61: the speciation of initial water 1 does not "
                          "converge: its ionic strength, 4.722E-03 mol/kg, lies above "
                          "STRMAX of solute.inp, 1e-04"));
}

TEST(InputErrors, RecordsGivenTwiceOrListsLeftAsideAreWarnedOf) {
    // The rows reuse Fault: `error` is the warning expected, and `reported` stays empty and is not
    // looked at.
    const std::vector<Fault> warned{
        // Water 1 is given twice, and the default water of the blocks is 2.
        {"1 25.0", "2 25.0",
         "chemical.inp:73: initial water 2 is given twice, first on line 61; the later one sets "
         "its blocks"},
        {"'*' 0.0\n2\n", "'*' 0.0\n1\n",
         "chemical.inp:112: gas zone 1 is given twice, first on line 108; the later one counts"},
        {"'Na+' 0.0\n", "'Na+' 0.0\n'Na+' 1.e-9\n",
         "chemical.inp:52: 'Na+' is listed twice, first on line 51; this later record counts"},
        {"    3    2    2", "    3    2    0",
         "solute.inp:22: NWCMP on line 18 is 0, so the list IWCMP is not read"},
        {"    3    2    2    1", "    3    2    2    0",
         "solute.inp:24: NWMIN on line 18 is 0, so the list IWMIN is not read"},
        // The speciation of water 1 converges, at an ionic strength that the blocks cannot take.
        {"0.02        6.", "0.02     4.e-3",
         "chemical.inp:61: initial water 1: its ionic strength, 4.910E-03 mol/kg, lies above "
         "STRMAX "
         "of solute.inp, 0.004; its activity coefficients keep the values of a lower one"},
    };
    for (const Fault& fault : warned) {
        SCOPED_TRACE(fault.new_text);
        ChemistryDeck deck;
        // The first field changes the default water from 1 to 2. The first row renumbers water 1
        // as 2, and blocks that asked for water 1 would then have none.
        deck.change("solute.inp", "    1    1    1    1    1    1    1    1",
                    "    2    1    1    1    1    1    1    1");
        // The rows do not say which file they change. A text found in solute.inp is changed there,
        // otherwise in chemical.inp, so the old text of a row meant for chemical.inp must not
        // occur in solute.inp.
        const bool in_solute =
            deck.texts.at("solute.inp").find(fault.old_text) != std::string::npos;
        deck.change(in_solute ? "solute.inp" : "chemical.inp", fault.old_text, fault.new_text);
        // error() both reads the deck and shows that the doubtful record did not stop it; the
        // warnings are there to search only after this line.
        EXPECT_EQ(deck.error(), "no error");
        EXPECT_THAT(deck.scratch.warnings.text(), HasSubstr(fault.error));
    }
}

/// The minerals change the pores, and the permeability follows them by its law.
void change_the_pores(ChemistryDeck& deck) {
    // The second field of the record is the switch: 0 leaves porosity and permeability as they
    // are, 1 lets them change. It alone decides whether the laws below are checked.
    deck.change("solute.inp", "    2    0    2    1", "    2    1    2    1");
}

const std::vector<Fault> faulty_laws{
    {"5 0.05", "5 1.5", "chemical.inp:121: a1 of law 5: a critical porosity of 1.5 is not between"},
    // Laws that divide by 0, or take roots of negative numbers, for their parameters.
    {"5 0.05", "15 0.5",
     "chemical.inp:121: a1 of law 15: a critical porosity of 0.5 is not below 0.5"},
    {"5 0.05 2.0", "2 0.0 1.e6", "chemical.inp:121: a1 and a2 of law 2: 0 and 1e+06"},
    {"5 0.05 2.0", "4 1.e-4 0.0", "chemical.inp:121: a2 of law 4: a fracture spacing of 0"},
    {"5 0.05 2.0", "6 -2.0 3.0", "chemical.inp:121: a1 of law 6: an exponent of -2"},
    {"5 0.05 2.0", "15 0.05 -2.0",
     "chemical.inp:121: a2 of law 15: an exponent of -2 below 0 makes the permeability "
     "infinite as the porosity falls to a1"},
    {"5 0.05 2.0", "5 0.05 -2.0", "chemical.inp:121: a2 of law 5: an exponent of -2"},
    // ... or for the pores of a block at the start, here a porosity of 0.1 and 1e-13 m2.
    {"5 0.05", "5 0.1",
     "chemical.inp:121: block 'B   1' (IZPP 1) has a porosity of 0.1 at the start, not "
     "above the critical porosity a1 = 0.1 of law 5, which divides by the excess over it"},
    {"5 0.05 2.0", "2 1.0 1.e10",
     "chemical.inp:121: block 'B   1' (IZPP 1) has a porosity of 0.1 and a permeability of "
     "1e-13 m2 at the start, for which law 2 with a1 = 1 and a2 = 1e+10 has no value"},
};

TEST(InputErrors, InThePermeabilityLaws) {
    // change_the_pores edits solute.inp and the rows edit chemical.inp, so the two changes cannot
    // disturb each other's text or line numbers.
    expect_stops("chemical.inp", "chemical.out", faulty_laws, change_the_pores);
}

TEST(InputErrors, NotInTheLawsOfPoresThatTheMineralsLeaveAlone) {
    // The same edits without change_the_pores: a law that is not going to be evaluated may hold
    // parameters for which it has no value.
    for (const Fault& fault : faulty_laws) {
        SCOPED_TRACE(fault.new_text);
        ChemistryDeck deck;
        deck.change("chemical.inp", fault.old_text, fault.new_text);
        EXPECT_EQ(deck.error(), "no error");
    }
}

TEST(InputErrors, TheWatersBeforeAFaultyOneAreInTheDump) {
    // The fault is in water 2, and the dump still has the heading of water 1. The dump has to be
    // written as the waters are done, not at the end, so that a user can see what came before the
    // stop.
    expect_stops("chemical.inp", "chdump.out",
                 {{"2 60.0", "2 warm", "chemical.inp:73", "INITIAL WATER NUMBER:    1"}});
}

TEST(InputErrors, AMasterThatOverfillsTheExchangerIsWarnedOf) {
    // The unchanged deck serves as a control. Without it, a warning that appears in runlog.out for
    // any input would also satisfy the check below.
    ChemistryDeck sound;
    sound.read();
    EXPECT_THAT(sound.scratch.text_of("runlog.out"), ::testing::Not(HasSubstr("Warning")));

    ChemistryDeck deck;
    // The edit sets the master flag of Ca+2 to 1, its convention to 1 and its coefficient to 1.0.
    // The input is still accepted, and the warning names Na+, the cation left without a share.
    deck.change("chemical.inp", "'Ca+2' 0 2 0.4", "'Ca+2' 1 1 1.0");
    deck.read();
    EXPECT_THAT(deck.scratch.text_of("runlog.out"),
                HasSubstr("Warning: Na+ takes up none of the exchange capacity"));
}

TEST(InputErrors, AFileThatIsCutAfterAnyLineNamesItsEnd) {
    // The text is the chemical input in full, and the loop cuts it at the start of each line in
    // turn, so a part of the reader that does not expect the end of the file shows up wherever it
    // is.
    const std::string whole = full_chemical_input;
    int line = 1;
    for (std::size_t cut = 0; cut < whole.size(); cut = whole.find('\n', cut) + 1, ++line) {
        ChemistryDeck deck;
        deck.texts["chemical.inp"] = whole.substr(0, cut);
        // The number is that of the line after the last one kept, where the next record should
        // have begun.
        EXPECT_THAT(deck.error(),
                    HasSubstr("chemical.inp:" + std::to_string(line) + ": the file ends before"));
    }
}

}  // namespace
}  // namespace quarzel::test
