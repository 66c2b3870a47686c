#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "records/printer.h"

namespace quarzel {

/// The program units that a run has used, in the order of their first use (the file VERS).
class VersionLog {
public:
    explicit VersionLog(Printer& file) : file_(file) {}

    /// Notes a unit the first time and does nothing after that. `heading` replaces the usual name,
    /// version and date for the few units whose records have a wording of their own.
    void note(std::string_view unit, std::string_view description, std::string_view heading = {});

    const std::vector<std::string>& records() const { return records_; }

private:
    Printer& file_;
    std::set<std::string, std::less<>> units_;
    std::vector<std::string> records_;
};

}  // namespace quarzel
