/*
 * Reads and writes the fixed-column records of elements and connections. Reading takes the fields
 * strictly from left to right, so the order of the calls is the column layout. Writing picks a
 * layout by which fields are to be filled, and keeps the others in their columns by leaving gaps.
 * The rock field can hold a name or a number, and has a reader and a writer of its own for the
 * number.
 */
#include "meshing/mesh_records.h"

#include "records/text.h"

namespace quarzel::meshing {
namespace {

const Layout full_element("{A5,10X,A5,6E10.4}");
// The 10X stands where PMX would be, so X still begins in column 51. The next layout skips Y in
// the same way and keeps Z in columns 71-80.
const Layout element_without_modifier("{A5,10X,A5,2E10.4,10X,3E10.4}");
const Layout element_without_y("{A5,10X,A5,2E10.4,10X,E10.4,10X,E10.4}");
const Layout connection_record("{2A5,15X,I5,5E10.4}");
// The cosine is literal text at the start of the BETA field, column 61, and the record's own
// gravity_cosine is not looked at.
const Layout connection_straight_down("{2A5,15X,I5,3E10.4}1.");

/// AI, m2: the area of the element's face toward the confining beds.
constexpr Range heat_exchange_area_range = Range::at_least(0);
/// DEL1 and DEL2, m: from the centre of each element to the face between them.
constexpr Range distance_range = Range::at_least(0);
/// AREA, m2.
constexpr Range area_range = Range::at_least(0);
/// BETA: the cosine of the angle between the line of the centres and the vertical.
constexpr Range cosine_range = Range::from_to(-1, 1);

}  // namespace

ElementRecord read_element_record(Record record) {
    ElementRecord element;
    element.name = record.text(name_width);
    record.pass_over(10);
    element.rock = record.text(name_width);
    // VOLUME is read without a range, unlike the area after it, so a zero or negative volume is
    // accepted here.
    element.volume = record.real(e10_4, "VOLUME");
    element.heat_exchange_area = record.real(e10_4, "AI", heat_exchange_area_range);
    element.permeability_modifier = record.real(e10_4, "PMX");
    // A braced list is evaluated from left to right, so the three reads take X, Y and Z in column
    // order. Arguments of an ordinary function call would have no such guarantee.
    element.position = {record.real(e10_4, "X"), record.real(e10_4, "Y"), record.real(e10_4, "Z")};
    return element;
}

ConnectionRecord read_connection_record(Record record) {
    ConnectionRecord connection;
    connection.first = record.text(name_width);
    connection.second = record.text(name_width);
    record.pass_over(15);
    connection.direction_code = record.integer(5, "ISOT");
    connection.first_distance = record.real(e10_4, "DEL1", distance_range);
    connection.second_distance = record.real(e10_4, "DEL2", distance_range);
    connection.area = record.real(e10_4, "AREA", area_range);
    connection.gravity_cosine = record.real(e10_4, "BETA", cosine_range);
    connection.emittance = record.real(e10_4, "SIGX");
    return connection;
}

void write_record(Printer& out, const ElementRecord& element, ElementFields fields) {
    const auto print = [&](const Layout& layout, const auto&... rest) {
        out.print(layout, element.name, element.rock, element.volume, element.heat_exchange_area,
                  rest...);
    };
    switch (fields) {
        case ElementFields::all:
            return print(full_element, element.permeability_modifier, element.position);
        case ElementFields::no_modifier:
            return print(element_without_modifier, element.position);
        case ElementFields::no_modifier_or_y:
            return print(element_without_y, element.position[0], element.position[2]);
    }
}

void write_record(Printer& out, const ConnectionRecord& connection, ConnectionFields fields) {
    const auto print = [&](const Layout& layout, const auto&... rest) {
        out.print(layout, connection.first, connection.second, connection.direction_code,
                  connection.first_distance, connection.second_distance, connection.area, rest...);
    };
    // The first three cases share a layout and differ in how many values follow the area; the
    // fields left over are not filled.
    switch (fields) {
        case ConnectionFields::all:
            return print(connection_record, connection.gravity_cosine, connection.emittance);
        case ConnectionFields::up_to_cosine:
            return print(connection_record, connection.gravity_cosine);
        case ConnectionFields::up_to_area:
            return print(connection_record);
        case ConnectionFields::straight_down:
            return print(connection_straight_down);
    }
}

// The number is sought in columns 19-20, and columns 16-18 must be blank. "    5" gives 5, while
// "SAND1" gives nothing. So does "  100", whose first digit falls in column 18: a number above 99
// passes for a name.
std::optional<int> read_rock_number(Record record) {
    record.pass_over(15);
    if (!is_blank(record.text(3))) return std::nullopt;
    return record.integer(2, "rock number");
}

// Aligned right in five columns, as read_rock_number expects: 12 becomes "   12".
std::string rock_field(int number) {
    std::string field;
    append_integer(field, number, 5);
    return field;
}

}  // namespace quarzel::meshing
