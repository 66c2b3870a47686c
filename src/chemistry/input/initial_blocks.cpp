/*
 * Gives each block its starting chemistry by looking up the zones whose numbers it carries.
 * fill_blocks goes through the blocks in order, appends a setting and a zeroed state for each, and
 * has a BlockFiller write into both through references. Water has to come first: a gas zone then
 * replaces some of its pressures, and a surface zone replaces the entry of the free site. Surfaces
 * and exchangers are solved against the same water, so without one they get only their sites or
 * their capacity.
 */
#include "chemistry/input/initial_blocks.h"

#include <algorithm>
#include <numeric>

#include "chemistry/output/program_units.h"
#include "chemistry/reactions/surface_complexation.h"
#include "model/units.h"

namespace quarzel::chemistry {
namespace {

/// Litres in a mole of gas at one bar. The zones' gases are counted at 25 degrees C.
constexpr double gas_molar_volume = gas_constant * kelvin(25);

/// The zone with this number, or null.
template <typename Zone>
const Zone* find_zone(const std::map<int, Zone>& zones, int number) {
    // The pointer leads into the map, so it holds only as long as the map does.
    const auto found = zones.find(number);
    return found == zones.end() ? nullptr : &found->second;
}

// Every list gets its full length here, because the fillers write to most of them by index and do
// not resize them.
BlockState empty_state(const ChemicalSystem& system) {
    const auto zeros = [](std::size_t count) { return std::vector<double>(count); };
    return {.molality = zeros(system.species.size()),
            .total = zeros(system.primary_count),
            .molal_total = zeros(system.primary_count),
            .residue = zeros(system.primary_count),
            .mineral = zeros(system.minerals.size()),
            .initial_mineral = zeros(system.minerals.size()),
            .gas_pressure = zeros(system.gases.size()),
            .gas_amount = zeros(system.gases.size()),
            .sorbed = zeros(system.surface_complexes.size()),
            .exchanged = zeros(system.exchanger.cations.size())};
}

BlockSetting setting_of(const ZoneNumbers& numbers, const ChemicalSystem& system,
                        const Waters& waters, const Zones& zones) {
    BlockSetting setting;
    setting.boundary_zone = numbers[zone::boundary_water];
    // Boundary waters are numbered from 1, so zone 1 is the first in the list. A number outside
    // the list is still kept in the setting, but its water stays empty here and is filled with
    // zeros below.
    if (setting.boundary_zone >= 1 && setting.boundary_zone <= std::ssize(waters.boundary)) {
        setting.injected_water = waters.boundary[setting.boundary_zone - 1];
    }
    if (const auto* minerals = find_zone(zones.minerals, numbers[zone::minerals])) {
        setting.reactive_surfaces = minerals->surfaces;
    }
    if (const auto* sorption = find_zone(zones.sorption, numbers[zone::sorption])) {
        setting.sorption = *sorption;
    }
    if (const auto* law = find_zone(zones.permeability, numbers[zone::permeability])) {
        setting.permeability_law = *law;
    }
    // A block without a matching zone still needs lists of full length. Where a zone did supply
    // its values, resize leaves them as they are and only adds what is missing.
    setting.injected_water.resize(system.primary_count);
    setting.reactive_surfaces.resize(system.kinetic_count());
    // The given value goes only into added entries. Without a matching Kd zone, IZKD 0 thus gives
    // components that decay, and IZKD -1 gives components that do not.
    setting.sorption.resize(system.sorbing_components.size(),
                            {.decays = numbers[zone::sorption] >= 0});
    return setting;
}

/// Puts the zones of one block into its state and its setting.
struct BlockFiller {
    SolverReports reports;
    const SolverLimits& limits;
    double porosity;
    const ElementFlow& flow;
    const Speciation* water;  // null in a block whose IZIW matches no water
    BlockSetting& setting;
    BlockState& state;

