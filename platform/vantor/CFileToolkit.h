// SPDX-License-Identifier: MIT
// File and folder helpers. Every operating-system failure reads as false or
// an empty result; only std::bad_alloc leaves a call.
#ifndef QVZJQD2YS_VANTOR_CFILETOOLKIT_H
#define QVZJQD2YS_VANTOR_CFILETOOLKIT_H

#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "platform/vantor/FileSystem.h"

namespace vantor {
namespace commkit {

class CFileToolkit {
  public:
    // A regular file, or a link to one.
    static bool FileExist(CString path);
    // A directory, or a link to one.
    static bool DirectoryExist(CString path);
    // With fullPath true, fills entries with folder + separator + name of each
    // regular file directly inside folder (links followed, not recursive),
    // sorted by the UTF-16 code units of the name; with false, names only.
    // Returns whether the folder could be listed.
    static bool ReadDirectory(CString folder, CSimpleArray<CString>& entries, bool fullPath);
    // The same, and every entry the listing leaves out (no regular file, see
    // os::ListFileNames) into leftOut, named as entries are, with its kind,
    // in the same order.
    static bool ReadDirectory(CString folder, CSimpleArray<CString>& entries, bool fullPath,
                              std::vector<os::LeftOutEntry>& leftOut);
    // What path names when it is no regular file (os::EntryKindOf).
    static os::EntryKind EntryKindOf(CString path) { return os::EntryKindOf(path); }
    // From the last '.' of the last path component, dot included; "" if none.
    static CString GetFileExtendName(CString path);
    // The last path component without that extension.
    static CString GetFileBaseName(CString path);

  private:
    static bool ReadListing(const CString& folder, CSimpleArray<CString>& entries, bool fullPath,
                            std::vector<os::LeftOutEntry>* leftOut);
};

}  // namespace commkit
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_CFILETOOLKIT_H
