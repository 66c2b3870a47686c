/*
 * Builds each record whole in record_, line end included, and hands it to the virtual write in one
 * piece. The print templates fill values_ first; the layout or the default forms then turn it into
 * text.
 */
#include "records/printer.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <ostream>
#include <system_error>

#include "records/error.h"

namespace quarzel {

void Printer::line(std::string_view text) {
    record_.assign(text) += '\n';
    write(record_);
}

void Printer::print_collected(const Layout& layout) {
    record_.clear();
    layout.append_to(record_, values_);
    record_ += '\n';
    write(record_);
}

// Texts get no separator, so only the widths of the number forms keep neighbours apart.
void Printer::print_collected_free() {
    record_.assign(values_.empty() ? "" : " ");
    for (const Value& value : values_) {
        if (const auto* integer = std::get_if<long long>(&value)) {
            append_integer(record_, *integer, 12);
        } else if (const auto* real = std::get_if<double>(&value)) {
            append_exponential(record_, *real, {18, 9}, 1);
        } else {
            record_ += std::get<std::string_view>(value);
        }
    }
    record_ += '\n';
    write(record_);
}

void Console::write(std::string_view text) {
    // The stream tells only that it failed, so errno is cleared beforehand to show whether this
    // write set it.
    errno = 0;
    stream_ << text << std::flush;
    if (stream_) return;
    const int cause = errno;
    // A stream left in its failed state would refuse all later records too.
    stream_.clear();
    throw Error(Location{name_},
                "cannot write" + (cause == 0 ? "" : ": " + std::generic_category().message(cause)));
}

std::string shortest_text(double value) {
    std::array<char, 32> text;
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

// Trailing zeros are dropped, and large numbers take an exponent: 1234567 to 6 digits is
// 1.23457e+06.
std::string rounded_text(double value, int digits) {
    std::array<char, 32> text;
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::general, digits)
                             .ptr};
}

std::string quoted_value(std::string_view name, double value) {
    return std::string(name) + " = " + shortest_text(value);
}

}  // namespace quarzel
