// The records of a sink or source, which are the same in flow.inp and in GENER.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "model/source.h"
#include "records/printer.h"
#include "records/reader.h"

namespace quarzel::input {

struct SourceRecord {
    std::string element;         // GELEM
    std::string name;            // GSOURCE
    int row_count = 0;           // NGTAB
    std::string type;            // four characters of type, then the enthalpy flag
    double rate = 0;             // GRATE, or PI
    double enthalpy = 0;         // GENTH, or PWB
    double layer_thickness = 0;  // GDELZ
    int conductivity_rows = 0;   // NKTTAB
    FieldPlace rate_field, enthalpy_field, layer_thickness_field;

    std::string type_word() const { return type.substr(0, 4); }
    bool has_enthalpy_flag() const { return type.back() != ' '; }
    /// The rows of the time table that follows the record; 0 when none does.
    std::size_t table_rows() const;
};

SourceRecord read_source_record(Record record);
/// The first value of a well's record that lies outside its range: the productivity index, and on
/// deliverability the bottomhole pressure and the layer thickness.
std::optional<Error> flaw_in_well(const SourceRecord& record, bool on_deliverability);
void write_source_record(Printer& out, const SourceRecord& source);

// The tables that follow a record, in this order. One that it does not announce comes back empty.
ConductivityTable read_conductivity_table(Reader& in, const SourceRecord& source);
RateTable read_rate_table(Reader& in, const SourceRecord& source);

}  // namespace quarzel::input
