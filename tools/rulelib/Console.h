// SPDX-License-Identifier: MIT
// The tool's standard streams: results to standard output, messages to
// standard error, keys and texts from standard input, read as they arrive
// (LineReader decodes them). Output bytes pass unchanged; the entry point
// has set the streams up for UTF-8 (Main_*.cpp).
#ifndef QVZJQD2YS_TOOLS_CONSOLE_H
#define QVZJQD2YS_TOOLS_CONSOLE_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace rulelib {

// Writes to standard output, which is buffered: a failure may show only at
// the next flush.
void WriteOut(std::string_view bytes);
// Where a command that writes as it goes sends each piece of its output:
// WriteOut for the tool, a stand-in of their own for a test or a benchmark.
using OutputSink = std::function<void(std::string_view bytes)>;

// Flushes standard output, so that what was written reaches a reader that
// waits for it.
void FlushOutput();
// Whether a write to standard output or a flush of it has failed so far.
bool OutputFailed();
// Flushes standard output. When it or any earlier write failed (a full disk,
// a closed pipe), says so on standard error and returns false: output cut
// short must not pass for a complete result.
bool FinishOutput();
// Writes "rulelib: ", the message as Printable shows it and a line end to
// standard error, then note (a fixed text of the tool's own) on a line of
// its own when there is one.
void WriteError(std::string_view message, std::string_view note = {});

// Calls each(line) for every line of the key list at source, in order, as
// LineReader reads and decodes them: source "-" is standard input, anything
// else a file's path. False, with nothing called, when the file cannot be
// opened; std::bad_alloc when that is for lack of memory. A read that fails
// (not an interruption, which is repeated, and not input that is not ready
// yet, which is waited for) raises InputError after the lines before it
// were handed to each: it is never taken for the end of the input.
//
// It reads as the lines arrive and holds one line at a time. Before it
// waits for more of standard input it flushes standard output, so a program
// that writes a line and waits gets its answer first. It stops early once
// a write to standard output has failed: the answers would reach no one.
// The first line that its encoding cannot decode (bytes that are not UTF-8,
// which stay as they are) draws one warning on standard error, naming the
// source and the line.
using LineSink = std::function<void(const CString&)>;
bool ForEachLineOf(const std::string& source, const LineSink& each);
// The keys (or texts) of a command: each argument is one key, except "-",
// which stands for every line of standard input; no argument at all means
// standard input.
void ForEachKey(const std::vector<std::string>& args, const LineSink& each);
// Whether ForEachKey(args) reads standard input.
bool ReadsStandardInput(const std::vector<std::string>& args);

// The whole of standard input into bytes, read through the same input as
// the key lists, up to limit bytes: false, with no more read, when it holds
// more (bytes then holds limit + 1 of them). A read that fails raises
// InputError, as for the key lists: it is never taken for the end.
bool ReadAllOfStandardInput(std::string& bytes, std::size_t limit);

// A command-line argument (UTF-8 bytes) as a text, losslessly.
CString ArgText(const std::string& arg);
// A text as UTF-8 for the text output, losslessly (U+DC80..U+DCFF become the
// byte they stand for).
std::string Utf8(const CString& text);

// UTF-8 as the text output shows it, so that no value or file name can move
// the cursor, break a line or send a terminal a command: the control
// characters U+0000..U+001F and U+007F become \t, \n, \r or \xHH, the C1
// controls U+0080..U+009F become \uHHHH, and a byte 0x80..0x9F that is not
// part of a UTF-8 sequence (a C1 control to an 8-bit terminal) becomes \xHH.
// Everything else, a backslash included, passes as it is.
std::string Printable(std::string_view utf8);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_CONSOLE_H
