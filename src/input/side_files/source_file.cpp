/*
 * Reads the list of sinks and sources into the model and ties each one to an element of the mesh,
 * which must already be filled. Each record is turned into a source by its type, or dropped with a
 * warning, and its tables are read in either case. After the list, elements come from a stored
 * index block or from matching names, and in the latter case the outcome carries the text with a
 * block added. Exceeded capacities are returned as refusals, while flawed wells and unsupported
 * components are thrown. The model's source list has to be empty at the start, since places in it
 * are paired with record numbers counted from 0.
 */
#include "input/side_files/source_file.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "input/name_index.h"
#include "input/output/input_warnings.h"
#include "input/output/refusals.h"
#include "input/record_lists.h"
#include "input/side_files/source_records.h"
#include "input/side_files/wellbore_file.h"
#include "model/capacities.h"
#include "records/text.h"

namespace quarzel::input {
namespace {

struct SourceType {
    std::string_view word;
    Source::Kind kind;
    std::size_t component = 0;
};

// Words are compared whole, so the blank in "AIR " is part of the match. Several words may lead to
// the same kind and component.
constexpr std::array<SourceType, 12> source_types{{
    {"COM1", Source::Kind::mass, component::water},
    {"MASS", Source::Kind::mass, component::water},
    {"WATE", Source::Kind::mass, component::water},
    {"WATR", Source::Kind::mass, component::water},
    {"COM2", Source::Kind::mass, component::salt},
    {"NACL", Source::Kind::mass, component::salt},
    {"AIR ", Source::Kind::mass, component::salt},  // the second component in other fluid modules
    {"COM3", Source::Kind::mass, component::co2},
    {"COM4", Source::Kind::heat},
    {"HEAT", Source::Kind::heat},
    {"DELV", Source::Kind::deliverability},
    {"VOL.", Source::Kind::volume},
}};

bool names_wellbore_file(const SourceRecord& record) {
    return record.type.front() == 'F' || record.type.front() == 'f';
}

Source source_of(const SourceRecord& record, const SourceType& type, const Location& where) {
    // Wells reuse the columns of rate and enthalpy. A DELV record with 2E-12 and 5E6 there gets a
    // productivity index of 2E-12 and a bottomhole pressure of 5E6; a well with a wellbore file
    // takes just the productivity index, and its pressure stays 0.
    const bool on_deliverability = type.kind == Source::Kind::deliverability;
    const bool is_well = on_deliverability || type.kind == Source::Kind::wellhead_pressure;
    return {.element_name = record.element,
            .name = record.name,
            .kind = type.kind,
            .component = type.component,
            .enthalpy_flag = record.has_enthalpy_flag(),
            .row_count = record.row_count,
            .rate = record.rate,
            .enthalpy = record.enthalpy,
            .productivity_index = is_well ? record.rate : 0,
            .bottomhole_pressure = on_deliverability ? record.enthalpy : 0,
            .layer_thickness = record.layer_thickness,
            .where = where};
}

/// A source of a component or of heat does nothing without a rate, whatever enthalpy it gives.
bool has_enthalpy_and_no_rate(const Source& source) {
    if (source.kind != Source::Kind::mass && source.kind != Source::Kind::heat) return false;
    const RateTable& table = source.table;
    const bool tabled = !table.times.empty();
    const auto is_zero = [](double value) { return value == 0; };
    // A table replaces the constant rate, so one nonzero rate in it is enough to end the test.
    // Without a table the single rate decides.
    if (!(tabled ? std::ranges::all_of(table.rates, is_zero) : source.rate == 0)) return false;
    const bool tabled_enthalpy = tabled && source.enthalpy_flag;
    // Tabled enthalpies count when the flag is set; otherwise the constant one does, even beside a
    // table. Rates 0 and 0 with a constant enthalpy of 1E5 therefore return true.
    return tabled_enthalpy ? !std::ranges::all_of(table.enthalpies, is_zero) : source.enthalpy != 0;
}

class SourceReader {
public:
    SourceReader(Reader& in, FlowModel& model, RunFiles files)
        : in_(in), mesh_(model.mesh), sources_(model.sources), files_(files) {}

