// SPDX-License-Identifier: MIT
#include "rules/CBaseRulesManager.h"

#include <optional>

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
    if (!observer) {
        // The document may go before LoadXmdx ends (ReleaseDocument); it
        // is destroyed before the stream it reads either way.
        std::optional<CXmdxDocumentReader> document;
        document.emplace(&stream, CXmdxDocumentReader::Keep::DocumentOnly);
        struct Lend {
            std::optional<CXmdxDocumentReader>*& to;
            ~Lend() { to = nullptr; }
        } lend{m_document = &document};
        LoadXmdx(document->readElement(document->rootNode()));
        return;
    }
    // The document is destroyed before the stream it reads. An observer gets
    // the source lines too: the document reads the same either way.
    CXmdxDocumentReader document(&stream, CXmdxDocumentReader::Keep::SourceLines);
    observer->DocumentRead(document, static_cast<const unsigned char*>(stream.Data()),
                           stream.Size());
    if (!document.IsReadable())
        observer->FileFailed(m_filePath, LoadObserver::Failure::NotXml);
    LoadXmdx(document.readElement(document.rootNode()));
    observer->FileLoaded(m_filePath);
}

void CBaseRulesManager::ReleaseDocument() noexcept {
    if (m_document)
        m_document->reset();
}

LoadObserver* CBaseRulesManager::Observer() const noexcept {
    return kLoadHooks ? m_observer : nullptr;
}
