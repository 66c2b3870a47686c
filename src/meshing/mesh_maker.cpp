/*
 * Runs the mesh generators in the order in which their keywords are read, until a blank keyword
 * closes the block. Each generator reads its own data, prints its tables and replaces one file in
 * the folder. The file MESH is what links them: the radial and Cartesian generators write it, and
 * the division into continua reads it back, so the order of the keywords matters. The Cartesian
 * grid and the volume fractions outlive a single keyword and are handed to the next one of their
 * kind.
 */
#include "meshing/mesh_maker.h"

#include <string>

#include "meshing/cartesian/cartesian_input.h"
#include "meshing/continua/secondary_mesh.h"
#include "meshing/output/cartesian_report.h"
#include "meshing/output/continua_report.h"
#include "meshing/output/frames.h"
#include "meshing/output/radial_report.h"
#include "meshing/radial/radial_input.h"
#include "records/text.h"

namespace quarzel::meshing {

void MeshMaker::run_block(Reader& in) {
    Printer& out = files_.flow_out;
    files_.versions.note("MESHM", "run the mesh generators");
    while (true) {
        // The keyword is compared at its full width of five characters, which is why the shorter
        // ones below carry trailing blanks.
        const std::string keyword = in.next("the blank record that closes MESHM").head(name_width);
        if (is_blank(keyword)) break;
        if (keyword == "RZ2D ") {
            make_radial_mesh(in, RadialOrder::ring_by_ring);
        } else if (keyword == "RZ2DL") {
            make_radial_mesh(in, RadialOrder::layer_by_layer);
        } else if (keyword == "XYZ  ") {
            make_cartesian_mesh(in);
        } else if (keyword == "MINC ") {
            make_continua(in);
        } else if (keyword != "VETRA") {  // accepted, and has no data
            // Printed before the throw, so that the listing also shows the label that ended the
            // run.
            out.print(" DIVOVIVOR HAS READ UNKNOWN BLOCK LABEL {A5}  ---  STOP EXECUTION", keyword);
            throw in.error('"' + keyword + "\" is no keyword of MESHM; a blank record closes it");
        }
    }
    out.line();
    print_stars(out);
    out.print("\n MESH GENERATION COMPLETE --- EXIT FROM MODULE *DIVOVIVOR*\n");
}

// The order reaches only radial_mesh; the ring table and the map are the same for both keywords.
void MeshMaker::make_radial_mesh(Reader& in, RadialOrder order) {
    Printer& out = files_.flow_out;
    // Taken before the data are read, because the reader moves on: a value that overflows is then
    // reported at the keyword.
    const Location keyword = in.where();
    print_banner(out, "DIVOVIVOR - RZ2D: GENERATE 2-D R-Z MESH");

    files_.versions.note("RZ2D", "read the radii and layers of a radial mesh");
    const RadialGrid grid = read_radial_grid(in, out);
    print_rings(out, rings_between(grid.radii));
    out.print("\n WRITE FILE *MESH* FROM INPUT DATA");

    files_.versions.note("WRZ2D", "write a radial mesh");
    // The text is complete before replace is called, so an error in file_text leaves the former
    // MESH in place.
    files_.folder.replace("MESH", file_text(radial_mesh(grid, order), keyword));

    files_.versions.note("PRZ2D", "print the map of a radial mesh");
    print_radial_map(out, grid.ring_count(), grid.thicknesses.size());
}

void MeshMaker::make_cartesian_mesh(Reader& in) {
    Printer& out = files_.flow_out;
    const Location keyword = in.where();
    print_banner(out, "DIVOVIVOR - XYZ: GENERATE 1, 2, OR 3-D CARTESIAN MESH");

    files_.versions.note("GXYZ", "generate a Cartesian mesh");
    read_cartesian_grid(in, cartesian_grid_);
    print_increments(out, cartesian_grid_);
    files_.folder.replace("MESH", file_text(cartesian_mesh(cartesian_grid_), keyword));

    files_.versions.note("PCAR", "print the map of a Cartesian mesh");
    print_cartesian_map(out, cartesian_grid_.counts());
}

void MeshMaker::make_continua(Reader& in) {
    Printer& out = files_.flow_out;
    print_banner(
        out, "DIVOVIVOR - MINC: GENERATE MULTIPLE INTERACTING CONTINUA MESH FOR FRACTURED MEDIUM",
        18);
    out.line();
    // This only chooses the message. The file is replaced at the end in either case.
    out.line(files_.folder.exists("MINC") ? " FILE *MINC* EXISTS --- OPEN AS AN OLD FILE"
                                          : " FILE *MINC* DOES NOT EXIST --- OPEN AS A NEW FILE");
    files_.versions.note("MINC", "divide a mesh into multiple interacting continua");

    files_.versions.note("PART", "read the partitioning data");
    const Partition partition = read_partition(in, out);
    print_matrix_flow_choice(out, partition);

    files_.versions.note("GEOM", "compute the geometry of the nested continua");
    // The fractions of the previous MINC go in with the new partition, and the result takes their
    // place. made_minc looks only at whether this vector is empty.
    volume_fractions_ = volume_fractions(partition, volume_fractions_, out);
    files_.versions.note("PROX", "evaluate the proximity function");
    files_.versions.note("INVER", "invert the proximity function");
    // An empty result means that the fractions do not fit the blocks, so it is reported at the
    // partitioning data and not at the mesh.
    const auto continua = nested_geometry(partition.blocks, volume_fractions_);
    if (!continua) {
        throw Error(partition.where,
                    "the volume fractions leave no room for the innermost continuum");
    }
    print_continua(out, *continua);

    files_.versions.note("MINCME", "write the mesh of continua");
    out.print("\n READ PRIMARY MESH FROM FILE *MESH*");
    // The primary mesh is MESH as it stands now, so an XYZ earlier in the block is what gets
    // divided. A second MINC starts from MESH again, not from the continua of the first.
    const PrimaryMesh primary = read_primary_mesh(files_.folder.read("MESH"), out);
    const GeneratedMesh secondary = secondary_mesh(primary, *continua, partition.matrix_flow);
    print_mesh_sizes(out, primary, secondary, continua->size());
    files_.folder.replace("MINC", file_text(secondary, partition.where));
}

}  // namespace quarzel::meshing
