// Buffered streams over file descriptors. Programs reach them through units.hpp.
#pragma once

#include "platform/format.hpp"

#include <optional>
#include <string>

namespace thalweg {

class OutputStream {
public:
    enum class Kind {
        file,  ///< holds each record whole
        device ///< a screen or printer: acts on the line-control character
    };

    /// With `replace`, what the file holds is erased, but only when the first output is flushed.
    OutputStream(int descriptor, std::string name, Kind kind, bool replace = false);

    void put_record(const Record& record);

    /// Text as it stands, without line control.
    void put_text(std::string_view text);

    /// A sequence that steers a terminal. It is no text, so it begins no line.
    void put_control(std::string_view sequence);

    /// Ends the current line, even one that is held open.
    void end_line();

    /// The user has answered the open line; a terminal has `echoed` the line end of the answer.
    void answered(bool echoed);

    void flush();
    void close();

    /// Drops what is not yet written and ignores all further output.
    void abandon();

private:
    /// A device gets the line end of a record late, because the next record may overprint it.
    enum class Line { fresh, complete, held_open, plain_text };

    void start_line(char control);
    void flush_when_full();
    [[noreturn]] void write_error();

    int descriptor_;
    std::string name_;
    Kind kind_;
    bool replace_;
    bool abandoned_ = false;
    Line line_ = Line::fresh;
    std::string buffer_;
};

class InputStream {
public:
    InputStream(int descriptor, std::string name);

    /// The next byte; none at the end of input.
    std::optional<char> next_byte();

    /// Whether bytes have arrived that were not yet taken.
    bool has_bytes() const { return taken_ < buffer_.size(); }

    /// Makes the next line the current one. False at the end of input.
    bool next_line();

    /// What has not been used of the current line.
    std::string_view rest() const { return std::string_view(line_).substr(used_); }

    void use(std::size_t count) { used_ += count; }
    void discard_line() { used_ = line_.size(); }

    /// Passes lines until the current one has more than blanks left. False if there is no such line.
    bool find_text();

    /// The same, and also passes the blanks before that text.
    bool skip_blanks();

    /// End the run with a message that names the stream and the line.
    [[noreturn]] void bad_text(std::string_view text, std::string_view complaint) const;
    [[noreturn]] void ended_early() const;

    /// The keyboard calls this before it waits for a line, and again with `true` when it has one.
    void (*on_line)(bool arrived) = nullptr;

private:
    bool refill();

    int descriptor_;
    std::string name_;
    std::string buffer_;
    std::size_t taken_ = 0;
    bool ended_ = false;
    std::string line_;
    std::size_t used_ = 0;
    long line_number_ = 0;
};

} // namespace thalweg
