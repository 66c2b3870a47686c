/*
 * Chooses the tables of the plot files once, at construction, and writes a zone to each at every
 * call. The aqueous, solid and gas files always exist, while the mineral files depend on the
 * printers that the caller hands over.
 */
#include "transport/output/plots/plot_files.h"

#include "transport/module_rules.h"
#include "transport/other_modules/general_tables.h"
#include "transport/output/plots/brine_tables.h"
#include "transport/output/plots/mineral_tables.h"

namespace quarzel::transport {

PlotFiles::PlotFiles(OutputSetting setting, chemistry::PlotPrinters out, VersionLog& versions)
    : module_(setting.module), versions_(versions) {
    const PlotTables tables =
        uses_brine_tables(module_) ? brine_plot_tables(setting) : general_plot_tables(setting);
    main_files_.emplace_back(out.aqueous, tables.aqueous, setting);
    main_files_.emplace_back(out.solid, tables.solid, setting);
    main_files_.emplace_back(out.gas, tables.gas, setting);

    // A null printer means that the file is not wanted, so no table is kept for it and `write`
    // needs no further check.
    const auto add_if_open = [&](Printer* file, const OutputTable& table) {
        if (file) further_files_.emplace_back(*file, table, setting);
    };
    add_if_open(out.saturation_indices, saturation_index_table(setting));
    add_if_open(out.kinetic_rates, kinetic_rate_table(setting));
    add_if_open(out.reactive_areas, reactive_area_table(setting));
}

void PlotFiles::write(double time, std::span<const BlockView> blocks) {
    versions_.note(uses_brine_tables(module_) ? "WRITE_PLOT_BRINA" : "WRITE_PLOT",
                   "write the plot files of the chemistry");
    for (TableFile& file : main_files_) {
        file.print_header_if_due(time);
        file.print_zone(time, blocks);
    }
    for (TableFile& file : further_files_) {
        file.print_header_if_due(time);
        // At time 0 these files get their header but no zone; the main files get both.
        if (time > 0) file.print_zone(time, blocks);
    }
}

}  // namespace quarzel::transport
