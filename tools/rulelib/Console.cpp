// SPDX-License-Identifier: MIT
#include "Console.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <utility>

#include "Escapes.h"
#include "Input.h"
#include "InputError.h"
#include "InputSeam.h"
#include "LineReader.h"
#include "inspect/Text.h"

namespace rulelib {

namespace {

// The system's reason for the first write to standard output that failed,
// or 0 while every write has succeeded.
int g_outputError = 0;

// Has to run right after the failed call, before anything else can change errno. EIO stands in
// when errno is 0, because a stored 0 would read as success.
void NoteOutputError() {
    if (g_outputError == 0)
        g_outputError = errno != 0 ? errno : EIO;
}

}  // namespace

void WriteOut(std::string_view bytes) {
    // A successful call need not reset errno, so a stale value could otherwise be reported as the
    // reason.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        NoteOutputError();
}

void FlushOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0)
        NoteOutputError();
}

bool OutputFailed() {
    return g_outputError != 0 || std::ferror(stdout);
}

bool FinishOutput() {
    errno = 0;
    // std::cout goes first because, while synchronized with stdio, its bytes pass through stdout,
    // which is flushed after it.
    std::cout.flush();
    if (!std::cout)
        NoteOutputError();
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        NoteOutputError();
    if (g_outputError == 0)
        return true;
    WriteError(std::string("cannot write to standard output: ") + std::strerror(g_outputError));
    // With the record and both streams' flags cleared, a second call reports only what failed
    // since this one.
    g_outputError = 0;
    std::clearerr(stdout);
    std::cout.clear();
    return false;
}

void WriteError(std::string_view message, std::string_view note) {
    std::string line = "rulelib: ";
    line += Printable(message);
    line += '\n';
    // The note is not escaped, so it must be printable already; a line end inside the message
    // comes out as \n.
    if (!note.empty()) {
        line += note;
        line += '\n';
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
}

namespace {

void AppendControl(std::string& out, std::uint32_t cp) {
    if (const char* escape = ShortEscape(cp))
        out += escape;
    else if (cp < 0x80)
        AppendHexEscape(out, "\\x", cp, 2);
    else
        AppendHexEscape(out, "\\u", cp, 4);
}

bool IsControl(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

std::string Printable(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = 0;
        const std::size_t length = inspect::Utf8SequenceAt(utf8, i, cp);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(utf8[i]);
            if (byte >= 0x80 && byte <= 0x9F)
                AppendHexEscape(out, "\\x", byte, 2);
            else
                out += utf8[i];
            ++i;
        } else if (IsControl(cp)) {
            AppendControl(out, cp);
            i += length;
        } else {
            out.append(utf8, i, length);
            i += length;
        }
    }
    return out;
}

namespace {

using FilePointer = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

void WarnMalformed(const std::string& source, const LineReader& reader) {
    const std::string where = (source == "-" ? "standard input" : "\"" + source + "\"") + " line " +
                              std::to_string(reader.LineNumber());
    if (reader.IsUtf16())
        WriteError(where + " is not valid UTF-16 (a lone surrogate, or half a unit at the end); " +
                   "it is kept as it is (only the first such line is named)");
    else
        WriteError(where + " is not UTF-8; its bytes are kept as they are, so a key matches " +
                   "only the same bytes (only the first such line is named)");
}

InputReadSeam g_inputSeam;

// A read of a file, repeated when a signal interrupted it; a failure is
// told apart from the end by the stream's error indicator.
InputRead ReadFile(std::FILE* file, char* buffer, std::size_t size) {
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(buffer, 1, size, file);
        if (got > 0 || !std::ferror(file))
            return {got, 0};
        if (errno != EINTR)
            return {0, errno != 0 ? errno : EIO};
        std::clearerr(file);
    }
}

// The bytes a read gave; a failed read ends the command (InputError).
std::size_t BytesOrThrow(const std::string& source, const InputRead& read) {
    if (read.error != 0)
        throw InputError(source, read.error);
    return read.bytes;
}

void ReadLines(const std::string& source, LineReader& reader, const LineSink& each) {
    bool warned = false;
    CString line;
    // The output is checked before Next, which may wait for input. The same line object is reused
    // on each turn, so a sink that keeps a line must copy it.
    while (!OutputFailed() && reader.Next(line)) {
        if (!warned && reader.LineMalformed()) {
            WarnMalformed(source, reader);
            warned = true;
        }
        each(line);
    }
}

}  // namespace

bool ForEachLineOf(const std::string& source, const LineSink& each) {
    if (source == "-") {
        const InputReadFunction read = ThroughInputSeam(source, ReadStandardInput);
        LineReader reader([&read](char* buffer, std::size_t size) -> std::size_t {
            FlushOutput();
            return OutputFailed() ? 0 : BytesOrThrow("-", read(buffer, size));
        });
        ReadLines(source, reader, each);
        return true;
    }
    errno = 0;
    const FilePointer file(OpenInputFile(source), &std::fclose);
    if (!file) {
        if (errno == ENOMEM)
            throw std::bad_alloc();
        return false;
    }
    const InputReadFunction read = ThroughInputSeam(
        source,
        [&file](char* buffer, std::size_t size) { return ReadFile(file.get(), buffer, size); });
    LineReader reader(
        [&](char* buffer, std::size_t size) { return BytesOrThrow(source, read(buffer, size)); });
    ReadLines(source, reader, each);
    return true;
}

void SetInputReadSeam(InputReadSeam seam) {
    g_inputSeam = std::move(seam);
}

InputReadFunction ThroughInputSeam(const std::string& source, InputReadFunction read) {
    return g_inputSeam ? g_inputSeam(source, std::move(read)) : read;
}

void ForEachKey(const std::vector<std::string>& args, const LineSink& each) {
    if (args.empty()) {
        ForEachLineOf("-", each);
        return;
    }
    for (const std::string& arg : args) {
        // Plain arguments do not pass through ReadLines, so the check is repeated here.
        if (OutputFailed())
            return;
        if (arg == "-")
            ForEachLineOf("-", each);
        else
            each(ArgText(arg));
    }
}

bool ReadsStandardInput(const std::vector<std::string>& args) {
    return args.empty() || std::find(args.begin(), args.end(), "-") != args.end();
}

CString ArgText(const std::string& arg) {
    return inspect::FromUtf8(arg);
}

std::string Utf8(const CString& text) {
    return inspect::ToUtf8(text);
}

bool ReadAllOfStandardInput(std::string& bytes, std::size_t limit) {
    constexpr std::size_t kPiece = 64 * 1024;
    const InputReadFunction read = ThroughInputSeam("-", ReadStandardInput);
    bytes.clear();
    for (;;) {
        const std::size_t room = std::min(kPiece, limit + 1 - bytes.size());
        const std::size_t old = bytes.size();
        bytes.resize(old + room);
        const std::size_t got = BytesOrThrow("-", read(&bytes[old], room));
        bytes.resize(old + got);
        if (bytes.size() > limit)
            return false;
        if (got == 0)
            return true;
    }
}

}  // namespace rulelib
