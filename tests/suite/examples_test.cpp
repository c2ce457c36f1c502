// Every example runs as it stands and gives its figures, and every program has one.
#include "tests/support/expect.hpp"

#include <algorithm>

namespace thalweg::test {
namespace {

class Examples : public testing::TestWithParam<std::size_t> {};

TEST_P(Examples, GiveTheirFigures) {
    const Example& example = all_examples()[GetParam()];
    // Without this an example that has no section of figures would pass, as the loop below would
    // have nothing to check.
    ASSERT_FALSE(example.expected.empty());
    const Outcome outcome = run(example.problem);
    for (const auto& [output, lines] : example.expected)
        expect_outcome(outcome, {.title = output,
                                 .problem = example.problem,
                                 .exit_code = example.exit_code,
                                 .output = output,
                                 .shows = lines,
                                 .rtol = example.rtol});
}

/// The run must fail, name the file, and leave the data as they were.
void expect_file_error(Problem problem, std::size_t argument, const std::string& name) {
    // The problem is a copy, so only this one argument changes, and its files still hold the sound
    // text to compare with afterwards.
    problem.args[argument] = name;
    const Outcome outcome = run(problem);
    expect_outcome(outcome, {.title = name, .problem = problem, .exit_code = 1, .complaint = name});
    for (const auto& [file, text] : problem.files)
        EXPECT_EQ(outcome.text(file), text) << file;
}

TEST(Programs, ReportFilesThatTheyCannotUseAndLoseNoData) {
    for (const Example& example : all_examples()) {
        const Problem& problem = example.problem;
        const auto is_data = [&](const std::string& name) { return problem.files.contains(name); };
        // The first argument that names a data file, or end() where there is none.
        const auto data = std::ranges::find_if(problem.args, is_data);
        for (std::size_t i = 0; i < problem.args.size(); ++i) {
            expect_file_error(problem, i, "no/such/folder");
            if (is_data(problem.args[i]))
                continue;
            // On Linux /dev/full can be opened but refuses every write, so the failure shows only
            // when the text is written out.
            expect_file_error(problem, i, "/dev/full");
            // An output that bears the data file's name must be refused before it is opened for
            // writing, which would empty the file.
            if (data != problem.args.end())
                expect_file_error(problem, i, *data);
        }
    }
}

// The example's name becomes part of the test's name, so it must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, Examples, testing::Range<std::size_t>(0, all_examples().size()),
                         [](const auto& test) { return all_examples()[test.param].name; });

TEST(Programs, EachHasAnExampleAndALineInTheIndex) {
    const std::string index = contents_of(THALWEG_SOURCE "/docs/README.md");
    std::istringstream names(THALWEG_PROGRAMS);
    for (std::string name; names >> name;) {
        const auto runs_it = [&](const Example& example) { return example.problem.program == name; };
        EXPECT_TRUE(std::ranges::any_of(all_examples(), runs_it)) << name;
        // The brackets keep a longer name from standing in for a shorter one, as TRNPROFE would
        // for TRNPROF.
        EXPECT_NE(index.find('[' + name + ']'), std::string::npos) << name;
    }
}

} // namespace
} // namespace thalweg::test
