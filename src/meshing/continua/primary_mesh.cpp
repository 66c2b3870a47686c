/*
 * Reads a mesh from its two blocks, elements and then connections, and counts the active elements.
 * The order of the elements is kept, because that count depends on it.
 */
#include "meshing/continua/primary_mesh.h"

#include <algorithm>
#include <string>

#include "records/text.h"

namespace quarzel::meshing {
namespace {

void read_header(Reader& in, const std::string& keyword, Printer& out) {
    const std::string label = in.next("the header " + keyword).head(name_width);
    if (label == keyword) return;
    out.print(" HAVE READ UNKNOWN BLOCK LABEL \"{A5}\" ON FILE *MESH* --- STOP EXECUTION ---",
              label);
    throw in.error("the header " + keyword + " is expected, not \"" + label + '"');
}

int rock_number(Record record) {
    // The rock number stands in columns 16-20. The record is a copy, so moving along it does not
    // disturb the caller's.
    record.pass_over(15);
    return record.integer(5, "the rock, which MINC needs by number");
}

}  // namespace

PrimaryMesh read_primary_mesh(Reader in, Printer& out) {
    PrimaryMesh mesh;
    read_header(in, "ELEME", out);
    while (true) {
        const Record record = in.next("the blank record that closes the elements");
        if (is_blank(record.head(name_width))) break;
        mesh.elements.push_back({read_element_record(record), rock_number(record), record.where()});
    }
    // Volumes of 5, 3, 0 and 7 give a count of 2: the last element is inactive despite its volume.
    // If none lacks volume, the search ends at end() and all count.
    const auto first_inactive = std::ranges::find_if(
        mesh.elements, [](const auto& element) { return element.record.volume <= 0; });
    mesh.active_count = first_inactive - mesh.elements.begin();

    read_header(in, "CONNE", out);
    while (true) {
        const Record record = in.next("the blank record that closes the connections");
        // A plus sign in the first column ends the list just as a blank name does.
        if (is_blank(record.head(name_width)) || record.head(1) == "+") break;
        mesh.connections.push_back(read_connection_record(record));
    }
    return mesh;
}

}  // namespace quarzel::meshing
