/*
 * Turns the blocks ELEME, CONNE, GENER and INCON into the text of side files, writing sequences
 * out as single records. A reader function opens a Draft with the keyword, takes the block's
 * records through it, and prints the expanded records back into it. The Draft pairs each newline
 * it collects with the input line it traces to at that moment, so a message about the text can
 * point back at flow.inp. A blank record, an index block or a restart record ends the text.
 * Nothing reaches the disk here: the caller gets a SideFileText and decides when to write it.
 */
#include "input/deck/side_file_blocks.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "input/deck/sequences.h"
#include "input/name_index.h"
#include "input/output/input_warnings.h"
#include "input/record_lists.h"
#include "input/side_files/incon_records.h"
#include "input/side_files/index_block.h"
#include "input/side_files/source_records.h"
#include "meshing/mesh_records.h"

namespace quarzel::input {
namespace {

/// Collects the lines of a side file while its block is read.
class Draft : public Printer {
public:
    // The reader still stands at the keyword's record here, so the keyword line is traced to that
    // record. This also means that a finished text has at least one entry in its origins.
    Draft(Reader& in, std::string_view keyword) : in_(in), origin_(in.where()) {
        result_.origins.file = origin_.file;
        line(keyword);
    }

    /// The block's next record, which the lines printed from now on are traced to.
    Record next(std::string_view items) {
        Record record = next_of_list(in_, items);
        origin_ = record.where();
        return record;
    }

    /// Traces the lines printed from now on to the record that the block read last.
    void trace_to_last_read() { origin_ = in_.where(); }

    // Moves the text out, so a Draft is spent after any of the finish functions.
    SideFileText finish() { return std::move(result_); }

    SideFileText finish_with_blank_record() {
        line(meshing::end_of_list);
        return finish();
    }

    /// The loader checks the indices against the mesh, which is not known yet.
    SideFileText finish_with_index_block(std::size_t count) {
        constexpr std::size_t any_index = 99999;
        // The index block is read past next(), so origin_ stays at the record that announced it
        // and the index lines are all traced there.
        write_index_block(*this, read_index_block(in_, count, any_index));
        return finish();
    }

private:
    /// Far more than any problem that can be loaded; a mistyped count must not fill the disk.
    static constexpr std::size_t largest_text = 32 << 20;

    void write(std::string_view text) override {
        // The size is tested before the text is added, so the limit of 33,554,432 characters can
        // be passed by one piece of text, but not by two.
        if (result_.text.size() > largest_text) {
            throw Error(origin_, "the block generates more than 32 MB of records");
        }
        result_.text += text;
        std::vector<int>& lines = result_.origins.lines;
        // One entry for each newline keeps entry n in step with line n of the text. A piece
        // without a newline adds none; its line is counted by the piece that ends it.
        lines.insert(lines.end(), std::count(text.begin(), text.end(), '\n'), origin_.line);
    }

