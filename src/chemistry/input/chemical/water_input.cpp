#include "chemistry/input/chemical/water_input.h"

#include <algorithm>
#include <limits>
#include <map>

#include "chemistry/input/chemical/chemical_records.h"
#include "records/text.h"

namespace quarzel::chemistry {
namespace {

constexpr int max_boundary_waters = 200;
constexpr int fixed_by_phase = 2;  // icon

/// icon: what the record fixes of its primary.
constexpr Range constraint_type_range = {{.low = 1, .high = 1, .meaning = "a total"},
                                         {.low = 2, .high = 2, .meaning = "a mineral or gas"},
                                         {.low = 3, .high = 3, .meaning = "an activity"},
                                         {.low = 4, .high = 4, .meaning = "charge balance"}};
/// The speciation works in the logarithms of the free molalities and of fixed activities, so
/// neither a guess nor an activity can start at or below 0.
constexpr Range guess_range = Range::above(0);
constexpr Range activity_range = Range::above(0);
/// The total of a component, mol per kg of water, where no species of the system holds it with a
/// negative coefficient: a sum of molalities, never below 0. The total of H+, say, may be.
constexpr Range total_range = Range::at_least(0);
/// The value of H2O: the mass of water, kg, that the totals are given in.
constexpr Range water_mass_range = Range::above(0);
/// The temperature of a water, degrees C.
constexpr Range temperature_range = Range::above(-273.15);

ConstraintRecord read_constraint(FreeRecord& record, const WaterLabel& label) {
    ConstraintRecord constraint{read_name(record)};
    constraint.type =
        record.integer(label.text() + ": the type (icon) of " + in_quotes(constraint.name.text),
                       unless_closing(constraint.name, constraint_type_range));
    constraint.guess = record.real("guess");
    constraint.value = record.real("value");
    constraint.phase = read_name(record);
    constraint.target = record.real("target");
    return constraint;
}

Constraint::Kind kind_of(int type) {
    switch (type) {
        case 1:
            return Constraint::Kind::total;
        case 3:
            return Constraint::Kind::activity;
        case 4:
            return Constraint::Kind::charge_balance;
        default:
            return Constraint::Kind::none;
    }
}

/// Finds the mineral or the gas that fixes the primary.
void fix_by_phase(const ConstraintRecord& record, std::size_t primary, const ChemicalSystem& system,
                  InputLogs logs, Constraint& constraint) {
    const std::string& species = record.name.text;
    const std::string& phase = record.phase.text;
    const Reaction* reaction = nullptr;
    if (const auto gas = find_named(system.gases, phase)) {
        constraint.kind = Constraint::Kind::gas;
        constraint.phase = *gas;
        reaction = &system.gases[*gas].reaction;
    } else if (const auto mineral = find_named(system.minerals, phase)) {
        constraint.kind = Constraint::Kind::mineral;
        constraint.phase = *mineral;
        reaction = &system.minerals[*mineral].reaction;
    }

    const std::string fixed_by = in_quotes(species) + " is fixed by " + in_quotes(phase);
    if (!reaction) {
        logs.tell();
        logs.tell("water composition: ", shown(species), "icon=2",
                  " cannot find mineral or gas specified to fix this species");
        throw Error(record.phase.where, fixed_by + ", which is no mineral or gas of the system");
    }
    if (std::none_of(reaction->terms.begin(), reaction->terms.end(),
                     [&](const Term& term) { return term.primary == primary; })) {
        logs.tell();
        logs.tell("water composition: ", shown(species), "fixed by ", shown(phase),
                  " the mineral or gas specified does not contain ", shown(species));
        throw Error(record.phase.where, fixed_by + ", which does not contain it");
    }
}

/// Whether some aqueous or surface species holds the primary with a negative coefficient, so that
/// its total may lie below 0.
bool may_total_below_zero(const ChemicalSystem& system, std::size_t primary) {
    const auto takes_from = [&](const Reaction& reaction) {
        return std::any_of(reaction.terms.begin(), reaction.terms.end(), [&](const Term& term) {
            return term.primary == primary && term.coefficient < 0;
        });
    };
    return std::any_of(system.complexes.begin(), system.complexes.end(), takes_from) ||
           std::any_of(system.surface_complexes.begin(), system.surface_complexes.end(),
                       [&](const SurfaceComplex& complex) { return takes_from(complex.reaction); });
}

/// The water starts at its own molality, and a surface site that is given no guess at 1e-10. A
/// water that is not speciated uses neither guesses nor activities.
void check_constraint(const ConstraintRecord& record, std::size_t primary,
                      const ChemicalSystem& system, const WaterLabel& label, bool speciated) {
    const std::string species = in_quotes(record.name.text);
    const auto check = [&](std::string_view field, double value, const Range& range,
                           std::string_view note = {}) {
        if (range.holds(value)) return;
        throw Error(record.name.where, label.text() + ": the " + std::string(field) + " of " +
                                           species + std::string(note) + ": " +
                                           range.refusal(value));
    };
    const Constraint::Kind kind = kind_of(record.type);
    const bool free_of_negative_terms =
        primary != system.special.water && !may_total_below_zero(system, primary);
    if (kind == Constraint::Kind::total && free_of_negative_terms) {
        check("total", record.value, total_range);
    }
    // A water that is not speciated goes into the blocks with its values as totals, whatever
    // their types.
    if (kind != Constraint::Kind::total && !speciated && free_of_negative_terms) {
        check("value", record.value, total_range, ", a total where the water is not speciated");
    }
    if (!speciated) return;
    const bool starts_itself =
        primary == system.special.water || primary == system.special.surface_site;
    if (!starts_itself) check("guess", record.guess, guess_range);
    if (kind == Constraint::Kind::activity) check("activity", record.value, activity_range);
}

std::vector<Constraint> read_constraints(InputFile& file, const ChemicalSystem& system,
                                         const WaterLabel& label, bool speciated) {
    std::vector<Constraint> constraints(system.primary_count);
    std::vector<int> times_given(system.primary_count);
    const auto read_entry = [&](FreeRecord& record) { return read_constraint(record, label); };
    while (const auto record = next_echoed(file, "water", read_entry)) {
        const auto primary = find_named(system.species, record->name.text);
        if (!primary || *primary >= system.primary_count) {
            file.warn("water records of no primary species", record->name.where,
                      label.text() + ": " + in_quotes(record->name.text) +
                          " is no primary species of the system; its record is ignored");
            continue;
        }
        ++times_given[*primary];
        Constraint& constraint = constraints[*primary];
        constraint = {.kind = kind_of(record->type),
                      .guess = record->guess,
                      .value = record->value,
                      .target = record->target};
        if (record->type == fixed_by_phase) {
            fix_by_phase(*record, *primary, system, file.logs(), constraint);
        }
        check_constraint(*record, *primary, system, label, speciated);
    }
    for (std::size_t i = 0; i < system.primary_count; ++i) {
        if (times_given[i] == 1) continue;
        file.logs().tell("error in number of primary species in zone=", label.type);
        throw file.error(label.text() + " has " +
                         (times_given[i] == 0 ? "no record" : "more than one record") + " for " +
                         in_quotes(system.species[i].name));
    }
    return constraints;
}

/// The totals come as moles in so many kilograms of water as the record of H2O gives.
void scale_to_one_kilogram(WaterInput& water, const ChemicalSystem& system) {
    Constraint& solvent = water.constraints[system.special.water];
    const double mass = solvent.value;
    if (!water_mass_range.holds(mass)) {
        throw Error(water.where, water.label.text() + ": the value of " +
                                     in_quotes(system.species[system.special.water].name) +
                                     " is its mass in kg: " + water_mass_range.refusal(mass));
    }
    for (Constraint& constraint : water.constraints) {
        if (constraint.kind == Constraint::Kind::total) constraint.value /= mass;
    }
    solvent.value = water_molality;
}

/// The numbers of waters, and the record that gives them.
struct WaterCounts {
    int initial = 0;
    int boundary = 0;
    Location where;
};

/// Where the input has fewer waters than it counts, the next section begins where a water should,
/// and its first word is no number.
int read_type(FreeRecord& record, const WaterLabel& label, const WaterCounts& counts) {
    const std::string type = record.text("iwtype");
    if (!parse_real(type, 0)) {
        throw UnreadableValue(
            record.where(),
            "the input has fewer waters than the " + std::to_string(counts.initial) +
                " initial and " + std::to_string(counts.boundary) + " boundary waters that line " +
                std::to_string(counts.where.line) + " counts: " + label.text() +
                " should begin here, but \"" + type + "\" is no type number (iwtype)");
    }
    const std::optional<int> number = parse_integer(type);
    if (!number) throw UnreadableValue(record.where(), "iwtype: " + not_a("whole number", type));
    return *number;
}

WaterInput read_water(InputFile& file, const ChemicalSystem& system, WaterLabel label,
                      const WaterCounts& counts, bool speciated) {
    const std::string_view read_error = "error reading initial water zone=";
    file.on_read_error(read_error, label.type);
    FreeRecord record = file.record("a water");
    label.type = read_type(record, label, counts);
    file.on_read_error(read_error, label.type);
    WaterInput water{label,
                     record.real("the temperature of " + label.text(), temperature_range),
                     {},
                     record.where()};
    file.echo().print("\n {A} Water Type = {I3}\n water temperature (C)= {F7.2}",
                      label.boundary ? "Boundary (+ injection)" : "Initial", label.type,
                      water.temperature);

    file.copy_text(1, "the species of a water");
    water.constraints = read_constraints(file, system, label, speciated);
    scale_to_one_kilogram(water, system);
    return water;
}

WaterCounts read_all(InputFile& file, const ChemicalSystem& system, bool speciate_boundary_waters,
                     const TakeWater& take) {
    constexpr int any = std::numeric_limits<int>::max();
    file.on_read_error({"error reading chemical control parameters"});
    file.copy_text(2, "the waters");
    FreeRecord record = file.record("the numbers of waters");
    const int initial_count = read_count(record, "the number of initial waters", any);
    const int boundary_count = read_count(record, "the number of boundary waters", any);
    WaterCounts counts{initial_count, boundary_count, record.where()};
    file.echo().print(
        " number of initial-water types= {I3}\n number of boundary (+ injecting) water types= {I3}",
        initial_count, boundary_count);
    if (boundary_count > max_boundary_waters) {
        for (Printer* out : {&file.logs().run_log, &file.echo()}) {
            out->print(
                "\n Error: MBOUND(parameter of adjustable array)\n   should be great than____{I4}",
                boundary_count);
        }
        throw record.error("there can be at most 200 boundary waters, not " +
                           std::to_string(boundary_count));
    }

    // Until its type is read, a water goes by its place in the list.
    std::map<int, Location> initial_types;
    for (const bool boundary : {false, true}) {
        for (int i = 0; i < (boundary ? boundary_count : initial_count); ++i) {
            const bool speciated = !boundary || speciate_boundary_waters;
            const WaterInput water = read_water(file, system, {boundary, i + 1}, counts, speciated);
            if (!boundary) {
                const auto [earlier, first] = initial_types.emplace(water.label.type, water.where);
                if (!first) {
                    file.warn("initial waters given twice", water.where,
                              water.label.text() + " is given twice, first on line " +
                                  std::to_string(earlier->second.line) +
                                  "; the later one sets its blocks");
                }
            }
            take(water);
        }
    }
    file.echo().line();
    return counts;
}

/// Whether the next lines hold a water rather than the heading of the mineral zones: its type and
/// temperature, a line of text, and the record of a primary species, where the count of the zones
/// should stand.
bool a_water_follows(Reader ahead, const ChemicalSystem& system) {
    try {
        FreeRecord head(ahead, "a water");
        const bool typed = parse_integer(head.text("iwtype")).has_value() &&
                           parse_real(head.text("temperature"), 0).has_value();
        ahead.next("the species of a water");
        FreeRecord first(ahead, "a primary species");
        const std::string name = read_name(first).text;
        const auto primary = find_named(system.species, name);
        return typed && primary && *primary < system.primary_count;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

void read_waters(Reader& in, const ChemicalSystem& system, bool speciate_boundary_waters,
                 InputLogs logs, const TakeWater& take) {
    InputFile file(InputFile::Kind::chemical_input, in, logs);
    const WaterCounts counts =
        file.read([&] { return read_all(file, system, speciate_boundary_waters, take); });
    if (a_water_follows(in, system)) {
        Reader ahead = in;
        ahead.next("a water");
        throw ahead.error("the input has more waters than the " + std::to_string(counts.initial) +
                          " initial and " + std::to_string(counts.boundary) +
                          " boundary waters that line " + std::to_string(counts.where.line) +
                          " counts: another one begins here, where the mineral zones should");
    }
}

}  // namespace quarzel::chemistry
