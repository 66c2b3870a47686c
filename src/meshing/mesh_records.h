// The element and connection records of the files MESH and MINC.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "records/printer.h"
#include "records/record.h"

namespace quarzel::meshing {

/// The line that closes the list of elements, and that of connections.
inline constexpr const char* end_of_list = "     ";

struct ElementRecord {
    std::string name;                  // five characters
    std::string rock;                  // columns 16-20: a name, or a number aligned right
    double volume = 0;                 // VOLUME, m3
    double heat_exchange_area = 0;     // AI, m2
    double permeability_modifier = 0;  // PMX
    std::array<double, 3> position{};  // X, Y, Z, m
};

struct ConnectionRecord {
    std::string first;           // five characters
    std::string second;          // five characters
    int direction_code = 0;      // ISOT
    double first_distance = 0;   // DEL1, m
    double second_distance = 0;  // DEL2, m
    double area = 0;             // AREA, m2
    double gravity_cosine = 0;   // BETA
    double emittance = 0;        // SIGX
};

ElementRecord read_element_record(Record record);
ConnectionRecord read_connection_record(Record record);

/// The fields of a record that are filled. The generators leave blank what they have no use for.
enum class ElementFields { all, no_modifier, no_modifier_or_y };
enum class ConnectionFields { all, up_to_cosine, up_to_area, straight_down };

void write_record(Printer& out, const ElementRecord& element,
                  ElementFields fields = ElementFields::all);
void write_record(Printer& out, const ConnectionRecord& connection,
                  ConnectionFields fields = ConnectionFields::all);

/// The number in the rock field of an element record; nothing when the field holds a name.
std::optional<int> read_rock_number(Record record);
/// The rock field of an element record that gives its rock by number.
std::string rock_field(int number);

}  // namespace quarzel::meshing
