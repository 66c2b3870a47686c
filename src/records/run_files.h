#pragma once

#include "records/printer.h"
#include "records/version_log.h"
#include "records/working_folder.h"

namespace quarzel {

/// What the stages of a run share to reach their files. It is small and is passed by value.
struct RunFiles {
    WorkingFolder& folder;
    Printer& console;
    Printer& flow_out;
    VersionLog& versions;
};

}  // namespace quarzel
