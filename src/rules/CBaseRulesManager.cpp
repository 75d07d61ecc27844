// SPDX-License-Identifier: MIT
#include "rules/CBaseRulesManager.h"

#include "framework/Vantor.h"
#include "load/LoadObserver.h"

using vantor::access::CFileDataReadStream;
using vantor::access::CXmdxDocumentReader;
using vantor::access::IRandomReadStream;
using vantor::commkit::CFileToolkit;

bool CBaseRulesManager::OpenRuleFile(CString path) {
    LoadObserver* const observer = Observer();
    if (!CFileToolkit::FileExist(path)) {
        if (observer) {
            observer->FileFailed(path, LoadObserver::Failure::CannotRead);
            observer->FileLoaded(path);
        }
        return false;
    }
    // Remembered before the open is tried: a file that exists but cannot be
    // opened still replaces the path.
    m_filePath = path;

    CFileDataReadStream stream(nullptr);
    if (stream.OpenFile(path) == 0) {
        stream.CloseFile();
        if (observer) {
            observer->FileFailed(path, stream.WasTooLarge() ? LoadObserver::Failure::TooLarge
                                                            : LoadObserver::Failure::CannotRead);
            observer->FileLoaded(path);
        }
        return false;
    }
    LoadDocument(stream);
    return true;
}

bool CBaseRulesManager::LoadRuleStream(const CString& path, IRandomReadStream& stream) {
    m_filePath = path;
    LoadDocument(stream);
    return true;
}

void CBaseRulesManager::LoadDocument(IRandomReadStream& stream) {
    LoadObserver* const observer = Observer();
    // The document is destroyed before the stream it reads. An observer gets
    // the source lines too: the document reads the same either way.
    CXmdxDocumentReader document(&stream, observer ? CXmdxDocumentReader::Keep::SourceLines
                                                   : CXmdxDocumentReader::Keep::DocumentOnly);
    if (observer) {
        observer->DocumentRead(document, static_cast<const unsigned char*>(stream.Data()),
                               stream.Size());
        if (!document.IsReadable())
            observer->FileFailed(m_filePath, LoadObserver::Failure::NotXml);
    }
    LoadXmdx(document.readElement(document.rootNode()));
    if (observer)
        observer->FileLoaded(m_filePath);
}

LoadObserver* CBaseRulesManager::Observer() const noexcept {
    return kLoadHooks ? m_observer : nullptr;
}
