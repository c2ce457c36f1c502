// Times every example as a whole process, against an empty program run in turn with it.
//
// usage: thalweg_bench [EXAMPLE...]
#include "tests/support/examples.hpp"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace thalweg::test {
namespace {

// An odd count gives median() a true middle: of 41 sorted times it takes index 20, with 20 on
// either side.
constexpr int rounds = 41;

struct Cost {
    double milliseconds;
    double mebibytes;
    double ratio = 0; ///< to the time of the empty program
};

// Takes a copy, so the caller's order survives the sort. The list must not be empty; an even count
// gives the upper of the two middle values, index 2 of 4.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

Cost run_once(Lines command, const std::filesystem::path& input) {
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::vector<char*> argv = argument_vector(command);

    pid_t child = 0;
    rusage usage{};
    // The clock starts once the redirections and arguments are ready, so only the spawn, the run
    // and the wait are timed.
    const auto start = std::chrono::steady_clock::now();
    // wait4 reports the usage of this one child, whereas getrusage would give a maximum over all
    // children waited for so far.
    if (posix_spawn(&child, argv[0], &streams, nullptr, argv.data(), environ) != 0 ||
        wait4(child, nullptr, 0, &usage) != child) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(1);
    }
    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&streams);
    // Linux counts ru_maxrss in KiB, so 2048 becomes 2 MiB. The ratio stays 0 here; measure()
    // works it out.
    return {taken.count(), static_cast<double>(usage.ru_maxrss) / 1024};
}

Cost measure(const Problem& problem) {
    const ScratchFolder console(Files{{"input", problem.input}});
    Lines command{program_path(problem.program)};
    command.insert(command.end(), problem.args.begin(), problem.args.end());

    std::vector<double> own;
    std::vector<double> empty;
    double mebibytes = 0;
    const std::filesystem::path home = std::filesystem::current_path();
    for (int round = 0; round < rounds; ++round) {
        // Built anew in each round, so that no round meets files that an earlier one wrote.
        const ScratchFolder folder(problem.files);
        std::filesystem::current_path(folder.path());
        // Run right beside the example in the same folder, so a slow drift in the machine's load
        // weighs on both medians alike.
        empty.push_back(run_once({THALWEG_EMPTY_PROGRAM}, console.path() / "input").milliseconds);
        const Cost cost = run_once(command, console.path() / "input");
        own.push_back(cost.milliseconds);
        mebibytes = std::max(mebibytes, cost.mebibytes);
        // Steps out of the folder before its ScratchFolder object ends with the round.
        std::filesystem::current_path(home);
    }
    return {median(own), mebibytes, median(own) / median(empty)};
}

void time_examples(const Lines& chosen) {
    std::printf("%-20s %10s %8s %8s\n", "example", "ms", "ratio", "MiB");
    std::vector<double> ratios;
    double mebibytes = 0;
    for (const Example& example : all_examples()) {
        if (!chosen.empty() && std::ranges::find(chosen, example.name) == chosen.end())
            continue;
        const Cost cost = measure(example.problem);
        std::printf("%-20s %10.3f %8.2f %8.1f\n", example.name.c_str(), cost.milliseconds, cost.ratio,
                    cost.mebibytes);
        ratios.push_back(cost.ratio);
        mebibytes = std::max(mebibytes, cost.mebibytes);
    }
    // A choice that matches no example leaves the list empty, and median() needs at least one
    // value.
    if (!ratios.empty())
        std::printf("median ratio %.2f, worst %.2f, peak memory %.1f MiB\n", median(ratios),
                    std::ranges::max(ratios), mebibytes);
}

void time_long_profiles() {
    std::printf("\n%-20s %10s %8s %8s\n", "PROFTRAP rows", "ms", "us/row", "MiB");
    for (const int rows : {1000, 10000, 100000}) {
        // The step shrinks as the rows grow, so the march covers the same 4000: -4 for 1000 rows,
        // -0.04 for 100000.
        const std::string input =
            "6 1e-6 " + std::to_string(-4000.0 / rows) + " 7 400 .014 .001 10 1.5 0 -4000 32.2\n";
        const Cost cost = measure({"PROFTRAP", input});
        // Milliseconds times 1000 are microseconds: 50 ms over 10000 rows show as 5 us/row.
        std::printf("%-20d %10.3f %8.2f %8.1f\n", rows, cost.milliseconds, 1000 * cost.milliseconds / rows,
                    cost.mebibytes);
    }
}

} // namespace
} // namespace thalweg::test

int main(int argc, char** argv) {
    thalweg::test::time_examples({argv + 1, argv + argc});
    if (argc == 1)
        thalweg::test::time_long_profiles();
}
