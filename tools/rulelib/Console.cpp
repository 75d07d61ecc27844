#include "Console.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "Escapes.h"
#include "platform/classlib/Utf8.h"

namespace rulelib {

namespace {

// The system's reason for the first write to standard output that failed,
// or 0 while every write has succeeded.
int g_outputError = 0;

void NoteOutputError() {
    if (g_outputError == 0)
        g_outputError = errno != 0 ? errno : EIO;
}

}  // namespace

void WriteOut(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        NoteOutputError();
}

bool FinishOutput() {
    errno = 0;
    std::cout.flush();
    if (!std::cout)
        NoteOutputError();
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        NoteOutputError();
    if (g_outputError == 0)
        return true;
    WriteError(std::string("cannot write to standard output: ") + std::strerror(g_outputError));
    g_outputError = 0;
    std::clearerr(stdout);
    std::cout.clear();
    return false;
}

void WriteError(std::string_view message, std::string_view note) {
    std::string line = "rulelib: ";
    line += Printable(message);
    line += '\n';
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
        const std::size_t length = classlib::Utf8SequenceAt(utf8, i, cp);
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

std::vector<CString> SplitInputLines(std::string_view bytes) {
    std::vector<CString> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(classlib::FromUtf8(line));
        start = next;
    }
    return lines;
}

std::vector<CString> ReadInputLines() {
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, got);
    return SplitInputLines(bytes);
}

bool ForEachLineOf(const std::string& source, const LineSink& each) {
    if (source == "-") {
        for (const CString& line : ReadInputLines())
            each(line);
        return true;
    }
    std::FILE* file = std::fopen(source.c_str(), "rb");
    if (!file)
        return false;
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    for (const CString& line : SplitInputLines(bytes))
        each(line);
    return true;
}

void ForEachKey(const std::vector<std::string>& args, const LineSink& each) {
    if (args.empty()) {
        ForEachLineOf("-", each);
        return;
    }
    for (const std::string& arg : args) {
        if (arg == "-")
            ForEachLineOf("-", each);
        else
            each(ArgText(arg));
    }
}

CString ArgText(const std::string& arg) {
    return classlib::FromUtf8(arg);
}

std::string Utf8(const CString& text) {
    return classlib::ToUtf8(text);
}

}  // namespace rulelib
