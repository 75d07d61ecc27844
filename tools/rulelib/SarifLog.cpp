// SPDX-License-Identifier: MIT
#include "SarifLog.h"

#include <cctype>

#include "Console.h"
#include "HiddenEntryGroups.h"
#include "Input.h"
#include "JsonWriter.h"
#include "QvZjQd2YsRuleLib/QvZjQd2YsRuleLibVersion.h"
#include "inspect/DiagnosticCodes.h"

using inspect::ColumnUnit;
using inspect::Diagnostic;
using inspect::DiagnosticCode;
using inspect::FileReport;
using inspect::Severity;

namespace rulelib {

namespace {

const char* LevelOf(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Info:
            break;
    }
    return "note";
}

bool Unreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

void WriteRules(JsonWriter& json) {
    json.Key("rules").BeginArray();
    for (const DiagnosticCode* row = inspect::DiagnosticCodesBegin();
         row != inspect::DiagnosticCodesEnd(); ++row) {
        json.BeginObject();
        json.Key("id").StringUtf8(row->code);
        json.Key("shortDescription").BeginObject().Key("text").StringUtf8(row->help).EndObject();
        json.Key("help").BeginObject().Key("text").StringUtf8(row->help).EndObject();
        json.Key("defaultConfiguration")
            .BeginObject()
            .Key("level")
            .StringUtf8(LevelOf(row->severity))
            .EndObject();
        json.EndObject();
    }
    json.EndArray();
}

void WriteResult(JsonWriter& json, const std::string& uri, const Diagnostic& d, ColumnUnit unit) {
    json.BeginObject();
    json.Key("ruleId").StringUtf8(d.code);
    const std::size_t index = inspect::DiagnosticCodeIndex(d.code);
    if (index < inspect::DiagnosticCodeCount())
        json.Key("ruleIndex").Int(static_cast<std::int64_t>(index));
    json.Key("level").StringUtf8(LevelOf(d.severity));
    json.Key("message").BeginObject().Key("text").StringUtf8(d.message).EndObject();
    json.Key("locations").BeginArray().BeginObject().Key("physicalLocation").BeginObject();
    json.Key("artifactLocation").BeginObject().Key("uri").StringUtf8(uri).EndObject();
    if (d.line > 0) {
        json.Key("region").BeginObject().Key("startLine").Int(d.line);
        if (d.ColumnIn(unit) > 0)
            json.Key("startColumn").Int(d.ColumnIn(unit));
        json.EndObject();
    }
    json.EndObject().EndObject().EndArray();
    // A diagnostic on an entry names it by its stored key, and an
    // unreachable one the entries that hide it, as the JSON form does.
    if (!d.key.IsEmpty()) {
        json.Key("properties").BeginObject().Key("key").String(d.key);
        WriteHiddenBy(json, d);
        json.EndObject();
    }
    json.EndObject();
}

}  // namespace

std::string ArtifactUri(std::string_view path) {
    std::string slashed(path);
    for (char& c : slashed)
        c = IsPathSeparator(c) ? '/' : c;
    const bool drive = StartsWithDrive(path);
    std::string uri = drive ? "file:///" : (!slashed.empty() && slashed[0] == '/' ? "file://" : "");
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < slashed.size(); ++i) {
        const auto c = static_cast<unsigned char>(slashed[i]);
        if (Unreserved(c) || (drive && i == 1)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

std::string RenderSarif(const std::vector<FileReport>& reports, ColumnUnit unit) {
    JsonWriter json;
    json.BeginObject();
    json.Key("$schema").StringUtf8("https://json.schemastore.org/sarif-2.1.0.json");
    json.Key("version").StringUtf8("2.1.0");
    json.Key("runs").BeginArray().BeginObject();
    json.Key("tool").BeginObject().Key("driver").BeginObject();
    json.Key("name").StringUtf8("rulelib");
    json.Key("version").StringUtf8(QVRULELIB_VERSION_STRING);
    WriteRules(json);
    json.EndObject().EndObject();
    json.Key("columnKind")
        .StringUtf8(unit == ColumnUnit::Utf16 ? "utf16CodeUnits" : "unicodeCodePoints");
    json.Key("results").BeginArray();
    for (const FileReport& report : reports) {
        const std::string uri = ArtifactUri(Utf8(report.path));
        for (const Diagnostic& d : report.diagnostics)
            WriteResult(json, uri, d, unit);
    }
    json.EndArray();
    json.EndObject().EndArray();
    json.EndObject();
    return json.Text() + "\n";
}

}  // namespace rulelib
