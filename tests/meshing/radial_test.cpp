/*
 * Generates radial meshes from RZ2D blocks and checks the MESH file, the printed report and the
 * refusals. The sub-blocks RADII, EQUID and LOGAR each extend one list of radii, continuing from
 * the last radius and increment; LAYER then stacks layers on the rings they bound. Volumes, areas
 * and distances are compared with the geometry of cylinders, to the four digits that the file
 * keeps. Two tests call the naming and the growth-factor search directly.
 */
#include <numbers>

#include "meshing/generator.h"
#include "meshing/names.h"
#include "meshing/radial/growth_factor.h"

namespace quarzel::meshing {
namespace {

// Three radii bound two rings, 0 to 1 and 1 to 3. The last radius 3 and last increment 2 are what
// a following LOGAR starts from.
const std::string two_rings = "RADII\n    3\n        0.        1.        3.\n";
const std::string two_layers = "LAYER\n    2\n       10.        4.\n";

TEST(RadialMesh, WritesItsFileColumnForColumn) {
    Generator generator;
    generator.run("RZ2D\n" + two_rings + two_layers);
    // The header counts 2 rings, then the radii from RADII, EQUID and LOGAR, then the first and
    // last radius. 'A1  2' is layer 1 of ring 2: pi * (9 - 1) * 10 = 251.3 m3 at radius 2 and
    // depth 5. Its 25.13 m2 of heat exchange area is its top face; in the lower layer it is the
    // bottom face. Radial connections come first, with 2 * pi * 1 * 10 = 62.83, then the vertical
    // ones.
    EXPECT_EQ(generator.text_of("MESH"),
              "ELEME ---     2    3    0    0   0.00000     3.000\n"
              "A1  1              10.3142E+020.3142E+01          0.5000E+00          -.5000E+01\n"
              "A2  1              10.1257E+020.3142E+01          0.5000E+00          -.1200E+02\n"
              "A1  2              10.2513E+030.2513E+02          0.2000E+01          -.5000E+01\n"
              "A2  2              10.1005E+030.2513E+02          0.2000E+01          -.1200E+02\n"
              "     \n"
              "CONNE\n"
              "A1  1A1  2                   10.5000E+000.1000E+010.6283E+02\n"
              "A2  1A2  2                   10.5000E+000.1000E+010.2513E+02\n"
              "A1  1A2  1                   30.5000E+010.2000E+010.3142E+011.\n"
              "A1  2A2  2                   30.5000E+010.2000E+010.2513E+021.\n"
              "     \n");
    EXPECT_FALSE(generator.maker.made_minc());
}

TEST(RadialMesh, LayerOrderChangesOnlyTheOrderOfTheElements) {
    Generator by_ring, by_layer;
    by_ring.run("RZ2D\n" + two_rings + two_layers);
    by_layer.run("VETRA\nRZ2DL\n" + two_rings + two_layers);

    std::string names;
    // RZ2DL lists ring by ring within a layer, whereas RZ2D lists the layers of each ring, as the
    // previous test shows.
    for (const auto& element : by_layer.mesh().elements) names += element.name + ',';
    EXPECT_EQ(names, "A1  1,A1  2,A2  1,A2  2,");
    // Cuts off the element list, which is meant to differ, so that the rest can be compared as
    // text.
    const auto connections = [](const std::string& text) {
        return text.substr(text.find("CONNE"));
    };
    EXPECT_EQ(connections(by_layer.text_of("MESH")), connections(by_ring.text_of("MESH")));
    EXPECT_EQ(by_layer.flow_out.text(), by_ring.flow_out.text());
}

TEST(RadialMesh, SubBlocksFillTheCylinder) {
    Generator generator;
    // Radii 2, 4, 6; increments that double from the last one: 10, 18, 34; equal ones: 37, 40.
    generator.run(
        "RZ2D\nEQUID\n    3             2.\nLOGAR\n    3            34.\n"
        "LOGAR\n    2            40.        3.\nLAYER\n    1\n        5.\n");
    const std::vector<double> radii{2, 4, 6, 10, 18, 34, 37, 40};
    const MeshFile mesh = generator.mesh();
    ASSERT_EQ(mesh.elements.size(), 7u);
    ASSERT_EQ(mesh.connections.size(), 6u);

    double volume = 0;
    for (const auto& element : mesh.elements) {
        volume += element.volume;
        // A single layer is both top and bottom, so both faces of a ring count: 2 * volume /
        // thickness.
        EXPECT_THAT(element.heat_exchange_area, relatively_near(2 * element.volume / 5, 1e-3));
    }
    // The rings share their bounding radii, so their volumes telescope. The cylinder within the
    // first radius, 2, is not part of the mesh.
    EXPECT_THAT(volume, relatively_near(std::numbers::pi * (40 * 40 - 2 * 2) * 5, four_digits));
    for (std::size_t i = 0; i < mesh.connections.size(); ++i) {
        const auto& connection = mesh.connections[i];
        const double interface = radii[i + 1];
        // With one layer the connections are all radial, and number i joins rings i and i + 1. The
        // distances from both nodes must meet at the radius between them.
        EXPECT_DOUBLE_EQ(mesh.elements[i].position[0] + connection.first_distance, interface);
        EXPECT_DOUBLE_EQ(mesh.elements[i + 1].position[0] - connection.second_distance, interface);
        EXPECT_THAT(connection.area,
                    relatively_near(2 * std::numbers::pi * interface * 5, four_digits));
    }
    // 7 rings from no RADII, 3 EQUID and 3 + 2 LOGAR radii, starting at 2.
    EXPECT_THAT(generator.text_of("MESH"), HasSubstr("ELEME ---     7    0    3    5   2.00000"));
}

TEST(RadialMesh, EqualIncrementsNeedNoSearch) {
    Generator generator;
    // From 3 to 11 in four steps with a last increment of 2: 8 / 2 = 4, the number of steps, so
    // the factor is 1 at once.
    generator.run("RZ2D\n" + two_rings + "LOGAR\n    4            11.\n" + two_layers);
    EXPECT_THAT(
        generator.flow_out.text(),
        HasSubstr("\n       AFTER   0 ITERATIONS FOUND INCREMENT FACTOR RAT =0.10000000E+01\n"));
}

TEST(RadialMesh, LogarithmicRadiiEndAtRlogSoThatItsRepeatMakesAnOuterBoundary) {
    // The well of the manual, whose growing rings reach 10 km, and that radius once more. Without
    // care the 40 rings would end a little beyond it, and 30 a little short.
    for (const std::string growing : {"30", "40"}) {
        SCOPED_TRACE(growing);
        Generator generator;
        generator.run(
            std::string("RZ2D\nRADII\n    1\n       0.3\nEQUID\n   10             2.\nLOGAR\n") +
            "   " + growing +
            "         10000.\nRADII\n    1\n    10000.\nLAYER\n    3\n"
            "       10.       20.       10.\n");
        const MeshFile mesh = generator.mesh();
        // The radii number 1 + 10 + `growing` + 1, and there is one ring fewer.
        const std::size_t rings = 10 + std::stoul(growing) + 1;
        ASSERT_EQ(mesh.elements.size(), rings * 3);
        for (std::size_t n = 0; n < mesh.elements.size(); ++n) {
            // Ring by ring: the three layers of the last ring close the file.
            if (n < (rings - 1) * 3) {
                EXPECT_GT(mesh.elements[n].volume, 0) << mesh.elements[n].name;
            } else {
                // Compared exactly: the volume is 0 only if the last LOGAR radius equals the
                // repeated 10000 to the last bit. If it ended short, the ring would have a volume;
                // if beyond, the radii would decrease, which is refused.
                EXPECT_EQ(mesh.elements[n].volume, 0) << mesh.elements[n].name;
            }
        }
        EXPECT_EQ(mesh.elements.back().position[0], 10000);
    }
}

TEST(RadialMesh, GrowthFactorSolvesTheGeometricSeries) {
    struct Case {
        double sum;
        std::size_t terms;
        double factor;
    };
    // The sum is in units of the last increment, and the series starts at the factor itself, not
    // at 1: 2 + 4 + ... + 1024 = 2046. A single term is therefore its own answer, and a factor
    // below 1 gives shrinking rings: 0.5 + 0.25 + 0.125 = 0.875.
    for (const auto& [sum, terms, factor] :
         {Case{2046, 10, 2}, {0.875, 3, 0.5}, {7, 1, 7}, {0.25, 1, 0.25}, {1111110, 6, 10}}) {
        const FactorSearch search = find_growth_factor(sum, terms);
        EXPECT_TRUE(search.found);
        EXPECT_THAT(search.factor, relatively_near(factor, 1e-10));
    }
}

TEST(RadialMesh, ZeroThicknessRepeatsAndNegativeThicknessVanishes) {
    Generator generator;
    generator.run(
        "RZ2DL\nRADII\n    2\n        0.        1.\nLAYER\n    4\n        2.        0.       "
        "-1.\n");
    std::vector<double> volumes, areas;
    for (const auto& element : generator.mesh().elements) {
        volumes.push_back(element.volume);
        areas.push_back(element.heat_exchange_area);
    }
    // The second layer repeats the thickness 2, so both hold 2 * pi = 6.283. The negative third
    // becomes 0, and the blank fourth repeats that 0.
    EXPECT_THAT(volumes, testing::ElementsAre(6.283, 6.283, 0, 0));
    // Heat exchange area goes to the first and the last layer, even when the last has no
    // thickness.
    EXPECT_THAT(areas, testing::ElementsAre(3.142, 0, 0, 3.142));
}

TEST(RadialMesh, NamesCarryOverAtRing100AndLayer36) {
    // Arguments count from 0. The second character has 35 values, 1 to 9 and A to Z, so layer 36
    // moves the first letter on to B. The third holds the hundreds of the ring number in the same
    // digits, so ring 100 ends in "1 0". The last line is the largest mesh allowed: layer 910 = 26
    // * 35 and ring 2500, where P stands for 25.
    EXPECT_EQ(radial_name(98, 34), "AZ 99");
    EXPECT_EQ(radial_name(99, 35), "B11 0");
    EXPECT_EQ(radial_name(2499, 909), "ZZP 0");
}

TEST(RadialMesh, PrintsGeometryAndMap) {
    Generator generator;
    // 22 radii give 21 rings, one more than a line of the map holds, so the last has to wrap to a
    // second line.
    generator.run("RZ2D\nEQUID\n   22             1.\nLAYER\n    1\n        1.\n");
    const std::string& report = generator.flow_out.text();
    EXPECT_THAT(report, testing::StartsWith("\f\n" + star_line + " *" + std::string(20, ' ') +
                                            "DIVOVIVOR - RZ2D: GENERATE 2-D R-Z MESH" +
                                            std::string(70, ' ') + "*\n" + star_line));
    // Ring 1 lies between radii 1 and 2: its volume is pi * (4 - 1) = 9.4248 and its outer
    // interface 2 * pi * 2 = 12.566, for a layer 1 m thick.
    EXPECT_THAT(
        report,
        HasSubstr("V             A\n\n"
                  "    1   0.15000E+01   0.20000E+01   0.50000E+00   0.94248E+01   0.12566E+02\n"));
    EXPECT_THAT(report, HasSubstr("NR*NLAY =   21 *   1  =  21 GRID BLOCKS"));
    EXPECT_THAT(report, HasSubstr("   COLUMN I =  1     2     3 "));
    EXPECT_THAT(report, HasSubstr("    19    20\n LAYERS\n  K =    1   A1  1 A1  2 "));
    EXPECT_THAT(report, testing::EndsWith(" A1 20\n             A1 21\n\n" + star_line +
                                          "\n MESH GENERATION COMPLETE --- EXIT FROM MODULE "
                                          "*DIVOVIVOR*\n\n"));
}

TEST(RadialMesh, BadInputIsLocatedAndLeavesTheMeshAlone) {
    struct Case {
        std::string records, error, printed;
    };
    // Takes up records 1 to 4, so the keyword added by a case is on record 5 and its first data on
    // record 6.
    const std::string start = "RZ2D\n" + two_rings;
    // Each limit is passed by as little as possible: 3 + 2499 radii is one more than 2501, 911
    // layers one more than 910, and 2500 rings by 40 layers make exactly 100000 elements. LOGAR
    // needs an earlier radius and an RLOG beyond it. A radius of 1e200 overflows when squared;
    // that shows only once the elements are computed, so the error names the element and record 1.
    const std::vector<Case> cases{
        {"RZ3D\n", "flow.inp:1: \"RZ3D \" is no keyword",
         " DIVOVIVOR HAS READ UNKNOWN BLOCK LABEL RZ3D   ---  STOP EXECUTION\n"},
        {start + "LINEA\n", "flow.inp:5: \"LINEA\" is none of",
         "\n HAVE READ UNKNOWN BLOCK LABEL LINEA  ---  STOP EXECUTION\n"},
        {start + "LOGAR\n    5             2.\n", "flow.inp:6: LOGAR cannot reach RLOG = 2",
         " CONVERGENCE FAILURE IN SUBROUTINE RZ2D\n STOP EXECUTION\n"},
        {start + "LOGAR\n    5             2.       0.1\n", "flow.inp:6: LOGAR cannot reach"},
        {start + "LOGAR\n    0            20.\n", "flow.inp:6: LOGAR cannot reach"},
        {"RZ2D\nLOGAR\n    5            20.\n", "flow.inp:3: LOGAR cannot reach"},
        {start + "RADII\n    1\n        2.\n", "flow.inp:7: the radii must not decrease"},
        {start + "EQUID\n 2499             1.\n", "flow.inp:6: a radial mesh has at most 2501"},
        {start + "EQUID\n   -1             1.\n", "flow.inp:6: the count N is negative"},
        {"RZ2D\n" + two_layers, "flow.inp:2: a radial mesh needs two radii"},
        {start + "LAYER\n  911\n", "flow.inp:6: NLAY must be 1 to 910"},
        {start + "EQUID\n 2498             1.\nLAYER\n   40\n        1.\n\n\n\n\n",
         "the mesh would have 100000 elements"},
        {start + "EQUID\n    1        1.E+200\n" + two_layers,
         "flow.inp:1: the geometry of element 'A1  3' is too large"},
    };
    for (const Case& bad : cases) {
        Generator generator;
        // An earlier MESH must survive, so the maker may not replace the file until the whole
        // block has passed its checks.
        generator.write("MESH", "earlier\n");
        EXPECT_THAT(generator.error_of(bad.records), HasSubstr(bad.error));
        EXPECT_THAT(generator.flow_out.text(), HasSubstr(bad.printed));
        EXPECT_EQ(generator.text_of("MESH"), "earlier\n");
    }
}

}  // namespace
}  // namespace quarzel::meshing
