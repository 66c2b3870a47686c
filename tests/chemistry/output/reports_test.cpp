/*
 * Checks the text that the chemistry writes about blocks and waters, and which failures end the
 * run. One fixture holds a small speciation with round numbers; the dump, the reports and the
 * iteration printer write it to the scratch files, the run log and the console. These outputs grow
 * throughout a test, so the order of the calls matters where a test looks for the absence of a
 * text or for the whole of it.
 */
#include "chemistry/other_modules/zero_pivot_report.h"
#include "chemistry/output/iteration_printer.h"
#include "chemistry/output/solver_reports.h"
#include "chemistry/support/small_systems.h"
#include "support/scratch.h"

namespace quarzel::chemistry::test {
namespace {

using quarzel::test::error_of;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using Status = BlockOutcome::Status;

ChemicalSystem reported_system() {
    auto system = system_of({"H+", "SiO2(aq)", "O2(aq)"}, {"Quartz", "Opal", "O2(g)"});
    make_kinetic(system, {});
    return system;
}

struct ChemistryReport : ::testing::Test {
    // The members are already built when this body runs, so it replaces the initial values of the
    // speciation. Molalities run over water, H+, SiO2(aq), O2(aq) and the complex OH-, whereas
    // totals are held for the four primaries only.
    ChemistryReport() {
        state.temperature = 60;
        state.water_mass = 0.5;
        state.molality = {water_molality, 1e-3, 2e-4, 1e-5, 3e-3};
        state.activity_coefficient = {0.9, 0.8, 1, 1, 0.7};
        // Totals are amounts and not molalities: 27.75584 mol is the water in 0.5 kg, and the 1e-4
        // of SiO2(aq) is 2e-4 * 0.5.
        state.total = {27.75584, -1e-3, 1e-4, 5e-6};
        state.given_total = {27.75584, -1e-3, 3e-4, 0.25};
        state.saturation_index = {0.25, -1.5};
        state.precipitated = {4e-4};
        state.rate = {2e-6};
        state.gas_amount = {0.125};
        state.gas_pressure = {0.01};
        state.gas_saturation_index = {-0.5};
        state.fugacity_coefficient = {0.5};
    }
    SolverReports reports() { return {system, scratch.files(), run_log, dump}; }
    std::string dumped() { return scratch.text_of("chdump.out"); }