    ListOutcome read() {
        // An empty file is accepted and means no sources.
        if (in_.at_end()) return {};
        in_.next("the header");
        Record record = next_of_list(in_, "sinks and sources");
        for (; !closes_list(record); record = next_of_list(in_, "sinks and sources")) {
            if (auto refusal = read_item(record)) return {.refusal = std::move(refusal)};
        }
        if (is_trailer_mark(record)) {
            // A file that already has its block returns no indexed_text, so the caller has nothing
            // to store.
            place_sources(read_stored_elements());
            return {};
        }
        const ElementIndices elements = match_names();
        place_sources(elements);
        return {.indexed_text = with_index_block(in_, elements)};
    }

private:
    std::optional<Error> read_item(const Record& line) {
        if (sources_.size() == capacity::sources) {
            return refuse_for_capacity(Capacity::sources, line.where(), files_.flow_out);
        }
        const SourceRecord record = read_source_record(line);
        const bool on_deliverability = record.type_word() == "DELV";
        // Wells are checked before well_of looks for the file, so a flawed record throws whether
        // or not its file exists.
        if (on_deliverability || names_wellbore_file(record)) {
            if (auto flaw = flaw_in_well(record, on_deliverability)) throw *flaw;
        }
        std::optional<Source> source = names_wellbore_file(record) ? well_of(record, line.where())
                                                                   : typed(record, line.where());
        // Rows of dropped sources do not use up capacity. The total is tested before the tables
        // are read, so an oversized one is refused without being loaded.
        if (source) table_rows_ += record.table_rows();
        if (table_rows_ > capacity::source_table_rows) {
            return refuse_for_capacity(Capacity::source_table_rows, line.where(), files_.flow_out);
        }
        // The tables of a dropped source are read as well, to get past them.
        ConductivityTable conductivity = read_conductivity_table(in_, record);
        // Both tables come from the same reader, so this read must stay after that of the
        // conductivity table.
        RateTable table = read_rate_table(in_, record);
        if (source) {
            source->conductivity = std::move(conductivity);
            source->table = std::move(table);
            // Needs the table in place, as the rates in it take precedence over the constant rate.
            if (has_enthalpy_and_no_rate(*source)) {
                warn_of_enthalpy_without_rate(files_.folder.warnings(), line.where(), source->name,
                                              source->element_name, !source->table.times.empty());
            }
            // A source counts as repeated if element, name and type word all agree. It is reported
            // with the line of the first one and kept all the same.
            const auto [earlier, is_new] = first_places_.try_emplace(
                record.element + record.name + record.type_word(), line.where());
            if (!is_new) {
                warn_of_source_given_again(files_.folder.warnings(), line.where(), record.name,
                                           record.element, trimmed(record.type_word()),
                                           earlier->second);
            }
            // Comes last because the move empties the source that the warnings above still use.
            // The two lists grow together, so entry n of record_numbers_ belongs to source n.
            sources_.push_back(std::move(*source));
            record_numbers_.push_back(record_count_);
        }
        // Dropped records are counted too. If the second of three is dropped, record_numbers_
        // holds 0 and 2 and the count is 3.
        ++record_count_;
        return std::nullopt;
    }

    std::optional<Source> typed(const SourceRecord& record, const Location& where) {
        const std::string word = record.type_word();
        const auto type = std::ranges::find(source_types, word, &SourceType::word);
        if (type != source_types.end()) return source_of(record, *type, where);
        // These two stop the loading, while other unknown words merely drop the source.
        if (word == "COM5" || word == "COM6") {
            throw Error(where, "type " + word + ": the fluid has three components, COM1 to COM3");
        }
        files_.flow_out.print(
            " IGNORE UNKNOWN GENERATION OPTION *{A5}* AT ELEMENT *{A5}* SOURCE *{A5}*", record.type,
            record.element, record.name);
        warn_of_unknown_source_type(files_.folder.warnings(), where, record.name, record.element,
                                    trimmed(record.type));
        return std::nullopt;
    }

