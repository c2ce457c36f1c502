// A file that lives only as long as its object.
#pragma once

#include <cstddef>
#include <cstdio>
#include <span>

namespace thalweg {

class ScratchFile {
public:
    /// Creates the file in the current folder. An existing file of that name is left alone.
    explicit ScratchFile(const char* name);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool is_open() const { return file_ != nullptr; }

    // These end the run with the output error when they fail.
    void put(std::span<const std::byte> bytes);
    void rewind();
    void get(std::span<std::byte> bytes);

private:
    void check(bool done);
    void remove();

    const char* name_;
    std::FILE* file_;
};

} // namespace thalweg
