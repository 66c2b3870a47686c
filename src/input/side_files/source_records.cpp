/*
 * Reads and writes the fixed-column record of a sink or source, reads the tables that follow it,
 * and checks the values of a well. The counts and the type in a SourceRecord decide how many
 * values the two table readers then take from the Reader. Both readers consume the same input, so
 * the conductivity table must be read before the rate table.
 */
#include "input/side_files/source_records.h"

#include <cstdlib>

namespace quarzel::input {
namespace {

constexpr RealList four_e14_7{4, {14, 7}};
const Layout source_record("{2A5,15X,I5,5X,A5,3G10.4,I2}");

/// PI, m3: the productivity index of a well.
constexpr Range productivity_range = Range::at_least(0);
/// PWB, Pa: the bottomhole pressure of a well on deliverability.
constexpr Range bottomhole_pressure_range = Range::at_least(0);
/// GDELZ, m: the thickness of its layer.
constexpr Range layer_thickness_range = Range::at_least(0);

}  // namespace

std::size_t SourceRecord::table_rows() const {
    // The sign of NGTAB does not matter here: -3 gives three rows, as 3 does. Counts of 0, 1 and
    // -1 mean no table, and neither does any count with the type DELV.
    const int rows = std::abs(row_count);
    return rows >= 2 && type_word() != "DELV" ? rows : 0;
}

SourceRecord read_source_record(Record record) {
    SourceRecord source;
    source.element = record.text(name_width);
    source.name = record.text(name_width);
    record.pass_over(15);
    source.row_count = record.integer(5, "NGTAB");
    record.skip(5);
    source.type = record.text(5);
    source.rate = record.real(e10_4, "GRATE");
    // last_field() refers to the field read just before, so each place must be taken before the
    // next value is read. flaw_in_well needs the places once the record is gone.
    source.rate_field = record.last_field();
    source.enthalpy = record.real(e10_4, "GENTH");
    source.enthalpy_field = record.last_field();
    source.layer_thickness = record.real(e10_4, "GDELZ");
    source.layer_thickness_field = record.last_field();
    source.conductivity_rows = record.integer(2, "NKTTAB");
    return source;
}

std::optional<Error> flaw_in_well(const SourceRecord& record, bool on_deliverability) {
    const auto out_of = [&](const FieldPlace& field, std::string_view what, const Range& range,
                            double value) -> std::optional<Error> {
        if (range.holds(value)) return std::nullopt;
        return field.error("well '" + record.name + "', " + std::string(what) + ": " +
                           range.refusal(value));
    };
    if (auto flaw =
            out_of(record.rate_field, "the productivity index", productivity_range, record.rate)) {
        return flaw;
    }
    // For other wells the second and third values are not held to these ranges.
    if (!on_deliverability) return std::nullopt;
    if (auto flaw = out_of(record.enthalpy_field, "the bottomhole pressure",
                           bottomhole_pressure_range, record.enthalpy)) {
        return flaw;
    }
    return out_of(record.layer_thickness_field, "the layer thickness", layer_thickness_range,
                  record.layer_thickness);
}

void write_source_record(Printer& out, const SourceRecord& source) {
    out.print(source_record, source.element, source.name, source.row_count, source.type,
              source.rate, source.enthalpy, source.layer_thickness, source.conductivity_rows);
}

ConductivityTable read_conductivity_table(Reader& in, const SourceRecord& source) {
    // A negative count means no table, whereas NGTAB is taken without its sign.
    if (source.conductivity_rows < 1) return {};
    const auto read = [&](std::string_view name) {
        return in.reals(source.conductivity_rows, four_e14_7, name, Range::any(), "NKTTAB");
    };
    // The braces guarantee evaluation from left to right, so the times are read before the
    // factors. Arguments in parentheses would not.
    return {read("the times of the conductivity table"), read("the conductivity factors")};
}

RateTable read_rate_table(Reader& in, const SourceRecord& source) {
    const std::size_t rows = source.table_rows();
    RateTable table;
    if (rows == 0) return table;
    const auto read = [&](std::string_view name) {
        return in.reals(rows, four_e14_7, name, Range::any(), "NGTAB");
    };
    table.times = read("GTTIME");
    table.rates = read("GTRATE");
    // The enthalpies follow the rates only when the last character of the type is not blank.
    // Reading them without that flag would consume records that belong to whatever comes next.
    if (source.has_enthalpy_flag()) table.enthalpies = read("GTENTH");
    return table;
}

}  // namespace quarzel::input
