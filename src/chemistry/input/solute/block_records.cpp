/*
 * Reads two lists of solute.inp, the zones of the blocks and the blocks with external gas. Both
 * run through read_block_records, which hands over one record at a time until a blank name, and
 * both use index_of to turn a name into a position in the mesh. They differ on a name that the
 * mesh lacks: a zone record is skipped with a warning, an external-gas record stops the reading.
 */
#include "chemistry/input/solute/block_records.h"

#include <algorithm>
#include <unordered_map>

#include "records/text.h"

namespace quarzel::chemistry {
namespace {

constexpr std::size_t max_external_gas_blocks = 100;

/// The first block of each name.
std::unordered_map<std::string_view, std::size_t> index_of(std::span<const Element> elements) {
    // The keys are views of the names in the elements, so the elements must stay in place while
    // the index is in use. emplace does not replace a key that is there, which is why the first of
    // two equal names wins.
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t n = 0; n < elements.size(); ++n) index.emplace(elements[n].name, n);
    return index;
}

/// IZIW to IZPP: a zone of chemical.inp; in a zone record 0 takes the default, and in the default
/// record it gives a block none.
constexpr Range zone_number_range = Range::at_least(0);
/// IZKD: as the others, and a negative one gives a block neither sorption nor decay.
constexpr Range sorption_zone_range = {
    {.high = 0, .high_included = false, .meaning = "neither sorption nor decay"},
    {.low = 0, .meaning = "a Kd zone, or 0"}};

ZoneNumbers read_zone_numbers(Record& record) {
    ZoneNumbers numbers;
    constexpr std::string_view names[zone::count] = {"IZIW", "IZBW", "IZMI", "IZGS",
                                                     "IZAD", "IZEX", "IZPP", "IZKD"};
    // The same number picks the name and the place in the result, so the names must stand in the
    // order of the zone constants.
    for (std::size_t kind = 0; kind < zone::count; ++kind) {
        numbers[kind] = record.integer(
            5, names[kind], kind == zone::sorption ? sorption_zone_range : zone_number_range);
    }
    return numbers;
}

/// The number of further blocks that a zone record sets.
constexpr Range further_blocks_range = Range::at_least(0);
/// pegb: the partial pressures of the external gas, bar. The value before them (vegb) has no
/// effect.
constexpr Range external_pressure_range = Range::at_least(0);

/// Hands each record and its block name to `read_record`, until the name is blank.
template <typename ReadRecord>
void read_block_records(Reader& in, const std::string& what, ReadRecord read_record) {
    // The line that opens the section is taken and dropped; the records start on the one after it.
    in.next(what);
    while (true) {
        Record record = in.next("the blank line that ends " + what);
        const std::string name = record.text(5);
        if (is_blank(name)) return;
        read_record(record, name);
    }
}

}  // namespace

BlockZones read_block_zones(Reader& in, Printer& out, std::span<const Element> elements) {
    in.next("the default zones");
    Record default_record = in.next("the default zones");
    const ZoneNumbers defaults = read_zone_numbers(default_record);
    echo_default_zones(out, defaults);

    const auto index = index_of(elements);
    // Every block starts from the defaults, so those that no record names are complete already.
    std::vector<ZoneNumbers> zones(elements.size(), defaults);
    ZonePlaces default_places;
    default_places.fill(default_record.where());
    std::vector<ZonePlaces> places(elements.size(), default_places);
    read_block_records(in, "the zones", [&](Record& record, const std::string& name) {
        const int further = record.integer(5, "number of further blocks", further_blocks_range);
        const long long step = record.integer(5, "index increment");
        ZoneNumbers numbers = read_zone_numbers(record);
        ZonePlaces given_at = default_places;
        for (std::size_t kind = 0; kind < zone::count; ++kind) {
            // A 0 takes both the number and the place of the default record. Any other number is
            // marked with this record, so that each zone number can be traced to the line that
            // gave it.
            if (numbers[kind] == 0) {
                numbers[kind] = defaults[kind];
            } else {
                given_at[kind] = record.where();
            }
        }
        const auto found = index.find(name);
        // The numbers have been read by now, so a malformed or out-of-range one is an error even
        // for an unknown block.
        if (found == index.end()) {
            return record.warn(
                "zone records of an unknown block",
                "block '" + name + "' is not in the mesh; its zone record is ignored");
        }

        const auto first = static_cast<long long>(found->second);
        // Checking the last block is enough, since the first is in the mesh and the others lie
        // between them. Position 4 with 3 further blocks and step -2 ends at -2 and is refused.
        // The product is taken in long long, as two five-column numbers can reach 99999 * 99999,
        // too much for a 32-bit int.
        if (const long long last = first + further * step; last < 0 || last >= std::ssize(zones)) {
            throw record.error("the blocks that follow '" + name + "' run out of the mesh");
        }
        // Position 10 with 2 further blocks and step 5 sets 10, 15 and 20. Where records overlap,
        // the later one wins.
        for (int i = 0; i <= further; ++i) {
            zones[first + i * step] = numbers;
            places[first + i * step] = given_at;
        }
    });
    echo_zones(out, elements, zones);
    return {std::move(zones), std::move(places), default_record.where()};
}

std::vector<ExternalGasBlock> read_external_gas(Reader& in, Printer& out,
                                                std::span<const Element> elements) {
    echo_heading(out, "Blocks connected to external gas:", 33);
    const auto index = index_of(elements);
    std::vector<ExternalGasBlock> blocks;
    read_block_records(in, "the external-gas blocks", [&](Record& record, const std::string& name) {
        ExternalGasBlock block{.volume = record.real(e10_3, "vegb")};
        for (double& pressure : block.pressures) {
            pressure = record.real(e10_3, "pegb", external_pressure_range);
        }
        // Echoed before the checks, so that a refused record still shows in the output.
        out.print("  {A5,5E10.3}", name, block.volume, block.pressures);

        const std::string subject = "external-gas block '" + name + "' is ";
        const auto found = index.find(name);
        if (found == index.end()) throw record.error(subject + "not in the mesh");
        // Tested before the block is added: the hundredth still fits, the next is refused.
        if (blocks.size() == max_external_gas_blocks) {
            throw record.error(subject + "one more than the 100 allowed");
        }
        block.block = found->second;
        blocks.push_back(block);
    });
    return blocks;
}

}  // namespace quarzel::chemistry
