// SPDX-License-Identifier: MIT
// Generated rule folders for the benchmarks, written on first use under the
// benchmarks' data folder and kept there for later runs: the environment
// variable QVRULELIB_BENCH_DATA names it, else the build tree's bench/rules.
#ifndef QVZJQD2YS_BENCH_GENERATED_FOLDERS_H
#define QVZJQD2YS_BENCH_GENERATED_FOLDERS_H

#include <cstdint>
#include <filesystem>
#include <string>

#include "QvZjQd2YsRuleLib/CString.h"
#include "support/RuleFolderGenerator.h"

namespace qvbench {

struct GeneratedFolder {
    std::filesystem::path folder;  // holds the one rule file
    std::filesystem::path file;
    std::uintmax_t fileBytes = 0;
    CString folderText;  // the paths as the library takes them
    CString fileText;
};

// The folder of shape, written when missing. Several processes may ask at
// once: each writes a folder of its own and renames it into place, so no
// reader sees a partly written file.
const GeneratedFolder& Generated(const GeneratedFileShape& shape);

// The shape of a named kind (see ShapeOfKind); aborts on an unknown kind.
GeneratedFileShape Kind(const std::string& kind, RuleLayout layout, std::size_t entries);

}  // namespace qvbench

#endif  // QVZJQD2YS_BENCH_GENERATED_FOLDERS_H