    std::optional<Source> well_of(const SourceRecord& record, const Location& where) {
        // The type itself is the file name, up to its first blank: "F1   " gives "F1". Without a
        // blank, find returns npos and substr takes the whole type.
        const std::string file = record.type.substr(0, record.type.find(' '));
        if (!files_.folder.exists(file)) {
            files_.flow_out.print(" Invalid F-type GENER item;  file *{A5}* is not available",
                                  file);
            warn_of_missing_wellbore_file(files_.folder.warnings(), where, record.name, file);
            return std::nullopt;
        }
        // The reference reaches into the map, where a new name starts as a null pointer. The file
        // is read for the first well that names it, and later wells share the same table.
        std::shared_ptr<const WellboreTable>& table = wellbores_[file];
        if (!table) {
            Reader in = files_.folder.read(file);
            table = std::make_shared<const WellboreTable>(read_wellbore_file(in));
        }
        Source well = source_of(record, {.kind = Source::Kind::wellhead_pressure}, where);
        well.wellbore = table;
        return well;
    }

    ElementIndices match_names() const {
        const NameIndex element_index(mesh_.elements);
        ElementIndices elements;
        for (const Source& source : sources_) {
            elements.push_back(element_index.find(source.element_name));
        }
        return elements;
    }

    /// An index block that the loader added lists the sources it kept. One from flow.inp lists the
    /// dropped ones too, which shows in its length.
    ElementIndices read_stored_elements() {
        // Suppose three records, the second dropped. A block of two numbers fits the kept sources
        // as it stands; from a block of three, numbers 0 and 2 are picked. If nothing was dropped,
        // both ways give the same result.
        const std::size_t largest = mesh_.elements.size();
        // stored_index_count works on a copy of the reader, so the block can still be read from
        // its start below.
        if (stored_index_count(in_) < record_count_) {
            return read_index_block(in_, sources_.size(), largest);
        }
        const ElementIndices of_all = read_index_block(in_, record_count_, largest);
        ElementIndices of_kept;
        for (const std::size_t number : record_numbers_) of_kept.push_back(of_all[number]);
        return of_kept;
    }

    void place_sources(const ElementIndices& elements) {
        for (std::size_t n = 0; n < sources_.size(); ++n) {
            // The entries must run parallel to sources_. A source whose element is unknown stays
            // in the list with no element, which keeps the places of the others unchanged.
            sources_[n].element = elements[n];
            if (elements[n]) continue;
            files_.flow_out.print(
                " REFERENCE TO UNKNOWN ELEMENT *{A5}* AT SOURCE #{I5} --- WILL IGNORE SOURCE",
                sources_[n].element_name, n + 1);
            warn_of_unknown_source_element(files_.folder.warnings(), sources_[n].where,
                                           sources_[n].name, sources_[n].element_name);
        }
    }

    Reader& in_;
    const Mesh& mesh_;
    std::vector<Source>& sources_;
    RunFiles files_;
    // Keyed by file name, and shared with the sources, so the tables outlive this reader.
    std::map<std::string, std::shared_ptr<const WellboreTable>> wellbores_;
    std::vector<std::size_t> record_numbers_;       // of the sources kept, from 0
    std::map<std::string, Location> first_places_;  // by element, name and type
    std::size_t record_count_ = 0;
    // Rows of the kept sources so far, summed over the whole file.
    std::size_t table_rows_ = 0;
};

}  // namespace

ListOutcome read_source_file(Reader& in, FlowModel& model, RunFiles files) {
    return SourceReader(in, model, files).read();
}

}  // namespace quarzel::input
