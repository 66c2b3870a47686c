/*
 * Reads the flow input by looking up the first columns of each record in a table of keywords,
 * whose handlers read the rest of the block and store it in one FlowInput. Default curves, rock
 * states and side file texts wait in members until the last block is read, and are then joined to
 * the rocks or written out. Some handlers use earlier blocks at once, such as ELEME the rocks and
 * INCON the number of values, so for these the order in the input matters. MESHM writes the
 * pending mesh early, because the generator works on files.
 */
#include "input/flow_input.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>

#include "input/deck/comments.h"
#include "input/deck/option_digits.h"
#include "input/deck/parameter_blocks.h"
#include "input/deck/rock_blocks.h"
#include "input/deck/side_file_blocks.h"
#include "input/record_lists.h"
#include "meshing/mesh_maker.h"
#include "records/fields.h"
#include "records/text.h"

namespace quarzel::input {
namespace {

/// Whether the line is numbers alone, separated by blanks or commas.
bool holds_only_numbers(std::string_view line) {
    bool has_number = false;
    while (true) {
        const std::size_t start = line.find_first_not_of(" ,");
        // Nothing is left but separators. A blank line ends here at once and yields false, since
        // it has no number.
        if (start == std::string_view::npos) return has_number;
        line.remove_prefix(start);
        // The last word has no separator after it; the search then gives npos, which min cuts to
        // the length of the line.
        const std::size_t end = std::min(line.find_first_of(" ,"), line.size());
        const std::string_view word = line.substr(0, end);
        // A word without a digit, such as a lone sign or dot, is no number here, whatever
        // parse_real makes of it.
        const bool has_digit =
            std::ranges::any_of(word, [](unsigned char c) { return std::isdigit(c) != 0; });
        if (!has_digit || !parse_real(word, 0)) return false;
        has_number = true;
        line.remove_prefix(end);
    }
}

class DeckReader {
public:
    DeckReader(Reader& in, RunFiles files) : in_(in), files_(files), mesh_maker_(files) {
        std::set<std::string, std::less<>> keywords;
        for (const auto& [keyword, block] : blocks_) keywords.insert(keyword);
        // The test owns its set of keywords, so it stays valid in the reader after this DeckReader
        // is gone. The set's transparent comparison lets it look up a string_view directly.
        in_.open_blocks_with([keywords = std::move(keywords)](std::string_view head) {
            return keywords.contains(head);
        });
    }

    FlowInput read() {
        read_title();
        files_.versions.note("INPUT", "read the keyword blocks of the flow input");
        while (!ended_) read_next_block();
        comments_.print(files_.flow_out);
        // Done after the last block, so that RPCAP and INDOM may stand before or after ROCKS.
        give_default_curves(input_.rocks, default_curves_);
        input_.initial.by_rock =
            states_by_rock(rock_states_, input_.rocks, files_.folder.warnings());
        // Comes last, so that an error in any step above leaves these files alone. It also runs
        // after ENDFI, which skips the simulation but not the files.
        write_side_files();
        return std::move(input_);
    }

private:
    using Blocks = std::map<std::string, std::function<void()>>;

