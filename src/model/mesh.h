// The elements and the connections between them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "records/error.h"

namespace quarzel {

/// The record that gave an element its initial primary variables.
struct StateOrigin {
    /// The element's own record of INCON, the defaults of PARAM (DEP), or its rock's in INDOM.
    enum class Record { own, defaults, rock };
    Record record = Record::own;
    Location where;  // of its first line; no file when none is known
};

/// A grid block.
struct Element {
    std::string name;                  // ELEM, five characters
    std::size_t rock = 0;              // NMAT
    double volume = 0;                 // VOLUME, m3
    double heat_exchange_area = 0;     // AI, with the confining beds, m2
    double permeability_modifier = 0;  // PERMOD
    std::array<double, 3> position{};  // XCOORD, YCOORD, ZCOORD, m
    Location where;
    StateOrigin initial_state_from;
};

/// The interface between two elements. Its flows count as positive from the second into the first.
struct Connection {
    std::size_t first = 0;       // IELEM1
    std::size_t second = 0;      // IELEM2
    int direction_code = 0;      // ISOT: 1 to 3; a negative code selects an area treatment
    double first_distance = 0;   // DEL1, from the element's centre to the interface, m
    double second_distance = 0;  // DEL2, m
    double area = 0;             // AREA, m2
    double gravity_cosine = 0;   // BETA; 1 when the second element lies right below the first
    double emittance = 0;        // SIGX; negative switches conduction off
    Location where;

    double length() const { return first_distance + second_distance; }
};

struct Mesh {
    std::vector<Element> elements;        // NEL of them
    std::vector<Connection> connections;  // NCON of them, all between known elements
    std::size_t active_count = 0;         // NELA; the later elements are fixed boundaries
    bool modifiers_in_effect = false;     // IPMOD is not 0

    bool is_active(std::size_t element) const { return element < active_count; }

    /// The length of a connection, with an element of no volume taken to be as deep as the other.
    double crossing_length(const Connection& connection) const {
        if (elements[connection.first].volume == 0) return 2 * connection.second_distance;
        if (elements[connection.second].volume == 0) return 2 * connection.first_distance;
        return connection.length();
    }
};

}  // namespace quarzel
