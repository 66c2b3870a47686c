/*
 * Prints the flow.out pages for a mesh of interacting continua: the choice of matrix-matrix flow,
 * the normalized geometry and the sizes of both meshes. The functions share no state and mostly
 * format values that the partition, the continua and the meshes already hold. The one figure
 * worked out here is the number of active secondary elements.
 */
#include "meshing/output/continua_report.h"

#include "meshing/names.h"

namespace quarzel::meshing {

void print_matrix_flow_choice(Printer& out, const Partition& partition) {
    out.print(
        "\n CHOICE OF MATRIX-MATRIX FLOW HANDLING: \"{A5}\"\n\n"
        "{23X}THE OPTIONS ARE: \"     \" (DEFAULT), NO GLOBAL MATRIX-MATRIX FLOW;"
        " GLOBAL FLOW ONLY THROUGH FRACTURES\n"
        "{40X}\"MMVER\", GLOBAL MATRIX-MATRIX FLOW IN VERTICAL DIRECTION ONLY\n"
        "{40X}\"MMALL\", GLOBAL MATRIX-MATRIX FLOW IN ALL DIRECTIONS\n",
        partition.matrix_flow_word);
    // The text above echoes the word, but this test goes by the enum value. One continuum or three
    // bring the warning, which stops nothing.
    if (partition.matrix_flow == MatrixFlow::all_directions && partition.continuum_count != 2) {
        out.line(
            " !!!!! WARNING !!!!! THE \"MMALL\" OPTION SHOULD ONLY BE USED WITH TWO CONTINUA,"
            " WHERE IT AMOUNTS TO A DUAL-PERMEABILITY TREATMENT");
    }
}

void print_continua(Printer& out, std::span<const Continuum> continua) {
    out.print(
        "\n\n {20('=')} GEOMETRY DATA, NORMALIZED TO A DOMAIN OF UNIT VOLUME {25('=')}\n\n\n"
        "  CONTINUUM     IDENTIFIER       VOLUME      NODAL DISTANCE      INTERFACE AREA"
        "   INTERFACE DISTANCE\n{84X}FROM FRACTURES\n");
    for (std::size_t k = 0; k < continua.size(); ++k) {
        const Continuum& continuum = continua[k];
        out.print(" {I2}-{A15}*{A}*{8X,E12.5,4X,E12.5}", k + 1, k == 0 ? "FRACTURES" : "MATRIX",
                  continuum_identifier(k), continuum.volume_fraction, continuum.nodal_distance);
        // Area and distance describe the interface between this continuum and the next, so the
        // last has none: three continua give two such prints.
        if (k + 1 < continua.size()) {
            out.print("{66X,E12.5,7X,E12.5}", continuum.interface_area,
                      continuum.interface_distance);
        }
    }
    out.print("\n {99('=')}");
}

void print_mesh_sizes(Printer& out, const PrimaryMesh& primary, const GeneratedMesh& secondary,
                      std::size_t continuum_count) {
    const Layout sizes(
        "{R23} MESH HAS{I5} ELEMENTS ({I5} ACTIVE) AND{I5} CONNECTIONS (INTERFACES) BETWEEN THEM");
    out.print(sizes, "THE PRIMARY", primary.elements.size(), primary.active_count,
              primary.connections.size());
    out.print("\n WRITE SECONDARY MESH ON FILE *MINC*");
    // The active count is derived, not taken from the secondary mesh: 50 active primary elements
    // and 3 continua give 150.
    out.print(sizes, "THE SECONDARY", secondary.elements.size(),
              primary.active_count * continuum_count, secondary.connections.size());
}

}  // namespace quarzel::meshing
