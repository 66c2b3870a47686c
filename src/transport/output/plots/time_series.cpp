/*
 * Writes the history of chosen blocks, one row per block and time, with the table picked by fluid
 * module. It shares the header rule of the plot files but prints no zones.
 */
#include "transport/output/plots/time_series.h"

#include "model/units.h"
#include "transport/module_rules.h"
#include "transport/other_modules/general_tables.h"
#include "transport/output/plots/brine_tables.h"

namespace quarzel::transport {

TimeSeries::TimeSeries(OutputSetting setting, Printer& out, VersionLog& versions)
    : setting_(setting),
      versions_(versions),
      file_(out,
            uses_brine_tables(setting.module) ? brine_series_table(setting)
                                              : general_series_table(setting),
            setting) {}

void TimeSeries::write(double time, std::span<const BlockView> blocks) {
    versions_.note(uses_brine_tables(setting_.module) ? "WRITE_TIME_BRINA" : "WRITE_TIME",
                   "write the time series of the listed blocks");
    file_.print_header_if_due(time);
    // The header has to be printed before this return, or a call at time 0 would leave nothing.
    if (time == 0) return;
    // The listed numbers are indices into `blocks`, so each must be below its size. Rows follow
    // the order of the list: name, years, then the table's values.
    for (const std::size_t listed : setting_.options.blocks) {
        const BlockView& block = blocks[listed];
        file_.print_row(block.element.name, time / seconds_per_year, file_.row_for(block));
    }
}

}  // namespace quarzel::transport
