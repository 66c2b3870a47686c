/*
 * Compares the zone numbers of each block with what chemical.inp gives, and tries the permeability
 * laws on the blocks before they are used. Both checks walk the blocks by one index n, which
 * solute.zones, solute.zone_places, the elements and the medium must share. What cannot be run is
 * thrown as an Error at the record to blame, so the first such finding ends the check. A default
 * that matches nothing goes to the warnings, and the walk goes on.
 */
#include "chemistry/input/zone_checks.h"

#include <algorithm>
#include <set>

#include "chemistry/medium/permeability.h"
#include "records/text.h"

namespace quarzel::chemistry {
namespace {

// Indexed by the zone constants, so the order here must follow theirs; otherwise a warning names
// the wrong field.
constexpr std::string_view field_names[zone::count] = {"IZIW", "IZBW", "IZMI", "IZGS",
                                                       "IZAD", "IZEX", "IZPP", "IZKD"};

template <typename Zone>
std::set<int> numbers_of(const std::map<int, Zone>& zones) {
    std::set<int> numbers;
    for (const auto& entry : zones) numbers.insert(entry.first);
    return numbers;
}

/// "1 initial water", "3 mineral zones", or "mineral zones 1, 2 and 5" where they are not
/// numbered from 1 on.
std::string what_is_given(const std::set<int>& numbers, std::string_view singular,
                          std::string_view plural) {
    if (numbers.empty()) return "no " + std::string(singular);
    // The set is sorted and holds no duplicates, so a first number of 1 and a last equal to the
    // size leave no gap. {1, 2, 3} passes and is only counted; {1, 2, 5} has 5 against a size of 3
    // and is listed.
    const bool from_one = *numbers.begin() == 1 && *numbers.rbegin() == std::ssize(numbers);
    if (from_one) {
        return std::to_string(numbers.size()) + " " +
               std::string(numbers.size() == 1 ? singular : plural);
    }
    std::string listed(numbers.size() == 1 ? singular : plural);
    std::size_t i = 0;
    for (const int number : numbers) {
        // {1, 2, 5} gives " 1", ", 2" and " and 5"; a lone {4} gives " 4" after the singular.
        listed += (i == 0                    ? " "
                   : i + 1 == numbers.size() ? " and "
                                             : ", ") +
                  std::to_string(number);
        ++i;
    }
    return listed;
}

struct KindOfZone {
    // Index into a block's numbers and places as well as into field_names.
    std::size_t kind;
    std::set<int> numbers;
    std::string_view singular, plural;
};

}  // namespace

void check_zone_numbers(const SoluteInput& solute, std::span<const Element> elements,
                        const Waters& waters, const Zones& zones, Warnings& warnings) {
    const std::set<int> waters_given = numbers_of(waters.initial);
    std::set<int> boundary_waters;
    // Boundary waters carry no number of their own: their position in the input, counted from 1,
    // is the number a block refers to.
    for (int j = 1; j <= std::ssize(waters.boundary); ++j) boundary_waters.insert(j);
    // The initial water is missing from this table because it has a stricter rule below: each
    // block must have one that exists.
    const KindOfZone others[] = {
        {zone::boundary_water, boundary_waters, "boundary water", "boundary waters"},
        {zone::minerals, numbers_of(zones.minerals), "mineral zone", "mineral zones"},
        {zone::gases, numbers_of(zones.gas_pressures), "gas zone", "gas zones"},
        {zone::surface, numbers_of(zones.surfaces), "adsorption zone", "adsorption zones"},
        {zone::exchange, numbers_of(zones.exchange), "cation-exchange zone",
         "cation-exchange zones"},
        {zone::permeability, numbers_of(zones.permeability), "permeability zone",
         "permeability zones"},
        {zone::sorption, numbers_of(zones.sorption), "Kd zone", "Kd zones"},
    };

    for (std::size_t n = 0; n < solute.zones.size(); ++n) {
        const ZoneNumbers& numbers = solute.zones[n];
        const ZonePlaces& places = solute.zone_places[n];
        const int water = numbers[zone::initial_water];
        if (water == 0) {
            throw Error(places[zone::initial_water],
                        "IZIW 0: block " + in_quotes(elements[n].name) +
                            " has no initial water; give it one in a zone record or the default");
        }
        // Unlike the other kinds, an unmatched initial water is an error even in a zone record.
        if (!waters_given.contains(water)) {
            throw Error(places[zone::initial_water],
                        "IZIW " + std::to_string(water) + ": chemical.inp gives " +
                            what_is_given(waters_given, "initial water", "initial waters"));
        }

        for (const KindOfZone& other : others) {
            const int number = numbers[other.kind];
            // A negative Kd number also stands for no zone. For the other kinds a negative number
            // is treated like any that matches nothing.
            const bool none = number == 0 || (other.kind == zone::sorption && number < 0);
            // In a zone record, where 0 takes the default, a number that matches no zone is how a
            // block is given none.
            const bool by_default = places[other.kind].line == solute.zone_defaults.line;
            // A warning needs all four: a number that asks for a zone, taken from the default
            // record, of a kind that chemical.inp has, and not among its numbers. With mineral
            // zones 1 and 2, a default IZMI of 3 is warned of; the same 3 in a zone record passes
            // silently.
            if (none || !by_default || other.numbers.empty() || other.numbers.contains(number)) {
                continue;
            }
            const std::string field(field_names[other.kind]);
            warnings.add("zone numbers that match no zone", places[other.kind],
                         field + " " + std::to_string(number) + ": chemical.inp gives " +
                             what_is_given(other.numbers, other.singular, other.plural) +
                             "; the blocks that take this default get none");
        }
    }
}

void check_permeability_laws(const SoluteInput& solute, const FlowModel& model, const Zones& zones,
                             const Medium& medium) {
    if (solute.options.coupling.medium_change == CouplingOptions::MediumChange::none) return;
    // Every law is checked here, even one that no block uses, and before the blocks, so that the
    // trial below starts from parameters the law can take.
    for (const auto& [number, law] : zones.permeability) {
        if (const auto flaw = flaw_in_parameters(law)) throw Error(law.where, *flaw);
    }
    for (std::size_t n = 0; n < solute.zones.size(); ++n) {
        const int number = solute.zones[n][zone::permeability];
        const auto law = zones.permeability.find(number);
        // A number without a law means that the block's permeability is not changed, so there is
        // nothing to try.
        if (law == zones.permeability.end()) continue;
        const PoreSpace initial{medium.porosity[n], medium.permeability[n]};
        if (const auto flaw = flaw_at_start(law->second, initial, model.rock_of(n))) {
            // The place is the law's record, not the block's, so the text has to name the block
            // and its IZPP.
            throw Error(law->second.where, "block " + in_quotes(model.mesh.elements[n].name) +
                                               " (IZPP " + std::to_string(number) + ") has " +
                                               *flaw);
        }
    }
}

}  // namespace quarzel::chemistry
