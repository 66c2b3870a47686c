/*
 * Prints one table as zones over time: a line with the time in years, then a row per block, which
 * the table's own function makes in the order given.
 */
#include "transport/output/plots/output_table.h"

#include "model/units.h"

namespace quarzel::transport {

void TableFile::print_header_if_due(double time) {
    if (!started_ || time == 0) out_.line(table_.header);
    started_ = true;
}

void TableFile::start_zone(double time) {
    out_.print("ZONE T= \"{E12.6} yr\"  F=POINT", time / seconds_per_year);
}

void TableFile::print_zone(double time, std::span<const BlockView> blocks) {
    start_zone(time);
    for (const BlockView& block : blocks) print_row(row_for(block));
}

}  // namespace quarzel::transport
