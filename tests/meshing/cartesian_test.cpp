/*
 * Runs XYZ input records through the mesh generator and checks the MESH file, the names of the
 * elements and the printed maps. Increments collected for the three axes form a box of elements,
 * and neighbours along each axis are joined by a connection. The tests compare exact text for
 * small grids and geometric sums for a larger one. Faulty input must be reported at its record and
 * leave no MESH file.
 */
#include <map>

#include "meshing/generator.h"
#include "meshing/output/cartesian_report.h"
#include "meshing/output/fixed_map.h"

namespace quarzel::meshing {
namespace {

// The closing blank record is the sixth, so faults that show only once the grid is complete are
// expected at position 6.
std::string unit_grid(int nx, int ny, int nz) {
    return formatted("XYZ\n\nNX   {I5}        1.\nNY   {I5}        1.\nNZ   {I5}        1.\n\n", nx,
                     ny, nz);
}

// Each element is 2 by 3 by 5: volume 30, and 12 for its top and bottom together. The connection
// along y has half widths of 1.5, area 2 * 5 = 10 and gravity cosine sin 30° = 0.5.
TEST(CartesianMesh, WritesItsFileColumnForColumn) {
    Generator generator;
    generator.run(
        "XYZ\n       30.\nNX       1        2.\nNY       2        3.\nNZ       1        5.\n\n");
    EXPECT_EQ(generator.text_of("MESH"),
              "ELEME\n"
              "A11 1              10.3000E+020.1200E+02          0.1000E+010.1500E+01-.2500E+01\n"
              "A12 1              10.3000E+020.1200E+02          0.1000E+010.4500E+01-.2500E+01\n"
              "     \n"
              "CONNE\n"
              "A11 1A12 1                   20.1500E+010.1500E+010.1000E+020.5000E+00\n"
              "     \n");
}

TEST(CartesianMesh, ElementsAndConnectionsFitTheBox) {
    Generator generator;
    // NX has no size on its own record, so ten sizes follow, eight to a record; they add up to 55.
    // The two NY records add up, giving widths 2 and 6, and NZ gives three layers of 4.
    generator.run(
        "XYZ\n       60.\nNX      10\n"
        "        1.        2.        3.        4.        5.        6.        7.        8.\n"
        "        9.       10.\n"
        "NY       1        2.\nNZ       3        4.\nNY       1        6.\n\n");
    const MeshFile mesh = generator.mesh();
    ASSERT_EQ(mesh.elements.size(), 60u);
    // One term for each axis, x, y and z: one connection fewer than elements along the axis, times
    // the counts of the other two.
    ASSERT_EQ(mesh.connections.size(), 9u * 2 * 3 + 10 * 1 * 3 + 10 * 2 * 2);

    std::map<std::string, ElementRecord> by_name;
    double volume = 0, top_and_bottom = 0;
    for (const auto& element : mesh.elements) {
        by_name[element.name] = element;
        volume += element.volume;
        top_and_bottom += element.heat_exchange_area;
    }
    EXPECT_DOUBLE_EQ(volume, 55 * 8 * 12);
    // Only the outer faces of the top and bottom layers count; including every layer would give
    // three times this area.
    EXPECT_DOUBLE_EQ(top_and_bottom, 2 * 55 * 8);

    // At 60 degrees the y axis has sin 60° and the z axis cos 60°; x stays level. The value 0.866
    // is what four printed digits leave.
    const std::array cosines{0.0, 0.866, 0.5};
    for (const auto& connection : mesh.connections) {
        const int axis = connection.direction_code - 1;
        const ElementRecord& first = by_name.at(connection.first);
        const ElementRecord& second = by_name.at(connection.second);
        auto reached = first.position;
        // Layers go downwards, so the second element of a z connection lies at a lower z than the
        // first.
        reached[axis] +=
            (axis == 2 ? -1 : 1) * (connection.first_distance + connection.second_distance);
        EXPECT_EQ(reached, second.position);
        EXPECT_DOUBLE_EQ(2 * connection.first_distance * connection.area, first.volume);
        EXPECT_DOUBLE_EQ(2 * connection.second_distance * connection.area, second.volume);
        EXPECT_DOUBLE_EQ(connection.gravity_cosine, cosines[axis]);
    }
    // The layer varies fastest, so the second element lies below the first. The first element's
    // connections come in the order x, y, z.
    EXPECT_EQ(mesh.elements[1].name, "A21 1");
    EXPECT_EQ(mesh.connections[0].second + mesh.connections[1].second + mesh.connections[2].second,
              "A11 2A12 1A21 1");
}

// The second block carries only NZ, yet the grid becomes 2 * 1 * 3, because increments from the
// first run are kept.
TEST(CartesianMesh, ALaterBlockAddsToTheIncrements) {
    Generator generator;
    generator.run(unit_grid(2, 1, 1));
    generator.run("XYZ\n\nNZ       2        1.\n\n");
    EXPECT_EQ(generator.mesh().elements.size(), 6u);
}

TEST(CartesianMesh, TheFirstLetterCountsTheGroups) {
    // A name has room for 99 columns, 35 rows and 35 layers, the latter two as 1-9 and A-Z. Beyond
    // that the first letter moves on: by 1 for a layer group, by 3 for a row group and by 3 * 2 =
    // 6 for a column group. Index 2573 is 25 * 99 + 98, hence Z and 99.
    const GridIndex counts{100, 36, 71};  // 2 x 2 x 3 groups
    EXPECT_EQ(cartesian_name({98, 34, 34}, counts), "AZZ99");
    EXPECT_EQ(cartesian_name({0, 0, 35}, counts), "B11 1");
    EXPECT_EQ(cartesian_name({0, 35, 0}, counts), "D11 1");
    EXPECT_EQ(cartesian_name({99, 0, 0}, counts), "G11 1");
    EXPECT_EQ(cartesian_name({2573, 0, 0}, {2574, 1, 1}), "Z1199");
}

// Eleven increments force a second row, since ten are printed on each.
TEST(CartesianMesh, PrintsIncrementsAndMap) {
    Generator generator;
    generator.run(unit_grid(11, 1, 2));
    const std::string& report = generator.flow_out.text();
    EXPECT_THAT(report, HasSubstr("CARTESIAN MESH" + std::string(56, ' ') + "*\n"));
    EXPECT_THAT(report, HasSubstr("NX*NY*NZ =   11 *   1 *   2  =     22  GRID BLOCKS\n"));
    EXPECT_THAT(report,
                HasSubstr("\n\n\n   DELTA-X  (  11 INCREMENTS)\n\n             1          2 "));
    EXPECT_THAT(report, HasSubstr("9          10\n\n           0.1000E+01 0.1000E+01 "));
    EXPECT_THAT(report, HasSubstr(" 0.1000E+01\n           0.1000E+01\n\n\n   DELTA-Y"));
    EXPECT_THAT(report, HasSubstr("ROWS WILL GO FROM  K = 1 TO K = NZ =   2" +
                                  std::string(49, ' ') + "*\n"));
    EXPECT_THAT(report, HasSubstr(star_line + "\n SLICE WITH J =   1\n\n   COLUMN I =  1     2"));
    EXPECT_THAT(report, HasSubstr("A1111\n  K =    2   A21 1 A21 2 "));
}

TEST(CartesianMesh, TheMapTurnsToSuitTheGrid) {
    const std::vector<std::pair<GridIndex, std::string>> slices_and_columns{
        {{2, 3, 4}, "IK"}, {{2, 4, 3}, "IJ"}, {{3, 2, 4}, "JK"}, {{4, 2, 3}, "JI"},
        {{3, 4, 2}, "KJ"}, {{4, 3, 2}, "KI"}, {{2, 2, 2}, "IK"}, {{2, 2, 3}, "JK"},
        {{2, 3, 2}, "KJ"}, {{3, 2, 2}, "KI"}, {{2, 3, 3}, "IJ"}};
    for (const auto& [counts, letters] : slices_and_columns) {
        TextBuffer out;
        print_cartesian_map(out, counts);
        EXPECT_THAT(out.text(), HasSubstr(formatted("WITH {A} =   1\n\n   COLUMN {A}", letters[0],
                                                    letters[1])));
    }
}

TEST(CartesianMesh, TheFixedMapAlwaysSlicesAcrossX) {
    TextBuffer out;
    print_fixed_map(out, {3, 2, 2});
    EXPECT_THAT(out.text(), HasSubstr("\n\n SLICE WITH I =   3\n\n COLUMN J =    1     2"));
    EXPECT_THAT(out.text(),
                testing::EndsWith("   ROWS\n  K =    1   A11 3 A12 3\n  K =    2   A21 3 A22 3\n"));
}

TEST(CartesianMesh, BadInputIsLocatedAndWritesNoMesh) {
    // 2575 columns need a 27th letter, one column more than the names allow. 99 * 35 * 35 still
    // fits one letter, so that grid fails on its number of elements instead. The product of three
    // counts of 99999 is near 1e15, beyond 32 bits, and must still be refused.
    const std::vector<std::pair<std::string, std::string>> cases{
        {unit_grid(2575, 1, 1), "flow.inp:6: the element names run out"},
        {unit_grid(99999, 99999, 99999), "flow.inp:6: the element names run out"},
        {unit_grid(99, 35, 35), "flow.inp:6: the mesh would have 121275 elements"},
        {unit_grid(2, 0, 1), "flow.inp:6: XYZ gives no increment for NY"},
        {unit_grid(2, -3, 1), "flow.inp:4: the count NO is negative"},
        {"XYZ\n\nNX       1       -1.\n", "flow.inp:3: the grid increment -1 is negative"},
        {"XYZ\n\nNX   99999        1.\nNX   99999        1.\n", "flow.inp:4: the mesh would have"},
        {"XYZ\n\nNX      99\n", "flow.inp:5: the file ends before DEL"},
    };
    for (const auto& [records, error] : cases) {
        // A new generator for each case, as increments would otherwise carry over into the next.
        Generator generator;
        EXPECT_THAT(generator.error_of(records), HasSubstr(error));
        EXPECT_FALSE(generator.folder.exists("MESH"));
    }
}

}  // namespace
}  // namespace quarzel::meshing
