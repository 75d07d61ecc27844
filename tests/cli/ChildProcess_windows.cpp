#include <windows.h>

#include <string>

#include "ChildProcess.h"
#include "platform/classlib/Utf8.h"
#include "support/TempDir.h"

namespace qvtest {

namespace {

std::wstring Wide(const std::string& utf8) {
    const CString text = classlib::FromUtf8(utf8);
    return std::wstring(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

// One argument quoted so that the child's CommandLineToArgvW (the C
// runtime's parser follows the same rules) gives it back unchanged.
std::wstring Quote(const std::wstring& arg) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

class ScopedHandle {
  public:
    explicit ScopedHandle(HANDLE handle) : m_handle(handle) {}
    ~ScopedHandle() {
        if (m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr)
            CloseHandle(m_handle);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    HANDLE Get() const { return m_handle; }

  private:
    HANDLE m_handle;
};

HANDLE OpenInherited(const std::wstring& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input) {
    TempDir io;
    io.Write("in", input);
    ProcessResult result;
    {
        const ScopedHandle in(OpenInherited((io.Path() / "in").wstring(), false));
        const ScopedHandle out(OpenInherited((io.Path() / "out").wstring(), true));
        const ScopedHandle err(OpenInherited((io.Path() / "err").wstring(), true));
        std::wstring commandLine = Quote(Wide(program));
        for (const std::string& arg : args)
            commandLine += L" " + Quote(Wide(arg));

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.Get();
        startup.hStdOutput = out.Get();
        startup.hStdError = err.Get();
        PROCESS_INFORMATION process{};
        // Under wine on a loaded machine, creating a process now and then
        // fails for a moment; a few tries keep such a hiccup from failing a
        // test of the tool.
        bool started = false;
        DWORD error = 0;
        for (int attempt = 0; attempt < 5 && !started; ++attempt) {
            started = CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr,
                                     TRUE, 0, nullptr, nullptr, &startup, &process) != 0;
            if (!started) {
                error = GetLastError();
                Sleep(200);
            }
        }
        if (!started) {
            result.err = "CreateProcessW failed, error " + std::to_string(error);
            return result;
        }
        const ScopedHandle thread(process.hThread);
        const ScopedHandle child(process.hProcess);
        DWORD status = 0;
        if (WaitForSingleObject(child.Get(), INFINITE) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(child.Get(), &status)) {
            result.exitStatus = static_cast<int>(status);
        }
    }
    result.out = ReadFileBytes(io.Path() / "out");
    result.err = ReadFileBytes(io.Path() / "err");
    return result;
}

}  // namespace qvtest
