// SPDX-License-Identifier: MIT
#include <windows.h>

#include <string>

#include "ChildProcess.h"
#include "Spawn_windows.h"
#include "support/TempDir.h"

namespace qvtest {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input) {
    TempDir io;
    io.Write("in", input);
    ProcessResult result;
    {
        const ScopedHandle in(OpenInherited(io.Path() / "in", false));
        const ScopedHandle out(OpenInherited(io.Path() / "out", true));
        const ScopedHandle err(OpenInherited(io.Path() / "err", true));
        PROCESS_INFORMATION process{};
        // On failure the result keeps exitStatus -1, with result.err as StartProcess left it.
        if (!StartProcess(program, args, in.Get(), out.Get(), err.Get(), process, result.err))
            return result;
        const ScopedHandle thread(process.hThread);
        const ScopedHandle child(process.hProcess);
        DWORD status = 0;
        if (WaitForSingleObject(child.Get(), INFINITE) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(child.Get(), &status)) {
            // Exit codes above 0x7FFFFFFF come out negative: 0xC0000005 becomes -1073741819.
            result.exitStatus = static_cast<int>(status);
        }
    }
    result.out = ReadFileBytes(io.Path() / "out");
    result.err = ReadFileBytes(io.Path() / "err");
    return result;
}

}  // namespace qvtest
