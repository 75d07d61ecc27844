/*
 * Serves generated rule folders through two caches: a map in the process and the data folder on
 * disk, both keyed by SpecName. Generated looks in the map, then for the file, and has
 * WriteInPlace build it only when neither has it. The returned reference stays valid until the
 * static map is destroyed at exit.
 */
#include "support/GeneratedFolders.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <system_error>

#include "platform/classlib/Utf8.h"

#include <unistd.h>

namespace qvbench {

namespace fs = std::filesystem;

namespace {

fs::path DataFolder() {
    if (const char* dir = std::getenv("QVRULELIB_BENCH_DATA"))
        return dir;
    return QV_BENCH_DATA_DIR;
}

CString PathText(const fs::path& path) {
    const auto text = path.u8string();
    return classlib::FromUtf8(std::string(text.begin(), text.end()));
}

void WriteInPlace(const RuleFileSpec& spec, const fs::path& folder) {
    // A sibling of the target, so the rename stays within one parent folder; the process id keeps
    // concurrent writers apart.
    const fs::path scratch =
        folder.parent_path() / (folder.filename().string() + ".part" + std::to_string(getpid()));
    std::error_code ignored;
    // An earlier process with the same id may have left its folder behind.
    fs::remove_all(scratch, ignored);
    WriteRuleFolder(spec, scratch);
    std::error_code renamed;
    fs::rename(scratch, folder, renamed);
    // Another process may have won the race; its folder is as good.
    if (renamed)
        fs::remove_all(scratch, ignored);
}

}  // namespace

const GeneratedFolder& Generated(const RuleFileSpec& spec) {
    static std::map<std::string, std::unique_ptr<GeneratedFolder>> folders;
    // The slot stays null if writing throws, so a later call tries again.
    std::unique_ptr<GeneratedFolder>& known = folders[SpecName(spec)];
    if (known)
        return *known;
    auto g = std::make_unique<GeneratedFolder>();
    g->folder = DataFolder() / SpecName(spec);
    g->file = g->folder / fs::u8path(RuleFileName(spec));
    if (!fs::exists(g->file))
        WriteInPlace(spec, g->folder);
    g->fileBytes = fs::file_size(g->file);
    g->folderText = PathText(g->folder);
    g->fileText = PathText(g->file);
    known = std::move(g);
    return *known;
}

RuleFileSpec Kind(const std::string& kind, RuleLayout layout, std::size_t entries) {
    RuleFileSpec spec;
    if (!SpecForKind(kind, layout, entries, &spec)) {
        std::fprintf(stderr, "unknown kind of rule file: %s\n", kind.c_str());
        std::abort();
    }
    return spec;
}

}  // namespace qvbench
