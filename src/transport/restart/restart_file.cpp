/*
 * Writes the chemical state of all blocks as text and reads it back. One function, `sections_of`,
 * lists the parts of the file with pointers to their values in the blocks, so that the writer and
 * the reader cannot differ in order or form. The writer refuses a value that could not be read
 * again, and the reader refuses a file whose time is not that of the flow's saved state. The molal
 * totals are not in the file and are summed anew after reading.
 */
#include "transport/restart/restart_file.h"

#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "chemistry/stoichiometry.h"
#include "transport/module_rules.h"

namespace quarzel::transport {
namespace {

using chemistry::BlockState;
using chemistry::ChemicalSystem;

// Six values to a line, each 15 characters wide with 8 decimals.
constexpr RealList amounts{6, {15, 8}};
constexpr RealList precise_amounts{4, {21, 14}};  // small changes of large amounts matter

/// A labelled part of the file, with the places of its values: const ones to write, others to read.
template <typename Real>
struct Section {
    std::string_view label;
    std::string_view subject;  // for messages
    RealList form;
    std::vector<std::vector<Real*>> lists;  // each starts on a new line
};

// The pointers are const if the values are. They point into the caller's storage, so they hold
// only until it is resized or destroyed; a span may be passed as a temporary, for it does not own
// its values.
template <typename Values>
auto places_of(Values&& values) {
    std::vector<decltype(values.data())> places;
    places.reserve(values.size());
    for (auto& value : values) places.push_back(&value);
    return places;
}

/// The layout of the file after its time, for the writer and the reader alike.
template <typename Block>
auto sections_of(const ChemicalSystem& system, FluidModule module, std::span<Block> blocks) {
    using Real = std::conditional_t<std::is_const_v<Block>, const double, double>;
    // The order of the calls below is the format of the file. The system and the fluid module
    // decide which sections exist, so a file is to be read with the same ones that it was written
    // with.
    std::vector<Section<Real>> sections;
    // Makes one list for each block, in the order of the blocks.
    const auto add = [&](std::string_view label, std::string_view subject, RealList form,
                         auto places_in_block) {
        sections.push_back({label, subject, form});
        for (Block& block : blocks) sections.back().lists.push_back(places_in_block(block));
    };
    const std::size_t primaries = system.primary_count;

    // `molality` holds the primary species first and the complexes after them; the two sections
    // split it at `primaries`.
    add("    Concentration of primary species mol/kgw :", "the primary species", amounts,
        [&](Block& block) { return places_of(std::span(block.molality).first(primaries)); });
    add("    pH :", "the pH", {1, {10, 6}}, [](Block& block) { return std::vector{&block.ph}; });
    if (!system.complexes.empty()) {
        add("    Concentration of secondary species mol/kgw :", "the complexes", amounts,
            [&](Block& block) { return places_of(std::span(block.molality).subspan(primaries)); });
    }
    if (!system.minerals.empty()) {
        add("    Initial mineral amount mol/dm^3 :", "the initial minerals", precise_amounts,
            [](Block& block) {
                auto places = places_of(block.initial_mineral);
                // The inert fraction closes the list of each block: 5 minerals give 6 values, on
                // lines of 4 and 2.
                places.push_back(&block.inert_fraction);
                return places;
            });
        add("    Current mineral amount mol/dm^3 :", "the minerals", precise_amounts,
            [](Block& block) { return places_of(block.mineral); });
    }
    if (!system.gases.empty()) {
        add("     Gas partial pressure :", "the gas pressures", amounts,
            [](Block& block) { return places_of(block.gas_pressure); });
    }
    if (!system.exchanger.cations.empty()) {
        std::vector<Real*> capacities;  // one list for all blocks
        for (Block& block : blocks) capacities.push_back(&block.exchange_capacity);
        // This does not go through `add`, which would start a new line for each block. Here 8
        // blocks fill one line of 6 and one of 2.
        sections.push_back({"   CEC of ion exchange :", "the CEC", amounts, {capacities}});
        add("    Exchange amount :", "the exchanged cations", amounts,
            [](Block& block) { return places_of(block.exchanged); });
    }
    add("  Residual Solute after Dryout moles/dm^3 :", "the residual solutes", amounts,
        [](Block& block) { return places_of(block.residue); });
    add(" UT   Concentration of primary species mol/L :", "the totals", amounts,
        [](Block& block) { return places_of(block.total); });
    if (traps_co2(module)) {
        add("  CO2 trapped in the solid phase :", "the trapped CO2", precise_amounts,
            [](Block& block) { return std::vector{&block.trapped_co2}; });
    }
    return sections;
}

/// The pH, alone on its line, is in fixed form; all else has an exponent.
std::string field_of(double value, RealList list) {
    std::string field;
    if (list.per_line == 1) {
        append_fixed(field, value, list.form);
    } else {
        append_exponential(field, value, list.form);
    }
    return field;
}

// Every value is checked as it is formatted, so an error leaves before the text is complete and no
// replacement for savechem is returned.
void print_section(Printer& file, const Section<const double>& section) {
    const Layout line("{" + std::to_string(section.form.per_line) + "A}");
    file.print_free(section.label);
    for (std::size_t n = 0; n < section.lists.size(); ++n) {
        std::vector<std::string> fields;
        for (const double* value : section.lists[n]) {
            fields.push_back(field_of(*value, section.form));
            // A field of asterisks stands for a number too wide for its form: a pH of 1000 with 6
            // decimals needs 11 characters and has 10.
            if (!std::isfinite(*value) || fields.back().front() == '*') {
                // A section with a single list, such as the CEC, cannot tell the block from the
                // index of the list, so the message leaves it out.
                const std::string block =
                    section.lists.size() > 1 ? " of block " + std::to_string(n + 1) : "";
                throw Error({"savechem"}, "not written, as " + shortest_text(*value) + " in " +
                                              std::string(section.subject) + block +
                                              " would not read back");
            }
        }
        file.print(line, fields);
    }
}

// The label takes a line of its own, which is passed over first. The values then go straight into
// the blocks through the pointers.
void read_section(Reader& in, const Section<double>& section) {
    in.next(section.subject);
    for (const std::vector<double*>& places : section.lists) {
        const std::vector<double> values = in.reals(places.size(), section.form, section.subject);
        for (std::size_t i = 0; i < places.size(); ++i) *places[i] = values[i];
    }
}

// The total of a component is its primary species plus its share in each complex: 0.01 mol/kg of
// the primary and 0.002 of a complex that holds one of it make 0.012. `assign` drops any earlier
// totals, so nothing is counted twice.
void rebuild_molal_totals(const ChemicalSystem& system, BlockState& block) {
    const auto primaries = std::span(block.molality).first(system.primary_count);
    block.molal_total.assign(primaries.begin(), primaries.end());
    for (std::size_t k = 0; k < system.complexes.size(); ++k) {
        add_components(block.molal_total, system.complexes[k],
                       block.molality[system.primary_count + k]);
    }
}

}  // namespace

// Only drafts the text; putting it in the place of savechem is left to the caller.
WorkingFolder::Replacement draft_restart(RunFiles files, const ChemicalSystem& system,
                                         FluidModule module, double time,
                                         std::span<const BlockState> blocks) {
    files.versions.note("WRITE_RESTART", "save the chemical state for a restart");
    TextBuffer file;
    file.print("    Geochemical state variables at restart time (s):\n{E14.8}", time);
    for (const auto& section : sections_of(system, module, blocks)) print_section(file, section);
    return {"savechem", file.text()};
}

double read_restart(RunFiles files, const ChemicalSystem& system, FluidModule module,
                    const Progress& flow, std::span<BlockState> blocks) {
    files.versions.note("READ_RESTART", "read the chemical state of an earlier run");
    files.console.print_free("   --> reading restart data for reactive transport");
    Reader in = files.folder.read("inchem");
    in.next("its header");
    Record time_record = in.next("the time");
    // The comparison with the flow's saved time is exact, so both must have been rounded to the
    // same digits.
    const double time = time_record.real({14, 8}, "the time");
    // A save writes both files at one time; a pair of two saves would mix two states.
    if (time != flow.saved_time) {
        throw time_record.field_error(
            shortest_text(time) + " s is not the time of the restart record in INCON, " +
            shortest_text(flow.saved_time) +
            " s: the two files are of different saves; copy SAVE and savechem of one save to "
            "INCON and inchem");
    }
    const double start_time = flow.time;
    // A start time that the user has set otherwise is only reported. The run goes on, and the time
    // of the file is what the caller gets.
    if (time != start_time) {
        files.console.print(
            " Restart time in INCHEM file is not the same as\n starting time for flow "
            "calculations");
        files.console.print_free("timetot= ", time, " tstart=", start_time);
    }
    // Reading fills places that already exist, so the vectors of every block must have their full
    // size before the call.
    for (const auto& section : sections_of(system, module, blocks)) read_section(in, section);
    // This needs the molalities of both the primary species and the complexes, so it waits until
    // all sections are read.
    for (BlockState& block : blocks) rebuild_molal_totals(system, block);
    return time;
}

}  // namespace quarzel::transport
