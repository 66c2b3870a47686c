/*
 * Splits a small primary mesh into fractures and nested matrix continua, and checks the MINC file
 * and the printed report against values worked out by hand. The fixture puts the primary mesh in a
 * scratch folder, and a test then calls `run` with a MINC block. Repeated runs on one fixture
 * share the folder and the maker, so a later run meets the MINC file and the volume fractions that
 * an earlier one left. The refusal tests build a new `Generator` for each case and also require an
 * existing MINC file to survive.
 */
#include "meshing/generator.h"

namespace quarzel::meshing {
namespace {

/// Two blocks, one above the other, and a boundary beside the upper one. The boundary's name
/// differs from the upper block's in its first character only.
const std::string primary_mesh =
    "ELEME\n"
    "A1  1              1      100.       10.                  1.        2.       -3.\n"
    "A2  1              2      200.\n"
    "B1  1              5        0.        7.\n"
    "\n"
    "CONNE\n"
    "A1  1A2  1                   3        1.        2.       10.       -1.\n"
    "A1  1B1  1                   1        3.        4.       20.\n"
    "+++\n"
    "    1    2    1    3\n";

// Two continua with one fraction given from the outside in: the fractures take 0.01 and the matrix
// the other 0.99, at a spacing of 1 m. The records have fixed columns, and the padding puts
// `matrix_flow` at column 16.
std::string two_slab_continua(const std::string& matrix_flow) {
    return "MINC\nPART ONE-D     " + matrix_flow + "\n  2  1OUT         1.\n      0.01\n";
}

// Deriving from `Generator` lets a test body call `run`, `mesh` and `text_of` directly. GoogleTest
// builds a new fixture for each test, so the maker's memory of earlier runs ends with the test.
struct Continua : testing::Test, Generator {
    Continua() { write("MESH", primary_mesh); }
};

TEST_F(Continua, DoublePorosityFileColumnForColumn) {
    run(two_slab_continua(""));
    // A1 has 100 m3: its fractures ' 1  1' get 1 and its matrix '21  1' gets 99, with rock numbers
    // 1 + 1 and 1 + 2. B1 has no volume and stays whole, after the active elements. A slab 1 m
    // thick has 2 m2 of face per m3, hence the area 2 * 99 = 198, and the matrix node lies 0.5 / 3
    // = 0.1667 from the fracture. What follows the `+++` record in MESH is not carried over.
    EXPECT_EQ(text_of("MINC"),
              "ELEME\n"
              " 1  1              20.1000E+010.1000E+02          0.1000E+010.2000E+01-.3000E+01\n"
              "21  1              30.9900E+020.0000E+00          0.1000E+010.2000E+01-.3000E+01\n"
              " 2  1              30.2000E+010.0000E+00          0.0000E+000.0000E+000.0000E+00\n"
              "22  1              40.1980E+030.0000E+00          0.0000E+000.0000E+000.0000E+00\n"
              "B1  1              50.0000E+000.7000E+01          0.0000E+000.0000E+000.0000E+00\n"
              "     \n"
              "CONNE\n"
              " 1  1 2  1                   30.1000E+010.2000E+010.1000E+02-.1000E+01\n"
              " 1  1B1  1                   10.3000E+010.4000E+010.2000E+020.0000E+00\n"
              " 1  121  1                   10.0000E+000.1667E+000.1980E+03\n"
              " 2  122  1                   10.0000E+000.1667E+000.3960E+03\n"
              "     \n");
    EXPECT_EQ(text_of("MESH"), primary_mesh);
    EXPECT_TRUE(maker.made_minc());
}

TEST_F(Continua, PrintsGeometryAndSizes) {
    run(two_slab_continua(""));
    EXPECT_THAT(flow_out.text(),
                HasSubstr("FRACTURED MEDIUM" + std::string(29, ' ') + "*\n" + star_line +
                          "\n FILE *MINC* DOES NOT EXIST --- OPEN AS A NEW FILE\n"));
    // Per m3 of rock: 0.01 of fractures, 0.99 of matrix, and an interface of 2 * 0.99 = 1.98 m2
    // between them.
    EXPECT_THAT(flow_out.text(),
                HasSubstr("FROM FRACTURES\n\n"
                          "  1-FRACTURES      * *         0.10000E-01     0.00000E+00\n" +
                          std::string(66, ' ') + " 0.19800E+01        0.00000E+00\n" +
                          "  2-MATRIX         *2*         0.99000E+00     0.16667E+00\n\n ===="));
    EXPECT_THAT(
        flow_out.text(),
        HasSubstr("\n            THE PRIMARY MESH HAS    3 ELEMENTS (    2 ACTIVE) AND    2 CONN"));
    // Each active element becomes two and B1 stays one: 2 * 2 + 1 = 5. The two primary connections
    // gain one fracture-matrix link per active element.
    EXPECT_THAT(
        flow_out.text(),
        HasSubstr("\n          THE SECONDARY MESH HAS    5 ELEMENTS (    4 ACTIVE) AND    4 CONN"));
}

TEST_F(Continua, MatrixFlowConnectsTheMatrixOfNeighbours) {
    // Lists connections in file order, so that the comparisons below pin the order as well as the
    // areas: primary connections first, then the links inside each element.
    const auto areas = [&] {
        std::string list;
        for (const auto& c : mesh("MINC").connections) {
            list += c.first + '-' + c.second + ':' + shortest_text(c.area) + ',';
        }
        return list;
    };
    // With MMALL, each primary connection is repeated for the matrix with its full area. B1 has no
    // matrix of its own, so both continua of A1 connect to the same B1.
    run(two_slab_continua("MMALL"));
    EXPECT_EQ(areas(),
              " 1  1- 2  1:10,21  1-22  1:10, 1  1-B1  1:20,21  1-B1  1:20,"
              " 1  1-21  1:198, 2  1-22  1:396,");

    // MMVER adds a matrix link to the vertical connection A1-A2 but none to the horizontal A1-B1.
    // Fracture and matrix links are weighted differently here: 10 stays whole for the fractures,
    // while the matrix gets 0.99 * 10 = 9.9.
    run(two_slab_continua("MMVER"));
    EXPECT_EQ(areas(),
              " 1  1- 2  1:10,21  1-22  1:9.9, 1  1-B1  1:20, 1  1-21  1:198, 2  1-22  1:396,");
    // The heat exchange area 10 of A1 is shared by volume fraction, 0.01 and 0.99, instead of
    // going wholly to the fractures as in the column-for-column test.
    EXPECT_EQ(mesh("MINC").elements[0].heat_exchange_area, 0.1);
    EXPECT_EQ(mesh("MINC").elements[1].heat_exchange_area, 9.9);
    EXPECT_THAT(flow_out.text(), HasSubstr(" FILE *MINC* EXISTS --- OPEN AS AN OLD FILE\n"));
    // Has to come before the next run, which does print a warning.
    EXPECT_THAT(flow_out.text(), testing::Not(HasSubstr("WARNING")));

    run("MINC\nPART STANB     MMALL\n  3  1OUT\n       0.1\n");
    EXPECT_THAT(flow_out.text(), HasSubstr("WARNING !!!!! THE \"MMALL\" OPTION"));
}

TEST_F(Continua, FractionsNotGivenShareTheRest) {
    // Volumes are those of A1, from the fractures inwards. OUT with 0.01 leaves 99 / 4 = 24.75 for
    // each of four others. IN lists from the innermost: 0.5 and 0.3 leave 0.2, or 10 each for the
    // outer two. With two continua, a third fraction is ignored.
    const std::vector<std::pair<std::string, std::vector<double>>> cases{
        {"  5  1OUT         1.\n      0.01\n", {1, 24.75, 24.75, 24.75, 24.75}},
        {"  4  2IN          1.\n       0.5       0.3\n", {10, 10, 30, 50}},
        {"  4  4            1.\n", {10, 10, 30, 50}},  // the fractions of the previous MINC
        {"  2  3IN          1.\n       0.9       0.1       0.7\n", {10, 90}},
    };
    // The order of the cases matters: the third gives no fractions and relies on the maker still
    // holding those of the second.
    for (const auto& [records, volumes] : cases) {
        run("MINC\nPART THRED\n" + records);
        const MeshFile file = mesh("MINC");
        for (std::size_t k = 0; k < volumes.size(); ++k) {
            EXPECT_EQ(file.elements[k].volume, volumes[k]);
        }
        // Blank spacings repeat the first: unit cubes, with 6 m2 of fracture to a m3 of matrix.
        EXPECT_EQ(file.connections[2].area, 6 * (100 - volumes[0]));
    }
}

TEST(ContinuaInput, FollowsAGeneratedMeshAndNotesItsUnits) {
    Generator generator;
    generator.run("RZ2D\nEQUID\n    3             1.\nLAYER\n    1\n        1.\n" +
                  two_slab_continua(""));
    // Radii 1, 2 and 3 bound two rings in one layer, and each splits in two. No MESH is written by
    // hand here: MINC reads the one generated earlier in the same block.
    EXPECT_EQ(generator.mesh("MINC").elements.size(), 4u);
    std::string units;
    for (const std::string& record : generator.versions.records()) {
        units += std::string(trimmed(record.substr(6, 9))) + ' ';
    }
    EXPECT_EQ(units, "MESHM RZ2D WRZ2D PRZ2D MINC PART GEOM PROX INVER MINCME ");
}

// Requires that a refused block leaves the MINC file as it was, so the maker has to finish its
// checks before it replaces that file. A case that omits `printed` checks the error alone.
void expect_refusal(const std::string& mesh, const std::string& records, const std::string& error,
                    const std::string& printed) {
    Generator generator;
    generator.write("MESH", mesh);
    generator.write("MINC", "earlier\n");
    EXPECT_THAT(generator.error_of(records), HasSubstr(error));
    EXPECT_THAT(generator.flow_out.text(), HasSubstr(printed));
    EXPECT_EQ(generator.text_of("MINC"), "earlier\n");
}

TEST(ContinuaInput, BadPartitionsAreRefused) {
    struct Case {
        std::string records, error, printed;
    };
    // MINC is record 1, so PART is record 2, the counts record 3 and the fractions record 4. Where
    // a fraction is given for each continuum, as in 0.5, 0.5, 0.1, the outer ones already fill the
    // volume and the complaint is about the innermost, not the total. J is tried just outside both
    // limits, with 1 and 36.
    const std::vector<Case> cases{
        {"PARTSONE-D\n", "flow.inp:2: MINC must be followed by PART",
         " HAVE READ UNKNOWN BLOCK LABEL \"PARTS\" IN MINC MODULE --- STOP EXECUTION ---\n"},
        {"PART ROUND\n", "flow.inp:2: \"ROUND\" is none of", "IDENTIFIER  *ROUND* ---   STOP"},
        {"PART STANA\n  3  2OUT\n       0.5       0.6\n", "flow.inp:4: the volume fractions add up",
         "TOTAL VOLUME VEX =  0.11000E+01 > 100%  ---  NEED"},
        {"PART STANA\n  3  2OUT\n       0.5       0.5\n", "no volume for continuum 3"},
        {"PART STANA\n  3  2OUT\n       0.1        0.\n", "no volume for continuum 2"},
        {"PART STANA\n  3  2OUT\n       0.5      -0.2\n",
         "flow.inp:4: columns 11-20 (VF): -0.2 is out of range: it must be from 0 to 1"},
        {"PART STANA\n  3  3OUT\n       0.5       0.5       0.1\n", "no room for the innermost"},
        {"PART STANA\n  2  2OUT\n        1.       0.1\n", "no room for the innermost"},
        {"PART STANA\n  2  1 OUT\n", "flow.inp:3: no volume fractions are given"},
        {"PART STANA\n  1  1OUT\n", "flow.inp:3: the number of continua J must be 2 to 35"},
        {"PART STANA\n 36  1OUT\n", "flow.inp:3: the number of continua J must be 2 to 35"},
        {"PART ONE-D\n  2  1OUT\n", "flow.inp:3: the fracture spacing SHP(1) must be positive"},
    };
    for (const Case& bad : cases) {
        expect_refusal(primary_mesh, "MINC\n" + bad.records, bad.error, bad.printed);
    }
}

TEST(ContinuaInput, BadPrimaryMeshesAreRefused) {
    struct Case {
        std::string old_text, new_text, error, printed;
    };
    // The fractures' name is the old one with a blank first character, so 'A1  1' and 'C1  1'
    // collide, and 'A    ' would become a blank record, which ends the list. The matrix of A2
    // becomes '22  1', which collides with a boundary of that name; the error points to A2 on
    // record 3. Rock 99 would need 99 + 2 = 101.
    const std::vector<Case> cases{
        {"ELEME", "BLOCK", "MESH:1: the header ELEME", "LABEL \"BLOCK\" ON FILE *MESH* --- STOP"},
        {"CONNE", "LINKS", "MESH:6: the header CONNE", "LABEL \"LINKS\" ON FILE *MESH* --- STOP"},
        {"    2      200.", "SHALE      200.", "MESH:3: columns 16-20"},
        {"    2      200.", "   99      200.", "MESH:3: the matrix would get rock number 101"},
        {"A2  1", "C1  1", "MESH:3: MINC would use the name ' 1  1' for both element 'A1  1' and"},
        {"B1  1", "22  1", "MESH:3: MINC would use the name '22  1'"},
        {"A2  1", "A    ", "MESH:3: MINC would leave the fractures of element 'A    ' without"},
    };
    for (const Case& bad : cases) {
        expect_refusal(test::replaced(primary_mesh, bad.old_text, bad.new_text),
                       two_slab_continua(""), bad.error, bad.printed);
    }
}

}  // namespace
}  // namespace quarzel::meshing
