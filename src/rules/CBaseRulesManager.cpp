#include "rules/CBaseRulesManager.h"

#include "framework/Vantor.h"

using vantor::access::CFileDataReadStream;
using vantor::access::CXmdxDocumentReader;
using vantor::commkit::CFileToolkit;

bool CBaseRulesManager::OpenRuleFile(CString path) {
    if (!CFileToolkit::FileExist(path))
        return false;
    // Remembered before the open is tried: a file that exists but cannot be
    // opened still replaces the path.
    m_filePath = path;

    CFileDataReadStream stream(nullptr);
    if (stream.OpenFile(path) == 0) {
        stream.CloseFile();
        return false;
    }
    // The document is destroyed before the stream it reads.
    CXmdxDocumentReader document(&stream);
    LoadXmdx(document.readElement(document.rootNode()));
    return true;
}