    void add_water() const;
    void add(const MineralZone& minerals, int zone_number) const;
    void add_gases(const std::vector<double>& pressures) const;
    SurfaceIterations add(const SurfaceZone& surface) const;
    void add(const ExchangeZone& exchange) const;
};

// Needs a water: the caller checks the pointer first. It replaces whole lists, so run after the
// other fillers it would wipe out the gas pressures and the surface sites that they set.
void BlockFiller::add_water() const {
    constexpr double water_density = 1000;  // kg/m3, for a block without liquid
    // A liquid density of 0 would turn every total into 0, hence the stand-by value for a dry
    // block. The loop below goes from amounts per kilogram to amounts per litre: 0.5 stays 0.5 at
    // 1000 kg/m3 and becomes 0.55 at 1100.
    const double density = flow.liquid_density == 0 ? water_density : brine_density(flow);
    state.molality = water->molality;
    state.molal_total = water->total;
    for (std::size_t j = 0; j < state.total.size(); ++j) {
        state.total[j] = water->total[j] * density / litres_per_cubic_metre;
    }
    state.gas_pressure = water->gas_pressure;
    state.ph = water->ph;
}

// The fractions are shares of the solid, not of the block. With porosity 0.2 and a single mineral
// of fraction 0.5, the mineral takes 0.8 * 0.5 = 0.4 of the block, which its molar volume turns
// into moles, and the inert rest is (1 - 0.5) * 0.8 = 0.4.
void BlockFiller::add(const MineralZone& minerals, int zone_number) const {
    const ChemicalSystem& system = reports.system;
    const std::vector<double> fractions = held_fractions(minerals.volume_fractions, system);
    const double solid = 1 - porosity;
    const double sum = std::accumulate(fractions.begin(), fractions.end(), 0.0);
    // A block that is all pore has no solid to overfill. Its fractions pass unchecked, and its
    // mineral amounts come out as 0.
    if (solid > 0 && overfills_the_solid(sum)) {
        throw Error(minerals.overfilled_at,
                    "with this record, the volume fractions of mineral zone " +
                        std::to_string(zone_number) + " add up to " + shortest_text(sum) +
                        ", but they are shares of the solid and leave it no room above 1");
    }
    for (std::size_t m = 0; m < fractions.size(); ++m) {
        state.mineral[m] = solid * fractions[m] / system.minerals[m].molar_volume;
    }
    state.initial_mineral = state.mineral;
    state.inert_fraction = (1 - sum) * solid;
}

void BlockFiller::add_gases(const std::vector<double>& pressures) const {
    for (std::size_t g = 0; g < pressures.size(); ++g) {
        // A pressure of 0 in the zone keeps the one that the water brought.
        if (pressures[g] > 0) state.gas_pressure[g] = pressures[g];
        // Ideal gas, per volume of the block: porosity 0.2 and liquid saturation 0.5 leave 0.1 of
        // it to gas, so 1 bar gives 0.1 / 24.8, about 0.004 mol per litre.
        state.gas_amount[g] =
            pressures[g] / gas_molar_volume * porosity * (1 - flow.liquid_saturation);
    }
}

// Works in up to three stages: no sites, nothing more to do; sites but no water or no pores, all
// sites stay free; otherwise the sites are shared out between the free ones and the surface
// complexes. The first two return empty iteration counts, which the caller adds up like the
// others.
SurfaceIterations BlockFiller::add(const SurfaceZone& surface) const {
    const ChemicalSystem& system = reports.system;
    setting.surface_sites = surface.sites;
    if (surface.sites == 0) return {};

    const auto site = free_site_of(system);
    if (!site) {
        throw Error(surface.where, "a zone with surface sites needs the primary species 'XOH'");
    }
    // All sites start out free. The total keeps this value, while the solution below lowers only
    // the molality to the sites that remain free.
    state.total[*site] = state.molality[*site] = surface.sites;
    if (!water || porosity <= 0) return {};

    // Solid per volume of pores: porosity 0.2 gives the ratio 0.8 / 0.2 = 4. The return above
    // keeps the porosity in the divisor over 0.
    setting.sorbent_area =
        (1 - porosity) * surface.specific_surface * 100 * sorbent_density / porosity;
    const InitialSurface solved =
        equilibrate_surface(system, limits, *water, surface.sites, setting.sorbent_area);
    require_solved(reports, solved, surface.where);
    state.molality[*site] = solved.free_sites;
    state.sorbed = solved.sorbed;
    state.surface_potential = solved.potential;
    return solved.iterations;
}

void BlockFiller::add(const ExchangeZone& exchange) const {
    // The capacity is stored even when nothing can be solved; the exchanged amounts then stay 0.
    state.exchange_capacity = exchange.capacity;
    if (!water || porosity <= 0 || exchange.capacity == 0) return;

    // The exchanger is never empty: that of a dry block holds what it would hold in full pores of
    // its water, and so gives back its cations when water returns.
    const bool wet = flow.liquid_saturation > limits.min_saturation;
    note_exchange_unit(reports.files.versions);
    const InitialExchanger solved = equilibrate_exchanger(
        reports.system, *water, exchange.capacity, porosity, wet ? flow.liquid_saturation : 1);
    require_solved(reports, solved, exchange.where);
    state.exchanged = solved.exchanged;
}

}  // namespace

// The porosity and flow lists need an entry for every block in solute.zones, as they are indexed
// without a check.
InitialChemistry fill_blocks(const SoluteInput& solute, const Waters& waters, const Zones& zones,
                             std::span<const double> porosity, std::span<const ElementFlow> flow,
                             SolverReports reports) {
    const ChemicalSystem& system = reports.system;
    InitialChemistry initial{.boundary_waters = waters.boundary,
                             .one_co2_zone = zones.co2_records == 1};
    // Without any counts there is no largest element to read, and the mean would divide by 0.
    if (const std::vector<int>& counts = waters.iterations; !counts.empty()) {
        initial.most_water_iterations = *std::max_element(counts.begin(), counts.end());
        initial.mean_water_iterations =
            std::accumulate(counts.begin(), counts.end(), 0.0) / static_cast<double>(counts.size());
    }

    for (std::size_t n = 0; n < solute.zones.size(); ++n) {
        const ZoneNumbers& numbers = solute.zones[n];
        // The references to the setting and the state hold only during this turn of the loop: the
        // next emplace_back may move the elements of either list.
        const BlockFiller block{
            .reports = reports,
            .limits = solute.options.limits,
            .porosity = porosity[n],
            .flow = flow[n],
            .water = find_zone(waters.initial, numbers[zone::initial_water]),
            .setting = initial.settings.emplace_back(setting_of(numbers, system, waters, zones)),
            .state = initial.states.emplace_back(empty_state(system))};

        if (block.water) block.add_water();
        if (const auto* minerals = find_zone(zones.minerals, numbers[zone::minerals])) {
            block.add(*minerals, numbers[zone::minerals]);
        } else if (solute.options.coupling.medium_change != CouplingOptions::MediumChange::none) {
            block.state.inert_fraction = 1 - porosity[n];  // or its porosity would jump to 1
        }
        if (const auto* gases = find_zone(zones.gas_pressures, numbers[zone::gases])) {
            block.add_gases(*gases);
        }
        if (const auto* surface = find_zone(zones.surfaces, numbers[zone::surface])) {
            initial.surface_iterations.add(block.add(*surface));
        }
        if (const auto* exchange = find_zone(zones.exchange, numbers[zone::exchange])) {
            block.add(*exchange);
        }
    }
    return initial;
}

}  // namespace quarzel::chemistry
