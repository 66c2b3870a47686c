// The iteration file, mbalance.out and the run log: their layout, and when they are written.
#include "transport/support/column.h"

namespace quarzel::test {
namespace {

// Resumes the search one character after the last match, so overlapping matches count as well.
std::size_t count_of(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

// Two steps are observed but one line is written for them, to show which numbers span the gap. The
// maximum 12 comes from the first, unwritten step and brings the name of its block, A11 2, along.
// The average 2.500 is (4 + 1) / 2, from the last step alone. Adsorption gives 4 and 7 / 2 =
// 3.500.
TEST(IterationFile, ShowsTheHardestBlockSinceTheLineBefore) {
    const Mesh mesh{.elements = {{.name = "A11 1"}, {.name = "A11 2"}}};
    Scratch scratch;
    TextBuffer file, run_log;
    transport::IterationFile iterations(mesh, file, run_log, scratch.versions);
    // Observes before it returns, so the statistics handed to write() below already count towards
    // the maximum when that line is made.
    const auto step_with = [&](int first, int second) {
        transport::StepStatistics statistics{.transport_passes = 3};
        statistics.count_solve(0, first);
        statistics.count_solve(1, second);
        statistics.surface = {.solves = 2, .sum = 7, .most = 4};
        iterations.observe(statistics);
        return statistics;
    };

    // Nothing has been observed yet, so the line for step 0 rests on its argument: maximum 9,
    // average 15 / 2 = 7.500. The header comes with this first line and must not be repeated by
    // the second.
    iterations.write({}, 0, {.solves = 2, .iterations = 15, .most_iterations = 9});
    step_with(3, 12);
    // A quarter of 31557600 s prints as 0.25 years, and a step of 43200 s as 0.5 days.
    iterations.write({{30, 2, 0, 43200}, false, 5, "Chm_Delta_t"}, 31557600 / 4.0, step_with(4, 1));

    EXPECT_EQ(
        file.text(),
        "\n\n          ---- Modelling Progress and Iteration Messages ----\n\n\n"
        " Meaning of variables in following table:\n"
        "   ITERFL  = Iterations to solve flow\n"
        "   ITERSQ  = Sequential iterations (TR/CH or FL/TR/CH)\n"
        "   MAXITCH = Maximum iterations to solve chemistry\n"
        "   AVGITCH= Average iterations to solve chemistry\n"
        "   MAXITAD = Maximum iterations to solve adsorption\n"
        "   AVGITAD= Average iterations to solve adsorption\n"
        "   DELTA-T = Current time step (days)\n\n"
        "     STEP   Time(yr)   ITERFL ITERSQ MAXITCH AVGITCH MAXITAD AVGITAD Delta-t(day)  Dt "
        "limit       Maxitch ID\n " +
            std::string(106, '-') +
            "\n        0  0.000000E+00     0     0      9    7.500     0    0.000  0.00000E+00  "
            "Flo_Delta_t            \n"
            "       30  0.250000E+00     5     3     12    2.500     4    3.500  0.50000E+00  "
            "Chm_Delta_t       A11 2\n");
    EXPECT_THAT(run_log.text(),
                HasSubstr("\n  Time step =       30\n  Time (yr) = 0.250000E+00\n"));
}

// Input is 2.75 kg * 4e-3 = 0.011 mol and the initial stock is 27.5 kg * 1e-3 = 0.0275 mol, so
// 0.0385 mol must be there at the end.
TEST(MassBalanceReport, ListsEveryComponentButWaterAndAcid) {
    // 27.5 kg of water with 1 mmol/kg take in 2.75 kg with 4 mmol/kg; the pores grow to match.
    Column column(1);
    column.chemical.boundary_waters = {{7, {4e-3, 4e-3}}};
    column.add_source(0, Source::Kind::mass, {.rate = 2.75 / 86400});
    column.start();
    // Changed after start(), so that the initial balance is taken with porosity 0.25. The block of
    // 0.1 m3 now holds 0.1 * 0.275 * 1100 = 30.25 kg, which is 27.5 + 2.75.
    column.medium.porosity[0] = 0.275;
    column.advance(8640, 10);

    const std::string rule = " " + std::string(93, '-') + "\n";
    const std::string report = column.scratch.text_of("mbalance.out");
    EXPECT_THAT(report,
                ::testing::StartsWith(
                    "\n\n Mass (mol) balance for the whole system at time 0.10000E+01 days:\n\n"
                    "                        Total Moles    \n" +
                    rule +
                    "  Component     Input    Output        Initial           Current        "
                    "     Residual\n" +
                    std::string(35, ' ') +
                    "Aqueous Solid+gas Aqueous  Solid+gas   Tot(mol) Max(mol/m3)\n" + rule +
                    "  Na+        0.110E-01 0.000E+00 0.275E-01 0.000E+00 0.385E-01 0.000E+00 "
                    "0.000E+00 0.000E+00\n"));
    EXPECT_THAT(report,
                HasSubstr(rule +
                          "\n             Total Moles and Mass Balances     \n"
                          "               Input+Initial  Output+Current Difference   RelDiff%"
                          "   DSol/liq%  Tdry/Tvol(mol/m3)\n" +
                          rule + " Na+           0.3850E-01      0.3850E-01"));
    // The line count closes the report: a row for water or acid, or a second balance, would raise
    // it.
    EXPECT_EQ(count_of(report, "\n"), 19U);
}

TEST(Cadence, FollowsTheIntervalAndThePrintedSteps) {
    struct Case {
        int interval;
        std::size_t series_rows, balances;
    };
    // With interval 2 the 44 plain steps give 44 / 2 = 22 series rows, and one more row comes in
    // both cases. Interval 0 leaves out the mass balance even though a printed step is taken.
    for (const Case& c : {Case{2, 22 + 1, 2}, Case{0, 1, 0}}) {
        Column column(1);
        column.solute.interval = c.interval;
        column.start();
        column.advance(1e4, 44);
        // advance() passes this flag on with each step it takes, so setting it here makes step 45
        // the one printed step.
        column.printed = true;
        column.advance(1e4);

        EXPECT_EQ(count_of(column.scratch.text_of("series.dat"), "B   1"), c.series_rows);
        EXPECT_EQ(count_of(column.scratch.text_of("aqueous.dat"), "ZONE"), 2U);
        // Steps 0 to 20, 30, 40 and 45.
        EXPECT_EQ(count_of(column.scratch.text_of("iter.dat"), "Flo_Delta_t"), 24U);
        // Without balances the file must be absent, not just empty; the next line then skips
        // reading it.
        ASSERT_EQ(column.scratch.folder.exists("mbalance.out"), c.balances > 0);
        if (c.balances == 0) continue;
        EXPECT_EQ(count_of(column.scratch.text_of("mbalance.out"), "whole system"), c.balances);
    }
}

// The matrix can be checked by hand. In a step of 1e4 s a flux of 1e-6 m/s moves 0.01 m of water
// into blocks 0.1 m long, a share of 0.1. The diagonal is porosity plus that share, 0.35. Row 2
// has -0.1 for its upstream neighbour, and row 1 has 0 for its downstream one.
TEST(DebugPrints, ShowTheEquationsAndThePasses) {
    Column column(3);
    column.model.options.reactive.print_transport_matrices = true;
    column.model.options.reactive.print_chemistry = true;
    column.pump_through(1e-6);
    column.printed = true;
    column.start();
    column.advance(1e4);

    const std::string log = column.scratch.text_of("runlog.out");
    // The printed source is 1e-6 m/s * 1100 kg/m3 = 1.1e-3 kg/s, with its sign turned at the
    // producing end.
    for (const char* piece :
         {"\n       GRID        LCOM      G(source)\n         1         1  0.1100E-02\n"
          "         3         5 -0.1100E-02\n",
          "   iRN  ICN      CO------MATRIX-----\n     1     1  0.3500E+00\n     2     2  "
          "0.3500E+00\n"
          "     3     3  0.3500E+00\n     1     2  0.0000E+00\n     2     1 -0.1000E+00\n",
          "   ---ut in COUPLE before transport ---\n", "------pre(i,n)----\n", "grid block    3\n",
          " Capillary Pressure factor\n"}) {
        EXPECT_THAT(log, HasSubstr(piece));
    }
}

}  // namespace
}  // namespace quarzel::test
