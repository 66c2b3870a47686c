#include "records/working_folder.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace quarzel {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

Error system_failure(const std::string& name, const std::string& action) {
    return {Location{name}, "cannot " + action + ": " + std::generic_category().message(errno)};
}

}  // namespace

/// A file written from its start. One that is held keeps its text in memory until it is opened.
class WorkingFolder::File : public Printer {
public:
    File(std::filesystem::path path, std::string name, bool held)
        : path_(std::move(path)), name_(std::move(name)) {
        if (held) {
            held_text_.emplace();
        } else {
            open();
        }
    }

    void write(std::string_view text) override {
        if (text.empty()) return;
        if (held_text_) {
            held_text_->append(text);
            return;
        }
        check(std::fwrite(text.data(), 1, text.size(), handle_.get()) == text.size());
    }
    void flush() {
        if (handle_) check(std::fflush(handle_.get()) == 0);
    }
    /// Closes the file once its text is on the disk.
    void close_on_disk() {
        flush();
        check(::fsync(::fileno(handle_.get())) == 0);
        check(std::fclose(handle_.release()) == 0);
    }
    const std::filesystem::path& path() const { return path_; }

    bool is_held() const { return held_text_.has_value(); }
    bool holds_text() const { return held_text_ && !held_text_->empty(); }
    /// Opens a held file to write at its end, which changes nothing in it, and tells whether
    /// that has created it.
    bool try_opening() const {
        std::error_code unreachable;
        const bool existed = std::filesystem::exists(path_, unreachable);
        check(FileHandle(std::fopen(path_.c_str(), "ab")) != nullptr);
        return !existed;
    }
    /// Opens a held file and writes what it holds.
    void open_held() {
        if (!held_text_) return;
        const std::string text = *std::exchange(held_text_, std::nullopt);
        open();
        write(text);
    }

private:
    void open() {
        handle_.reset(std::fopen(path_.c_str(), "wb"));
        check(handle_ != nullptr);
    }
    void check(bool succeeded) const {
        if (!succeeded) throw system_failure(name_, "write");
    }

    std::filesystem::path path_;
    std::string name_;
    FileHandle handle_;
    std::optional<std::string> held_text_;
};

WorkingFolder::WorkingFolder(std::filesystem::path path, Printer* warnings_out)
    : path_(std::move(path)) {
    if (warnings_out != nullptr) warnings_.show_on(*warnings_out);
}

WorkingFolder::~WorkingFolder() {
    // A run that has ended in a failure has said so already; a later failure to write would only
    // hide it.
    try {
        warnings_.summarise();
    } catch (const std::exception&) {
    }
}

bool WorkingFolder::exists(const std::string& name) const {
    std::error_code unreachable;
    return std::filesystem::exists(path_of(name), unreachable);
}

std::string WorkingFolder::text_of(const std::string& name) const {
    std::error_code unreachable;
    if (exists(name) && !std::filesystem::is_regular_file(path_of(name), unreachable)) {
        throw Error(Location{name}, "cannot read: not a regular file");
    }
    const FileHandle file(std::fopen(path_of(name).c_str(), "rb"));
    if (!file) throw system_failure(name, "read");
    std::string text;
    std::array<char, 1 << 16> chunk;
    while (const std::size_t size = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
        text.append(chunk.data(), size);
    }
    if (std::ferror(file.get())) throw system_failure(name, "read");
    return text;
}

Printer& WorkingFolder::open_report(const std::string& name) {
    return *reports_.emplace_back(std::make_unique<File>(path_of(name), name, holding_));
}

void WorkingFolder::flush() {
    for (const auto& report : reports_) report->flush();
}

RepeatedMessages& WorkingFolder::repeats_on(Printer& out) {
    for (const auto& repeats : repeats_) {
        if (&repeats->printer() == &out) return *repeats;
    }
    return *repeats_.emplace_back(std::make_unique<RepeatedMessages>(out));
}

void WorkingFolder::summarise_repeats() {
    // A console that cannot be written must not keep the counts from the reports.
    std::exception_ptr first_failure;
    for (const auto& repeats : repeats_) {
        try {
            repeats->summarise();
        } catch (const std::exception&) {
            if (!first_failure) first_failure = std::current_exception();
        }
    }
    if (first_failure) std::rethrow_exception(first_failure);
}

void WorkingFolder::hold_reports() {
    holding_ = true;
}

/// Each picked report is tried before any is started afresh, so that one that cannot be written
/// leaves the others as they were.
template <typename Pick>
void WorkingFolder::open_held(Pick to_open) {
    std::vector<File*> picked;
    std::vector<std::filesystem::path> created;
    try {
        for (const auto& report : reports_) {
            if (!report->is_held() || !to_open(*report)) continue;
            if (report->try_opening()) created.push_back(report->path());
            picked.push_back(report.get());
        }
    } catch (const Error&) {
        for (const std::filesystem::path& path : created) std::remove(path.c_str());
        throw;
    }
    for (File* report : picked) report->open_held();
}

void WorkingFolder::accept_input() {
    holding_ = false;
    open_held([](const File&) { return true; });
}

void WorkingFolder::write_held_reports() {
    open_held([](const File& report) { return report.holds_text(); });
}

void WorkingFolder::replace(std::span<const Replacement> files) const {
    std::vector<std::filesystem::path> drafts;
    const auto remove_drafts = [&](std::size_t from) {
        for (std::size_t n = from; n < drafts.size(); ++n) std::remove(drafts[n].c_str());
    };
    try {
        for (const Replacement& file : files) {
            drafts.push_back(path_of('.' + file.name + ".partial"));
            File draft(drafts.back(), file.name, false);
            draft.write(file.text);
            draft.close_on_disk();
        }
    } catch (const Error&) {
        remove_drafts(0);
        throw;
    }
    for (std::size_t n = 0; n < files.size(); ++n) {
        if (std::rename(drafts[n].c_str(), path_of(files[n].name).c_str()) != 0) {
            const Error failure = system_failure(files[n].name, "replace");
            remove_drafts(n);
            throw failure;
        }
    }
    // The renames are entries of the folder, which reach the disk only with it.
    // A file system that cannot flush a folder (EINVAL) keeps its entries by other means.
    const int folder = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    const bool synced = folder >= 0 && (::fsync(folder) == 0 || errno == EINVAL);
    const int failure = errno;
    if (folder >= 0) ::close(folder);
    if (!synced && !files.empty()) {
        errno = failure;
        throw system_failure(files.back().name, "write");
    }
}

}  // namespace quarzel
