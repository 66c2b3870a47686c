// The places that records are printed to, and records as strings.
#pragma once

#include <iosfwd>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "records/layout.h"

namespace quarzel {

/// Somewhere to print records: a report file, the console, or memory.
///
/// A value is an integer, a real, a text, or a range of those, which counts as its items.
class Printer {
public:
    Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    virtual ~Printer() = default;

    /// Prints one record and ends its line.
    template <typename... Values>
    void print(const Layout& layout, const Values&... values) {
        values_.clear();
        (collect(values), ...);
        print_collected(layout);
    }

    /// Prints one free-format line: a blank, then texts as they stand and numbers in a default
    /// form.
    template <typename... Values>
    void print_free(const Values&... values) {
        values_.clear();
        (collect(values), ...);
        print_collected_free();
    }

    /// Prints the text as it stands, braces included, and ends its line.
    void line(std::string_view text = {});

private:
    virtual void write(std::string_view text) = 0;

    template <typename T>
    void collect(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            values_.emplace_back(std::string_view(value));
        } else if constexpr (std::is_same_v<T, char>) {
            values_.emplace_back(std::string_view(&value, 1));
        } else if constexpr (std::is_integral_v<T>) {
            values_.emplace_back(static_cast<long long>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            values_.emplace_back(static_cast<double>(value));
        } else {
            static_assert(std::ranges::range<const T>, "not a printable value");
            for (const auto& item : value) collect(item);
        }
    }
    void print_collected(const Layout& layout);
    void print_collected_free();

    std::vector<Value> values_;
    std::string record_;
};

/// Prints into memory: a file that is to be replaced whole, or a report under test.
class TextBuffer : public Printer {
public:
    const std::string& text() const { return text_; }

private:
    void write(std::string_view text) override { text_ += text; }

    std::string text_;
};

/// Prints to a stream and flushes every record, so that progress shows at once. A record that
/// cannot be written is an Error that names the stream: "standard output".
class Console : public Printer {
public:
    Console(std::ostream& stream, std::string name) : stream_(stream), name_(std::move(name)) {}

private:
    void write(std::string_view text) override;

    std::ostream& stream_;
    std::string name_;
};

/// One record as a string, for a message or a generated name.
template <typename... Values>
std::string formatted(const Layout& layout, const Values&... values) {
    TextBuffer buffer;
    buffer.print(layout, values...);
    return buffer.text().substr(0, buffer.text().size() - 1);
}

/// The shortest text that reads back as the number, for messages: "0.25", "1e-05".
std::string shortest_text(double value);
/// A computed number for a message, to `digits` significant digits: "1.2" for 0.3 times 4.
std::string rounded_text(double value, int digits = 6);
/// A number from the input, for a message: "IE(11) = 4".
std::string quoted_value(std::string_view name, double value);

}  // namespace quarzel