    quarzel::test::Scratch scratch;
    TextBuffer run_log;
    const ChemicalSystem system = reported_system();
    // Members are built in the order of declaration, so the dump has to follow the system, the
    // scratch files and the run log it is made from.
    SpeciationDump dump{system, scratch.files(), run_log};
    Speciation state{system};
    const std::vector<double> minerals{2, 4};
    // After the name come the time, the time step, the pressure, the liquid and gas saturations,
    // the porosity and the mineral amounts. The time is 365.24 days, which the dump prints as
    // exactly one year.
    BlockLabel block{"A11 1", 365.24 * 86400, 100, 2e7, 0.75, 0.25, 0.2, minerals};
};

TEST_F(ChemistryReport, TheDumpOfABlock) {
    dump.dump(block, state, 7);
    const std::string text = dumped();
    EXPECT_THAT(text, StartsWith("  ELEMENT:         A11 1\n"
                                 "  TIME (s/d/yr)     0.31557E+08/ 0.36524E+03/ 0.10000E+01\n"
                                 "  TIME STEP (s) :  .10000E+03\n"
                                 "  TEMPERATURE (C):     60.000\n"
                                 "  PRESSURE (Pa):   .20000E+08\n"
                                 "  LIQ SATURATION:    0.750000\n"
                                 "  GAS SATURATION:    0.250000\n"
                                 "  SUM SATURATIONS:   1.000000\n"
                                 "  POROSITY:        .20000E+00\n"
                                 "  CHEM.ITERATIONS:     7\n"
                                 "  IONIC STRENGTH:  0.2000E-02          "
                                 "STOIC. IONIC STRENGTH:  -.9999E-03\n\n" +
                                 std::string(107, ' ') + "input\n"));
    // Water is shown by its mass, 0.5, instead of its molality, and the last number is the
    // logarithm of its activity, log10(0.9) = -0.046.
    EXPECT_THAT(text, HasSubstr("   1 H2O                  0.50000E+00    0.90000E+00    -0.046 "));
    EXPECT_THAT(text, HasSubstr("   3 SiO2(aq)             0.20000E-03    0.10000E+01    -3.699   "
                                "0.10000E-03  0.30000E-03  0.00000E+00  0.30000E-03  0.10000E-03  "
                                "0.00000E+00\n"));
    const std::string rule = "     " + std::string(60, '-');
    // OH- has log10(3e-3 * 0.7) = -2.678 and the gas log10(0.01 * 0.5) = -2.30103. The fractions
    // are taken of the solid, 1 - 0.2 = 0.8, so 0.075 and 0.15 for 2 and 4 mol both fit a molar
    // volume of 0.03. The moles of Opal are negative at a positive rate: -2e-6 * 100 s * 0.5 kg =
    // -1e-4.
    EXPECT_THAT(
        text,
        EndsWith(
            "   1 OH-                  0.30000E-02    0.70000E+00    -2.678\n\n"
            "     Solution charge imbalance = -0.25E+02%\n\n"
            "     eq.minerals             moles         log(Q/K)   v.frac solid\n" +
            rule +
            "\n"
            "   1 Quartz               0.40000E-03    0.25000E+00  0.7500E-01\n\n"
            "     kin.minerals            moles         log(Q/K)   v.frac solid rate(mol/sec)\n" +
            rule +
            "---------------\n"
            "   1 Opal                -0.10000E-03       -1.50000  0.1500E+00  0.2000E-05\n\n"
            "      gases                  moles      log(Q/K/fuga)    log(fuga)\n" +
            rule +
            "\n"
            "   1 O2(g)                0.12500E+00       -0.50000       -2.30103\n\n\n"));
}

TEST_F(ChemistryReport, AWaterHasNoSolidAndABlockWithoutSolidNoMinerals) {
    block.porosity = 1;
    dump.dump(block, state, 1);
    // This has to be checked before the next dump, which adds a line for Quartz to the same file.
    EXPECT_THAT(dumped(), Not(HasSubstr("Quartz")));
    dump.dump(WaterLabel{true, 12}, state, 1);
    EXPECT_THAT(dumped(), HasSubstr("  BOUNDARY WATER NUMBER:   12\n  TIME t = 0\n"
                                    "  SPECIATION TEMPERATURE (C):     60.000\n"));
    // A water has no volume of solid to refer to, so the line ends after log(Q/K), without the
    // fraction.
    EXPECT_THAT(dumped(), HasSubstr("   1 Quartz               0.40000E-03        0.25000\n"));
}

TEST_F(ChemistryReport, DumpsEndAfterAThousand) {
    // The count passed in is printed as the iteration number, which shows which of the 1001 dumps
    // reached the file. The last one leaves only a notice in the run log.
    for (int count = 1; count <= 1001; ++count) dump.dump(block, state, count);
    EXPECT_THAT(dumped(), HasSubstr("ITERATIONS:  1000\n"));
    EXPECT_THAT(dumped(), Not(HasSubstr("ITERATIONS:  1001\n")));
    EXPECT_EQ(run_log.text(), " Exceeded limit of chdump calls (1000): A11 1\n");
}

TEST_F(ChemistryReport, WatersAreExportedAsInput) {
    const ExportedWater water{6, "A11 7", 60, state.molality, state.total};
    // The time is two years of 365.25 days, the year of this export, whereas the dump of a block
    // counts 365.24. Block index 6 is printed as 7. Water is written as 1 in both columns, and the
    // complex OH- is left out, since only primaries are listed before the closing '*'.
    dump.export_waters(2 * 31557600.0, {&water, 1});
    EXPECT_EQ(dumped(),
              "\n\n\n\n      --- Write chemical speciation like the format in chemical.inp -- \n\n"
              "                    T= \"0.200000E+01 yr\n\n\n\n"
              "  Grid block:  A11 7\n 7     60.00\n"
              "         icon        guess          ctot\n"
              "'H2O'      1    0.1000E+01    0.1000E+01    '*'     0.0\n"
              "'H+'       1    0.1000E-02   -0.1000E-02    '*'     0.0\n"
              "'SiO2(aq)' 1    0.2000E-03    0.1000E-03    '*'     0.0\n"
              "'O2(aq)'   1    0.1000E-04    0.5000E-05    '*'     0.0\n"
              "'*'        0           0.0           0.0    '*'     0.0\n");
}

TEST_F(ChemistryReport, ABlockThatFailsIsAWarning) {
    const std::vector<std::size_t> negative{2};
    // The call returns, so the run goes on. Index 2 is SiO2(aq), counted with water as 0. The
    // negative concentration goes to the console as well, the rest only to the run log, where the
    // mineral name is cut to ten characters.
    report_block(reports(), block,
                 {.shortfall = {Shortfall::Test::mass_action, "Clinochlore-14A", -0.5, 1e-6},
                  .surface_failures = 1,
                  .negative_primaries = negative},
                 state);
    const std::string negative_line = "  Error: Negative concentration for species SiO2(aq)    \n";
    EXPECT_EQ(scratch.console.text(), negative_line);
    EXPECT_EQ(run_log.text(),
              negative_line +
                  "\n  ERROR (convergence problem): Reduce time increment\n"
                  "    or adjust convergence criteria regarding solving adsorption\n"
                  "\n  Warning: chemistry did not converge at node A11 1 (routine NEWTONEQ), "
                  "Non-convergence type:   absolute  Node temperature (C):      60.00  "
                  "Liq.sat.: .75000E+00\n"
                  "  Mineral: Clinochlor Mass action error =-.5000E+00  Tolerance= 0.1000E-05  "
                  "Program execution was not aborted.  Check results!\n");
}

TEST_F(ChemistryReport, FatalFailuresEndTheRunAndSayWhere) {
    const Location where{"chemical.inp", 31};
    EXPECT_THAT(error_of([&] { report_block(reports(), block, {Status::singular}, state); }),
                HasSubstr("singular in element A11 1"));
    // The whole text can be compared only here, before the later failures of this test add to the
    // same output.
    EXPECT_EQ(scratch.flow_out.text(), " Singular Matrix in Chemical Solver, STOP\n");
    EXPECT_THAT(dumped(), HasSubstr("ELEMENT:         A11 1"));

    EXPECT_THAT(error_of([&] { report_block(reports(), block, {Status::exchange_failed}, state); }),
                HasSubstr("no single solution in element A11 1"));
    EXPECT_THAT(scratch.console.text(), HasSubstr("error or ambiguity in ion exchange calc."));

    // A water or an initial surface comes from a record of the input, so the error begins with its
    // file and line; a block has no such place and is named instead.
    EXPECT_THAT(error_of([&] {
                    report_water(reports(), {false, 2}, {.speciation = state}, where);
                }),
                StartsWith("chemical.inp:31: the speciation of initial water 2 does not converge"));
    EXPECT_THAT(dumped(), HasSubstr("INITIAL WATER NUMBER:    2"));

    EXPECT_THAT(error_of([&] { require_solved(reports(), InitialSurface{false}, where); }),
                StartsWith("chemical.inp:31: "));
    EXPECT_THAT(run_log.text(), HasSubstr("in initilization of adsorption"));

    EXPECT_THAT(error_of([&] { report_zero_pivot(reports(), block, state, 1); }),
                HasSubstr("A11 1"));
    EXPECT_THAT(scratch.flow_out.text(), EndsWith("        -- EXECUTION ABORTED --\n\n"));
}

TEST_F(ChemistryReport, IterationsAreTracedInTheFirstAndSeventhBlock) {
    // Index 1 is the second block and yields a printer that tests false. Index 6 is traced and
    // appears as 7.
    EXPECT_FALSE(iteration_printer(run_log, usual_limits, 1, 0, 1000));
    iteration_printer(run_log, usual_limits, 6, 0.25, 990)({3, 6, 1, 0.5, 0, state});
    EXPECT_THAT(run_log.text(), StartsWith(" grid block in Newtoneq,iterch\n    7    3\n"));
    EXPECT_THAT(run_log.text(), HasSubstr("\n    0    4    6    1  0.2500E+00  0.100E-01\n"));
    EXPECT_THAT(run_log.text(), HasSubstr("--- cp ----  \n  0.5000E+00  0.1000E-02  0.2000E-03"));
}

}  // namespace
}  // namespace quarzel::chemistry::test
