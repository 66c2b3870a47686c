/*
 * Turns the state of a block into output columns and supplies the matching names. Every list of
 * values has a counterpart that walks the same species, minerals, complexes or cations in the same
 * order, and callers depend on that match, since a row holds bare numbers. Unit choices are
 * applied here, so they must also agree with the unit lines in the headings.
 */
#include "transport/output/plots/columns.h"

#include <initializer_list>

#include "model/units.h"
#include "transport/grid/grid_state.h"

namespace quarzel::transport {
namespace {

/// What turns an amount per kilogram into the unit of the output.
double concentration_factor(const OutputSetting& setting, const BlockView& block) {
    // The factor is kilograms of water in a litre of liquid: 0.5 mol/kg at 0.96 kg per litre
    // becomes 0.48 mol/l.
    return setting.options.per_litre ? water_per_litre(block.flow) : 1;
}

ColumnNames joined(std::initializer_list<ColumnNames> lists) {
    ColumnNames names;
    for (const ColumnNames& list : lists) names.insert(names.end(), list.begin(), list.end());
    return names;
}

}  // namespace

Row aqueous_values(const OutputSetting& setting, const BlockView& block) {
    const chemistry::OutputOptions& options = setting.options;
    const chemistry::BlockState& state = block.state;
    Row values;
    for (const std::size_t i : options.species) {
        // Totals are held in the state in both units, so one is picked without conversion. Single
        // species are held as molalities and have to be converted.
        if (options.totals) {
            values.push_back(options.per_litre ? state.total[i] : state.molal_total[i]);
        } else {
            // The free sites are per litre of liquid already.
            const bool site = setting.system.is_surface_site(i);
            values.push_back(state.molality[i] * (site ? 1 : concentration_factor(setting, block)));
        }
    }
    return values;
}

ColumnNames aqueous_names(const OutputSetting& setting) {
    ColumnNames names;
    for (const std::size_t i : setting.options.species) {
        names.push_back(setting.system.species[i].name);
    }
    return names;
}

Row mineral_values(const OutputSetting& setting, const BlockView& block,
                   std::span<const double> molar_volumes) {
    using Unit = chemistry::OutputOptions::MineralUnit;
    const Unit unit = setting.options.mineral_unit;
    Row values;
    for (const std::size_t m : setting.options.minerals) {
        const double molar_volume =
            molar_volumes.empty() ? setting.system.minerals[m].molar_volume : molar_volumes[m];
        // Only the plain volume fraction is absolute; the other units show the change since the
        // start, so the initial amount is taken off.
        const double reference = unit == Unit::volume_fraction ? 0 : block.state.initial_mineral[m];
        // For an amount of 0.12 that began at 0.10, the change in moles is 0.02 * 1000 = 20 per
        // cubic metre. With a molar volume of 0.04 the change in volume fraction is 0.0008, and
        // the fraction itself 0.0048. Replacement volumes are looked up by mineral number, not by
        // place in the output list, so they must reach the highest listed mineral.
        values.push_back((block.state.mineral[m] - reference) *
                         (unit == Unit::change_in_moles ? litres_per_cubic_metre : molar_volume));
    }
    return values;
}

ColumnNames mineral_names(const OutputSetting& setting) {
    ColumnNames names;
    for (const std::size_t m : setting.options.minerals) {
        names.push_back(setting.system.minerals[m].name);
    }
    return names;
}

Row sorbed_values(const OutputSetting& setting, const BlockView& block) {
    // The surface complexes are copied as they are; the per-litre option affects only the
    // exchanged cations added behind them.
    Row values = block.state.sorbed;
    // The exchanged amounts are per litre of liquid already; a block without liquid shows none.
    const double water = water_per_litre(block.flow);
    // Without water the quotient has no use, and the test in the loop keeps it out of the row.
    // Otherwise 0.48 mol/l at 0.96 kg per litre gives 0.5 mol/kg.
    const double litres_per_unit = setting.options.per_litre ? 1 : 1 / water;
    for (const double amount : block.state.exchanged) {
        values.push_back(water > 0 ? amount * litres_per_unit : 0);
    }
    return values;
}

ColumnNames sorbed_names(const OutputSetting& setting) {
    const chemistry::ChemicalSystem& system = setting.system;
    ColumnNames names;
    for (const auto& complex : system.surface_complexes) names.push_back(complex.name);
    for (const auto& cation : system.exchanger.cations) {
        // A cation has no name of its own here and takes that of its primary species.
        names.push_back(system.species[cation.primary].name);
    }
    return names;
}

ColumnNames solid_names(const OutputSetting& setting) {
    return joined({mineral_names(setting), sorbed_names(setting)});
}

ColumnNames gas_names(const OutputSetting& setting) {
    ColumnNames names;
    for (const auto& gas : setting.system.gases) names.push_back(gas.name);
    return names;
}

ColumnNames series_names(const OutputSetting& setting) {
    return joined({aqueous_names(setting), mineral_names(setting), gas_names(setting),
                   sorbed_names(setting)});
}

double plotted_ph(const BlockView& block) {
    // A density of exactly 0 marks a block without liquid, whose stored pH is not shown.
    return block.flow.liquid_density == 0 ? 0 : block.state.ph;
}

Row filled(std::span<const double> values, std::size_t count) {
    Row row(values.begin(), values.end());
    // Resizing works both ways: {1, 2} becomes {1, 2, 0, 0} for a count of 4, and a longer list is
    // cut.
    row.resize(count);
    return row;
}

Row interleaved(const Row& first, const Row& second) {
    Row row;
    // The first list sets the length, so the second must be at least as long. {1, 2} and {10, 20}
    // give 1, 10, 2, 20.
    for (std::size_t i = 0; i < first.size(); ++i) row.insert(row.end(), {first[i], second[i]});
    return row;
}

}  // namespace quarzel::transport
