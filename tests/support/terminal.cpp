/*
 * Drives a program from the master side of a pseudo-terminal. The constructor starts it on the
 * slave side; type sends keys and collects the answer in output_, which begins afresh with each
 * call. finish_with reads on to the end and reaps the child, so it comes last. The destructor
 * kills a child that is still there.
 */
#include "tests/support/terminal.hpp"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace thalweg::test {

Terminal::Terminal(const std::string& program, const std::string& screen_file)
    : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    const std::string path = program_path(program);
    const winsize size{.ws_row = 24, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ioctl(master_, TIOCSWINSZ, &size) != 0)
        std::abort();
    const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if ((child_ = ::fork()) == 0) {
        constexpr unsigned wall_seconds = 120;
        std::filesystem::current_path(folder_.path());
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            ::dup2(slave, stream);
        if (!screen_file.empty())
            ::dup2(::open(screen_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        // An ignored signal stays ignored across execl, and a typed interrupt would then do
        // nothing.
        std::signal(SIGINT, SIG_DFL);
        ::alarm(wall_seconds);
        ::execl(path.c_str(), program.c_str(), nullptr);
        std::_Exit(127);
    }
    ::close(slave);
}

Terminal::~Terminal() {
    // child_ is 0 after finish_with and -1 after a failed fork; kill would take these for the
    // whole process group and for every process it may signal.
    if (child_ > 0 && ::kill(child_, SIGKILL) == 0)
        ::waitpid(child_, nullptr, 0);
    ::close(master_);
}

bool Terminal::read_more() {
    constexpr int patience_ms = 20000;
    pollfd screen{.fd = master_, .events = POLLIN, .revents = 0};
    char bytes[4096];
    // Silence for 20 s and the end of the output both give false.
    const ssize_t count = ::poll(&screen, 1, patience_ms) > 0 ? ::read(master_, bytes, sizeof bytes) : 0;
    if (count > 0)
        output_.append(bytes, count);
    return count > 0;
}

bool Terminal::type(const std::string& keys, const std::string& reply) {
    output_.clear();
    bool open = ::write(master_, keys.data(), keys.size()) >= 0;
    // A reply may arrive in pieces, so all of output_ is searched; an empty one is found without
    // reading.
    while (open && output_.find(reply) == std::string::npos)
        open = read_more();
    return open;
}

int Terminal::finish_with(const std::string& keys) {
    type(keys, "");
    // A program whose output nobody reads could block before it exits.
    while (read_more()) {
    }
    int status = 0;
    ::waitpid(std::exchange(child_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Terminal::in_line_mode() const {
    termios mode{};
    // With either flag off, the terminal counts as out of line mode.
    return ::tcgetattr(master_, &mode) == 0 && (mode.c_lflag & ICANON) != 0 && (mode.c_lflag & ECHO) != 0;
}

bool Terminal::await_line_mode(bool lines) const {
    constexpr int patience_ms = 20000;
    constexpr int pause_ms = 5;
    for (int waited = 0; waited < patience_ms; waited += pause_ms) {
        if (in_line_mode() == lines)
            return true;
        ::poll(nullptr, 0, pause_ms);
    }
    return false;
}

std::string Terminal::text(const std::string& name) const {
    const Files files = folder_.files();
    const auto file = files.find(name);
    return file == files.end() ? std::string() : file->second;
}

} // namespace thalweg::test