    Reader& in_;
    Location origin_;
    SideFileText result_;
};

/// Two elements may be given one name, but not by way of a sequence, where it would go unseen.
class ElementNames {
public:
    void add(const std::string& name, bool generated, const Record& record) {
        // emplace leaves an earlier entry as it is, so the test sees how the name was first given.
        // Typed twice passes; typed then generated, generated then typed, and generated twice all
        // fail.
        const auto [earlier, is_new] = generated_.emplace(name, generated);
        if (!is_new && (generated || earlier->second)) {
            throw record.error("the generated element name '" + name + "' occurs twice");
        }
    }

private:
    // True for a name that was reached by an increment, false for one that was typed.
    std::unordered_map<std::string, bool> generated_;
};

/// The rock field for MESH: a number as it was typed, or the row of a name that is known.
std::optional<std::string> rock_field_of(const meshing::ElementRecord& element,
                                         const Record& record, const NameIndex& rocks) {
    // A name becomes its row counted from 1: the first rock in the list gives 1. No value means
    // that the name is unknown, which the caller must handle before it uses the field.
    if (meshing::read_rock_number(record)) return element.rock;
    const auto row = rocks.find(element.rock);
    if (!row) return std::nullopt;
    return meshing::rock_field(static_cast<int>(*row) + 1);
}

// The columns go out one after another, all times before all rates, not row by row. An empty list
// prints nothing.
void write_table(Printer& out, const std::vector<std::vector<double>>& columns) {
    for (const auto& column : columns) out.print("{4E14.7}", column);
}

std::vector<std::vector<double>> read_time_table_columns(Reader& in, const SourceRecord& source) {
    if (source.table_rows() == 0) return {};
    const RateTable table = read_rate_table(in, source);
    if (table.enthalpies.empty()) return {table.times, table.rates};
    return {table.times, table.rates, table.enthalpies};
}

/// Writes the sources of one record, and returns how many they are.
int expand_source(Record record, Reader& in, Printer& out) {
    // The record is a copy, so reading its fields leaves the caller's record untouched. The fields
    // are taken from left to right, which fixes the order of the calls below.
    SourceRecord source = read_source_record(record);
    if (source.row_count == 0) source.row_count = 1;
    const NumberedName element(record, "element");
    const NumberedName name(record, "source");
    const int count = read_sequence_length(record);
    // With a first number of 1, an increment of 2 and a count of 3, the names get the numbers 1, 3
    // and 5. The first name is the one typed, as i starts at 0.
    const int element_increment = record.integer(5, "increment of the element number");
    const int name_increment = record.integer(5, "increment of the source number");

    // Declared outside the loop because the table is read once and then written again for each
    // later source.
    std::vector<std::vector<double>> time_table;
    for (int i = 0; i < count; ++i) {
        source.element = element.advanced(i, element_increment);
        source.name = name.advanced(i, name_increment);
        write_source_record(out, source);
        // Each source of a sequence has a conductivity table of its own; all share the time table.
        if (source.conductivity_rows > 0) {
            const ConductivityTable table = read_conductivity_table(in, source);
            write_table(out, {table.times, table.factors});
        }
        // This fixes the order in the input: the first source's conductivity table, the shared
        // time table, then the conductivity tables of the other sources. In the output each source
        // record is followed by both of its tables.
        if (i == 0) time_table = read_time_table_columns(in, source);
        write_table(out, time_table);
    }
    return count;
}

}  // namespace

void SideFileText::append(const SideFileText& more) {
    // Text and line origins must grow together, or the lines after the seam would be traced
    // wrongly. The file name of `more` is dropped, so both parts must come from the same input
    // file.
    text += more.text;
    origins.lines.insert(origins.lines.end(), more.origins.lines.begin(), more.origins.lines.end());
}

SideFileText read_eleme(Reader& in, const std::vector<Rock>& rocks, Printer& flow_out) {
    const NameIndex rock_index(rocks);
    ElementNames names;
    Draft mesh(in, "ELEME");
    while (true) {
        Record record = mesh.next("elements");
        // closes_block works on a copy, so the record can still be read from its start afterwards.
        if (closes_block(record)) return mesh.finish_with_blank_record();
        meshing::ElementRecord element = meshing::read_element_record(record);
        const std::optional<std::string> rock = rock_field_of(element, record, rock_index);
        const NumberedName name(record, "element");
        const int count = read_sequence_length(record);
        const int increment = record.integer(5, "increment of the number");
        // Tested only after the whole record is read, since the messages need the name and the
        // count. The sequence is dropped as a whole, and its names are not entered in `names`, so
        // they cannot clash with later ones.
        if (!rock) {
            flow_out.print(
                " REFERENCE TO UNKNOWN MATERIAL {A5} AT ELEMENT {A5} --- WILL IGNORE ELEMENT",
                element.rock, name.advanced(0, 0));
            const std::string elements = count == 1
                                             ? "element '" + name.advanced(0, 0) + "' is"
                                             : "the " + std::to_string(count) + " elements from '" +
                                                   name.advanced(0, 0) + "' are";
            warn_of_unknown_rock(record, elements, element.rock);
            continue;
        }
        element.rock = *rock;
        for (int i = 0; i < count; ++i) {
            element.name = name.advanced(i, increment);
            // Only the names after the first count as generated. If a record gives the numbers 8,
            // 9 and 10, a later record may type 8 again, but not 9.
            names.add(element.name, i > 0, record);
            meshing::write_record(mesh, element);
        }
    }
}

SideFileText read_conne(Reader& in) {
    Draft mesh(in, "CONNE");
    for (std::size_t written = 0;;) {
        Record record = mesh.next("connections");
        if (closes_block(record)) return mesh.finish_with_blank_record();
        // The index block holds two indices for each connection, one per element: 3 connections
        // call for 6.
        if (announces_trailer(record)) return mesh.finish_with_index_block(2 * written);
        meshing::ConnectionRecord connection = meshing::read_connection_record(record);
        const NumberedName first(record, "first element");
        const NumberedName second(record, "second element");
        const int count = read_sequence_length(record);
        const int first_increment = record.integer(5, "increment of the first number");
        const int second_increment = record.integer(5, "increment of the second number");
        for (int i = 0; i < count; ++i) {
            connection.first = first.advanced(i, first_increment);
            connection.second = second.advanced(i, second_increment);
            meshing::write_record(mesh, connection);
        }
        // Counts connections, not records, because a single record may stand for many.
        written += count;
    }
}

SideFileText read_gener(Reader& in) {
    Draft gener(in, "GENER");
    for (std::size_t written = 0;;) {
        const Record record = gener.next("sinks and sources");
        if (closes_block(record)) return gener.finish_with_blank_record();
        if (announces_trailer(record)) return gener.finish_with_index_block(written);
        // The tables of a source are read directly from `in`, so their lines are traced to the
        // source's own record.
        written += expand_source(record, in, gener);
    }
}

SideFileText read_incon(Reader& in, std::size_t values_per_element) {
    Draft incon(in, "INCON");
    while (true) {
        Record record = incon.next("initial conditions");
        if (closes_block(record)) return incon.finish_with_blank_record();
        if (announces_trailer(record)) {
            const RestartRecord restart = read_restart_record(in);
            // The restart record was read past next(), so without this call its lines would be
            // traced to the record that announced it.
            incon.trace_to_last_read();
            write_restart_record(incon, restart);
            // No blank record follows here: the restart record ends the text.
            return incon.finish();
        }
        const NumberedName name(record, "element");
        const int count = read_sequence_length(record);
        const int increment = record.integer(5, "increment of the number");
        const PoreSpace pores = read_pore_space(record);
        // The values are read once, from the lines after the record, and shared by every element
        // of the sequence.
        const auto variables = in.reals(values_per_element, four_e20_13, "the primary variables");
        for (int i = 0; i < count; ++i) {
            write_element_state(incon, name.advanced(i, increment), pores, variables);
        }
    }
}

}  // namespace quarzel::input
