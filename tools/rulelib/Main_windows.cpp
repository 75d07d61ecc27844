// SPDX-License-Identifier: MIT
// Windows entry point: the arguments arrive as UTF-16 and become UTF-8; the
// console is switched to UTF-8 while the tool runs (ConsoleCodePages.h) and
// the standard streams to binary, so that bytes pass unchanged and lines end
// in LF as on every other platform.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "ConsoleCodePages.h"
#include "Rulelib.h"
#include "inspect/Text.h"

namespace {

void UseBinaryStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

int RunWithWideArguments(int argc, wchar_t** argv) {
    // Lossless for every valid UTF-16 text and for U+DC80..U+DCFF; another
    // lone surrogate in an argument does not survive the round trip.
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i)
        args.push_back(inspect::ToUtf8(argv[i], static_cast<int>(std::wcslen(argv[i]))));
    std::vector<const char*> pointers;
    for (const std::string& arg : args)
        pointers.push_back(arg.c_str());
    return rulelib::RunRulelib(argc, pointers.data());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    UseBinaryStreams();
    return rulelib::RunInUtf8Console(rulelib::ProcessConsole(),
                                     [argc, argv] { return RunWithWideArguments(argc, argv); });
}
