// The open reports of a run with chemistry. They last as long as the working folder.
#pragma once

#include "records/printer.h"

namespace quarzel::chemistry {

struct PlotPrinters {
    Printer& aqueous;
    Printer& solid;
    Printer& gas;
    // Null where KREACT(8) does not ask for the file.
    Printer* saturation_indices = nullptr;  // min_SI.out
    Printer* kinetic_rates = nullptr;       // rctn_rate.out
    Printer* reactive_areas = nullptr;      // rct_sfarea.out
};

struct ReportFiles {
    Printer& run_log;  // runlog.out
    Printer& iterations;
    Printer& time_series;
    PlotPrinters plots;
};

}  // namespace quarzel::chemistry
