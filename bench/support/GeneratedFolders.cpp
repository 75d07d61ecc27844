// SPDX-License-Identifier: MIT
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

void WriteInPlace(const GeneratedFileShape& shape, const fs::path& folder) {
    const fs::path scratch =
        folder.parent_path() / (folder.filename().string() + ".part" + std::to_string(getpid()));
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    WriteRuleFolder(shape, scratch);
    std::error_code renamed;
    fs::rename(scratch, folder, renamed);
    // Another process may have won the race; its folder is as good.
    if (renamed)
        fs::remove_all(scratch, ignored);
}

}  // namespace

const GeneratedFolder& Generated(const GeneratedFileShape& shape) {
    static std::map<std::string, std::unique_ptr<GeneratedFolder>> folders;
    std::unique_ptr<GeneratedFolder>& known = folders[ShapeName(shape)];
    if (known)
        return *known;
    auto g = std::make_unique<GeneratedFolder>();
    g->folder = DataFolder() / ShapeName(shape);
    g->file = g->folder / fs::u8path(RuleFileName(shape));
    if (!fs::exists(g->file))
        WriteInPlace(shape, g->folder);
    g->fileBytes = fs::file_size(g->file);
    g->folderText = PathText(g->folder);
    g->fileText = PathText(g->file);
    known = std::move(g);
    return *known;
}

GeneratedFileShape Kind(const std::string& kind, RuleLayout layout, std::size_t entries) {
    GeneratedFileShape shape;
    if (!ShapeOfKind(kind, layout, entries, &shape)) {
        std::fprintf(stderr, "unknown kind of rule file: %s\n", kind.c_str());
        std::abort();
    }
    return shape;
}

}  // namespace qvbench
