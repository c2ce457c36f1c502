/*
 * Passes each read or write to the stream that its unit number stands for, and hands input out by
 * whole lines.
 */
#include "platform/units.hpp"

#include "platform/connections.hpp"

namespace thalweg {

void write_records(int unit, std::span<const Record> records) {
    OutputStream& stream = output_of(unit);
    for (const Record& record : records)
        stream.put_record(record);
}

void write_text(int unit, std::string_view text) { output_of(unit).put_text(text); }

std::string read_line(int unit) {
    InputStream& stream = input_of(unit);
    // A remainder of blanks counts as used up, but " abc" left over from an earlier read is
    // returned as it is. A fetched line may be empty.
    if (trimmed(stream.rest()).empty() && !stream.next_line())
        stream.ended_early();
    std::string line(stream.rest());
    stream.discard_line();
    return line;
}

char read_character(int unit) {
    const std::string line = read_line(unit);
    return line.empty() ? ' ' : line.front();
}

bool more_input(int unit) { return input_of(unit).find_text(); }

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace thalweg
