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

namespace {

constexpr int kWaitMilliseconds = 10000;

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
        ready = ::poll(&wanted, 1, kWaitMilliseconds);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

}  // namespace

Coprocess::Coprocess(const std::string& program, const std::vector<std::string>& args,
                     bool ignoreBrokenPipe) {
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        return;
    const std::string err = (m_io.Path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The test itself must survive writing to a child that is gone, while
    // this object lives; an ignored signal stays ignored in the child unless
    // it is reset there.
    m_brokenPipe = ::signal(SIGPIPE, SIG_IGN);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t reset;
    sigemptyset(&reset);
    if (!ignoreBrokenPipe)
        sigaddset(&reset, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    m_pid = Spawn(program, args, actions, &attributes);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]);
    ::close(out[1]);
    m_in = in[1];
    m_out = out[0];
}

Coprocess::~Coprocess() {
    CloseEnd(m_in);
    CloseEnd(m_out);
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    ::signal(SIGPIPE, m_brokenPipe);
}

bool Coprocess::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (m_in < 0 || !Ready(m_in, POLLOUT))
            return false;
        const ssize_t wrote = ::write(m_in, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

std::string Coprocess::ReadLine() {
    std::size_t end = m_pending.find('\n');
    while (end == std::string::npos && m_out >= 0 && Ready(m_out, POLLIN)) {
        char buffer[4096];
        const ssize_t got = ::read(m_out, buffer, sizeof buffer);
        if (got <= 0)
            break;
        m_pending.append(buffer, static_cast<std::size_t>(got));
        end = m_pending.find('\n');
    }
    const std::size_t length = end == std::string::npos ? m_pending.size() : end + 1;
    std::string line = m_pending.substr(0, length);
    m_pending.erase(0, length);
    return line;
}

void Coprocess::CloseOutput() {
    CloseEnd(m_out);
}

int Coprocess::Finish() {
    CloseEnd(m_in);
    int status = 0;
    if (m_pid <= 0 || ::waitpid(m_pid, &status, 0) != m_pid)
        return -1;
    m_pid = -1;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Coprocess::Err() const {
    return ReadFileBytes(m_io.Path() / "err");
}

}  // namespace qvtest
