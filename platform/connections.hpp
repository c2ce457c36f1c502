// Which stream stands behind each unit number. Only the platform includes this.
#pragma once

#include "platform/stream.hpp"

namespace thalweg {

/// The file names for units that are used without one, in order.
void set_file_arguments(std::span<char* const> names);

OutputStream& console_output();
InputStream& console_input();

/// The stream of a unit, connected on first use.
OutputStream& output_of(int unit);
InputStream& input_of(int unit);

void flush_outputs();
void close_outputs();

} // namespace thalweg
