#include "platform/terminal.hpp"

#include "platform/connections.hpp"

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace thalweg {
namespace {

constexpr int sequence_wait_ms = 50;

termios as_found;
termios as_wanted;
bool steers_screen = false; ///< whether the screen is the terminal's too, and takes its control sequences

// The next four run inside signal handlers too, so they use nothing but system calls.

void send(std::string_view sequence) {
    if (!steers_screen)
        return;
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, sequence.data(), sequence.size());
}

void restore() {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &as_found);
    send("\x1b[0m"); // normal text
}

void restore_and_obey(int signal) {
    send("\x1b[999B"); // down to the last row, or the shell's prompt would land in the middle of a menu
    restore();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void resume(int /*signal*/) {
    std::signal(SIGTSTP, restore_and_obey);
    std::signal(SIGCONT, resume);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &as_wanted);
}

bool take_charge() {
    if (!keyboard_on_terminal() || ::tcgetattr(STDIN_FILENO, &as_found) != 0)
        return false;
    steers_screen = on_terminal();
    as_wanted = as_found;
    std::atexit(restore);
    for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) {
        if (std::signal(signal, restore_and_obey) == SIG_IGN)
            std::signal(signal, SIG_IGN);
    }
    std::signal(SIGCONT, resume);
    return true;
}

} // namespace

bool keyboard_on_terminal() {
    static const bool keyboard = ::isatty(STDIN_FILENO) != 0;
    return keyboard;
}

bool on_terminal() {
    static const bool both = keyboard_on_terminal() && ::isatty(STDOUT_FILENO) != 0;
    return both;
}

TerminalSize terminal_size() {
    winsize size{};
    if (!on_terminal() || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return {};
    return {size.ws_col, size.ws_row};
}

void set_keyboard_mode(KeyboardMode mode) {
    static const bool in_charge = take_charge();
    if (!in_charge)
        return;
    as_wanted = as_found;
    if (mode != KeyboardMode::lines)
        as_wanted.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    if (mode == KeyboardMode::keys) {
        as_wanted.c_lflag &= ~static_cast<tcflag_t>(ICANON);
        as_wanted.c_cc[VMIN] = 1;
        as_wanted.c_cc[VTIME] = 0;
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &as_wanted);
}

bool more_bytes_follow() {
    pollfd keys{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    return console_input().has_bytes() || ::poll(&keys, 1, sequence_wait_ms) > 0;
}

} // namespace thalweg
