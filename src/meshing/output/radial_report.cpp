/*
 * Prints the pages for a radial mesh: the outcome of the search for a growth factor, the table of
 * rings and the map of element names. The search is printed while the input is still being read,
 * before its caller decides whether to throw. The map gets its layout from the shared frame
 * functions and builds its names from the ring and layer indices.
 */
#include "meshing/output/radial_report.h"

#include <string>
#include <vector>

#include "meshing/names.h"
#include "meshing/output/frames.h"

namespace quarzel::meshing {

void print_factor_search(Printer& out, const FactorSearch& search) {
    out.print("\n ***** FIND APPROPRIATE FACTOR FOR INCREASING RADIAL DISTANCES *****");
    if (search.found) {
        // A search whose mean term is exactly 1 arrives here with 0 iterations and the default
        // factor 1.
        out.print("{6X} AFTER{I4} ITERATIONS FOUND INCREMENT FACTOR RAT ={E14.8}",
                  search.iterations, search.factor);
        return;
    }
    out.print(" AT ITERATION{I3}  XL={E20.14}  XR={E20.14}  XM={E12.6}  SMID={E12.6}  AM={E12.6}",
              search.iterations, search.lower, search.upper, search.factor, search.sum,
              search.target_sum);
    // The text announces a stop, but this function just returns; read_logarithmic_radii throws
    // afterwards.
    out.print(" CONVERGENCE FAILURE IN SUBROUTINE RZ2D\n STOP EXECUTION");
}

void print_rings(Printer& out, std::span<const Ring> rings) {
    out.print(
        "\n\n * * * * * M E S H  G E O M E T R Y * * * * *"
        "{10X}VOLUME AND AREA ARE GIVEN FOR HEIGHT = 1 METER\n\n"
        " ELEM     REL           RCON           D              V             A\n");
    const Layout row(" {I4,5(2X,E12.5)}");
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const Ring& ring = rings[i];
        out.print(row, i + 1, ring.radius, ring.outer_radius, ring.half_width, ring.volume,
                  ring.outer_area);
    }
}

void print_radial_map(Printer& out, std::size_t ring_count, std::size_t layer_count) {
    print_banner(out, formatted("2-D R-Z MESH WITH NR*NLAY = {I4} *{I4}  ={I4} GRID BLOCKS",
                                ring_count, layer_count, ring_count * layer_count));
    // The legend must come between the banner and the stars that close the frame.
    print_map_legend(out, {"THE MESH WILL BE PRINTED AS VERTICAL SLICES",
                           formatted("LAYERS GO FROM K = 1 TO K = NLAY ={I4}", layer_count),
                           formatted("RADIAL GRID BLOCKS GO IN COLUMNS FROM I = 1 TO I = NR ={I4}",
                                     ring_count)});
    print_stars(out);
    out.line();
    print_column_numbers(out, "   COLUMN I =  ");
    out.line(" LAYERS");
    std::vector<std::string> names(ring_count);
    for (std::size_t layer = 0; layer < layer_count; ++layer) {
        // Each layer overwrites all the names, so one buffer serves the whole map. With 25 rings a
        // layer takes two lines, of 20 and 5 names.
        for (std::size_t i = 0; i < ring_count; ++i) names[i] = radial_name(i, layer);
        print_map_row(out, 'K', layer, names);
    }
}

}  // namespace quarzel::meshing