    /// What each keyword does.
    Blocks keyword_table() {
        // The handlers capture `this` and references to members, not to locals that end with this
        // function. A copied or moved DeckReader would have handlers that still act on the old
        // object.
        Options& options = input_.options;
        Printer& out = files_.flow_out;
        WatchedNames& watched = input_.watched;
        return {
            {"PARAM", [&] { read_param(in_, input_); }},
            {"MULTI",
             [&] {
                 // INDOM and INCON take the number of initial values as it stands when they are
                 // read, so a MULTI that follows them comes too late for them.
                 options.dimensions = read_multi(in_);
                 input_.dimensions_record = in_.where();
             }},
            {"TIMES", [&] { input_.print_times_record = read_times(in_, options.time); }},
            {"SELEC", [&] { read_selec(in_, options.fluid, out); }},
            {"DIFFU", [&] { read_diffu(in_, options.flux); }},
            {"SOLVR", [&] { read_solvr(in_, options.solver); }},
            {"REACT", [&] { read_kreact(in_.next("the record of REACT"), options); }},
            {"CHEMP", [&] { read_chemp(in_); }},
            {"ROCKS", [&] { input_.rocks = read_rocks(in_, out); }},
            {"RPCAP", [&] { default_curves_ = read_rpcap(in_); }},
            {"INDOM", [&] { rock_states_ = read_indom(in_, options.dimensions.initial_values); }},
            {"ELEME", [&] { read_elements(); }},
            {"CONNE", [&] { connections_ = read_conne(in_); }},
            {"MESHM", [&] { generate_mesh(); }},
            {"GENER", [&] { read_sources(); }},
            {"INCON", [&] { read_initial_conditions(); }},
            {"FOFT ", [&] { watched.elements = read_names(name_width); }},
            {"COFT ", [&] { watched.connections = read_names(2 * name_width); }},
            {"GOFT ", [&] { read_watched_sources(); }},
            {"START", [&] { input_.initial.by_name = true; }},
            {"RESTA", [] {}},
            {"NOVER", [&] { options.print.version_summary = false; }},
            {"ENDCY", [&] { ended_ = true; }},
            {"ENDFI", [&] { end_without_simulation(); }},
        };
    }

    void read_title() {
        input_.title = in_.next("the title").head(80);
        files_.flow_out.print("\n {131('=')}\n\n     PROBLEM TITLE:  {A80}\n\n", input_.title);
    }

    void read_next_block() {
        const Record record = in_.next("the keyword ENDCY or ENDFI");
        // The first columns must match a key exactly, which is why shorter keywords such as "FOFT
        // " are padded with a blank.
        const auto block = blocks_.find(record.head(name_width));
        if (block == blocks_.end()) {
            // A keyword has letters: blank lines and rulers are comments that nobody mistyped.
            const std::string head = record.head(name_width);
            // "PARAN" gets the first warning and a record "1.0 2.0" the second, while a blank line
            // or a row of dashes passes silently. The cast to unsigned char is needed because
            // isalpha is undefined for negative values.
            if (std::ranges::any_of(head, [](unsigned char c) { return std::isalpha(c) != 0; })) {
                record.warn("records without a keyword, read as comments",
                            "columns 1-5 (\"" + head +
                                "\") hold no keyword; the record is read as a comment");
            } else if (holds_only_numbers(record.line())) {
                // The values that a list's count leaves unread: the list ended above.
                record.warn("records without a keyword, read as comments",
                            "a record of numbers stands where a keyword is due; it is read as a "
                            "comment: if it belongs to a list above, the count of that list is "
                            "too small");
            }
            // Unmatched records are kept whether or not they were warned of, and printed together
            // after the last block.
            return comments_.add(record.line());
        }
        block->second();
    }

    void announce(std::string_view side_file) {
        // Only announces the file; the text is held back until write_mesh or write_side_files.
        files_.flow_out.print("     \n WRITE FILE *{A}* FROM INPUT DATA", side_file);
    }

    void read_elements() {
        announce("MESH");
        // Rock names are looked up now, so ROCKS must come before ELEME. Otherwise no name is
        // known, and the elements that give one are ignored with a warning. A second ELEME block
        // replaces the text of one still pending.
        elements_ = read_eleme(in_, input_.rocks, files_.flow_out);
    }

    void read_sources() {
        announce("GENER");
        sources_ = read_gener(in_);
    }

    void read_initial_conditions() {
        announce("INCON");
        initial_conditions_ = read_incon(in_, input_.options.dimensions.initial_values);
    }

    void generate_mesh() {
        // The generator must find the elements and connections read so far on disk. Writing them
        // also empties both members, so the last write_mesh does not put the old mesh over the
        // generator's.
        write_mesh();  // MINC may subdivide it
        mesh_maker_.run_block(in_);
        // The line origins describe the MESH written from the input, and would mislead once the
        // generator may have written its own.
        input_.origins.erase("MESH");
        if (mesh_maker_.made_minc()) input_.mesh_file = "MINC";
    }

