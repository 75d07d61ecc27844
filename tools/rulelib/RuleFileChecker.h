// RuleFileChecker: what the library does with one file of a folder, and
// why: skipped (extension, name), unreadable (the parser's reason and
// line), unknown category (with the nearest known one), or loaded (the
// category, the layout and the entry counts, and the warnings of
// RuleItemChecker). It reads the file through the same framework calls and
// the same decisions as the loader, and loads it once more with a catalog
// rules manager for the entry counts.
#ifndef QVZJQD2YS_TOOLS_RULE_FILE_CHECKER_H
#define QVZJQD2YS_TOOLS_RULE_FILE_CHECKER_H

#include <cstddef>

#include "CheckReport.h"
#include "platform/vantor/XmdxDocument.h"
#include "rules/CCatalogRulesManager.h"

namespace rulelib {

class RuleFileChecker {
  public:
    // path is an entry of the folder listing.
    static FileReport Check(const CString& path);
    // The report on a file named path that holds the size bytes at data,
    // which are read as they are: the file itself is not opened.
    static FileReport CheckBytes(const CString& path, const unsigned char* data, std::size_t size);

  private:
    static void CheckDocument(const unsigned char* data, std::size_t size, FileReport& report);
    // False, with the report completed, when the loader skips the file.
    static bool CheckName(FileReport& report);
    // False, with the report completed, when the document cannot be read.
    static bool CheckReadable(const vantor::access::CXmdxDocumentReader& document,
                              FileReport& report);
    static void CheckWellFormed(const vantor::access::CXmdxDocumentReader& document,
                                const unsigned char* data, std::size_t size, FileReport& report);
    static void CheckContent(const vantor::access::CXmdxDocumentReader& document,
                             vantor::access::IRandomReadStream& bytes,
                             vantor::access::IXmdxElementReader* root, FileReport& report);
    static void ReportLoaded(const CCatalogRulesManager& loaded, const CString& xm,
                             const CString& lx, int rootLine, FileReport& report);
};

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_RULE_FILE_CHECKER_H
