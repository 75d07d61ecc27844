// SPDX-License-Identifier: MIT
// LoadObserver: what a load decides, told to a tool as the load decides it,
// so that the tool explains the load without deciding anything itself.
//
// The folder load (CConvertRuleLibManager) and the rules managers' loads
// (CBaseRulesManager, CCatalogRulesManager and the items they read) call it
// when an observer is attached: a null observer, which a host's load always
// has, costs one test of a pointer per decision. A build with
// QVRULELIB_LOAD_HOOKS set to 0 compiles every call out (kLoadHooks), to
// measure exactly that cost.
//
// The element readers passed belong to the document being loaded and stay
// valid while it lives, which is for as long as the file's load (from
// DocumentRead to FileLoaded). Every call runs on the loading thread, in
// the order of the decisions; an observer must not change what is loaded.
#ifndef QVZJQD2YS_LOAD_LOAD_OBSERVER_H
#define QVZJQD2YS_LOAD_LOAD_OBSERVER_H

#include <cstddef>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "framework/Vantor.h"

namespace QvBillGs2QdRuleLib {
class IBaseRulesManager;
}

#ifndef QVRULELIB_LOAD_HOOKS
#define QVRULELIB_LOAD_HOOKS 1
#endif

// Whether loads tell an attached observer anything. False compiles every
// call to an observer out: a loader then reads its observer as null.
constexpr bool kLoadHooks = QVRULELIB_LOAD_HOOKS != 0;

class LoadObserver {
  public:
    // Why a listed file is not taken.
    enum class Skip {
        Extension,  // the name does not end in the rule-file extension
        Name,       // the base name lacks "项目划分"
    };
    // Why a taken file loads nothing. Its manager is listed all the same,
    // with manager type 0.
    enum class Failure {
        CannotRead,  // cannot be opened or read
        TooLarge,    // larger than the most a file read may hold (vantor::os::kMaxFileBytes)
        NotXml,      // read, but no XML document with a root element
    };

    virtual ~LoadObserver() = default;

    // The listing of the folder left out the entry at path: no regular file.
    virtual void EntryLeftOut(const CString& /*path*/, vantor::os::EntryKind /*kind*/) {}
    virtual void FileSkipped(const CString& /*path*/, Skip /*reason*/) {}
    // manager was made for the file at path and now opens it: the events up
    // to FileLoaded are its load's. Once the folder's load is over, the
    // rule-library manager lists it (GetManagerAt), whatever its load gave;
    // it lives as long as that manager keeps it.
    virtual void FileTaken(const CString& /*path*/,
                           const QvBillGs2QdRuleLib::IBaseRulesManager* /*manager*/) {}
    virtual void FileFailed(const CString& /*path*/, Failure /*why*/) {}
    // The document of the taken file, parsed as the loader parses it but
    // with its source lines kept, and the bytes it was parsed from; before
    // anything is read from it.
    virtual void DocumentRead(const vantor::access::CXmdxDocumentReader& /*document*/,
                              const unsigned char* /*bytes*/, std::size_t /*size*/) {}
    // The manager type the root's "xm" followed by "lx" gives (0: no known
    // category, and nothing more is read).
    virtual void CategorySettled(vantor::access::IXmdxElementReader* /*root*/,
                                 const CString& /*xm*/, const CString& /*lx*/,
                                 int /*managerType*/) {}
    // The layout "lx" gives a file of a known category.
    virtual void LayoutSettled(vantor::access::IXmdxElementReader* /*root*/, bool /*ruleTwo*/) {}
    // A rule-one item read its bill-side values from counted, the last of
    // its codeElements child elements (null when it has none).
    virtual void BillCodeCounted(vantor::access::IXmdxElementReader* /*item*/,
                                 vantor::access::IXmdxElementReader* /*counted*/,
                                 int /*codeElements*/) {}
    // One value a key was formed from, and the attribute it was read from.
    struct KeyPart {
        const char* attribute;
        const CString& value;
    };
    // The item element's entry went under key, formed from the partCount
    // values at parts (in key order, the bill code last), replacing the
    // entry that earlier filed the same key when replaced is not null: the
    // element that filed it, item itself for a code its own list repeats.
    virtual void ItemFiled(const CString& /*key*/, const KeyPart* /*parts*/, int /*partCount*/,
                           vantor::access::IXmdxElementReader* /*item*/,
                           vantor::access::IXmdxElementReader* /*replaced*/) {}
    // A rule-two item whose code list yields no code: filed nowhere.
    virtual void ItemFiledNowhere(vantor::access::IXmdxElementReader* /*item*/,
                                  const CString& /*codeList*/) {}
    // The file's load ended (also when it failed or its category is
    // unknown); the document is gone once this returns.
    virtual void FileLoaded(const CString& /*path*/) {}
};

#endif  // QVZJQD2YS_LOAD_LOAD_OBSERVER_H
