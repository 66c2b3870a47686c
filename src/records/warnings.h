// What the program says on standard error about the input that it reads as written but that is
// seldom meant, or that it leaves aside. A warning never changes what the run does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "records/error.h"

namespace quarzel {

class Printer;

/// Warnings about the input, in the form of the errors:
///
///     quarzel: flow.inp:31: columns 51-60 (GX): blanks inside "7     0." are ignored; read as 70
///
/// Of each kind the first few are shown as they come, and the rest are counted at the end. The
/// same warning about the same place is said once, however often its record is read.
class Warnings {
public:
    /// Shows nothing, but counts.
    Warnings() = default;
    explicit Warnings(Printer& out) : out_(&out) {}
    void show_on(Printer& out) { out_ = &out; }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;

    /// `kind` names in the plural what the warnings of its kind are about, for the count at the
    /// end: "numbers with blanks inside" gives "quarzel: 12 more numbers with blanks inside, not
    /// shown".
    void add(std::string_view kind, const Location& where, const std::string& text);

    /// Counts the warnings that were not shown, once per kind, and starts the counts afresh.
    void summarise();

    /// All warnings so far, shown or not.
    std::size_t count() const { return said_.size(); }

private:
    static constexpr int shown_per_kind = 5;

    Printer* out_ = nullptr;
    std::vector<std::pair<std::string, int>> kinds_;  // in the order of their first warning
    std::unordered_set<std::string> said_;
};

}  // namespace quarzel
