/*
 * Feeds sample blocks to two compact plot writers and compares what they print with literal rows.
 * The fixture supplies the blocks, the printers and the buffers that catch the text. Each writer
 * counts its own calls and fails beyond a limit, so the tests keep one writer alive through the
 * whole count.
 */
#include "transport/other_modules/compact_plots.h"

#include "transport/support/sample_blocks.h"

namespace quarzel::transport {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

struct CompactPlots : testing::Test, SampleBlocks {};

TEST_F(CompactPlots, FracturesMatrixAndTheirMeanUpTo200Times) {
    // Gives the matrix half the gas pressure of the fracture. The mean row weighs them 1 to 3:
    // 80/4 + 40*3/4 = 50, and likewise 1/4 + 5*3/4 = 4 for X.
    states[1].gas_pressure = {40};
    DualContinuumPlots plots(setting(3), printers, run_log, versions);
    plots.write(0, views());
    EXPECT_EQ(gas.text(),
              "VARIABLES =X,Y,Z,T,P(bar),co2(g)    \n"
              "ZONE T= \"0.000000E+00 yr\"  F=POINT\n"
              "   Fracture:\n"
              "      1.000      2.000    -3.000  75.000  0.10000E+03  0.80000E+02\n"
              "   Matrix:\n"
              "      5.000      2.000    -3.000  75.000  0.10000E+03  0.40000E+02\n"
              "   Average (F+M):\n"
              "      4.000      2.000    -3.000  75.000  0.10000E+03  0.50000E+02\n");
    EXPECT_THAT(aqueous.text(), EndsWith("-3.000  0.8000  75.000  4.8000    0.000  0.3000E-02\n"));

    // The write at time 0 was the first call, so this loop ends on the 200th, the last that is
    // allowed.
    for (int call = 2; call <= 200; ++call) plots.write(call, views());
    EXPECT_THAT(test::error_of([&] { plots.write(201, views()); }), HasSubstr("more than 200"));
    EXPECT_EQ(run_log.text(), "  Stop: more than 200 times calling WRITE_PLOT (big output file)\n");
}

TEST_F(CompactPlots, SilicaScalingIndexUpTo600Times) {
    SilicaScalingPlots plots(setting(3, 2), printers, run_log, folder, versions);
    plots.write(seconds_per_year, views(), {160, 2, 0.5, 0.01});
    EXPECT_THAT(solid.text(),
                EndsWith("75.000   0.30000  0.10000E-12 -0.25E+03  0.40E-03  0.42E-02\n"));
    // One year appears as 1.000 and again as 8766 hours, and the pressure of 100 bar as 1E+07 Pa.
    EXPECT_THAT(text_of("index.out"),
                EndsWith("Vsio2-1      T\n     1.000  8766.000   160.000  0.1000E+08  0.2000E+01"
                         "    0.5000  0.3000E+00  0.1000E-12  0.1000E-01  75.000\n"));

    for (int call = 2; call <= 600; ++call) plots.write(call, views(), {});
    EXPECT_THAT(test::error_of([&] { plots.write(601, views(), {}); }), HasSubstr("more than 600"));
}

}  // namespace
}  // namespace quarzel::transport
