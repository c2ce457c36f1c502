/*
 * Runs a problem in a forked child and gathers what it leaves behind. run lets the child execute a
 * built program, while run_routine calls a function in the child's copy of the test process.
 * run_child serves both: it lays down the files, points the standard streams at files, sets the
 * limits, waits for the end and reads the results before the folders vanish with their objects.
 */
#include "tests/support/process.hpp"

#include "platform/run.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace thalweg::test {
namespace fs = std::filesystem;
namespace {

// SIGXCPU comes after 30 s of processor time, and SIGKILL at the hard limit of 31 s.
constexpr rlimit cpu_seconds{30, 31};
constexpr rlimit file_bytes{1UL << 29, 1UL << 29};
constexpr unsigned wall_seconds = 240;
constexpr int not_started = 127;

void redirect(int descriptor, const fs::path& file, int flags) {
    // The copy made by dup2 lacks the close-on-exec flag, so it outlives execv. A failed open
    // passes on -1, which makes dup2 fail as well.
    if (::dup2(::open(file.c_str(), flags | O_CLOEXEC, 0600), descriptor) < 0)
        std::_Exit(not_started);
}

Outcome run_child(const Problem& problem, const std::function<void(int, char**)>& start) {
    const ScratchFolder folder(problem.files);
    // A separate folder keeps the console's files out of the program's sight and out of
    // Outcome::files.
    const ScratchFolder console(Files{{"input", problem.input}});
    Lines words{problem.program};
    words.insert(words.end(), problem.args.begin(), problem.args.end());

    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        fs::current_path(folder.path());
        redirect(STDIN_FILENO, console.path() / "input", O_RDONLY);
        redirect(STDOUT_FILENO, console.path() / "screen", O_WRONLY | O_CREAT);
        redirect(STDERR_FILENO, console.path() / "errors", O_WRONLY | O_CREAT);
        ::setrlimit(RLIMIT_CPU, &cpu_seconds);
        ::setrlimit(RLIMIT_FSIZE, &file_bytes);
        ::alarm(wall_seconds);
        start(static_cast<int>(words.size()), argument_vector(words).data());
        // _Exit skips the destructors of both folders, which would remove them while the parent
        // still needs them.
        std::_Exit(not_started);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return {.exit_code = not_started};
    // An abort, signal 6, gives 134.
    return {.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            .screen = contents_of(console.path() / "screen"),
            .errors = contents_of(console.path() / "errors"),
            .files = folder.files()};
}

} // namespace

std::string Outcome::text(const std::string& name) const {
    return name == "screen" ? screen : name == "errors" ? errors : files.contains(name) ? files.at(name) : "";
}

Outcome run(const Problem& problem) {
    const fs::path program = program_path(problem.program);
    return run_child(problem, [&](int /*argc*/, char** argv) {
        ::setenv("ASAN_OPTIONS", "abort_on_error=1:detect_leaks=0", 1);
        ::setenv("UBSAN_OPTIONS", "abort_on_error=1", 1);
        ::execv(program.c_str(), argv);
        // execv returns only on failure; the message lands in "errors" and the exit code becomes
        // 127.
        std::perror(program.c_str());
    });
}

Outcome run_routine(const Problem& problem, const std::function<void()>& routine) {
    // Being static, the pointer is within reach of the inner lambda without a capture.
    static const std::function<void()>* main_routine = nullptr;
    main_routine = &routine;
    return run_child(problem,
                     [](int argc, char** argv) { run_program(argv[0], argc, argv, [] { (*main_routine)(); }); });
}

fs::path program_path(const std::string& name) {
    const char* chosen = std::getenv("THALWEG_BIN");
    return fs::absolute(chosen != nullptr ? chosen : THALWEG_BUILT_PROGRAMS) / name;
}

ScratchFolder::ScratchFolder(const Files& files) {
    // mkdtemp fills in the X's in place, so path_ can be set only afterwards.
    std::string name = fs::temp_directory_path() / "thalweg-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr)
        std::abort();
    path_ = name;
    for (const auto& [file, text] : files)
        std::ofstream(path_ / file, std::ios::binary) << text;
}

ScratchFolder::~ScratchFolder() { fs::remove_all(path_); }

Files ScratchFolder::files() const {
    Files found;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
        if (entry.is_regular_file())
            found[entry.path().filename()] = contents_of(entry.path());
    }
    return found;
}

std::string contents_of(const fs::path& file) {
    std::ostringstream text;
    // A file that cannot be opened gives an empty string, just as an empty one does.
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

Lines lines_of(const std::string& text) {
    Lines lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The pointers lead into `words`, which must outlive them and stay unchanged.
std::vector<char*> argument_vector(Lines& words) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

} // namespace thalweg::test
