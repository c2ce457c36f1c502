/*
 * Binds unit numbers to open streams in one list, and opens, flushes and closes those streams.
 * output_of and input_of look a unit up; on its first use they take a name from the command line,
 * or ask for one, and connect it through open_output or open_input. Before a stream joins the
 * list, its file is compared by device and inode with those in use, so that a clash between
 * reading and writing ends the run. File arguments must be set before the first unnamed unit is
 * used, or the user is asked instead.
 */
#include "platform/connections.hpp"

#include "platform/run.hpp"
#include "platform/units.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace thalweg {
namespace {

/// Tells one regular file from another, whatever their names. Pipes and devices have none.
using FileIdentity = std::optional<std::pair<dev_t, ino_t>>;

// The status arrives by reference, so it is filled by the time it is read here, in whatever order
// the caller's arguments are evaluated. It is looked at only if the system call succeeded.
FileIdentity identity(bool known, const struct stat& status) {
    return known && S_ISREG(status.st_mode) ? FileIdentity({status.st_dev, status.st_ino}) : std::nullopt;
}

FileIdentity identity_of(int descriptor) {
    struct stat status {};
    return identity(::fstat(descriptor, &status) == 0, status);
}

// stat follows symbolic links, so a link and its target count as the same file.
FileIdentity identity_of(const char* path) {
    struct stat status {};
    return identity(::stat(path, &status) == 0, status);
}

/// A unit in use. With neither stream it stands for the console.
struct Connection {
    int unit = 0;
    FileIdentity file{};
    // At most one of the two streams is set: connect_input fills this one, connect_output the
    // other.
    std::optional<InputStream> input{};
    std::optional<OutputStream> output{};
};

// A list, because output_of and input_of hand out references to streams inside it; these stay
// valid while other units are added or erased.
std::list<Connection> connections;
// The names not yet taken by a unit. next_file_name shortens this view from the front.
std::span<char* const> unused_arguments;
bool asking_for_file_name = false;

bool names_console(std::string_view name) { return name == "CON" || name == "USER"; }

/// The system's device for a printer or serial name; none for any other name.
const char* device_path(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, const char*>, 6> devices{{{"LPT1", "/dev/lp0"},
                                                                               {"LPT2", "/dev/lp1"},
                                                                               {"LPT3", "/dev/lp2"},
                                                                               {"LPT4", "/dev/lp3"},
                                                                               {"COM1", "/dev/ttyS0"},
                                                                               {"LINE", "/dev/ttyS0"}}};
    for (const auto& [device, path] : devices) {
        if (name == device)
            return path;
    }
    return nullptr;
}

// For a device only the access mode of the flags is kept, so O_CREAT never reaches it, and
// O_NOCTTY keeps a serial line from becoming the controlling terminal.
int open_or_fail(const std::string& name, const char* device, int flags, Error error) {
    // A serial line without a carrier would hold up a plain open for ever.
    const int descriptor = device != nullptr ? ::open(device, (flags & O_ACCMODE) | O_NOCTTY | O_NONBLOCK)
                                             : ::open(name.c_str(), flags | O_CLOEXEC, 0666);
    // Setting the flags to 0 removes O_NONBLOCK again, which was wanted for the open alone; later
    // transfers wait as usual.
    if (descriptor < 0 || (device != nullptr && ::fcntl(descriptor, F_SETFL, 0) != 0)) {
        const char* verb = error == Error::input ? "cannot read " : "cannot write to ";
        run_time_error(error, sentence({verb, name, ": ", std::strerror(errno)}));
    }
    return descriptor;
}

/// Why writing to a file would lose data; nothing if it would not.
const char* objection_to_writing(const FileIdentity& file) {
    // Two empty identities compare equal. Without this exit, a device would seem to be the same
    // file as a standard input that is a terminal or a pipe.
    if (!file)
        return nullptr;
    if (file == identity_of(STDIN_FILENO))
        return "this run reads its data from it";
    if (file == identity_of(STDOUT_FILENO))
        return "this run already writes to it";
    for (const Connection& other : connections) {
        if (other.file == file)
            return other.input ? "this run reads its data from it" : "this run already writes to it";
    }
    // The name being opened has already left unused_arguments, so it does not match itself. If the
    // same new file is named twice, the open has just created it, and the second name finds it
    // here.
    const bool named_again =
        std::ranges::any_of(unused_arguments, [&](char* name) { return identity_of(name) == file; });
    return named_again ? "it is named twice on the command line" : nullptr;
}

void connect_output(int unit, const std::string& name, const char* device) {
    // Opened without O_TRUNC, so old contents are still intact when an objection ends the run. The
    // open must come first: a file that did not exist has no identity until it is created.
    const int descriptor = open_or_fail(name, device, O_WRONLY | O_CREAT, Error::output);
    const FileIdentity file = identity_of(descriptor);
    if (const char* objection = objection_to_writing(file))
        run_time_error(Error::output, sentence({"will not write to ", name, ": ", objection}));
    const auto kind = device != nullptr ? OutputStream::Kind::device : OutputStream::Kind::file;
    connections.push_back(
        {.unit = unit, .file = file, .output = OutputStream(descriptor, name, kind, file.has_value())});
}

void connect_input(int unit, const std::string& name) {
    const int descriptor = open_or_fail(name, device_path(name), O_RDONLY, Error::input);
    const FileIdentity file = identity_of(descriptor);
    for (Connection& other : connections) {
        // Only outputs clash, so two units may read the same file. The test of `file` itself is
        // needed because two devices, both without identity, would compare equal.
        if (file && other.file == file && other.output) {
            other.output->abandon(); // in time to save the data, unless output has already been flushed
            run_time_error(Error::input,
                           sentence({"will not read ", name, ": it is also named for this run's output"}));
        }
    }
    connections.push_back({.unit = unit, .file = file, .input = InputStream(descriptor, name)});
}

// A blank argument is used up like any other, but leaves the name empty, so the user is asked
// until the answer is not blank.
std::string next_file_name(int unit) {
    std::string name;
    if (!unused_arguments.empty()) {
        name = trimmed(unused_arguments.front());
        unused_arguments = unused_arguments.subspan(1);
    }
    // Seen by on_keyboard_line during the reads below, which then flushes the console alone.
    asking_for_file_name = true;
    while (name.empty()) {
        console_output().end_line();
        console_output().put_text(
            sentence({"File name missing or blank - please enter file name\nUNIT ", unit, "? "}));
        name = trimmed(read_line(keyboard));
    }
    asking_for_file_name = false;
    return name;
}

// Gives end() for a unit that is not connected, so test the result before using it.
auto connection_of(int unit) { return std::ranges::find(connections, unit, &Connection::unit); }

/// The user must see the prompt, and may look at the results so far, before answering. While a file is being named
/// the other files wait: it may turn out to be one of them.
void on_keyboard_line(bool arrived) {
    // Tested once, at the first call, and kept for the run. Only if both ends are terminals does
    // the typed line count as shown on the screen.
    static const bool echoed = ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
    if (arrived)
        console_output().answered(echoed);
    else if (asking_for_file_name)
        console_output().flush();
    else
        flush_outputs();
}

} // namespace

