// Failures that end a run, and the place in the input that they point at.
#pragma once

#include <stdexcept>
#include <string>

namespace quarzel {

/// The place of a record in an input file. Line 0 stands for the file as a whole.
struct Location {
    std::string file;
    int line = 0;
};

/// "flow.inp:17", or "flow.inp" for line 0.
inline std::string to_string(const Location& where) {
    return where.line > 0 ? where.file + ':' + std::to_string(where.line) : where.file;
}

/// A failure that ends the run. A failure that a shorter time step may cure is a returned value
/// instead. The message follows "quarzel: " on standard error.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& reason) : std::runtime_error(reason) {}
    Error(const Location& where, const std::string& reason)
        : std::runtime_error(where.file.empty() ? reason : to_string(where) + ": " + reason) {}
};

/// A field of a fixed-column record, kept for a check that can only be made later.
struct FieldPlace {
    Location where;
    std::string columns;  // "columns 61-70 (REDLT)"

    Error error(const std::string& reason) const { return {where, columns + ": " + reason}; }
};

/// An input file that ends too early.
class EndOfFile : public Error {
public:
    using Error::Error;
};

/// A free-format value that is not of the kind that its record needs.
class UnreadableValue : public Error {
public:
    using Error::Error;
};

}  // namespace quarzel
