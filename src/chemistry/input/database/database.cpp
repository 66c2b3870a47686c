/*
 * Reads the thermodynamic database from top to bottom and builds a ChemicalSystem out of the
 * species that chemical.inp selects. The sections are read in one pass and in a fixed order, since
 * each reaction is checked against the basis species and its terms are turned into indices of the
 * primaries. Complexes are collected first and selected afterwards, while minerals, gases and
 * surface complexes share one routine that matches entries to the wanted list as they go by.
 * Entries that nobody selected are still checked, so a faulty one can stop the run.
 */
#include "chemistry/input/database/database.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "chemistry/input/database/database_echo.h"
#include "chemistry/input/database/database_records.h"
#include "chemistry/reactions/equilibrium_constants.h"
#include "records/printer.h"
#include "records/text.h"

namespace quarzel::chemistry {
namespace {

// The error text in `read_temperatures` spells this limit out, so the two must change together.
constexpr int max_temperatures = 8;
// The messages in `read_basis_species` spell this number out as well.
constexpr int max_basis_species = 300;
constexpr double litres_per_cm3 = 0.001;
/// How far the charges of a reaction may miss each other: the rounding of a coefficient such as
/// 0.333 for a third, and no more.
constexpr double charge_tolerance = 0.005;

/// Degrees C. The fits of log K take the logarithm of the temperature in kelvin.
constexpr Range temperature_range = Range::above(-273.15);
/// log K at a temperature of the database: K = 10^(log K) must be a number, neither infinite nor
/// 0, for the mass action laws that multiply and divide by it. A fit that leaves this stretch has
/// an exponent typed too large (e+300 for e+00).
constexpr Range log_k_range = Range::from_to(std::numeric_limits<double>::min_exponent10,
                                             std::numeric_limits<double>::max_exponent10);

/// The places of each name in a list, in ascending order.
using Places = std::unordered_map<std::string, std::vector<std::size_t>>;

// For the names A, B, A this gives A the places 0 and 2, and B the place 1.
Places places_of(const std::vector<Name>& names) {
    Places places;
    for (std::size_t i = 0; i < names.size(); ++i) places[names[i].text].push_back(i);
    return places;
}

/// Picks the selected species out of the sections, in the order of the file.
class DatabaseReader {
public:
    // The selection is held by reference and must outlive the reader. `in` is shared with `file_`,
    // and is used here only to tell the end and the name of the file.
    DatabaseReader(Reader& in, const Selection& selection, InputLogs logs)
        : in_(in),
          file_(InputFile::Kind::database, in, logs),
          logs_(logs),
          selection_(selection),
          primaries_(places_of(selection.primaries)) {}

    // Good for one call only, since the system is moved out at the end. The basis must be read
    // before any reaction is checked, and the primaries selected before any reaction is stored,
    // because the stored terms are indices into them.
    ChemicalSystem read() {
        file_.read([&] {
            skip_header();
            read_temperatures();
            basis_ = read_basis_species();
            select_primaries(basis_);
            select_complexes(read_possible_complexes());
            read_minerals();
            read_gases();
            read_surface_complexes();
        });
        // Raised only after the last section, so that the log names each selected mineral without
        // a volume. An error in a later section is therefore reported ahead of this one.
        if (without_volume_) {
            throw Error(without_volume_->where,
                        "mineral " + in_quotes(without_volume_->text) + " has no molar volume");
        }
        return std::move(system_);
    }

private:
    using Basis = std::unordered_map<std::string, AqueousSpecies>;

    void skip_header();
    void read_temperatures();
    Basis read_basis_species();
    void select_primaries(const Basis& basis);
    std::vector<DatabaseEntry> read_possible_complexes();
    void select_complexes(const std::vector<DatabaseEntry>& possible);
    void read_minerals();
    void read_gases();
    void read_surface_complexes();