// Keeps a view, not a copy: the array of names must outlive the last use of an unnamed unit.
void set_file_arguments(std::span<char* const> names) { unused_arguments = names; }

OutputStream& console_output() {
    static OutputStream stream(STDOUT_FILENO, "the console", OutputStream::Kind::device);
    return stream;
}

// The callback is set again on each call, so the stream is never handed out without it.
InputStream& console_input() {
    static InputStream stream(STDIN_FILENO, "console");
    stream.on_line = on_keyboard_line;
    return stream;
}

OutputStream& output_of(int unit) {
    if (is_console(unit))
        return console_output();
    if (connection_of(unit) == connections.end())
        open_output(unit, next_file_name(unit));
    // Looked up afresh, because open_output may have added the entry since the test above. An
    // entry with neither stream leads to the console.
    Connection& connection = *connection_of(unit);
    if (connection.input)
        run_time_error(Error::output,
                       sentence({"will not write to unit ", unit, ": this run reads its data from it"}));
    return connection.output ? *connection.output : console_output();
}

InputStream& input_of(int unit) {
    if (is_console(unit))
        return console_input();
    if (connection_of(unit) == connections.end())
        open_input(unit, next_file_name(unit));
    Connection& connection = *connection_of(unit);
    if (connection.output)
        run_time_error(Error::input, sentence({"cannot read unit ", unit, ": this run writes its results to it"}));
    return connection.input ? *connection.input : console_input();
}

void flush_outputs() {
    console_output().flush();
    for (Connection& connection : connections) {
        if (connection.output)
            connection.output->flush();
    }
}

// The entries stay in the list; only their streams are closed.
void close_outputs() {
    console_output().close();
    for (Connection& connection : connections) {
        if (connection.output)
            connection.output->close();
    }
}

// The unit's earlier output is closed and forgotten before the new name is checked. So a unit that
// wrote a file can be reopened to read that file without a clash.
void open_input(int unit, const std::string& name) {
    close_unit(unit);
    if (names_console(name))
        connections.push_back({.unit = unit});
    else
        connect_input(unit, name);
}

void open_output(int unit, const std::string& name) {
    close_unit(unit);
    if (names_console(name))
        connections.push_back({.unit = unit});
    else
        connect_output(unit, name, device_path(name));
}

// Takes every name literally: "CON" or "LPT1" is here an ordinary file in the current directory.
void open_plain_output(int unit, const std::string& name) {
    close_unit(unit);
    connect_output(unit, name, nullptr);
}

// Does nothing for a unit that is not connected. After an output or console entry is erased, the
// next use of the unit takes a new file name.
void close_unit(int unit) {
    const auto connection = connection_of(unit);
    if (connection == connections.end() || connection->input)
        return; // a data file stays connected, and so protected, to the end of the run
    if (connection->output)
        connection->output->close();
    connections.erase(connection);
}

} // namespace thalweg
