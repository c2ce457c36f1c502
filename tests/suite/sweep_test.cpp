// Spoils the input of every example, one number at a time. Whatever it is given, a program must end by itself,
// print nothing illegible, and say why if it fails. ./check runs this on programs built with the sanitizers.
//
// A fixed sample of the spoilings is tried; all of them when THALWEG_SWEEP=all.
#include "tests/support/expect.hpp"

#include <algorithm>
#include <random>

namespace thalweg::test {
namespace {

constexpr std::size_t sample_size = 48;
constexpr int highest_exit_code = 125;

/// What takes the place of a number. "-#" is its negative, and "cut" ends the input there.
const Lines spoilings{"cut", "word", "0", "-#", "1e30", "1e-30", "999"};

struct Spoiling {
    std::string file; ///< empty for the typed input
    std::size_t start;
    std::size_t length;
    std::string replacement;
};

void add_spoilings(const std::string& file, const std::string& text, std::vector<Spoiling>& list) {
    constexpr const char* separators = " \t\r\n,/*";
    for (std::size_t start = text.find_first_not_of(separators); start != std::string::npos;) {
        const std::string word = text.substr(start, text.find_first_of(separators, start) - start);
        const bool is_number = word.find_first_not_of("+-.0123456789eEdD") == std::string::npos &&
                               word.find_first_of("0123456789") != std::string::npos;
        for (const std::string& spoiling : spoilings) {
            const std::string negative = word.starts_with('-') ? word.substr(1) : '-' + word;
            if (is_number || spoiling == "cut" || spoiling == "word")
                list.push_back({file, start, word.size(), spoiling == "-#" ? negative : spoiling});
        }
        start = text.find_first_not_of(separators, start + word.size());
    }
}

std::vector<Spoiling> spoilings_of(const Problem& problem) {
    std::vector<Spoiling> list;
    add_spoilings("", problem.input, list);
    for (const auto& [name, text] : problem.files)
        add_spoilings(name, text, list);

    const char* extent = std::getenv("THALWEG_SWEEP");
    if (list.size() > sample_size && (extent == nullptr || std::string_view(extent) != "all")) {
        std::mt19937 random(1);
        for (std::size_t i = 0; i < sample_size; ++i)
            std::swap(list[i], list[i + random() % (list.size() - i)]);
        list.resize(sample_size);
    }
    return list;
}

/// Spoils the problem, and describes how.
std::string spoil(Problem& problem, const Spoiling& how) {
    std::string& text = how.file.empty() ? problem.input : problem.files[how.file];
    const std::string where =
        (how.file.empty() ? "input" : how.file) + " at character " + std::to_string(how.start);
    const std::string was = text.substr(how.start, how.length);
    text = text.substr(0, how.start) +
           (how.replacement == "cut" ? "" : how.replacement + text.substr(how.start + how.length));
    return where + ": " + was + " -> " + how.replacement + '\n' + text.substr(0, 600);
}

/// A failure is explained on the standard error stream, or in words that the sound run does not write.
bool says_why(const Outcome& failed, const Outcome& sound) {
    const auto is_news = [&](const std::string& line) {
        const auto letters = std::ranges::count_if(line, [](unsigned char c) { return std::isalpha(c) != 0; });
        return letters > 3 && !line.starts_with("Stop - ") && sound.screen.find(line) == std::string::npos;
    };
    return !failed.errors.empty() || std::ranges::any_of(lines_of(failed.screen), is_news);
}

class Sweep : public testing::TestWithParam<std::size_t> {};

TEST_P(Sweep, SpoiledInputEndsCleanly) {
    const Problem& problem = all_examples()[GetParam()].problem;
    const Outcome sound = run(problem);
    ASSERT_LE(sound.exit_code, highest_exit_code) << sound.errors;

    for (const Spoiling& how : spoilings_of(problem)) {
        Problem spoiled = problem;
        const std::string description = spoil(spoiled, how);
        const Outcome outcome = run(spoiled);
        EXPECT_LE(outcome.exit_code, highest_exit_code) << description << outcome.errors.substr(0, 2000);
        EXPECT_TRUE(is_legible(outcome)) << description;
        EXPECT_TRUE(outcome.exit_code == 0 || outcome.exit_code == sound.exit_code || says_why(outcome, sound))
            << description;
    }
}

INSTANTIATE_TEST_SUITE_P(All, Sweep, testing::Range<std::size_t>(0, all_examples().size()),
                         [](const auto& test) { return all_examples()[test.param].name; });

} // namespace
} // namespace thalweg::test
