/*
 * Loads the examples under the source tree's examples folder for the tests. Each .expected file
 * gives a command, optional settings and sections of expected lines, and the input and data files
 * it names are read along with it. The list is built once, on the first call, and shared by later
 * callers, so an index into it keeps its meaning throughout a run.
 */
#include "tests/support/examples.hpp"

#include <algorithm>
#include <sstream>

namespace thalweg::test {
namespace fs = std::filesystem;
namespace {

/// Takes "PROGRAM FILE... < INPUT". The files that lie in the example's folder are its data.
void read_command(std::istream& words, const fs::path& folder, Problem& problem) {
    words >> problem.program;
    for (std::string word; words >> word;) {
        if (word == "<" && words >> word) {
            problem.input = contents_of(folder / word);
            continue;
        }
        problem.args.push_back(word);
        // A name ending in .out counts as an output even where such a file lies in the folder, so
        // an old result is not taken for data.
        if (!word.ends_with(".out") && fs::exists(folder / word))
            problem.files[word] = contents_of(folder / word);
    }
}

Example read_example(const fs::path& file) {
    Example example{.name = file.stem()};
    Lines* section = nullptr;
    for (const std::string& line : lines_of(contents_of(file))) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key.starts_with('#'))
            continue;
        // Headings are tested first and settings last. Once a section is open, a line such as
        // "exit: 1" is stored as an expected line, so settings must stand above the first heading.
        if (line.starts_with('[') && line.ends_with(']'))
            section = &example.expected[line.substr(1, line.size() - 2)];
        else if (section != nullptr)
            section->push_back(line);
        else if (key == "run:")
            read_command(words, file.parent_path(), example.problem);
        else if (key == "rtol:")
            words >> example.rtol;
        else if (key == "exit:")
            words >> example.exit_code;
        else if (std::string name; key == "needs:" && words >> name)
            example.problem.files[name] = contents_of(file.parent_path() / name);
    }
    return example;
}

std::vector<Example> read_examples() {
    std::vector<Example> examples;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(THALWEG_SOURCE "/examples")) {
        if (entry.path().extension() == ".expected")
            examples.push_back(read_example(entry.path()));
    }
    // Directory iteration has no specified order; sorting makes the indices repeatable.
    std::ranges::sort(examples, {}, &Example::name);
    return examples;
}

} // namespace

const std::vector<Example>& all_examples() {
    static const std::vector<Example> examples = read_examples();
    return examples;
}

// An unknown name throws nothing: it yields a problem whose program is "no example" and that name.
Problem example(const std::string& name) {
    const auto found = std::ranges::find(all_examples(), name, &Example::name);
    return found != all_examples().end() ? found->problem : Problem{.program = "no example " + name};
}

} // namespace thalweg::test
