#pragma once
// A virtual X display for the tests that open real windows: Xvfb on a
// display number it picks itself, stopped when the object goes.

#include <csignal>
#include <filesystem>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Xvfb on a display it picks itself; it writes the number when it is ready.
class CVirtualDisplay {
public:
    ~CVirtualDisplay()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Start(std::string* why)
    {
        std::string server = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(server)) {
            *why = "Xvfb is not installed";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            *why = "no pipe";
            return false;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execl(server.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x800x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            *why = "cannot start Xvfb";
            return false;
        }
        // The server answers within seconds or not at all.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number.push_back(c);
        }
        close(fds[0]);
        if (number.empty()) {
            *why = "Xvfb did not start";
            return false;
        }
        m_display = ":" + number;
        return true;
    }
    const std::string& Name() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};


// What a body run in a child process ended with: whether it exited normally,
// its exit code (77 = skip) and the message it wrote back.
struct ChildRun {
    bool exited = false;
    int code = -1;
    std::string message;
};

// Runs body in a child process and waits for it: the display libraries keep
// allocations for the life of a process, and the child ends without the leak
// check that would count them.
template <typename Body>
ChildRun RunInChildProcess(Body body)
{
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return run;
    }
    if (child == 0) {
        close(fds[0]);
        std::string message;
        int code = body(&message);
        if (write(fds[1], message.data(), message.size()) < 0)
            code = 1;
        close(fds[1]);
        _exit(code);
    }
    close(fds[1]);
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        run.message.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exited = WIFEXITED(status);
    run.code = run.exited ? WEXITSTATUS(status) : -1;
    return run;
}
