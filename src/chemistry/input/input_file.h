// What the readers of chemical.inp and of the database share: names, closed lists, and the message
// that each section leaves in the reports when it cannot be read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/free_record.h"
#include "records/printer.h"
#include "records/reader.h"

namespace quarzel::chemistry {

/// Where the readers report. It is small and is passed by value.
struct InputLogs {
    Printer& echo;     // chemical.out
    Printer& run_log;  // runlog.out
    Printer& console;

    /// One free-format line to the run log and to the echo.
    template <typename... Values>
    void tell(const Values&... values) const {
        run_log.print_free(values...);
        echo.print_free(values...);
    }
};

/// The name of a species, with the place that gives it.
struct Name {
    std::string text;  // at most 20 characters, without trailing blanks
    Location where;
};

/// The name as a free-format line shows it, in 20 columns.
std::string shown(std::string_view name);
Name read_name(FreeRecord& record);
/// A whole number that must lie between 0 and `most`.
int read_count(FreeRecord& record, std::string_view what, int most);

/// The first few values of one line, as texts, for a look at a line ahead that does not stop at
/// what it cannot read.
std::vector<std::string> first_values(const Record& line);

/// The first item with this name.
template <typename Items>
std::optional<std::size_t> find_named(const Items& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return i;
    }
    return std::nullopt;
}

class InputFile {
public:
    enum class Kind { chemical_input, database };

    InputFile(Kind kind, Reader& in, InputLogs logs) : kind_(kind), in_(in), logs_(logs) {}

    InputLogs logs() const { return logs_; }
    Printer& echo() const { return logs_.echo; }
    Error error(const std::string& reason) const { return in_.error(reason); }
    Location where() const { return in_.where(); }
    /// Says on standard error what the reading leaves aside.
    void warn(std::string_view kind, const Location& where, const std::string& text) const {
        in_.warn(kind, where, text);
    }

    /// From here on, a record that cannot be read leaves these lines in both reports.
    void on_read_error(std::vector<std::string> lines) { section_message_ = std::move(lines); }
    /// The same for a message that ends with the number of a water or a zone.
    void on_read_error(std::string_view message, int number) {
        on_read_error({formatted("{A,I12}", message, number)});
    }

    /// Runs the reading of the file. A database that ends early counts as unreadable too.
    template <typename Read>
    auto read(Read read_sections) {
        try {
            return read_sections();
        } catch (const UnreadableValue&) {
            report_section();
            throw;
        } catch (const EndOfFile&) {
            if (kind_ == Kind::database) report_section();
            throw;
        }
    }

    FreeRecord record(std::string_view expected) { return {in_, expected}; }
    /// A copy of the reader, to look at the lines ahead without taking them.
    Reader ahead() const { return in_; }
    /// The first 100 characters of the next line.
    std::string text(std::string_view expected);
    /// Copies so many lines of text to the echo.
    void copy_text(int lines, std::string_view expected);

    /// The next record of a list, or nothing at the record that closes it: "*" in chemical.inp,
    /// "null" in the database. `read_entry` takes the record and reads all of it, the closing one
    /// too, into something with a `name`.
    template <typename ReadEntry>
    auto next_entry(std::string_view list, ReadEntry read_entry) {
        FreeRecord next = record("the end of the " + std::string(list));
        std::optional entry = read_entry(next);
        if (entry->name.text == (kind_ == Kind::database ? "null" : "*")) entry.reset();
        return entry;
    }

private:
    void report_section() const;

    Kind kind_;
    Reader& in_;
    InputLogs logs_;
    std::vector<std::string> section_message_;
};

}  // namespace quarzel::chemistry
