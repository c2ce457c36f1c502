/*
 * Moves text through buffers to and from file descriptors, retrying interrupted system calls.
 * Output remembers how its last line was left, because a record's line end is held back until
 * later output or a flush settles it. Input is read in blocks and cut into lines, which callers
 * use up by count; byte reads draw on the same buffer and so take what follows the current line.
 */
#include "platform/stream.hpp"

#include "platform/run.hpp"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace thalweg {
namespace {

constexpr std::size_t output_block = 1 << 16;
constexpr std::size_t input_block = 1 << 12;
constexpr std::size_t longest_line = 1 << 20;
constexpr std::size_t longest_quotation = 40;
constexpr std::string_view blanks = " \t\r";
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

/// Input as it may safely be shown in a message.
std::string quotation(std::string_view text) {
    std::string shown(text.substr(0, longest_quotation));
    // Compared as unsigned, since a byte above 0x7F can be negative as a char and would then be
    // taken for a control character.
    for (char& c : shown)
        c = static_cast<unsigned char>(c) < ' ' ? '?' : c;
    return '"' + shown + (text.size() > longest_quotation ? "...\"" : "\"");
}

} // namespace

OutputStream::OutputStream(int descriptor, std::string name, Kind kind, bool replace)
    : descriptor_(descriptor), name_(std::move(name)), kind_(kind), replace_(replace) {}

void OutputStream::put_record(const Record& record) {
    std::string_view text = record.text;
    if (line_ != Line::held_open) {
        // The first digit of a value is not a control: "125" keeps its 1, while a leading blank is
        // still taken off.
        const std::string_view controls = record.starts_with_value ? " " : " 01+";
        const bool controlled = kind_ == Kind::device && text.find_first_of(controls) == 0;
        start_line(controlled ? text.front() : ' ');
        text.remove_prefix(controlled ? 1 : 0);
    }
    buffer_ += text;
    line_ = record.held_open ? Line::held_open : Line::complete;
    flush_when_full();
}

void OutputStream::start_line(char control) {
    if (control == '+') {
        buffer_ += '\r';
        return;
    }
    end_line();
    if (control != ' ')
        buffer_ += control == '0' ? '\n' : '\f';
}

void OutputStream::put_text(std::string_view text) {
    if (text.empty())
        return;
    if (line_ == Line::complete)
        end_line();
    buffer_ += text;
    // Only a line end at the very end of the text leaves the line fresh; otherwise more text
    // continues it, and a record normally ends it first.
    line_ = text.back() == '\n' ? Line::fresh : Line::plain_text;
    flush_when_full();
}

void OutputStream::put_control(std::string_view sequence) {
    if (line_ == Line::complete)
        end_line();
    buffer_ += sequence;
}

void OutputStream::end_line() {
    if (line_ != Line::fresh)
        buffer_ += '\n';
    line_ = Line::fresh;
}

void OutputStream::answered(bool echoed) {
    // Without an echo the line end is still owed, and the next text or flush writes it.
    if (line_ != Line::fresh)
        line_ = echoed ? Line::fresh : Line::complete;
}

void OutputStream::flush_when_full() {
    if (buffer_.size() >= output_block)
        flush();
}

void OutputStream::flush() {
    if (line_ == Line::complete)
        end_line();
    // The exchange lets the erasure happen once, ahead of the first write; a second one would wipe
    // out what earlier flushes wrote.
    if (!abandoned_ && std::exchange(replace_, false) && ::ftruncate(descriptor_, 0) != 0)
        write_error();
    for (std::string_view left = buffer_; !abandoned_ && !left.empty();) {
        const ssize_t written = ::write(descriptor_, left.data(), left.size());
        if (written >= 0)
            left.remove_prefix(written);
        else if (errno != EINTR)
            write_error();
    }
    buffer_.clear();
}

void OutputStream::close() {
    if (line_ == Line::held_open)
        end_line();
    flush();
    // Standard output stays open, and a second close does nothing here because the first has
    // marked the stream abandoned.
    if (descriptor_ != STDOUT_FILENO && !std::exchange(abandoned_, true) && ::close(descriptor_) != 0)
        write_error();
}

void OutputStream::abandon() { abandoned_ = true; }

void OutputStream::write_error() {
    // Comes first so that a flush on the way out does not try the failed write again.
    abandon();
    run_time_error(Error::output, sentence({"cannot write to ", name_, ": ", std::strerror(errno)}));
}

InputStream::InputStream(int descriptor, std::string name) : descriptor_(descriptor), name_(std::move(name)) {}

bool InputStream::refill() {
    buffer_.resize(input_block);
    ssize_t count = 0;
    while (!ended_ && (count = ::read(descriptor_, buffer_.data(), buffer_.size())) < 0) {
        if (errno != EINTR)
            run_time_error(Error::input, sentence({"cannot read ", name_, ": ", std::strerror(errno)}));
    }
    buffer_.resize(count);
    taken_ = 0;
    // Once a read gives 0 bytes the stream stays ended: later calls skip the loop above, and count
    // remains 0.
    ended_ = count == 0;
    return !ended_;
}

std::optional<char> InputStream::next_byte() {
    if (taken_ == buffer_.size() && !refill())
        return std::nullopt;
    return buffer_[taken_++];
}

bool InputStream::next_line() {
    if (on_line != nullptr)
        on_line(false);
    line_.clear();
    used_ = 0;
    std::optional<char> byte = next_byte();
    // Only a missing first byte is the end, so a last line without a line end still counts.
    if (!byte)
        return false;

    ++line_number_;
    for (; byte && *byte != '\n'; byte = next_byte()) {
        line_ += *byte;
        if (line_.size() > longest_line)
            bad_text(line_, "is too long for a line of data");
    }
    if (line_.ends_with('\r'))
        line_.pop_back();
    if (line_number_ == 1 && line_.starts_with(byte_order_mark))
        line_.erase(0, byte_order_mark.size());
    if (on_line != nullptr)
        on_line(true);
    return true;
}

bool InputStream::find_text() {
    while (rest().find_first_not_of(blanks) == std::string_view::npos) {
        if (!next_line())
            return false;
    }
    return true;
}

bool InputStream::skip_blanks() {
    const bool found = find_text();
    if (found)
        use(rest().find_first_not_of(blanks));
    return found;
}

void InputStream::bad_text(std::string_view text, std::string_view complaint) const {
    run_time_error(Error::input, sentence({name_, ", line ", line_number_, ": ", quotation(text), " ", complaint}));
}

void InputStream::ended_early() const {
    run_time_error(Error::end_of_input,
                   sentence({name_, ", line ", line_number_ + 1, ": the input ends where more data are needed"}));
}

} // namespace thalweg
