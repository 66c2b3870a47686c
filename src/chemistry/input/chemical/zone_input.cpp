#include "chemistry/input/chemical/zone_input.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

#include "chemistry/input/chemical/chemical_records.h"
#include "chemistry/medium/permeability.h"
#include "records/text.h"

namespace quarzel::chemistry {
namespace {

constexpr int max_sorption_zones = 30;

/// How the reports speak of one kind of zone.
struct ZoneKind {
    std::string_view name;
    std::string_view read_error;
    std::string_view number_echo;  // empty where the number shares its record with the zone's data
    std::optional<int> highest_number;

    void expect(InputFile& file, int number) const {
        if (read_error.ends_with('=')) return file.on_read_error(read_error, number);
        file.on_read_error({std::string(read_error)});
    }

    void check(const FreeRecord& record, int number) const {
        if (!highest_number || (number >= 1 && number <= *highest_number)) return;
        throw record.error(std::string(name) + " zone " + std::to_string(number) +
                           " is not in 1 to " + std::to_string(*highest_number));
    }
};

constexpr ZoneKind mineral_kind{"mineral",
                                "error reading initial mineral zone=", " MINERAL ZONE= {I3}"};
constexpr ZoneKind gas_kind{"gas", "error reading initial gas zone=", " gas ZONE= {I3}"};
constexpr ZoneKind permeability_kind{"permeability",
                                     "error reading permeability-porosity zone=", " {I3}"};
constexpr ZoneKind surface_kind{"adsorption", "error reading initial surface adsorption zone="};
constexpr ZoneKind sorption_kind{"Kd", "error reading Kd zone", " Kd ZONE= {I3}",
                                 max_sorption_zones};
constexpr ZoneKind exchange_kind{"cation-exchange", "error reading initial cation exchange zone="};

/// The second line of a heading is either plain text or one free-format value.
enum class Heading { text, label };

/// How many zones of a kind the input counts, and where.
struct ZoneCount {
    int count = 0;
    Location where;
    bool placeholder = false;  // one zone that stands in the place of none
};

ZoneCount read_zone_count(InputFile& file, const ZoneKind& kind, Heading heading) {
    const std::string zones = std::string(kind.name) + " zones";
    const bool one_record_each = kind.number_echo.empty();
    kind.expect(file, 0);
    file.copy_text(heading == Heading::text ? 2 : 1, "the " + zones);
    if (heading == Heading::label) {
        file.echo().line(file.record("the " + zones).text("heading").substr(0, 100));
    }

    if (one_record_each) file.on_read_error({"error reading chemical control parameters"});
    const std::string what = "the number of " + zones;
    FreeRecord record = file.record(what);
    const int count = read_count(record, what, std::numeric_limits<int>::max());
    file.echo().print(" total number of {A}= {I3}", zones, count);
    return {count, record.where()};
}

/// Whether the line holds whole numbers and reals in this order, and nothing more.
bool holds_numbers(const Record& line, std::size_t count) {
    const std::vector<std::string> values = first_values(line);
    if (values.size() != count || !parse_integer(values.front())) return false;
    return std::all_of(values.begin(), values.end(),
                       [](const std::string& value) { return parse_real(value, 0).has_value(); });
}

/// Whether the lines ahead hold one more zone of the kind than the count gives, where the next
/// section should begin: a zone number alone, a line of text and a record of the zone
/// (`fits_first_record`), or for zones of one record each, a record of `numbers` numbers.
using FitsRecord = std::function<bool(const Record&)>;

bool another_zone_follows(InputFile& file, const ZoneKind& kind,
                          const FitsRecord& fits_first_record, std::size_t numbers) {
    Reader ahead = file.ahead();
    if (ahead.at_end()) return false;
    const Record first = ahead.next("a zone");
    if (kind.number_echo.empty()) return holds_numbers(first, numbers);
    if (!holds_numbers(first, 1) || ahead.at_end()) return false;
    ahead.next("the data of a zone");
    return !ahead.at_end() && fits_first_record(ahead.next("the data of a zone"));
}

/// Whether the line begins with one of the names.
template <typename Items>
auto begins_with_one_of(const Items& items) {
    return [&items](const Record& line) {
        const std::vector<std::string> values = first_values(line);
        return !values.empty() && find_named(items, values.front()).has_value();
    };
}

/// Reads the number of each zone, and then the rest by `read_zone(number, its record)`. Of two
/// zones with one number, the later counts. Where the input holds fewer zones than it counts, the
/// next section begins where a zone should, and its first word is no number.
template <typename ReadZone>
auto read_each_zone(InputFile& file, const ZoneKind& kind, const ZoneCount& counted,
                    ReadZone read_zone) {
    std::map<int, std::invoke_result_t<ReadZone, int, FreeRecord&>> zones;
    std::map<int, Location> given_at;
    for (int i = 0; i < counted.count; ++i) {
        kind.expect(file, i + 1);
        FreeRecord record = file.record("the end of the " + std::string(kind.name) + " zones");
        const std::string given = record.text("zone number");
        const std::optional<int> number = parse_integer(given);
        if (!number && parse_real(given, 0)) {
            throw UnreadableValue(record.where(), "zone number: " + not_a("whole number", given));
        }
        if (!number) {
            std::string reason =
                counted.placeholder
                    ? "with 0 " + std::string(kind.name) + " zones, one zone of one record"
                    : "the input has fewer " + std::string(kind.name) + " zones than the " +
                          std::to_string(counted.count) + " that line " +
                          std::to_string(counted.where.line) + " counts: zone " +
                          std::to_string(i + 1);
            reason += " should begin here, but \"" + given + "\" is no zone number";
            throw UnreadableValue(record.where(), reason);
        }
        kind.expect(file, *number);
        kind.check(record, *number);
        if (const auto [earlier, first] = given_at.emplace(*number, record.where()); !first) {
            file.warn("zones given twice", record.where(),
                      std::string(kind.name) + " zone " + std::to_string(*number) +
                          " is given twice, first on line " + std::to_string(earlier->second.line) +
                          "; the later one counts");
        }
        if (!kind.number_echo.empty()) {
            file.echo().print(kind.number_echo, *number);
            file.copy_text(1, "the data of a zone");
        }
        zones[*number] = read_zone(*number, record);
    }
    return zones;
}

/// Refuses one more zone than the count gives, where the next section should begin.
void refuse_uncounted_zone(InputFile& file, const ZoneKind& kind, const ZoneCount& counted,
                           const FitsRecord& fits_first_record, std::size_t numbers = 0) {
    if (!another_zone_follows(file, kind, fits_first_record, numbers)) return;
    Reader ahead = file.ahead();
    ahead.next("a zone");
    throw ahead.error("the input has more " + std::string(kind.name) + " zones than the " +
                      std::to_string(counted.count) + " that line " +
                      std::to_string(counted.where.line) + " counts: another one begins here");
}

/// Where there are no zones of a kind, one zone with one record still stands in their place.
template <typename ReadEntry>
void skip_placeholder(InputFile& file, ZoneKind kind, ReadEntry read_entry) {
    kind.highest_number.reset();
    read_each_zone(file, kind, {1, file.where(), true}, [&](int, FreeRecord&) {
        FreeRecord record = file.record("the data of a zone");
        echo(file.echo(), read_entry(record));
        return true;
    });
}

/// A mineral's share of the solid, a fraction of its volume.
constexpr Range volume_fraction_range = Range::fraction();
/// A gas's partial pressure, bar.
constexpr Range partial_pressure_range = Range::at_least(0);

AmountRecord read_amount(FreeRecord& record, std::string_view amount, const Range& range) {
    Name name = read_name(record);
    const double value = record.real(std::string(amount) + " of " + in_quotes(name.text),
                                     unless_closing(name, range));
    return {std::move(name), value};
}

AmountRecord read_share(FreeRecord& record) {
    return read_amount(record, "the volume fraction", volume_fraction_range);
}

AmountRecord read_pressure(FreeRecord& record) {
    return read_amount(record, "the partial pressure", partial_pressure_range);
}

/// Refuses a name that a zone gives twice: the later record would silently replace the first.
void check_once(std::vector<Name>& given, const Name& name, std::string_view zone, int number) {
    for (const Name& earlier : given) {
        if (earlier.text != name.text) continue;
        throw Error(name.where, in_quotes(name.text) + " is given twice in " + std::string(zone) +
                                    " zone " + std::to_string(number) + ", first on line " +
                                    std::to_string(earlier.where.line));
    }
    given.push_back(name);
}

Error not_in_system(InputFile& file, const Name& name, std::string_view kind,
                    std::string_view list) {
    file.echo().print("\n     {A} {A12} is not included in the list of {A} for the system", kind,
                      name.text, list);
    return {name.where,
            in_quotes(name.text) + " is not among the " + std::string(list) + " of the system"};
}

/// The grain radius, m, that stands for the surface while the mineral is absent.
constexpr Range grain_radius_range = Range::at_least(0);
/// The reactive surface area. The rate is proportional to it: a negative one would turn it around.
constexpr Range surface_area_range = Range::at_least(0);
/// The unit of the surface area.
constexpr Range area_unit_range = {{.low = 0, .high = 0, .meaning = "cm2/g of mineral"},
                                   {.low = 1, .high = 1, .meaning = "m2/m3, times 1.5"},
                                   {.low = 2, .high = 2, .meaning = "m2/m3 of mineral"}};

SurfaceAreaRecord read_surface_area(InputFile& file, const Name& mineral) {
    FreeRecord record = file.record("the surface of " + in_quotes(mineral.text));
    const std::string of_mineral = " of " + in_quotes(mineral.text);
    return {record.real("the grain radius" + of_mineral, grain_radius_range),
            record.real("the surface area" + of_mineral, surface_area_range),
            record.integer("the unit flag of the surface" + of_mineral, area_unit_range)};
}

/// Converts the area to m2 per m3 of mineral, which is what unit flag 2 gives.
ReactiveSurface decode(const SurfaceAreaRecord& record, const Mineral& mineral) {
    constexpr double per_gram_to_per_kilogram = 0.1;  // from cm2/g to m2/kg
    constexpr double factor_of_unit_1 = 1.5;
    double area = record.area;
    if (record.unit == 0) {
        area = area * mineral.molecular_weight * per_gram_to_per_kilogram / mineral.molar_volume;
    }
    if (record.unit == 1) area *= factor_of_unit_1;
    return {record.grain_radius, area};
}

MineralZone read_mineral_zone(InputFile& file, const ChemicalSystem& system, int number) {
    const auto read_entry = [](FreeRecord& record) {
        AmountRecord entry = read_share(record);
        record.real("third value");
        return entry;
    };
    std::vector<Name> given;
    MineralZone zone{.volume_fractions = std::vector<double>(system.minerals.size())};
    std::vector<SurfaceAreaRecord> areas(system.minerals.size());
    double sum = 0;  // as chemical.out shows it, with a twin counted twice
    bool overfilled = false;
    while (const auto entry = file.next_entry("mineral zone", read_entry)) {
        const Name& name = entry->name;
        if (!find_named(system.minerals, name.text)) {
            throw not_in_system(file, name, "Mineral", "minerals");
        }
        check_once(given, name, "mineral", number);
        for (std::size_t m = 0; m < system.minerals.size(); ++m) {
            if (system.minerals[m].name != name.text) continue;
            zone.volume_fractions[m] = entry->amount;
            sum += entry->amount;
            if (system.minerals[m].kinetics) areas[m] = read_surface_area(file, name);
        }
        const std::vector<double> held = held_fractions(zone.volume_fractions, system);
        const bool overfills = overfills_the_solid(std::accumulate(held.begin(), held.end(), 0.0));
        if (overfills && !overfilled) zone.overfilled_at = name.where;
        overfilled = overfills;
    }

    for (std::size_t m = 0; m < system.minerals.size(); ++m) {
        const Mineral& mineral = system.minerals[m];
        file.echo().print(" {A15,E10.4} {A}", mineral.name, zone.volume_fractions[m],
                          mineral.kinetics ? "kinetic " : "equilibrium");
        if (!mineral.kinetics) continue;
        echo(file.echo(), areas[m]);
        zone.surfaces.push_back(decode(areas[m], mineral));
    }
    file.echo().print(" Sum of mineral volume fractions in zone: {E10.4}", sum);
    return zone;
}

void read_mineral_zones(InputFile& file, const ChemicalSystem& system, Zones& zones) {
    const ZoneCount counted = read_zone_count(file, mineral_kind, Heading::text);
    const int count = counted.count;
    const FitsRecord names_a_mineral = begins_with_one_of(system.minerals);
    if (count == 0) {
        // A zone where the count gives none would be read as the placeholder, its first mineral
        // as the closing record.
        refuse_uncounted_zone(file, mineral_kind, counted, names_a_mineral);
        skip_placeholder(file, mineral_kind, [](FreeRecord& record) {
            return read_amount(record, "the value", Range::any());
        });
    }
    zones.minerals = read_each_zone(file, mineral_kind, counted, [&](int number, FreeRecord&) {
        return read_mineral_zone(file, system, number);
    });
    refuse_uncounted_zone(file, mineral_kind, counted, names_a_mineral);
}

void read_gas_zones(InputFile& file, const ChemicalSystem& system, std::vector<double> pressures,
                    Zones& zones) {
    const ZoneCount counted = read_zone_count(file, gas_kind, Heading::text);
    const int count = counted.count;
    const FitsRecord names_a_gas = begins_with_one_of(system.gases);
    if (count == 0) {
        // A zone where the count gives none would be read as the line of text in its place.
        refuse_uncounted_zone(file, gas_kind, counted, names_a_gas);
        file.text("the permeability zones");
    }
    zones.gas_pressures = read_each_zone(file, gas_kind, counted, [&](int number, FreeRecord&) {
        std::vector<Name> given;
        while (const auto entry = file.next_entry("gas zone", read_pressure)) {
            const auto gas = find_named(system.gases, entry->name.text);
            if (!gas) throw not_in_system(file, entry->name, "Gas", "gases");
            check_once(given, entry->name, "gas", number);
            pressures[*gas] = entry->amount;
            if (gas == system.special.co2_gas && entry->amount > 0) ++zones.co2_records;
        }
        for (std::size_t g = 0; g < pressures.size(); ++g) {
            echo(file.echo(), AmountRecord{{system.gases[g].name}, pressures[g]});
        }
        return pressures;
    });
    refuse_uncounted_zone(file, gas_kind, counted, names_a_gas);
}

void read_permeability_zones(InputFile& file, Zones& zones) {
    const ZoneCount counted = read_zone_count(file, permeability_kind, Heading::label);
    zones.permeability = read_each_zone(file, permeability_kind, counted, [&](int, FreeRecord&) {
        FreeRecord record = file.record("the permeability law");
        const Location where = record.where();
        PermeabilityLaw law{record.integer("law"), record.real("a1"), record.real("a2"), where};
        file.echo().print(" {I3,11X,E7.2,15X,E7.2}", law.number, law.a1, law.a2);
        return law;
    });
    refuse_uncounted_zone(file, permeability_kind, counted,
                          [](const Record& line) { return holds_numbers(line, 3); });
}

/// The specific surface of the sorbent, and the total of the surface sites, mol per kg of water.
constexpr Range specific_surface_range = Range::at_least(0);
constexpr Range sites_range = Range::at_least(0);

void read_surface_zones(InputFile& file, const ChemicalSystem& system, Zones& zones) {
    const bool diffuse_layer = system.surface_model == SurfaceModel::diffuse_layer;
    const ZoneCount counted = read_zone_count(file, surface_kind, Heading::label);
    file.copy_text(1, "the adsorption zones");
    zones.surfaces =
        read_each_zone(file, surface_kind, counted, [&](int number, FreeRecord& record) {
            const std::string of_zone = " of adsorption zone " + std::to_string(number);
            SurfaceZone zone{record.real("the specific surface" + of_zone, specific_surface_range),
                             record.real("the sites" + of_zone, sites_range), record.where()};
            // The potential of the diffuse layer is inversely proportional to the surface.
            if (diffuse_layer && zone.sites > 0 && zone.specific_surface == 0) {
                throw record.error("adsorption zone " + std::to_string(number) +
                                   " has sites but no specific surface, and the diffuse-layer "
                                   "model (iadmod 2) divides by it");
            }
            file.echo().print(" {I3,11X,E7.2,15X,E7.2}", number, zone.specific_surface, zone.sites);
            return zone;
        });
    refuse_uncounted_zone(file, surface_kind, counted, {}, 3);
}

/// Kd, l/kg: a negative one would take the species out of the water as it rises in it.
constexpr Range kd_range = Range::at_least(0);
/// With a Kd above 0, the second value is the density of the solid, kg/l. With a Kd of 0 it is the
/// retardation factor, at least 1, which is refused below with its own message.
constexpr Range solid_density_range = Range::at_least(0);

SorptionRecord read_sorption(FreeRecord& record) {
    SorptionRecord sorption{read_name(record)};
    const std::string of_species = " of " + in_quotes(sorption.name.text);
    sorption.kd = record.real("the Kd" + of_species, unless_closing(sorption.name, kd_range));
    sorption.density_or_retardation = record.real(
        (sorption.kd > 0 ? "the solid density" : "the retardation factor") + of_species,
        unless_closing(sorption.name, sorption.kd > 0 ? solid_density_range : Range::any()));
    return sorption;
}

std::vector<LinearSorption> read_sorption_zone(InputFile& file, const ChemicalSystem& system,
                                               int number) {
    std::vector<LinearSorption> zone(system.sorbing_components.size());
    std::vector<Name> given;
    while (const auto entry = next_echoed(file, "Kd zone", read_sorption)) {
        const std::string& name = entry->name.text;
        check_once(given, entry->name, "Kd", number);
        if (entry->kd == 0 && entry->density_or_retardation < 1) {
            file.echo().print_free("Error: Retardation factor mest be >=1");
            throw file.error("with a Kd of 0, the retardation factor of " + in_quotes(name) +
                             " must be at least 1");
        }
        if (std::count(system.sorption_names.begin(), system.sorption_names.end(), name) == 0) {
            file.echo().print_free("Error: The Kd species name is not correct");
            file.warn("Kd records of an unknown species", entry->name.where,
                      in_quotes(name) +
                          " is not in the list of species with Kd and decay; its Kd in this zone "
                          "is ignored");
        }
        for (std::size_t k = 0; k < zone.size(); ++k) {
            if (system.species[system.sorbing_components[k].primary].name != name) continue;
            zone[k] = {entry->kd, entry->density_or_retardation};
        }
    }
    return zone;
}

void read_sorption_zones(InputFile& file, const ChemicalSystem& system, Zones& zones) {
    const ZoneCount counted = read_zone_count(file, sorption_kind, Heading::text);
    const int count = counted.count;
    if (count > max_sorption_zones) {
        file.echo().print_free("Kd zone dimension (30) is not enough");
        throw file.error("there can be at most 30 Kd zones, not " + std::to_string(count));
    }
    const FitsRecord names_a_sorbed_species = [&](const Record& line) {
        const std::vector<std::string> values = first_values(line);
        return !values.empty() && std::ranges::count(system.sorption_names, values.front()) > 0;
    };
    if (count == 0) {
        refuse_uncounted_zone(file, sorption_kind, counted, names_a_sorbed_species);
        skip_placeholder(file, sorption_kind, [](FreeRecord& record) {
            return SorptionRecord{read_name(record), record.real("Kd"),
                                  record.real("second value")};
        });
    }
    zones.sorption = read_each_zone(file, sorption_kind, counted, [&](int number, FreeRecord&) {
        return read_sorption_zone(file, system, number);
    });
    refuse_uncounted_zone(file, sorption_kind, counted, names_a_sorbed_species);
}

/// CEC: the exchange capacity, meq per 100 g of solid.
constexpr Range exchange_capacity_range = Range::at_least(0);

void read_exchange_zones(InputFile& file, Zones& zones) {
    const ZoneCount counted = read_zone_count(file, exchange_kind, Heading::text);
    file.copy_text(1, "the cation-exchange zones");
    zones.exchange =
        read_each_zone(file, exchange_kind, counted, [&](int number, FreeRecord& record) {
            ExchangeZone zone{
                record.real("the CEC of cation-exchange zone " + std::to_string(number),
                            exchange_capacity_range),
                record.where()};
            file.echo().print(" {I3,11X,F5.2}", number, zone.capacity);
            return zone;
        });
    refuse_uncounted_zone(file, exchange_kind, counted, {}, 2);
}

}  // namespace

std::vector<double> held_fractions(std::vector<double> fractions, const ChemicalSystem& system) {
    for (const Mineral& mineral : system.minerals) {
        if (mineral.kinetics && mineral.kinetics->equilibrium_twin) {
            fractions[*mineral.kinetics->equilibrium_twin] = 0;
        }
    }
    return fractions;
}

Zones read_zones(Reader& in, const ChemicalSystem& system, std::vector<double> gas_pressures,
                 InputLogs logs) {
    InputFile file(InputFile::Kind::chemical_input, in, logs);
    Zones zones;
    file.read([&] {
        read_mineral_zones(file, system, zones);
        read_gas_zones(file, system, std::move(gas_pressures), zones);
        read_permeability_zones(file, zones);
        read_surface_zones(file, system, zones);
        read_sorption_zones(file, system, zones);
        read_exchange_zones(file, zones);
    });
    return zones;
}

void read_closing(Reader& in, InputLogs logs) {
    InputFile file(InputFile::Kind::chemical_input, in, logs);
    const std::string text = file.text("the closing 'end'");
    logs.echo.line(text);
    FreeRecord closing = file.record("the closing 'end'");
    const std::string last = closing.text("end");
    logs.echo.print_free(text);
    if (without_trailing_blanks(last) != "end") {
        return file.warn("chemical inputs without their closing 'end'", closing.where(),
                         in_quotes(last) +
                             " stands where the file closes with 'end'; the zones before it may "
                             "not be counted as meant");
    }
    for (Printer* out : {&logs.console, &logs.echo}) out->line("   --> read input data complete");
}

}  // namespace quarzel::chemistry
