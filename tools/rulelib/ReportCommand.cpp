// SPDX-License-Identifier: MIT
// rulelib report: one self-contained HTML page of a folder of rule files,
// rendered from what check and coverage find (ReportModel), to standard
// output or to the file of -o.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Commands.h"
#include "Console.h"
#include "Input.h"
#include "ReportModel.h"
#include "ReportPage.h"

namespace rulelib {

namespace {

using FilePointer = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Writes the page to the file at path; false, with the reason on standard
// error, when it cannot be created or written whole.
bool WriteToFile(const ReportModel& model, const std::string& title, const std::string& path) {
    errno = 0;
    FilePointer file(OpenOutputFile(path), std::fclose);
    if (!file) {
        WriteError("cannot write \"" + path + "\": " + std::strerror(errno != 0 ? errno : EIO));
        return false;
    }
    int error = 0;
    WriteReportPage(model, title, [&](std::string_view bytes) {
        errno = 0;
        if (error == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            error = errno != 0 ? errno : EIO;
    });
    errno = 0;
    if (std::fclose(file.release()) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0)
        return true;
    WriteError("cannot write \"" + path + "\": " + std::strerror(error));
    return false;
}

}  // namespace

int RunReport(const ReportOptions& options) {
    int status = kExitUsage;
    const std::optional<ReportModel> model = GatherReport(options, status);
    if (!model)
        return status;
    const std::string title = options.title ? *options.title : "Rule library " + options.dir;
    if (!options.output) {
        WriteReportPage(*model, title, WriteOut);
        return kExitSuccess;
    }
    return WriteToFile(*model, title, *options.output) ? kExitSuccess : kExitUsage;
}

}  // namespace rulelib
