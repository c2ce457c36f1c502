/*
 * Holds bytes in a binary file that is created with the object, provided the name is free, and
 * deleted with it. A rewind must stand between put and get, since both move one file position.
 */
#include "platform/scratch_file.hpp"

#include "platform/run.hpp"

#include <utility>

namespace thalweg {

ScratchFile::ScratchFile(const char* name) : name_(name), file_(std::fopen(name, "w+bx")) {}

ScratchFile::~ScratchFile() { remove(); }

void ScratchFile::put(std::span<const std::byte> bytes) {
    check(is_open() && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size());
}

void ScratchFile::rewind() { check(is_open() && std::fseek(file_, 0, SEEK_SET) == 0); }

void ScratchFile::get(std::span<std::byte> bytes) {
    check(is_open() && std::fread(bytes.data(), 1, bytes.size(), file_) == bytes.size());
}

void ScratchFile::check(bool done) {
    if (done)
        return;
    const char* trouble = is_open() ? " cannot be written" : " exists already or cannot be created";
    // Done here because run_time_error does not return; the text above is chosen first, as this
    // clears file_.
    remove();
    run_time_error(Error::output, sentence({"the scratch file ", name_, trouble}));
}

void ScratchFile::remove() {
    if (is_open()) {
        std::fclose(std::exchange(file_, nullptr));
        std::remove(name_);
    }
}

} // namespace thalweg
