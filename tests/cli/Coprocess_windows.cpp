// SPDX-License-Identifier: MIT
#include <windows.h>

#include "Coprocess.h"
#include "Spawn_windows.h"

namespace qvtest {

struct Coprocess::Child {
    ScopedHandle process;
    ScopedHandle in;   // our end of its standard input
    ScopedHandle out;  // our end of its standard output
};

namespace {

// A pipe whose end for the child (read or write) is inherited and whose
// other end, ours, is not.
bool MakePipe(ScopedHandle& childEnd, ScopedHandle& ourEnd, bool childReads) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0))
        return false;
    childEnd.Reset(childReads ? read : write);
    ourEnd.Reset(childReads ? write : read);
    return SetHandleInformation(ourEnd.Get(), HANDLE_FLAG_INHERIT, 0) != 0;
}

}  // namespace

// The ignored SIGPIPE of POSIX has no counterpart here.
Coprocess::Coprocess(const std::string& program, const std::vector<std::string>& args, bool)
    : m_child(std::make_unique<Child>()) {
    ScopedHandle childIn;
    ScopedHandle childOut;
    const ScopedHandle err(OpenInherited(m_io.Path() / "err", true));
    if (!MakePipe(childIn, m_child->in, true) || !MakePipe(childOut, m_child->out, false))
        return;
    PROCESS_INFORMATION process{};
    std::string error;
    if (!StartProcess(program, args, childIn.Get(), childOut.Get(), err.Get(), process, error))
        return;
    CloseHandle(process.hThread);
    m_child->process.Reset(process.hProcess);
}

Coprocess::~Coprocess() {
    m_child->in.Close();
    m_child->out.Close();
    if (m_child->process.Get()) {
        TerminateProcess(m_child->process.Get(), 1);
        WaitForSingleObject(m_child->process.Get(), INFINITE);
    }
}

bool Coprocess::Started() const noexcept {
    return m_child->process.Get() != nullptr;
}

bool Coprocess::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD wrote = 0;
        if (!m_child->in.Get() ||
            !WriteFile(m_child->in.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &wrote,
                       nullptr) ||
            wrote == 0)
            return false;
        bytes.remove_prefix(wrote);
    }
    return true;
}

// An anonymous pipe cannot be read with a timeout: peek until bytes are
// there or the time is up.
bool Coprocess::ReadSome(std::string& into) {
    for (int waited = 0; m_child->out.Get() && waited < kCoprocessWaitMilliseconds; waited += 10) {
        DWORD available = 0;
        if (!PeekNamedPipe(m_child->out.Get(), nullptr, 0, nullptr, &available, nullptr))
            return false;
        if (available > 0) {
            char buffer[4096];
            DWORD got = 0;
            if (!ReadFile(m_child->out.Get(), buffer, sizeof buffer, &got, nullptr) || got == 0)
                return false;
            into.append(buffer, got);
            return true;
        }
        Sleep(10);
    }
    return false;
}

void Coprocess::CloseOutput() {
    m_child->out.Close();
}

int Coprocess::Finish() {
    m_child->in.Close();
    DWORD status = 0;
    if (!m_child->process.Get() ||
        WaitForSingleObject(m_child->process.Get(), kCoprocessWaitMilliseconds) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(m_child->process.Get(), &status))
        return -1;
    m_child->process.Close();
    return static_cast<int>(status);
}

}  // namespace qvtest
