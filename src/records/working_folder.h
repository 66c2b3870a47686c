#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/printer.h"
#include "records/reader.h"
#include "records/warnings.h"

namespace quarzel {

/// The folder of a run. All its files are opened through here, and every failure is an Error.
/// Its readers give their warnings to `warnings()`, which shows them on `warnings_out` if given.
class WorkingFolder {
public:
    explicit WorkingFolder(std::filesystem::path path, Printer* warnings_out = nullptr);
    /// Writes out the reports, so that they are complete after a fatal stop too, and counts the
    /// warnings that were not shown.
    ~WorkingFolder();

    std::filesystem::path path_of(const std::string& name) const { return path_ / name; }
    bool exists(const std::string& name) const;

    /// The whole text of a file. A missing file is an error and is not created.
    std::string text_of(const std::string& name) const;
    Reader read(const std::string& name) const { return {name, text_of(name), &warnings_}; }
    /// What the run says about its input files; saying it changes nothing in the folder.
    Warnings& warnings() const { return warnings_; }

    /// Starts a report afresh. It stays open for as long as the folder lives.
    Printer& open_report(const std::string& name);
    /// The messages on `out` that a run may repeat at every iteration, a report or the console.
    /// The run prints their counts with `summarise_repeats`, when it ends or stops.
    RepeatedMessages& repeats_on(Printer& out);
    /// Prints the counts of the repeated messages that were not printed, on every printer even
    /// if one of them cannot be written; then throws the first such failure.
    void summarise_repeats();
    /// Writes out all reports; a write that fails shows here at the latest.
    void flush();

    /// Keeps the reports opened from now on in memory, so that a run that is refused at input
    /// leaves those of an earlier run as they were.
    void hold_reports();
    /// The input is accepted: writes each held report to its file, and opens later ones at once.
    /// If one of them cannot be opened, none is started afresh.
    void accept_input();
    /// Writes the held reports that have any text, when the failure that ends a run at input is
    /// told there. The others keep what the earlier run wrote, and are never written.
    void write_held_reports();

    /// A file, and the whole text that is to replace it.
    struct Replacement {
        std::string name;
        std::string text;
    };
    /// Replaces files together, each whole or not at all. Each is written beside its old one and
    /// flushed to the disk; only when all are written are they renamed over the old ones, in the
    /// order given, and the folder flushed. A failure to write any leaves all old ones as they
    /// were.
    void replace(std::span<const Replacement> files) const;
    /// The same for one file.
    void replace(const std::string& name, std::string_view text) const {
        replace(std::array{Replacement{name, std::string(text)}});
    }

private:
    class File;

    /// Opens the held reports that `to_open` picks, all or none.
    template <typename Pick>
    void open_held(Pick to_open);

    std::filesystem::path path_;
    std::vector<std::unique_ptr<File>> reports_;
    std::vector<std::unique_ptr<RepeatedMessages>> repeats_;
    bool holding_ = false;
    mutable Warnings warnings_;
};

}  // namespace quarzel
