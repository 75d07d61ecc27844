// SPDX-License-Identifier: MIT
// rulelib diff: what an edit of a rule library changes for a host, category
// by category as the host selects them, entry by entry in lookup order, and
// for a list of keys, answer by answer.
#include "DiffCommand.h"

#include <string>
#include <vector>

#include "Console.h"
#include "ItemFields.h"
#include "JsonWriter.h"
#include "PathArgument.h"
#include "RepeatedFields.h"
#include "StreamedTable.h"
#include "TextTable.h"
#include "inspect/Categories.h"
#include "inspect/FolderDiff.h"
#include "inspect/LoadedFolder.h"

using inspect::Answer;
using inspect::AnswerChange;
using inspect::CategoryDiff;
using inspect::CategoryText;
using inspect::CommonEntry;
using inspect::CompareAnswers;
using inspect::CompareSides;
using inspect::DiffSide;
using inspect::FileNameOf;
using inspect::FolderDiff;
using inspect::IndexComparison;
using inspect::IndexDiff;
using inspect::PlacedEntry;

namespace rulelib {

namespace {

// The text and JSON reports share these names.
const char* LookupName(RuleKind kind) {
    return kind == RuleKind::One ? "one" : "two";
}

// --- JSON ---

template <class Entry>
void WriteEntry(JsonWriter& json, const PlacedEntry<Entry>& placed) {
    // The item's fields land in the same object as position and key, so no item field may use
    // either name. Item() is dereferenced unchecked: a listed entry must have an item.
    json.BeginObject().Key("position").Int(placed.position).Key("key").String(placed.entry->Key());
    WriteItemFields(json, *placed.entry->Item());
    json.EndObject();
}

template <class Entry>
void WriteChanged(JsonWriter& json, const CommonEntry<Entry>& both) {
    // Old and new items have the same field names, so each gets an object of its own;
    // WriteItemFields writes into whichever object is open. The key is taken from the new side.
    json.BeginObject().Key("key").String(both.after.entry->Key());
    json.Key("oldPosition").Int(both.before.position);
    json.Key("newPosition").Int(both.after.position);
    json.Key("old").BeginObject();
    WriteItemFields(json, *both.before.entry->Item());
    json.EndObject().Key("new").BeginObject();
    WriteItemFields(json, *both.after.entry->Item());
    json.EndObject().EndObject();
}

template <class Entry>
void WriteMoved(JsonWriter& json, const CommonEntry<Entry>& both) {
    // Only positions are written; an entry whose item changed as well has its fields under
    // "changed".
    json.BeginObject().Key("key").String(both.after.entry->Key());
    json.Key("oldPosition").Int(both.before.position);
    json.Key("newPosition").Int(both.after.position);
    json.EndObject();
}

template <class Index>
void WriteIndexDiff(JsonWriter& json, const char* name, const IndexDiff<Index>& diff,
                    const OutputSink& out) {
    json.Key(name).BeginObject();
    json.Key("oldEntries").Int(diff.oldEntries).Key("newEntries").Int(diff.newEntries);
    json.Key("added").BeginArray();
    for (const auto& placed : diff.added) {
        WriteEntry(json, placed);
        out(json.Take());
    }
    json.EndArray().Key("removed").BeginArray();
    for (const auto& placed : diff.removed) {
        WriteEntry(json, placed);
        out(json.Take());
    }
    json.EndArray().Key("changed").BeginArray();
    for (const auto& both : diff.changed) {
        WriteChanged(json, both);
        out(json.Take());
    }
    json.EndArray().Key("moved").BeginArray();
    for (const auto& both : diff.moved) {
        WriteMoved(json, both);
        out(json.Take());
    }
    json.EndArray().EndObject();
}

// A category that exists on one side only has a null manager on the other, and its path is then
// written as an empty string.
CString PathOf(const CCatalogRulesManager* manager) {
    return manager ? manager->GetFilePath() : CString();
}

void WriteCategory(JsonWriter& json, const CategoryDiff& category, const OutputSink& out) {
    json.BeginObject();
    json.Key("managerType").Int(category.type);
    json.Key("category").String(CategoryText(category.type));
    json.Key("oldPath").String(PathOf(category.before));
    json.Key("newPath").String(PathOf(category.after));
    json.Key("fileChanged").Bool(category.fileChanged);
    WriteIndexDiff(json, "ruleOne", category.one.diff, out);
    WriteIndexDiff(json, "ruleTwo", category.two.diff, out);
    json.EndObject();
}

// Writes the paths as they are stored; the text report shows just the file names.
void WritePaths(JsonWriter& json, const char* name, const std::vector<CString>& paths) {
    json.Key(name).BeginArray();
    for (const CString& path : paths)
        json.String(path);
    json.EndArray();
}

template <class Entry>
void WriteAnswer(JsonWriter& json, const char* name, const Answer<Entry>& answer) {
    // A lookup without an answer gives an object with "found" false and nothing else, so readers
    // must test it before they ask for the entry or position.
    json.Key(name).BeginObject().Key("found").Bool(answer.entry != nullptr);
    if (answer.entry) {
        json.Key("entry").String(answer.entry->Key()).Key("position").Int(answer.position);
        WriteItemFields(json, *answer.entry->Item());
    }
    json.EndObject();
}

void WriteAnswerChange(JsonWriter& json, const AnswerChange& change) {
    json.BeginObject().Key("key").String(change.key);
    json.Key("managerType").Int(change.category->type);
    json.Key("lookup").StringUtf8(LookupName(change.kind));
    // The kind decides which pair of answers belongs to this change; the other pair must not be
    // read.
    if (change.kind == RuleKind::One) {
        WriteAnswer(json, "before", change.oneBefore);
        WriteAnswer(json, "after", change.oneAfter);
    } else {
        WriteAnswer(json, "before", change.twoBefore);
        WriteAnswer(json, "after", change.twoAfter);
    }
    json.EndObject();
}

void WriteJson(const DiffOptions& options, const FolderDiff& diff, const OutputSink& out) {
    JsonWriter json;
    json.BeginObject();
    json.Key("old").StringUtf8(options.oldPath).Key("new").StringUtf8(options.newPath);
    json.Key("categories").BeginArray();
    for (const auto& category : diff.categories)
        WriteCategory(json, *category, out);
    json.EndArray();
    json.Key("unknownCategory").BeginObject();
    WritePaths(json, "old", diff.unknownBefore);
    WritePaths(json, "new", diff.unknownAfter);
    json.Key("changed").Bool(diff.unknownChanged).EndObject();
    json.Key("keys").BeginObject().Key("count").Int(static_cast<std::int64_t>(diff.keyCount));
    json.Key("changed").BeginArray();
    for (const AnswerChange& change : diff.answers) {
        WriteAnswerChange(json, change);
        out(json.Take());
    }
    json.EndArray().EndObject();
    json.Key("different").Bool(!diff.Same());
    json.EndObject();
    out(json.Take() + "\n");
}

// --- Text ---

std::string Count(std::size_t n, const char* one, const char* many) {
    // Only 1 takes the singular: 0 gives "0 entries", 1 gives "1 entry".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The manager must not be null, unlike in PathOf; CategoryHeading tests for that first.
std::string FileName(const CCatalogRulesManager* manager) {
    return Utf8(FileNameOf(manager->GetFilePath()));
}

std::string CategoryHeading(const CategoryDiff& category) {
    std::string line = "category " + std::to_string(category.type) + " " +
                       Utf8(CategoryText(category.type)) + ": ";
    // The missing sides are ruled out before any branch names both files. At least one side must
    // be present, since the first branch uses after without a further test.
    if (!category.before)
        line += "only in new, " + FileName(category.after);
    else if (!category.after)
        line += "only in old, " + FileName(category.before);
    else if (category.fileChanged)
        line += FileName(category.before) + " → " + FileName(category.after) +
                " (another file answers)";
    else
        line += FileName(category.before);
    // File and category names may hold control characters, so the whole line is escaped. The line
    // end is added afterwards, or it would itself be turned into \n.
    return Printable(line) + "\n";
}

// Position 0 means that the entry has no place on that side, as with the old position of an added
// entry, and leaves the cell blank. Real positions must therefore start at 1.
std::string Position(std::uint32_t position) {
    return position == 0 ? std::string() : std::to_string(position);
}

template <class Entry>
std::vector<std::string> RowCells(const char* change, std::uint32_t oldPosition,
                                  std::uint32_t newPosition, const Entry* entry,
                                  std::vector<std::string> fields) {
    std::vector<std::string> cells = {change, Position(oldPosition), Position(newPosition),
                                      Utf8(entry->Key())};
    for (std::string& field : fields)
        cells.push_back(std::move(field));
    return cells;
}

// The new item's fields, each that changed shown as "old → new".
template <class Entry>
std::vector<std::string> ChangedCells(const CommonEntry<Entry>& both) {
    const std::vector<CString> before = ItemFieldValues(*both.before.entry->Item());
    const std::vector<CString> after = ItemFieldValues(*both.after.entry->Item());
    std::vector<std::string> cells;
    // Values are paired by index, so both lists must have the same order and length. Old values a,
    // b and new values a, c give the cells "a" and "b → c".
    for (std::size_t i = 0; i < after.size(); ++i) {
        cells.push_back(before[i] == after[i] ? Utf8(after[i])
                                              : Utf8(before[i]) + " → " + Utf8(after[i]));
    }
    return cells;
}

// Calls row(cells) for each row of the table of diff, in order; when
// measuring, a row whose items repeat the last row's comes without its
// field cells (RepeatedFields).
template <class Index, class Row>
void ForEachDiffRow(const IndexDiff<Index>& diff, bool measuring, const Row& row) {
    RepeatedFields fields;
    const auto own = [&](const auto& placed) {
        return fields.For(ItemFieldValues(*placed.entry->Item()), measuring,
                          [&placed] { return ItemFieldCells(*placed.entry->Item()); });
    };
    for (const auto& placed : diff.added)
        row(RowCells("added", 0, placed.position, placed.entry, own(placed)));
    for (const auto& placed : diff.removed)
        row(RowCells("removed", placed.position, 0, placed.entry, own(placed)));
    for (const auto& both : diff.changed) {
        std::vector<CString> values = ItemFieldValues(*both.before.entry->Item());
        for (CString& value : ItemFieldValues(*both.after.entry->Item()))
            values.push_back(std::move(value));
        row(RowCells(
            "changed", both.before.position, both.after.position, both.after.entry,
            fields.For(std::move(values), measuring, [&both] { return ChangedCells(both); })));
    }
    // A moved entry's fields are those of its other row, or unchanged.
    for (const auto& both : diff.moved)
        row(RowCells("moved", both.before.position, both.after.position, both.after.entry, {}));
}

// Measured in a first pass over the rows and written in a second, so that
// no row is held: the rows of an item of N codes hold the N codes each.
template <class Index>
void WriteDiffTable(RuleKind kind, const IndexDiff<Index>& diff, const OutputSink& out) {
    std::vector<std::string> headers = {"change", "old", "new", "key"};
    for (std::string& field : ItemFieldNames(kind))
        headers.push_back(std::move(field));
    StreamedTable table(std::move(headers));
    table.AlignRight(1);
    table.AlignRight(2);
    ForEachDiffRow(diff, true,
                   [&table](const std::vector<std::string>& cells) { table.Measure(cells); });
    out(table.Heading("    "));
    ForEachDiffRow(diff, false,
                   [&](const std::vector<std::string>& cells) { out(table.Line(cells, "    ")); });
}

template <class Index>
std::string CountsLine(const char* title, const IndexDiff<Index>& diff) {
    // Two entries added to three give "  rule one: 3 → 5 entries: 2 added". An equal total can
    // still hide changes: one entry added and one removed among four give "4 entries: 1 added, 1
    // removed".
    std::string line = std::string("  ") + title + ": ";
    if (diff.oldEntries == diff.newEntries)
        line += Count(diff.newEntries, "entry", "entries");
    else
        line +=
            std::to_string(diff.oldEntries) + " → " + Count(diff.newEntries, "entry", "entries");
    if (diff.Same())
        return line + ", no difference\n";
    std::string counts;
    const std::pair<std::size_t, const char*> kinds[] = {{diff.added.size(), "added"},
                                                         {diff.removed.size(), "removed"},
                                                         {diff.changed.size(), "changed"},
                                                         {diff.moved.size(), "moved"}};
    // Kinds with a count of 0 are left out. An entry that changed and moved is counted under both,
    // so the numbers need not add up to the entries affected.
    for (const auto& [n, name] : kinds) {
        if (n > 0)
            counts += (counts.empty() ? "" : ", ") + std::to_string(n) + " " + name;
    }
    return line + ": " + counts + "\n";
}

template <class Index>
void WriteIndex(const char* title, RuleKind kind, const IndexComparison<Index>& index,
                const OutputSink& out) {
    if (!index.HasEntries())
        return;
    out(CountsLine(title, index.diff));
    if (!index.diff.Same())
        WriteDiffTable(kind, index.diff, out);
}

void WriteCategory(const CategoryDiff& category, const OutputSink& out) {
    out(CategoryHeading(category));
    if (!category.one.HasEntries() && !category.two.HasEntries())
        out("  no entries\n");
    WriteIndex("rule one", RuleKind::One, category.one, out);
    WriteIndex("rule two", RuleKind::Two, category.two, out);
}

std::string RenderUnknown(const FolderDiff& diff) {
    // With no such file on either side the section disappears altogether. Otherwise the files are
    // listed even when they agree, because their contents are not shown anywhere else in the
    // report.
    if (diff.unknownBefore.empty() && diff.unknownAfter.empty())
        return std::string();
    TextTable table;
    for (const CString& path : diff.unknownBefore)
        table.AddRow({"old", Utf8(FileNameOf(path))});
    for (const CString& path : diff.unknownAfter)
        table.AddRow({"new", Utf8(FileNameOf(path))});
    return std::string("type 0 (unknown category or unreadable), not compared") +
           (diff.unknownChanged ? ": the files differ\n" : ":\n") + table.Render("  ");
}

template <class Entry>
std::string AnswerCell(const Answer<Entry>& answer) {
    // A found entry at position 3 shows as "#3 " and the entry's own key, which is not necessarily
    // the key that was looked up.
    if (!answer.entry)
        return "(not found)";
    return "#" + std::to_string(answer.position) + " " + Utf8(answer.entry->Key());
}

// The names of the item fields that differ between two answers that both
// found an item; empty otherwise.
template <class Entry>
std::string ChangedFields(RuleKind kind, const Answer<Entry>& before, const Answer<Entry>& after) {
    if (!before.entry || !after.entry)
        return std::string();
    const std::vector<CString> old = ItemFieldValues(*before.entry->Item());
    const std::vector<CString> now = ItemFieldValues(*after.entry->Item());
    const std::vector<std::string> names = ItemFieldNames(kind);
    std::string fields;
    // The names must come in the same order as the values, since the index ties them together. The
    // result is also empty when both items have equal fields, for example when only the position
    // differs.
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (old[i] != now[i])
            fields += (fields.empty() ? "" : ", ") + names[i];
    }
    return fields;
}

std::vector<std::string> AnswerCells(const AnswerChange& change) {
    // The six cells follow the order of the headers in RenderAnswers: key, type, lookup, before,
    // after, fields changed.
    std::vector<std::string> cells = {Utf8(change.key), std::to_string(change.category->type),
                                      LookupName(change.kind)};
    if (change.kind == RuleKind::One) {
        cells.push_back(AnswerCell(change.oneBefore));
        cells.push_back(AnswerCell(change.oneAfter));
        cells.push_back(ChangedFields(change.kind, change.oneBefore, change.oneAfter));
    } else {
        cells.push_back(AnswerCell(change.twoBefore));
        cells.push_back(AnswerCell(change.twoAfter));
        cells.push_back(ChangedFields(change.kind, change.twoBefore, change.twoAfter));
    }
    return cells;
}

void WriteAnswers(const FolderDiff& diff, const OutputSink& out) {
    out("keys: " + Count(diff.keyCount, "key", "keys") + ", " +
        Count(diff.answers.size(), "answer changed", "answers changed") + "\n");
    if (diff.answers.empty())
        return;
    StreamedTable table({"key", "type", "lookup", "before", "after", "fields changed"});
    table.AlignRight(1);
    for (const AnswerChange& change : diff.answers)
        table.Measure(AnswerCells(change));
    out(table.Heading("  "));
    for (const AnswerChange& change : diff.answers)
        out(table.Line(AnswerCells(change), "  "));
}

std::string Summary(const FolderDiff& diff) {
    if (diff.Same())
        return "no difference\n";
    // The count covers categories alone, so it can be 0 in a report that differs: if only the type
    // 0 files changed, the line reads "different: 0 of 4 categories, the files of type 0".
    std::size_t differing = 0;
    for (const auto& category : diff.categories)
        differing += category->Same() ? 0u : 1u;
    std::string line = "different: " + std::to_string(differing) + " of " +
                       Count(diff.categories.size(), "category", "categories");
    if (diff.unknownChanged)
        line += ", the files of type 0";
    if (!diff.answers.empty())
        line += ", " + Count(diff.answers.size(), "answer", "answers");
    return line + "\n";
}

void WriteText(const DiffOptions& options, const FolderDiff& diff, const OutputSink& out) {
    for (const auto& category : diff.categories)
        WriteCategory(*category, out);
    out(RenderUnknown(diff));
    if (options.keys)
        WriteAnswers(diff, out);
    out(Summary(diff));
}

bool LoadSide(DiffSide& side, const std::string& path) {
    if (!PathFits(path, "load", PathTaken::RuleFileOrFolder))
        return false;
    if (side.Load(ArgText(path)))
        return true;
    FolderNotListed(path, "load");
    return false;
}

// Keys from "-" or from a file; false, with the reason on standard error,
// when they cannot be read.
bool ReadKeys(const std::string& source, std::vector<CString>& keys) {
    if (source != "-" && !PathFits(source, "read keys from", PathTaken::KeysFile))
        return false;
    if (ForEachLineOf(source, [&keys](const CString& key) { keys.push_back(key); }))
        return true;
    WriteError("cannot read keys from \"" + source + "\": it cannot be opened");
    return false;
}

}  // namespace

int DiffRuleSets(const DiffOptions& options, const OutputSink& out) {
    std::vector<CString> keys;
    if (options.keys && !ReadKeys(*options.keys, keys))
        return kExitUsage;
    DiffSide before;
    DiffSide after;
    if (!LoadSide(before, options.oldPath) || !LoadSide(after, options.newPath))
        return kExitUsage;
    FolderDiff diff = CompareSides(before, after);
    CompareAnswers(diff, keys);
    if (options.json)
        WriteJson(options, diff, out);
    else
        WriteText(options, diff, out);
    return diff.Same() ? kExitSuccess : kExitNotAll;
}

int RunDiff(const DiffOptions& options) {
    return DiffRuleSets(options, WriteOut);
}

}  // namespace rulelib
