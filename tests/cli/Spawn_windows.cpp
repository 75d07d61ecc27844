// SPDX-License-Identifier: MIT
#include "Spawn_windows.h"

#include "platform/classlib/Utf8.h"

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

}  // namespace

HANDLE OpenInherited(const std::filesystem::path& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.wstring().c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool StartProcess(const std::string& program, const std::vector<std::string>& args, HANDLE in,
                  HANDLE out, HANDLE err, PROCESS_INFORMATION& process, std::string& error) {
    std::wstring commandLine = Quote(Wide(program));
    for (const std::string& arg : args)
        commandLine += L" " + Quote(Wide(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    // Under wine on a loaded machine, creating a process now and then
    // fails for a moment; a few tries keep such a hiccup from failing a
    // test of the tool.
    DWORD code = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                           nullptr, nullptr, &startup, &process) != 0)
            return true;
        code = GetLastError();
        Sleep(200);
    }
    error = "CreateProcessW failed, error " + std::to_string(code);
    return false;
}

}  // namespace qvtest
