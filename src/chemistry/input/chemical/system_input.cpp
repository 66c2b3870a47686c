/*
 * Builds the ChemicalSystem from two inputs. The chemical input is read in file order into
 * SystemRecords: primaries, optional aqueous sections, minerals, gases, surface complexes and
 * decay records. The names gathered on the way form the Selection that read_database turns into
 * species, minerals and gases. The same InputFile then goes on to the exchangeable cations, which
 * wait until then because their check needs the charges of the species. Last, the records kept
 * aside are resolved against the finished system, mostly from names to indices, so these steps
 * must follow the database.
 */
#include "chemistry/input/chemical/system_input.h"

#include <algorithm>
#include <span>

#include "chemistry/input/chemical/chemical_records.h"
#include "chemistry/input/chemical/mineral_input.h"
#include "chemistry/input/database/database.h"
#include "chemistry/input/database/database_echo.h"
#include "records/text.h"

namespace quarzel::chemistry {
namespace {

constexpr ListLimit primary_limit{
    "primary species", 20,
    "\n Error: maximum number of component species\n (MPRI) was exceeded.  Current max= "};
constexpr ListLimit complex_limit{
    "aqueous complexes", max_complexes,
    "\n Error: maximum number of secondary species\n (MAQX) was exceeded.  Current max= ", true};
constexpr ListLimit gas_limit{
    "gases", 5, "\n Error: maximum number of gases (mgas) was\n  exceeded.  Current max= "};
constexpr ListLimit surface_limit{
    "surface complexes", 5,
    "\n Error: maximum number of ads. species (mads)\n was exceeded.  Current max= "};
// Carries no message text: read_decays compares the count itself and throws exceeded_by, without
// going through check.
constexpr ListLimit decay_limit{"species with Kd and decay", 20};
// The message is printed by read_exchanger itself, to the echo and the console, before it throws.
constexpr ListLimit cation_limit{
    "exchangeable cations", 5,
    "\n Error: maximum number of exchanged species \n (MEXC) was exceeded.  Current MEXC= "};

/// What chemical.inp says before the database is read.
struct SystemRecords {
    Selection selection;
    int aqueous_kinetics_count = 0;
    // In the same order as selection.minerals; add_mineral_behaviour later pairs record m with
    // system.minerals[m], so neither list may be reordered alone.
    std::vector<MineralRecords> minerals;
    // Each inner list holds positions in minerals, not names.
    std::vector<std::vector<std::size_t>> solid_solutions;
    // Keeps this value when no surface complex is listed, since the record with the model is then
    // not read.
    SurfaceModel surface_model = SurfaceModel::mass_action;
    // May hold repeated names and names that are no primary species; add_sorbing_components sorts
    // these out.
    std::vector<DecayRecord> decays;
};

// Compares exactly, case included, which is why callers that accept two spellings ask twice.
bool is_listed(std::span<const Name> names, std::string_view wanted) {
    return std::any_of(names.begin(), names.end(),
                       [&](const Name& name) { return name.text == wanted; });
}

/// A name is listed once: the system would otherwise count its species twice.
std::vector<Name> read_names(InputFile& file, const ListLimit& limit) {
    const auto read_entry = [](FreeRecord& record) { return NameRecord{read_name(record)}; };
    std::vector<Name> names;
    while (const auto entry = next_echoed(file, limit.list, read_entry)) {
        // Runs before the entry is stored, so the size passed is the number of names already
        // accepted.
        limit.check(file.logs(), names.size(), entry->name);
        if (is_listed(names, entry->name.text)) {
            throw Error(entry->name.where, in_quotes(entry->name.text) +
                                               " is listed twice among the " +
                                               std::string(limit.list));
        }
        names.push_back(entry->name);
    }
    return names;
}

std::vector<Name> read_primaries(InputFile& file) {
    std::vector<Name> primaries = read_names(file, primary_limit);
    // find_special_species later takes the index of water without a fallback, so a system without
    // it must be stopped here.
    if (!is_listed(primaries, "H2O") && !is_listed(primaries, "h2o")) {
        throw file.error("the primary species must include 'H2O'");
    }
    return primaries;
}

std::string read_label(InputFile& file) {
    // The padding to 25 serves the echo; the trailing blanks come off again below so that the
    // caller can compare the label with its fixed texts.
    const std::string label = padded(file.record("the minerals").text("heading"), 25);
    file.echo().print_free(label);
    return std::string(without_trailing_blanks(label));
}

/// nakin: the number of aqueous kinetic reactions.
constexpr Range aqueous_kinetics_range = Range::at_least(0);

/// The primaries, the two optional sections after them, and the heading of the minerals.
void read_aqueous_species(InputFile& file, SystemRecords& records) {
    const std::string species_error = "error reading aqueous species of the system";
    file.on_read_error({species_error});
    records.selection.primaries = read_primaries(file);

    file.on_read_error({"error reading aqueous kinetics of the system"});
    // This heading may open the aqueous kinetics, the aqueous complexes or the minerals. If it
    // matches neither of the first two, it counts as the heading of the minerals, and the reader
    // already stands at the first mineral.
    std::string label = read_label(file);
    if (label == "aqueous kinetics" || label == "AQUEOUS KINETICS") {
        records.aqueous_kinetics_count =
            file.record("the aqueous kinetics").integer("nakin", aqueous_kinetics_range);
        file.echo().print("{I3}", records.aqueous_kinetics_count);
        // Consumes the record that ends the section. Its text is not kept; the echo gets a fixed
        // mark.
        file.record("the end of the aqueous kinetics").text("name");
        file.echo().print_free("*");
        file.on_read_error({species_error});
        // Replaces the label, so that the complexes may follow the kinetics. The reverse order is
        // not recognised, because no label is tested after the complexes.
        label = read_label(file);
    }
    if (label == "aqueous complexes" || label == "AQUEOUS COMPLEXES") {
        file.on_read_error({species_error});
        records.selection.complexes = read_names(file, complex_limit);
        // The label read above was that of the complexes, so the heading of the minerals is still
        // ahead and must be passed over. Without this, read_minerals would begin on the heading.
        file.copy_text(1, "the minerals");
    }
}

/// Copies the heading of the gases to the echo. Where the heading is missing, the first gas, or the
/// '*' that closes the list, stands in its place: the closing mark is refused here, and the gas is
/// given back for the database to refuse.
Name read_gas_heading(InputFile& file) {
    const std::string text = file.text("the gases");
    file.echo().line(text);
    const Location where = file.where();
    // Looks for the asterisk within its quotes; a heading that begins with a bare asterisk passes.
    if (trimmed(text).starts_with(in_quotes("*"))) {
        throw Error(where,
                    "the heading of the gas list is missing: '*', which stands in its "
                    "place, closes the list");
    }
    // A blank line is a valid heading. The empty name keeps the location and gives the database
    // nothing to take for a gas.
    if (is_blank(text)) return {{}, where};
    try {
        // Parses the line a second time through a reader of its own, because the file has already
        // moved past it. Only the first value is wanted.
        Reader line(where.file, text);
        return {FreeRecord(line, "the gases").text("heading"), where};
    } catch (const UnreadableValue&) {
        return {{}, where};  // no name, so not a misplaced one
    }
}

/// iadmod: the model of surface complexation.
constexpr Range surface_model_range = {
    {.low = 0, .high = 0, .meaning = "mass action"},
    {.low = 2, .high = 2, .meaning = "mass action with a diffuse layer"}};

SurfaceModel read_surface_model(InputFile& file) {
    file.on_read_error({"error reading the model of surface complexes"});
    const int model =
        file.record("the surface model").integer("the surface model (iadmod)", surface_model_range);
    file.echo().print_free(model);
    // The range admits just 0 and 2, so whatever is not 0 here is 2. A further model would need a
    // case of its own.
    return model == 0 ? SurfaceModel::mass_action : SurfaceModel::diffuse_layer;
}

/// The decay constant, 1/s. A negative one selects the law exp(a - b/T) per day, whose
/// coefficients a and b chemical.inp cannot give: they are 0, and every negative value decays at
/// 1/86400 per second, which is warned of.
constexpr Range decay_constant_range = {
    {.high = 0, .high_included = false, .meaning = "the law in temperature"},
    {.low = 0, .meaning = "the decay constant in 1/s"}};

std::vector<DecayRecord> read_decays(InputFile& file, const std::vector<Name>& primaries) {
    file.on_read_error({"error reading species with Kd and decay"});
    file.copy_text(1, "the species with Kd and decay");
    const auto read_entry = [](FreeRecord& record) {
        Name name = read_name(record);
        const double decay = record.real("the decay constant of " + in_quotes(name.text),
                                         unless_closing(name, decay_constant_range));
        return DecayRecord{std::move(name), decay};
    };
    std::vector<DecayRecord> decays;
    while (const auto entry = next_echoed(file, decay_limit.list, read_entry)) {
        // Tested before storing: with 20 records held, the 21st is refused.
        if (decays.size() == decay_limit.most) throw decay_limit.exceeded_by(entry->name);
        const auto earlier = std::find_if(decays.begin(), decays.end(), [&](const DecayRecord& d) {
            return d.name.text == entry->name.text;
        });
        // Unlike in the other lists, a repeat is no error. Both records are kept, and
        // add_sorbing_components lets the later one replace the earlier.
        if (earlier != decays.end()) {
            file.warn("species with Kd and decay listed twice", entry->name.where,
                      in_quotes(entry->name.text) + " is listed twice, first on line " +
                          std::to_string(earlier->name.where.line) + "; this later record counts");
        }
        // The warning does not alter the value: the negative constant is passed on as it is, since
        // its sign is what selects the law.
        if (entry->decay_constant < 0) {
            file.warn("decay constants that select the law in temperature", entry->name.where,
                      "the decay constant of " + in_quotes(entry->name.text) + ", " +
                          shortest_text(entry->decay_constant) +
                          ", is negative and selects the law exp(a - b/T) per day, whose a and b "
                          "are 0: it decays at 1/86400 per second whatever the value");
        }
        if (!is_listed(primaries, entry->name.text)) {
            file.echo().line(
                " Error: The Kd species name is not found in the primary species list");
            file.warn("Kd records of an unknown species", entry->name.where,
                      in_quotes(entry->name.text) +
                          " is no primary species of the system; its Kd and decay are ignored");
        }
        // Reached by unknown species too, so their names still arrive in sorption_names although
        // they get no sorbing component.
        decays.push_back(*entry);
    }
    return decays;
}

SystemRecords read_system_records(InputFile& file) {
    SystemRecords records;
    Selection& selection = records.selection;
    file.copy_text(4, "the primary species");
    read_aqueous_species(file, records);

    // Starts directly at the first mineral, since read_aqueous_species has consumed the heading on
    // either of its paths.
    records.minerals = read_minerals(file);
    for (const MineralRecords& mineral : records.minerals) {
        selection.minerals.push_back(mineral.name);
    }
    records.solid_solutions = group_solid_solutions(records.minerals, file.logs());

    file.on_read_error({"error reading gases of the system"});
    selection.gas_heading = read_gas_heading(file);
    selection.gases = read_names(file, gas_limit);

    file.on_read_error({"error reading surface complexes of the system"});
    file.copy_text(1, "the surface complexes");
    selection.surface_complexes = read_names(file, surface_limit);
    // The model record is expected only after a list with entries. After an empty list the next
    // line is already the heading of the decay section, and reading a model would swallow it.
    if (!selection.surface_complexes.empty()) records.surface_model = read_surface_model(file);

    records.decays = read_decays(file, selection.primaries);
    return records;
}

// Relies on the primaries standing first in system.species, so an index into this span is also an
// index into species. The span is a view and must not outlive a change to that vector's size.
std::span<const AqueousSpecies> primaries_of(const ChemicalSystem& system) {
    return std::span(system.species).first(system.primary_count);
}

/// Of two records for the same primary, the later one counts.
void add_sorbing_components(const std::vector<DecayRecord>& decays, ChemicalSystem& system) {
    for (const DecayRecord& decay : decays) {
        system.sorption_names.push_back(decay.name.text);
        const auto primary = find_named(primaries_of(system), decay.name.text);
        if (!primary) continue;
        // Removing and then appending also moves the component to the later place. Records for
        // primaries A, B, A leave the components B, A, with the constant of the last record, while
        // sorption_names holds all three names.
        std::erase_if(system.sorbing_components,
                      [&](const SorbingComponent& earlier) { return earlier.primary == *primary; });
        system.sorbing_components.push_back({*primary, decay.decay_constant});
    }
}

Exchanger::Cation cation_of(const CationRecord& record, const ChemicalSystem& system,
                            InputLogs logs) {
    const auto primary = find_named(primaries_of(system), record.name.text);
    // A neutral species is refused like an anion. The charge comes from the database, hence the
    // place of this check after read_database.
    if (!primary || system.species[*primary].charge <= 0) {
        logs.tell("error selecting a non cation for exchange");
        throw Error(record.name.where,
                    in_quotes(record.name.text) + " is not a primary species of positive charge");
    }
    return {*primary, record.coefficient};
}

void choose_master(InputFile& file, const std::vector<CationRecord>& records,
                   Exchanger& exchanger) {
    // The first cation flagged 1 wins; further flags are not looked at.
    const auto master = std::find_if(records.begin(), records.end(),
                                     [](const CationRecord& r) { return r.master_flag == 1; });
    if (master == records.end()) {
        file.echo().print_free("error not selecting a master exchanged species");
        throw file.error("none of the exchangeable cations has the master flag 1");
    }
    // Must precede the cast below, which would otherwise produce a value outside the three
    // conventions.
    if (master->convention < 1 || master->convention > 3) {
        throw Error(master->name.where, "the exchange convention of " +
                                            in_quotes(master->name.text) + " must be 1, 2 or 3");
    }
    // The position in records serves for exchanger.cations as well, because read_exchanger appends
    // to both in step.
    exchanger.master = static_cast<std::size_t>(master - records.begin());
    // The file counts from 1 and the enumeration from 0: convention 3 becomes value 2.
    exchanger.convention = static_cast<Exchanger::Convention>(master->convention - 1);
    for (const CationRecord& record : records) {
        // Another cation's differing convention is no error: the master's holds for the whole
        // exchanger, and the echo notes it once per differing record.
        if (record.convention == master->convention) continue;
        file.echo().print_free("convention index assumed= ", master->convention);
    }
}

/// K: the selectivity of a cation against the master, whose own is 1.
constexpr Range exchange_coefficient_range = Range::above(0);

Exchanger read_exchanger(InputFile& file, const ChemicalSystem& system) {
    file.on_read_error({"error reading exchangeable cations of the system"});
    file.copy_text(2, "the exchangeable cations");
    const auto read_entry = [](FreeRecord& record) {
        // Braces fix the evaluation from left to right, so name, flag and convention are taken in
        // the order of the record. Parentheses would not guarantee that.
        CationRecord cation{read_name(record), record.integer("master flag"),
                            record.integer("convention")};
        cation.coefficient =
            record.real("the exchange coefficient of " + in_quotes(cation.name.text),
                        unless_closing(cation.name, exchange_coefficient_range));
        return cation;
    };
    Exchanger exchanger;
    std::vector<CationRecord> records;
    while (const auto entry = next_echoed(file, cation_limit.list, read_entry)) {
        // Comes before cation_of, so a sixth entry is reported as one too many even if it is no
        // cation.
        if (records.size() == cation_limit.most) {
            for (Printer* out : {&file.echo(), &file.logs().console}) {
                out->print("{A,I3}", cation_limit.message, cation_limit.most);
            }
            throw cation_limit.exceeded_by(entry->name);
        }
        exchanger.cations.push_back(cation_of(*entry, system, file.logs()));
        records.push_back(*entry);
    }
    // Repeats are sought once the list is complete, so a wrong charge or an excess entry is
    // reported first.
    for (auto later = records.begin(); later != records.end(); ++later) {
        const auto same = [&](const CationRecord& r) { return r.name.text == later->name.text; };
        // The search stops short of the entry itself and returns later when nothing earlier
        // matches. If the third name equals the first, it returns the first, whose line the
        // message gives.
        const auto first = std::find_if(records.begin(), later, same);
        if (first == later) continue;
        throw Error(later->name.where, in_quotes(later->name.text) +
                                           " is listed twice among the exchangeable cations, first "
                                           "on line " +
                                           std::to_string(first->name.where.line));
    }
    // Without cations no master is needed, and the exchanger stays as constructed.
    if (!records.empty()) choose_master(file, records, exchanger);
    return exchanger;
}

/// The last item that has one of the names.
template <typename Items>
SpecialSpecies::Index last_named(const Items& items,
                                 std::initializer_list<std::string_view> names) {
    // The test reads i before lowering it, so three items are visited as 2, 1, 0 and an empty list
    // not at all, without the unsigned index wrapping. The place in items decides, not the order
    // of the names.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (std::find(names.begin(), names.end(), items[i].name) != names.end()) return i;
    }
    return std::nullopt;
}

// Indices for water and carbon come from the primaries and those of the other aqueous and surface
// species from the whole species list; both count from the start of system.species. The gas
// indices count in system.gases. What is absent stays empty, except water, whose absence throws.
SpecialSpecies find_special_species(const ChemicalSystem& system) {
    const auto primaries = primaries_of(system);
    return {
        .water = last_named(primaries, {"H2O", "h2o"}).value(),
        .hydrogen_ion = last_named(system.species, {"H+", "h+"}),
        .electron = last_named(system.species, {"e-"}),
        .oxygen = last_named(system.species, {"O2(aq)", "o2(aq)"}),
        .hydrogen = last_named(system.species, {"H2(aq)", "h2(aq)"}),
        .surface_site = last_named(system.species, {"XOH", "xoh"}),
        .strong_site = last_named(system.species, {"S_XOH", "s_xoh"}),
        .carbon = last_named(primaries, {"HCO3-", "hco3-", "CO3-2", "co3-2", "CO2(aq)", "co2(aq)"}),
        .co2_gas = last_named(system.gases, {"CO2(g)", "co2(g)"}),
        .h2_gas = last_named(system.gases, {"H2(g)", "h2(g)"}),
        .ch4_gas = last_named(system.gases, {"CH4(g)", "ch4(g)"}),
        .h2s_gas = last_named(system.gases, {"H2S(g)", "h2s(g)"}),
        .so2_gas = last_named(system.gases, {"SO2(g)", "so2(g)"}),
    };
}

}  // namespace

