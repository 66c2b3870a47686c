// The small operations of the coupling that the program does not call.
#include <cmath>
#include <vector>

#include "transport/other_modules/close_blocks.h"
#include "transport/other_modules/co2_inventory.h"
#include "transport/other_modules/gas_residuals.h"
#include "transport/other_modules/volume_ratio.h"
#include "transport/support/column.h"

namespace quarzel::test {
namespace {

using ::testing::DoubleEq;
using ::testing::ElementsAre;

// The first connection is left with one distance, which is short enough to mark blocks 0 and 1.
// The last has one too, but beside a block of zero volume it is doubled, passes 0.08 and marks
// neither block.
TEST(CloseBlocks, ShortConnectionsMarkBothTheirBlocks) {
    Column column(4);
    Mesh& mesh = column.model.mesh;
    mesh.connections[0].first_distance = mesh.connections[2].second_distance = 0;
    mesh.elements[3].volume = 0;  // so the other distance counts twice
    EXPECT_THAT(transport::closely_spaced_blocks(mesh, 0.08),
                ElementsAre(true, true, false, false));
}

TEST(VolumeRatio, IsAtMostOne) {
    EXPECT_EQ(transport::volume_ratio(0.1, 0.4), 0.25);
    EXPECT_EQ(transport::volume_ratio(0.5, 0.4), 1);
    // A plain quotient would give 0 here, so capping at one is not enough to pass.
    EXPECT_EQ(transport::volume_ratio(0, 5e-5), 1);
}

TEST(GasResiduals, LoseTheSourcesOfWaterAndOfEachGas) {
    std::vector<double> residuals = {1, 1, 1, 1};
    // The 8 of water comes off the first entry and the gases off those after it: 1 - 1 = 0 and 1 +
    // 2 = 3. The fourth has no source and stays.
    transport::subtract_gas_sources(residuals, std::vector{1.0, -2.0}, 8);
    EXPECT_THAT(residuals, ElementsAre(-7, 0, 3, 1));
}

TEST(Co2Inventory, SumsThePhasesAndPrintsAllElementsButTheFirst) {
    // 0.25*600*1 + 0.75*1000*0.04 = 180, times the porosity of 0.1 gives 18. The absent phase must
    // be skipped, since zero times NAN would spoil the sum.
    const std::vector<transport::PhaseContent> phases = {
        {0.25, 600, 1}, {0.75, 1000, 0.04}, {0, NAN, 0}};
    EXPECT_THAT(transport::co2_inventory(0.1, phases), DoubleEq(18));

    const transport::GridState state{.blocks = {{}, {.gas_pressure = {80}}},
                                     .linearly_sorbed = {2, 0},
                                     .released_sources = {{}, {.co2 = -5e-4}}};
    TextBuffer log;
    print_co2_inventory(log, 7, std::vector{1.0, 18.0}, state);
    EXPECT_EQ(log.text(),
              "\n\n  KC=      7\n\n   Ele       Mco2    Pco2(0)    Pco2(F)      Rco2         R\n"
              "    2  0.180E+02  0.800E+02  0.000E+00 -0.500E-03\n");
}

}  // namespace
}  // namespace quarzel::test
