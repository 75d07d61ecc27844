// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "Coprocess.h"
#include "Spawn_posix.h"

namespace qvtest {

struct Coprocess::Child {
    pid_t pid = -1;
    int in = -1;                        // our end of its standard input
    int out = -1;                       // our end of its standard output
    void (*brokenPipe)(int) = nullptr;  // the test's own SIGPIPE handler
};

namespace {

// Resetting fd to -1 makes a second close harmless, as when the destructor follows Finish.
void CloseEnd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Waits until fd is ready for events; false on a timeout.
bool Ready(int fd, short events) {
    pollfd wanted{fd, events, 0};
    int ready = 0;
    do
        ready = ::poll(&wanted, 1, kCoprocessWaitMilliseconds);
    while (ready < 0 && errno == EINTR);
    // poll also reports a hang-up or an error as ready, so the read or write that follows has to
    // tell whether the other end is gone.
    return ready > 0;
}

}  // namespace

Coprocess::Coprocess(const std::string& program, const std::vector<std::string>& args,
                     bool ignoreBrokenPipe)
    : m_child(std::make_unique<Child>()) {
    // The test itself must survive writing to a child that is gone, while
    // this object lives; an ignored signal stays ignored in the child unless
    // it is reset there.
    m_child->brokenPipe = ::signal(SIGPIPE, SIG_IGN);
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    // O_CLOEXEC keeps our pipe ends out of the child; the copies made by dup2 on 0 and 1 do not
    // carry the flag. On failure pid stays -1 and Started is false.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        return;
    const std::string err = (m_io.Path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t reset;
    sigemptyset(&reset);
    if (!ignoreBrokenPipe)
        sigaddset(&reset, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    m_child->pid = Spawn(program, args, actions, &attributes);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]);
    ::close(out[1]);
    // The child's own ends are closed here by now; while we held out[1], reading could never see
    // the end of the output.
    m_child->in = in[1];
    m_child->out = out[0];
}

Coprocess::~Coprocess() {
    CloseEnd(m_child->in);
    CloseEnd(m_child->out);
    // Finish sets pid to -1 once the child is reaped, so this cannot hit an unrelated process that
    // was given the same number.
    if (m_child->pid > 0) {
        ::kill(m_child->pid, SIGKILL);
        ::waitpid(m_child->pid, nullptr, 0);
    }
    ::signal(SIGPIPE, m_child->brokenPipe);
}

bool Coprocess::Started() const noexcept {
    return m_child->pid > 0;
}

bool Coprocess::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (m_child->in < 0 || !Ready(m_child->in, POLLOUT))
            return false;
        const ssize_t wrote = ::write(m_child->in, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        // With SIGPIPE ignored, a closed pipe shows up here as a failed write.
        if (wrote <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

bool Coprocess::ReadSome(std::string& into) {
    if (m_child->out < 0 || !Ready(m_child->out, POLLIN))
        return false;
    char buffer[4096];
    const ssize_t got = ::read(m_child->out, buffer, sizeof buffer);
    // Zero means the end of the output and counts as nothing read, which stops the loop in
    // ReadLine.
    if (got <= 0)
        return false;
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
}

void Coprocess::CloseOutput() {
    CloseEnd(m_child->out);
}

int Coprocess::Finish() {
    // Closing the input comes first, since a child that reads to the end of its input would
    // otherwise never exit.
    CloseEnd(m_child->in);
    int status = 0;
    if (m_child->pid <= 0 || ::waitpid(m_child->pid, &status, 0) != m_child->pid)
        return -1;
    m_child->pid = -1;
    // A child killed by signal 9 gives 137.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qvtest