    void check_reaction(const DatabaseSection& section, const DatabaseEntry& entry) const;
    void check_log_k(const DatabaseEntry& entry) const;
    void note_name(const DatabaseSection& section, const Name& name);
    void on_read_error(const DatabaseSection& section, const std::string& name);
    std::optional<DatabaseEntry> next_species(const DatabaseSection& section);
    std::optional<DatabaseEntry> next_complex(const std::vector<DatabaseEntry>& possible);
    template <typename Make>
    auto read_selected(const DatabaseSection& section, const std::vector<Name>& wanted, Make make,
                       const Name& heading = {});
    const std::string* foreign_species(const DatabaseEntry& entry) const;
    Reaction reaction_of(const DatabaseEntry& entry) const;
    Error report_foreign(const DatabaseSection& section, const DatabaseEntry& entry) const;
    Error missing(const DatabaseSection& section, const Name& name,
                  const std::string& remark = {}) const;

    Reader& in_;
    InputFile file_;
    InputLogs logs_;
    const Selection& selection_;
    Places primaries_;
    ChemicalSystem system_;
    std::string last_name_;
    std::vector<double> temperatures_;  // degrees C, in the order of the file
    Basis basis_;                       // of the database; of two with one name, the later
    // The key holds the address of the section, so one name in two sections is no duplicate. This
    // relies on each section being a single object that is passed on by reference and not copied.
    std::map<std::pair<const DatabaseSection*, std::string>, int> lines_of_names_;
    std::optional<Name> without_volume_;  // the first such mineral; it stops the run at the end
};

void DatabaseReader::skip_header() {
    while (!in_.at_end()) {
        // Only the start of the line has to match; whatever follows the marker on it is ignored.
        if (file_.text("the header").starts_with("!end-of-header")) return;
    }
    const std::string_view message = " Cannot find end-of-header record in thermo database";
    logs_.console.print_free(message);
    logs_.tell(message);
    throw file_.error("no line begins with !end-of-header");
}

void DatabaseReader::read_temperatures() {
    file_.on_read_error({"Error reading temperature data: stop"});
    FreeRecord record = file_.record("the temperatures");
    record.text("label");
    const int count = record.integer("number of temperatures");
    if (count > max_temperatures) {
        logs_.tell("  Too many temperature points in database!");
        logs_.tell("  Maximum allowed is: ", max_temperatures);
    }
    // Past this check there is at least one temperature, which `front` and `back` below depend on.
    // A count that is too large has already had its limit written to the logs.
    if (count < 1 || count > max_temperatures) {
        throw record.error("there must be 1 to 8 temperatures, not " + std::to_string(count));
    }
    for (int i = 0; i < count; ++i) {
        temperatures_.push_back(
            record.real("temperature " + std::to_string(i + 1), temperature_range));
    }
    // A count that is too small shows up here: with a count of 3 and four temperatures, the fourth
    // is left over and the record is refused instead of being cut short.
    const std::string rest = record.left_over();
    if (!rest.empty()) {
        throw UnreadableValue(record.where(),
                              "the record of the temperatures holds more than "
                              "its label, count and " +
                                  std::to_string(count) + " temperatures: \"" + rest +
                                  "\" is left over");
    }
    // The fits are held between the first point and the last as the file gives them; the points
    // between may come in any order.
    const double first = temperatures_.front();
    const double last = temperatures_.back();
    // A single temperature is both first and last and gives no warning. The points 25, 60, 10 do
    // give one, since 25 is not below 10, whereas 0, 60, 25 pass.
    if (count > 1 && first >= last) {
        file_.warn("databases whose temperatures do not rise", record.where(),
                   "the first temperature, " + shortest_text(first) +
                       " C, is not below the last, " + shortest_text(last) +
                       " C; log K is held between the first and the last, so every temperature "
                       "above " +
                       shortest_text(last) + " C takes the log K at " + shortest_text(last) + " C");
    }
    system_.lowest_temperature = first;
    system_.highest_temperature = last;
}

void DatabaseReader::on_read_error(const DatabaseSection& section, const std::string& name) {
    file_.on_read_error({std::string(section.read_error), shown(name)});
}

/// An entry that cannot be read is reported under the last name read.
std::optional<DatabaseEntry> DatabaseReader::next_species(const DatabaseSection& section) {
    // The message is set twice: first with the previous name, in case the new name itself cannot
    // be read, then from the callback with the new name, for errors in the rest of the entry.
    on_read_error(section, last_name_);
    return next_species_record(file_, section, [&](const Name& name) {
        last_name_ = name.text;
        on_read_error(section, last_name_);
    });
}

/// A complex that cannot be read is reported under the last one that the system has so far.
std::optional<DatabaseEntry> DatabaseReader::next_complex(
    const std::vector<DatabaseEntry>& possible) {
    // With a list in chemical.inp the name is the last one listed, however far the reading has
    // come. Without a list it is the last complex kept so far, and empty before the first.
    const auto& listed = selection_.complexes;
    std::string last;
    if (listed && !listed->empty()) last = listed->back().text;
    if (!listed && !possible.empty()) last = possible.back().name.text;
    on_read_error(complex_section, last);
    // The callback only stores the name and leaves the error message alone. The section read next
    // starts out from `last_name_`, so a failure at its first entry is reported under the last
    // complex.
    return next_species_record(file_, complex_section,
                               [&](const Name& name) { last_name_ = name.text; });
}

DatabaseReader::Basis DatabaseReader::read_basis_species() {
    Basis basis;
    // The count goes up with each entry, repeated names included, so the 301st entry is refused
    // even if some of the earlier ones replaced each other.
    for (int count = 1; const auto entry = next_species(basis_section); ++count) {
        const std::string& name = entry->name.text;
        if (count > max_basis_species) {
            logs_.run_log.print_free("  Too many components species in thermo database ");
            logs_.run_log.print_free("  Maximum allowed is 300 (hardwired)");
            logs_.echo.print_free(" Too many components species in thermo database");
            logs_.echo.print_free(" Maximum allowed is 300 (hardwired)");
            throw file_.error(in_quotes(name) + " is one more than the 300 basis species allowed");
        }
        logs_.run_log.line(" Reading: " + shown(name));
        note_name(basis_section, entry->name);
        // Plain assignment lets a later entry of the same name overwrite the earlier one, as the
        // warning from `note_name` says.
        basis[name] = {name, entry->ion_size, entry->charge};
    }
    return basis;
}

// Logs each primary that is missing but throws for the first, so one run shows them all. The
// species are added in the order of the selection, which `reaction_of` relies on for its indices.
void DatabaseReader::select_primaries(const Basis& basis) {
    const Name* first_missing = nullptr;
    for (const Name& primary : selection_.primaries) {
        if (const auto found = basis.find(primary.text); found != basis.end()) {
            system_.species.push_back(found->second);
            continue;
        }
        logs_.run_log.print_free("Error: The primary species:    ", shown(primary.text),
                                 "    is not found in the database");
        if (!first_missing) first_missing = &primary;
    }
    if (first_missing) throw missing(basis_section, *first_missing);
    // At this point the list holds nothing but primaries. The count has to be taken before
    // `select_complexes` appends to the same list.
    system_.primary_count = system_.species.size();
}

/// The complexes that the primaries of the system can form.
std::vector<DatabaseEntry> DatabaseReader::read_possible_complexes() {
    std::vector<DatabaseEntry> possible;
    while (auto entry = next_complex(possible)) {
        const std::string reading = " Reading: " + shown(entry->name.text);
        logs_.run_log.line(reading + "stoichiometry");
        check_reaction(complex_section, *entry);
        // The log K is read even for a complex that is skipped below, because its record has to be
        // consumed before the next entry can be read.
        entry->log_k = read_log_k(file_, entry->name);
        check_log_k(*entry);
        note_name(complex_section, entry->name);
        if (basis_.contains(entry->name.text)) {
            file_.warn("complexes named like a basis species", entry->name.where,
                       "complex " + in_quotes(entry->name.text) +
                           " has the name of a basis species; the two are told apart by their "
                           "place only");
        }
        // Skipped without an error, as the database offers many complexes that a given system
        // cannot form. A listed complex that is dropped here is reported as missing by
        // `select_complexes`.
        if (foreign_species(*entry)) {
            logs_.run_log.line("  - Skip this species, because one basis species is not found");
            continue;
        }
        logs_.run_log.line(reading + "logK record");
        logs_.run_log.line(reading + "log K regression coef");
        // Of two complexes with one name, the later is taken, in its place.
        std::erase_if(possible, [&](const DatabaseEntry& earlier) {
            return earlier.name.text == entry->name.text;
        });
        // The limit holds only when chemical.inp lists no complexes. The earlier entry of the same
        // name is already erased, so with 70 complexes held, a replacement for one of them still
        // fits.
        if (!selection_.complexes && possible.size() == max_complexes) {
            logs_.run_log.print_free("  Too many derived aq. species in the database");
            logs_.run_log.print_free("  Maximum allowed is:", max_complexes);
            logs_.echo.print_free("Too many derived aq. species in the database");
            logs_.echo.print_free("Maximum allowed is:", max_complexes);
            throw Error(entry->name.where, in_quotes(entry->name.text) +
                                               " is one more than the 70 complexes allowed; list "
                                               "those that you need in chemical.inp");
        }
        possible.push_back(std::move(*entry));
    }
    logs_.run_log.line(" Reading: " + shown("null") + "stoichiometry");
    return possible;
}

// Listed complexes are added in the order of the list, and without a list all possible ones in the
// order they are held. The map points into `possible`, which must not change while it is in use.
void DatabaseReader::select_complexes(const std::vector<DatabaseEntry>& possible) {
    const auto add = [&](const DatabaseEntry& entry) {
        // Both lists grow together, so complex k is species `primary_count` + k.
        system_.species.push_back({entry.name.text, entry.ion_size, entry.charge});
        system_.complexes.push_back(reaction_of(entry));
    };
    if (selection_.complexes) {
        std::unordered_map<std::string_view, const DatabaseEntry*> unused;
        for (const DatabaseEntry& entry : possible) unused[entry.name.text] = &entry;
        for (const Name& name : *selection_.complexes) {
            // `extract` takes the entry out of the map, so a name that is listed a second time
            // finds nothing and ends in the same error as one that is not in the database.
            const auto found = unused.extract(name.text);
            if (!found) {
                logs_.run_log.print_free(
                    "Error: The defined secondary species:    ", shown(name.text),
                    "               is not found in the database");
                throw missing(complex_section, name,
                              ", needs a species that is not a primary, or is listed twice");
            }
            add(*found.mapped());
        }
    } else {
        std::for_each(possible.begin(), possible.end(), add);
    }

    // These are views into the entries of `possible`, so they hold only as long as it does. The
    // echo gets all possible complexes, not just the selected ones.
    std::vector<std::string_view> names;
    names.reserve(possible.size());
    for (const DatabaseEntry& entry : possible) names.push_back(entry.name.text);
    echo_complex_lists(logs_.run_log, names, system_);
}

/// Reads a section and makes something of each entry that is wanted. Of two with the same name, the
/// later one counts.
template <typename Make>
auto DatabaseReader::read_selected(const DatabaseSection& section, const std::vector<Name>& wanted,
                                   Make make, const Name& heading) {
    // The result follows the order of `wanted`, not that of the database. A name wanted at places
    // 0 and 3 has both filled from the same entry.
    const Places places = places_of(wanted);
    std::vector<std::invoke_result_t<Make, const DatabaseEntry&>> selected(wanted.size());
    std::vector<bool> found(wanted.size());
    while (auto entry = next_species(section)) {
        // The checks come before the match, so an unbalanced reaction or a log K out of range
        // stops the run even when the entry is not wanted.
        check_reaction(section, *entry);
        entry->log_k = read_log_k(file_, entry->name);
        check_log_k(*entry);
        note_name(section, entry->name);
        // If the heading was left out, the first species of the list was taken for it, and would
        // be lost without notice. Finding that text among the names of the section gives this
        // away. An empty heading turns the test off.
        if (!heading.text.empty() && entry->name.text == heading.text) {
            throw Error(heading.where, "the heading of the " + std::string(section.kind) +
                                           " list is missing: " + in_quotes(heading.text) +
                                           ", which stands in its place, is a " +
                                           std::string(section.kind) + " of " + in_.where().file);
        }
        const auto match = places.find(entry->name.text);
        if (match == places.end()) continue;
        // Unlike a complex, this species was asked for by name, so a term that is no primary stops
        // the run instead of passing the entry over.
        if (foreign_species(*entry)) throw report_foreign(section, *entry);
        for (const std::size_t place : match->second) {
            selected[place] = make(*entry);
            found[place] = true;
        }
    }
    // Entries may stand in any order, so a wanted name counts as missing only once the whole
    // section is read. The first in the order of the list is reported.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (found[i]) continue;
        logs_.tell(" ", section.label, shown(wanted[i].text), " Not found in database - stop");
        throw missing(section, wanted[i]);
    }
    return selected;
}

void DatabaseReader::read_minerals() {
    const auto make = [&](const DatabaseEntry& entry) {
        // A molar volume of 36.9 cm3 becomes 0.0369 litres. A volume given as 0 stays exactly 0,
        // so the comparison below needs no tolerance.
        const double volume = entry.molar_volume * litres_per_cm3;
        logs_.run_log.print_free(shown(entry.name.text), volume);
        if (volume == 0) {
            logs_.tell("zero molar volume for mineral ", shown(entry.name.text));
            logs_.run_log.print_free("check the database");
            // Only the first such mineral is kept for the error; the others are named in the logs.
            if (!without_volume_) without_volume_ = entry.name;
        }
        return Mineral{entry.name.text, volume, entry.molecular_weight, reaction_of(entry)};
    };
    system_.minerals = read_selected(mineral_section, selection_.minerals, make);
}

void DatabaseReader::read_gases() {
    const auto make = [&](const DatabaseEntry& entry) {
        return Gas{entry.name.text, entry.molecular_weight, entry.diameter, reaction_of(entry)};
    };
    // Of the three lists read this way, only that of the gases passes its heading on to be
    // checked.
    system_.gases = read_selected(gas_section, selection_.gases, make, selection_.gas_heading);
}

void DatabaseReader::read_surface_complexes() {
    const auto make = [&](const DatabaseEntry& entry) {
        return SurfaceComplex{entry.name.text, entry.charge, reaction_of(entry)};
    };
    system_.surface_complexes = read_selected(surface_section, selection_.surface_complexes, make);
}

/// The charges of the terms of a reaction add up to the charge of the species: none for a mineral
/// or a gas. A reaction that names what is no basis species cannot be weighed; no system can take
/// its species, and a database cut down to a few elements keeps many such entries.
void DatabaseReader::check_reaction(const DatabaseSection& section,
                                    const DatabaseEntry& entry) const {
    const std::string owner = std::string(section.kind) + ' ' + in_quotes(entry.name.text);
    double carried = 0;
    for (const auto& term : entry.terms) {
        const auto found = basis_.find(term.species);
        // The lookup is in the whole basis of the database, not just the primaries of the system,
        // so reactions that this system cannot take are weighed too.
        if (found == basis_.end()) {
            file_.warn("reactions that name no basis species", entry.name.where,
                       "the reaction of " + owner + " names " + in_quotes(term.species) +
                           ", which is no basis species of " + in_.where().file +
                           ", so no system can take the " + std::string(section.kind));
            return;
        }
        carried += term.coefficient * found->second.charge;
    }
    // Terms of 1 x (+2) and 3 x (-1) carry -1 and suit a species of charge -1. Three times 0.333
    // misses a charge of 1 by 0.001 and passes; three times 0.33 misses it by 0.01 and is refused.
    if (std::abs(carried - entry.charge) <= charge_tolerance) return;
    throw Error(entry.name.where,
                "the reaction of " + owner + " is not balanced in charge: its terms carry " +
                    shortest_text(carried) + ", but the " + std::string(section.kind) +
                    (section.has_charge() ? " has " + shortest_text(entry.charge) : " has none"));
}

void DatabaseReader::check_log_k(const DatabaseEntry& entry) const {
    // The fit is tried at each temperature of the database, as it may hold at one and fail at
    // another. With the usual 64-bit double the range runs from -307 to 308, so a log K of 400 at
    // a single point refuses the entry.
    for (const double temperature : temperatures_) {
        const double log_k = log_k_at(entry.log_k, temperature);
        if (log_k_range.holds(log_k)) continue;
        if (!std::isfinite(log_k)) {
            throw file_.error("the log K of " + in_quotes(entry.name.text) + " is not finite at " +
                              shortest_text(temperature) + " C, a temperature of the database");
        }
        throw file_.error("the log K of " + in_quotes(entry.name.text) + " at " +
                          shortest_text(temperature) +
                          " C, a temperature of the database: " + log_k_range.refusal(log_k));
    }
}

/// A second entry of one name in one section replaces the first.
void DatabaseReader::note_name(const DatabaseSection& section, const Name& name) {
    const auto [first, is_new] =
        lines_of_names_.try_emplace({&section, name.text}, name.where.line);
    if (is_new) return;
    file_.warn("species named twice in the database", name.where,
               std::string(section.kind) + ' ' + in_quotes(name.text) + " is given on line " +
                   std::to_string(first->second) + " too; the later one counts");
}

/// The first species of the reaction that is not a primary of the system, or null.
const std::string* DatabaseReader::foreign_species(const DatabaseEntry& entry) const {
    // The pointer leads into the terms of `entry` and is valid only as long as they are. A
    // reaction without terms gives null.
    for (const auto& term : entry.terms) {
        if (!primaries_.contains(term.species)) return &term.species;
    }
    return nullptr;
}

Reaction DatabaseReader::reaction_of(const DatabaseEntry& entry) const {
    Reaction reaction{.log_k = entry.log_k};
    for (const auto& term : entry.terms) {
        // `at` throws for a species that is no primary, so callers first rule that out with
        // `foreign_species`. A place in the selection is also the index in `system_.species`,
        // because `select_primaries` adds one species for each name or throws. For a primary
        // selected twice, the first place is used.
        reaction.terms.push_back({primaries_.at(term.species).front(), term.coefficient});
    }
    return reaction;
}

Error DatabaseReader::report_foreign(const DatabaseSection& section,
                                     const DatabaseEntry& entry) const {
    // To be called only when `foreign_species` has found something, since the pointer is used
    // without a test.
    const std::string& species = *foreign_species(entry);
    const std::string owner = "  " + std::string(section.label) + shown(entry.name.text);
    // Sections are told apart by their address. For a mineral the run log and the echo get
    // slightly different wording; the other kinds share one message.
    if (&section == &mineral_section) {
        logs_.run_log.print_free(owner, "  Components missing:", shown(species), "STOP");
        logs_.echo.print_free(owner, "  Component missing:", shown(species), "STOP");
    } else {
        logs_.tell(owner, "  One or more components missing - stop");
    }
    return {entry.name.where, std::string(section.kind) + ' ' + in_quotes(entry.name.text) +
                                  " needs " + in_quotes(species) +
                                  ", which is not a primary species of chemical.inp"};
}

// Only builds the error, and the caller throws it. Its place is the line that asked for the
// species, not a line of the database.
Error DatabaseReader::missing(const DatabaseSection& section, const Name& name,
                              const std::string& remark) const {
    return {name.where, std::string(section.kind) + ' ' + in_quotes(name.text) + " is not in " +
                            in_.where().file + remark};
}

}  // namespace

ChemicalSystem read_database(Reader& in, const Selection& selection, InputLogs logs) {
    const std::string heading = "   --> Thermodynamic database: " + in.where().file;
    logs.run_log.line(heading);
    logs.echo.line(heading);
    // The reader lives only for this expression, which is long enough for its reference to
    // `selection`; the finished system is moved out of it.
    return DatabaseReader(in, selection, logs).read();
}

}  // namespace quarzel::chemistry
