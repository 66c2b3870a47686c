/*
 * Reports which side files already exist and creates the others empty; it must run before VERS and
 * LINEQ are opened, or both would be listed as old.
 */
#include "control/side_files.h"

#include <string>

namespace quarzel::control {

void prepare_side_files(const WorkingFolder& folder, Printer& flow_out) {
    flow_out.line("\n\nSUMMARY OF DISK FILES");
    for (const std::string name : {"VERS", "MESH", "INCON", "GENER", "SAVE", "LINEQ", "TABLE"}) {
        if (folder.exists(name)) {
            // The asterisk joins the name before padding, so it stays next to it.
            flow_out.print(" FILE *{A6} EXISTS --- OPEN AS AN OLD FILE", name + '*');
        } else {
            flow_out.print(" FILE *{A}* DOES NOT EXIST --- OPEN AS A NEW FILE", name);
            folder.replace(name, "");
        }
    }
}

}  // namespace quarzel::control