    std::vector<ListedName> read_names(int width) {
        std::vector<ListedName> names;
        while (names.size() < list_capacity) {
            const Record record = next_of_list(in_, "list of names");
            std::string name = record.head_name(width);
            // A blank name ends the list, and as the first record it gives an empty list.
            if (is_blank(name)) return names;
            names.push_back({std::move(name), record.where()});
        }
        // A full list needs no blank record, but what follows must not be one more name.
        const Record following = Reader(in_).next("the keyword ENDCY or ENDFI");
        // The record was read through a copy of the reader, so read_next_block gets it again: as
        // the next keyword, or as a comment if it is blank.
        if (!has_blank_name(following) && !blocks_.contains(following.head(name_width))) {
            throw following.error("more than " + std::to_string(list_capacity) +
                                  " names in a list");
        }
        return names;
    }

    void read_watched_sources() {
        input_.watched.sources = read_names(name_width);
        // Set even when the list is empty, so that the block alone is enough to have GOFT created.
        // FOFT and COFT need at least one name.
        has_goft_block_ = true;
    }

    void end_without_simulation() {
        files_.flow_out.print(
            "\n HAVE READ KEYWORD *ENDFI* IN FILE INPUT --- BYPASS FLOW SIMULATION   {62('*')}\n"
            " OPTIONAL  PRINTOUT OF INPUT DATA (FOR MOP(7).NE.0) IS AVAILABLE");
        input_.bypass_simulation = true;
        ended_ = true;
    }

    void write_side_files() {
        // Goes first because it may throw over a missing ELEME, at which point none of the files
        // below has been replaced.
        write_mesh();
        if (sources_) replace("GENER", *sources_);
        if (initial_conditions_) replace("INCON", *initial_conditions_);
        const WatchedNames& watched = input_.watched;
        if (watched.with_gas_observations) create_if_absent("GASOBS.DAT");
        if (!watched.elements.empty()) create_if_absent("FOFT");
        if (!watched.connections.empty()) create_if_absent("COFT");
        if (has_goft_block_) create_if_absent("GOFT");
    }

    void write_mesh() {
        // This also catches a CONNE that follows MESHM when its ELEME stood before: that ELEME has
        // already been written and cleared.
        if (connections_ && !elements_) {
            // The first origin is the line of the keyword CONNE, which a Draft prints before
            // anything else, so front() has an entry to return.
            throw Error({connections_->origins.file, connections_->origins.lines.front()},
                        "block CONNE needs a block ELEME: the two make the file MESH together");
        }
        // With neither block in the input, a MESH from elsewhere stays as it is.
        if (!elements_) return;
        // The elements come first in MESH, whichever block the input gave first.
        if (connections_) elements_->append(*connections_);
        replace("MESH", *elements_);
        elements_.reset();
        connections_.reset();
    }

    void replace(const std::string& name, const SideFileText& file) {
        files_.folder.replace(name, file.text);
        // Recorded only once the file is replaced, so the origins match what is on disk.
        input_.origins[name] = file.origins;
    }

    void create_if_absent(const std::string& name) {
        // An existing file keeps its contents; a new one starts empty.
        if (!files_.folder.exists(name)) files_.folder.replace(name, "");
    }

    Reader& in_;
    RunFiles files_;
    meshing::MeshMaker mesh_maker_;
    FlowInput input_;
    // Must be declared after files_ and input_, since keyword_table binds references into them.
    // The constructor's body then takes the keywords from it.
    const Blocks blocks_ = keyword_table();
    Comments comments_;
    DefaultCurves default_curves_;
    StatesByRockName rock_states_;
    // In these four, no value means that the block was absent or, for the two mesh parts, already
    // written; the side file is then left alone.
    std::optional<SideFileText> elements_;
    std::optional<SideFileText> connections_;
    std::optional<SideFileText> sources_;
    std::optional<SideFileText> initial_conditions_;
    bool has_goft_block_ = false;
    bool ended_ = false;
};

}  // namespace

FlowInput read_flow_input(Reader& in, RunFiles files) {
    return DeckReader(in, files).read();
}

}  // namespace quarzel::input
