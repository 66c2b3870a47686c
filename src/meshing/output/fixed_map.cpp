#include "meshing/output/fixed_map.h"

#include "meshing/output/cartesian_report.h"
#include "meshing/output/frames.h"

namespace quarzel::meshing {

void print_fixed_map(Printer& out, GridIndex counts) {
    print_map_title(out, counts);
    for (std::size_t slice = 0; slice < counts[0]; ++slice) {
        out.print("\n SLICE WITH I ={I4}\n", slice + 1);
        print_column_numbers(out, " COLUMN J =    ");
        out.line("   ROWS");
        // These axis numbers are indices into counts.
        print_slice_rows(out, counts, {.slices = 0, .rows = 2, .columns = 1}, slice);
    }
}

}  // namespace quarzel::meshing
