/*
 * Cuts the text of a file into records and reads lists of reals that may run over several lines.
 * next is the one place that moves position_ and line_, and where turns line_ into the place that
 * errors and warnings name. The overloads of reals end in the last one, which checks each new line
 * for a block keyword before it reads numbers from it.
 */
#include "records/reader.h"

#include <algorithm>

#include "records/fields.h"
#include "records/text.h"

namespace quarzel {

Record Reader::next(std::string_view expected) {
    if (at_end()) {
        // The place is the line after the last one, where the expected record would have stood.
        throw EndOfFile({file_name_, line_ + 1}, "the file ends before " + std::string(expected));
    }
    const std::size_t end = std::min(text_.find('\n', position_), text_.size());
    std::string_view line = std::string_view(text_).substr(position_, end - position_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // After a last line without a line end this is one past the size, which at_end allows for. A
    // line end that closes the file does not open another, empty record.
    position_ = end + 1;
    // Must come before where is called below, so that the record gets its own line number and not
    // that of the line before.
    ++line_;
    return {line, where(), warnings_};
}

Location Reader::where() const {
    const auto line = static_cast<std::size_t>(line_);
    // Falls back to this file's own name and line before the first read, for lines beyond the list
    // of origins, and when no origins were set.
    if (line == 0 || line > origins_.lines.size()) return {file_name_, line_};
    return {origins_.file, origins_.lines[line - 1]};
}

namespace {

/// A number in a field of the list's last line that the count leaves unread, which says that the
/// count is short of the list. Text there is a remark.
void warn_of_unread_numbers(Record& record, int fields_left, RealList list, std::string_view name,
                            std::size_t count) {
    for (int i = 0; i < fields_left && !record.rest_is_blank(); ++i) {
        record.skip(list.gap);
        // Taken as a remark and not as a real, since text here is allowed and must not raise an
        // error.
        const std::string field = record.remark(list.form.width);
        if (is_blank(field) || !parse_real(field, list.form.decimals)) continue;
        record.warn("lists longer than their count",
                    std::string(name) + ": " + std::to_string(count) +
                        (count == 1 ? " value is" : " values are") +
                        " read, as the count before the list says, but the line goes on with \"" +
                        std::string(trimmed(field)) +
                        "\" and perhaps more; they are left aside: check the count");
        return;
    }
}

}  // namespace

std::optional<std::string> Reader::keyword_of(const Record& record) const {
    constexpr int keyword_width = 5;
    std::string head = record.head(keyword_width);
    // An empty std::function would throw when called. Without a keyword test, no record opens a
    // block.
    if (!is_keyword_ || !is_keyword_(head)) return std::nullopt;
    return head;
}

std::vector<double> Reader::reals(std::size_t count, RealList list, std::string_view name) {
    return reals(count, list, name, Range::any());
}

std::vector<double> Reader::reals(std::size_t count, RealList list, std::string_view name,
                                  const Range& range, std::string_view counted_by) {
    return reals(
        count, list, name, [&](std::size_t) { return range; }, counted_by);
}

// Reads lines until count values are held. With 10 values at 8 to a line, the first line gives 8
// and the second 2, and the 6 fields left on the second are searched for numbers. The body runs
// before the count is tested, so a count of 0 still uses up one line.
std::vector<double> Reader::reals(std::size_t count, RealList list, std::string_view name,
                                  const std::function<Range(std::size_t)>& range_of,
                                  std::string_view counted_by) {
    // The list grows as it is read, so a damaged count meets the end of the file, not of memory.
    std::vector<double> values;
    do {
        Record record = next(name);
        if (const auto keyword = keyword_of(record)) {
            const std::string counted = " of the " + std::to_string(count) + " values";
            throw record.error(std::string(name) + ": block " + *keyword + " begins here, after " +
                               std::to_string(values.size()) +
                               (counted_by.empty() ? counted + " of the list"
                                                   : counted + " that " + std::string(counted_by) +
                                                         " asks for: check the count"));
        }
        int i = 0;
        for (; i < list.per_line && values.size() < count; ++i) {
            record.skip(list.gap);
            // The size before the push is the place of the new value in the list, which range_of
            // expects.
            values.push_back(record.real(list.form, name, range_of(values.size())));
        }
        if (values.size() == count)
            warn_of_unread_numbers(record, list.per_line - i, list, name, count);
    } while (values.size() < count);
    return values;
}

}  // namespace quarzel