ChemicalSystem read_chemical_system(Reader& chemical, Reader& database, InputLogs logs,
                                    VersionLog& versions) {
    // One InputFile serves both reads below, so the second resumes where the decay section ended.
    InputFile file(InputFile::Kind::chemical_input, chemical, logs);
    SystemRecords records = file.read([&] { return read_system_records(file); });

    logs.echo.line();
    logs.echo.print_free("GENERAL CHEMICAL SYSTEM");
    versions.note("READTHERM", "read the thermodynamic database");
    ChemicalSystem system = read_database(database, records.selection, logs);
    logs.echo.line();

    system.exchanger = file.read([&] { return read_exchanger(file, system); });
    versions.note("ECHOTHERM", "echo the reactions of the chemical system");
    echo_reactions(logs.echo, system);

    system.aqueous_kinetics_count = records.aqueous_kinetics_count;
    system.solid_solutions = std::move(records.solid_solutions);
    system.surface_model = records.surface_model;
    system.special = find_special_species(system);
    add_sorbing_components(records.decays, system);
    // Needs the species for the mechanisms and the minerals in the order of their records.
    // Equilibrium minerals come first, so their count is complete before a kinetic one looks for
    // its twin among them.
    add_mineral_behaviour(records.minerals, logs.echo, system);
    return system;
}

}  // namespace quarzel::chemistry
