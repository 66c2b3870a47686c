// The columns that the layouts of all fluid modules share: their values, in the units that
// solute.inp asks for, and their names.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "transport/output/plots/output_table.h"

namespace quarzel::transport {

using ColumnNames = std::vector<std::string>;

/// The listed components or species.
Row aqueous_values(const OutputSetting& setting, const BlockView& block);
ColumnNames aqueous_names(const OutputSetting& setting);

/// The listed minerals. `molar_volumes`, by mineral, replace those of the database if given.
Row mineral_values(const OutputSetting& setting, const BlockView& block,
                   std::span<const double> molar_volumes = {});
ColumnNames mineral_names(const OutputSetting& setting);

/// The surface complexes, then the exchanged cations.
Row sorbed_values(const OutputSetting& setting, const BlockView& block);
ColumnNames sorbed_names(const OutputSetting& setting);

/// The names of the solid plot file: the listed minerals, then what is sorbed.
ColumnNames solid_names(const OutputSetting& setting);
ColumnNames gas_names(const OutputSetting& setting);
/// The names of the time series: aqueous, minerals, gases, sorbed.
ColumnNames series_names(const OutputSetting& setting);

/// The pH, or 0 in a block without liquid.
double plotted_ph(const BlockView& block);

inline double gas_saturation(const BlockView& block) {
    return 1 - block.flow.liquid_saturation;
}

/// Exactly `count` values; those that the list does not give are 0.
Row filled(std::span<const double> values, std::size_t count);

/// The first value of each list, then the second of each, and so on.
Row interleaved(const Row& first, const Row& second);

}  // namespace quarzel::transport
