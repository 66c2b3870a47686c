// Input files, read record by record, and the lists of reals in them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"

namespace quarzel {

/// A list of real fields, so many to a line: {4, {20, 13}} is (4E20.13).
struct RealList {
    int per_line;
    RealForm form;
    int gap = 0;  // columns skipped before each field
};

/// (8E10.4), the form of nearly all input lists.
inline constexpr RealList eight_e10_4{8, e10_4};

/// For a file that the program wrote from another: the line of that other behind each of its own.
struct LineOrigins {
    std::string file;
    std::vector<int> lines;
};

/// An input file, read record by record. Line ends may be LF or CRLF, and the last may be missing.
class Reader {
public:
    /// With `warnings`, its records say there what they read as written but is seldom meant.
    Reader(std::string file_name, std::string text, Warnings* warnings = nullptr)
        : file_name_(std::move(file_name)), text_(std::move(text)), warnings_(warnings) {}

    bool at_end() const { return position_ >= text_.size(); }

    /// The next line. At the end of the file, the error says that it ends before `expected`.
    Record next(std::string_view expected);

    /// A list starts on a new line and takes as many lines as it needs, but always one.
    std::vector<double> reals(std::size_t count, RealList list, std::string_view name);
    /// The same, refused at the field of a value that lies outside `range`. A list that meets the
    /// keyword of a block before its end is refused as one whose count, named `counted_by`, asks
    /// for more values than it holds.
    std::vector<double> reals(std::size_t count, RealList list, std::string_view name,
                              const Range& range, std::string_view counted_by = {});
    /// The same, with the range of each value by its place in the list, 0 for the first.
    std::vector<double> reals(std::size_t count, RealList list, std::string_view name,
                              const std::function<Range(std::size_t)>& range_of,
                              std::string_view counted_by = {});

    /// Tells the reader which records open a block of the file (columns 1-5).
    void open_blocks_with(std::function<bool(std::string_view)> is_keyword) {
        is_keyword_ = std::move(is_keyword);
    }
    /// The keyword of the block that `record` opens, or nothing.
    std::optional<std::string> keyword_of(const Record& record) const;

    /// The place of the line read last.
    Location where() const;
    /// An error that points at the line read last.
    Error error(const std::string& reason) const { return {where(), reason}; }

    /// Says what the reading leaves aside, if the file was opened with warnings.
    void warn(std::string_view kind, const Location& where, const std::string& text) const {
        if (warnings_ != nullptr) warnings_->add(kind, where, text);
    }

    /// Makes every place point at the line that the user wrote.
    void trace_to(LineOrigins origins) { origins_ = std::move(origins); }

    /// All lines read so far, as they stand in the file.
    std::string_view text_read() const { return std::string_view(text_).substr(0, position_); }

private:
    std::string file_name_;
    std::string text_;
    Warnings* warnings_;
    std::size_t position_ = 0;
    int line_ = 0;
    LineOrigins origins_;
    std::function<bool(std::string_view)> is_keyword_;
};

}  // namespace quarzel
