// What the program says on standard error about the input that it reads as written but that is
// seldom meant, or that it leaves aside. A warning never changes what the run does. Messages that a
// run may repeat at every iteration are held to a few in the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "records/error.h"

namespace quarzel {

class Printer;

/// Counts messages by kind, so that the first few of each kind are shown and the rest only counted.
class Tally {
public:
    /// A kind and how many of it were not shown.
    using Unshown = std::pair<std::string, long long>;

    explicit Tally(int shown_per_kind) : shown_per_kind_(shown_per_kind) {}

    /// Counts a message of the kind, and tells whether it is among the first few of its kind.
    bool admit(std::string_view kind);
    /// The kinds of which some were not shown, in the order of their first message, and starts
    /// the counts afresh.
    std::vector<Unshown> take_unshown();

private:
    int shown_per_kind_;
    std::vector<std::pair<std::string, long long>> kinds_;  // in the order of their first message
    std::unordered_map<std::string, std::size_t> index_of_kind_;
};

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
    Tally tally_{shown_per_kind};
    std::unordered_set<std::string> said_;
};

/// Messages that a run may repeat at every iteration or step, such as those of a block whose
/// chemistry fails again and again. Of each kind and place the first few are printed as they come
/// and the rest are counted, so that no report grows without bound; `summarise` prints the counts,
/// once per kind and place:
///
///       12345 more "Error: Negative concentration for species H+" in element 'A1  1', not shown
class RepeatedMessages {
public:
    explicit RepeatedMessages(Printer& out) : out_(out) {}
    RepeatedMessages(const RepeatedMessages&) = delete;
    RepeatedMessages& operator=(const RepeatedMessages&) = delete;

    /// Counts a message, and tells whether it is to be printed. `kind` is the fixed words of the
    /// message, and `place` says what it is about ("in element 'A1  1'"), or is empty.
    bool admit(std::string_view kind, std::string_view place);

    /// Prints the counts of the messages that were not printed, and starts them afresh.
    void summarise();

    const Printer& printer() const { return out_; }

    /// The place of a message about an element or a grid block.
    static std::string in_element(std::string_view name) {
        return "in element '" + std::string(name) + "'";
    }

private:
    static constexpr int shown_per_kind = 5;

    Printer& out_;
    Tally tally_{shown_per_kind};
};

}  // namespace quarzel
