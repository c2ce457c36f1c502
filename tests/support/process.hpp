// Running a program as a user would: in an empty folder of its own, with its input typed and its files laid down.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace thalweg::test {

using Lines = std::vector<std::string>;
using Files = std::map<std::string, std::string>; ///< the text of each, by name

struct Problem {
    std::string program{};
    std::string input{}; ///< what is typed
    Lines args{};
    Files files{};
};

struct Outcome {
    int exit_code = 0; ///< 128 + the signal, if one ended the run; SIGXCPU or SIGALRM end one that takes too long
    std::string screen{};
    std::string errors{};
    Files files{}; ///< all that lie in the folder afterwards

    /// The text of a file (empty if there is none), or of "screen" or "errors".
    std::string text(const std::string& name) const;
};

/// Runs a built program.
Outcome run(const Problem& problem);

/// Runs `routine` as if it were the main routine of the problem's program.
Outcome run_routine(const Problem& problem, const std::function<void()>& routine);

/// Where a program is: in the folder named by THALWEG_BIN, or else in this build's.
std::filesystem::path program_path(const std::string& name);

/// A new folder, holding `files`, that is removed again with its object.
class ScratchFolder {
public:
    explicit ScratchFolder(const Files& files = {});
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    Files files() const;

private:
    std::filesystem::path path_;
};

std::string contents_of(const std::filesystem::path& file);
Lines lines_of(const std::string& text);

/// Pointers to the words, ended by a null pointer, as the arguments of a new process.
std::vector<char*> argument_vector(Lines& words);

} // namespace thalweg::test
