// SPDX-License-Identifier: MIT
// Rule-file bytes in, with lookup keys after them (RuleFileInput.h): parsed,
// loaded into a catalog rules manager, looked up with the input's keys and
// keys near the stored ones, loaded a second time over the first load, and
// destroyed. After each load the manager's type and both indexes must equal
// those of a reference reader in this file, which reads the same bytes with
// pugixml and files what it reads into key indexes of its own by the
// documented rules: entries in iteration order, each with its key and the
// fields of its item. Any difference, crash, leak or sanitizer report is a
// fault.
//
// The reference shares only the key index with the library, and the
// index's layout is fuzzed against a model of its own (fuzz_index): so an
// entry the loader files under the wrong key, files in another order, keeps
// when it should replace, or fills from the wrong element or attribute
// shows here.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "QvZjQd2YsRuleLib/GsEnums.h"
#include "RuleFileInput.h"
#include "framework/Vantor.h"
#include "index/RuleItemMap.h"
#include "platform/classlib/Utf8.h"

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// What an item answers through its interface; the fields a rule-two item
// lacks stay empty (and false).
struct Fields {
    CString qdparent;
    CString qdchild;
    CString qdbm;
    CString ysparent;
    CString yschild;
    bool multichild = false;
};

bool operator==(const Fields& a, const Fields& b) {
    return a.qdparent == b.qdparent && a.qdchild == b.qdchild && a.qdbm == b.qdbm &&
           a.ysparent == b.ysparent && a.yschild == b.yschild && a.multichild == b.multichild;
}

Fields Read(QvBillGs2QdRuleLib::ICatalogRuleOneItem* item) {
    const QvBillGs2QdRuleLib::YsNamePair pair = item->GetYsNamePair();
    return Fields{item->GetQdParent(), item->GetQdChild(), item->GetQdCode(),
                  pair.parent,         pair.child,         item->IsMultiChild()};
}

Fields Read(QvBillGs2QdRuleLib::ICatalogRuleTwoItem* item) {
    Fields fields;
    fields.qdbm = item->GetQdCode();
    fields.ysparent = item->GetYsParent();
    fields.yschild = item->GetYsNamePair().child;
    Require(fields.ysparent == item->GetYsNamePair().parent);
    return fields;
}

// A missing attribute, or any attribute of a missing element, is the empty
// text.
CString Attribute(const pugi::xml_node& element, const char* name) {
    return classlib::FromUtf8(element.attribute(name).value());
}

CString Joined(const CString& a, const CString& b) {
    std::wstring text(a.GetString(), static_cast<std::size_t>(a.GetLength()));
    text += L';';
    text.append(b.GetString(), static_cast<std::size_t>(b.GetLength()));
    return CString(text.data(), static_cast<int>(text.size()));
}

// Two key indexes filled as the manager's must be.
class Reference {
  public:
    using Index = RuleItemMap<Fields*>;

    Reference() = default;
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;
    ~Reference() {
        m_ruleOne.DeleteAllEntries();
        m_ruleTwo.DeleteAllEntries();
    }

    int Type() const { return m_type; }
    const Index& RuleOne() const { return m_ruleOne; }
    const Index& RuleTwo() const { return m_ruleTwo; }

    // The root is the document element of a document that parses; any
    // other document reads as one element without attributes or children.
    // The bytes are parsed in place, as a load parses a file's: pugixml's
    // in-place parse ends a document at a zero byte inside a closing tag
    // when the buffer's last byte is '>', which its copying parse rejects.
    void Load(std::string_view bytes) {
        std::vector<char> buffer(bytes.begin(), bytes.end());
        pugi::xml_document document;
        pugi::xml_node root;
        if (document.load_buffer_inplace(buffer.data(), buffer.size()))
            root = document.document_element();
        const CString xm = Attribute(root, "xm");
        const CString lx = Attribute(root, "lx");
        const std::wstring category = std::wstring(xm.GetString()) + lx.GetString();
        m_type = QvBillGs2QdRuleLib::TextToGsRuleMangerEnum(category.c_str(),
                                                            QvBillGs2QdRuleLib::GsRuleManger_None);
        if (m_type == 0)
            return;  // an unknown category leaves both indexes as they were
        m_ruleOne.DeleteAllEntries();
        m_ruleTwo.DeleteAllEntries();
        const bool ruleTwo = std::wstring(lx.GetString()).find(L"规则二") != std::wstring::npos;
        for (const pugi::xml_node& item : root.children()) {
            if (item.type() != pugi::node_element)
                continue;
            if (ruleTwo)
                FileRuleTwo(item);
            else
                FileRuleOne(item);
        }
    }

  private:
    // A key already filed loses its entry; the new one goes in as any new
    // entry does.
    static void File(Index& index, const CString& key, const Fields& fields) {
        if (index.FindEntry(key).entry)
            index.RemoveAndDeleteEntry(key);
        index.InsertEntry(key, new Fields(fields));
    }

    // The item element gives the budget side and the flag; every child
    // element, whatever its name, overwrites all three bill-side values.
    void FileRuleOne(const pugi::xml_node& item) {
        Fields fields;
        fields.ysparent = Attribute(item, "ysparent");
        fields.yschild = Attribute(item, "yschild");
        fields.multichild = vantor::commkit::DataConvert::Text2Bool(Attribute(item, "multichild"));
        for (const pugi::xml_node& code : item.children()) {
            if (code.type() != pugi::node_element)
                continue;
            fields.qdparent = Attribute(code, "qdparent");
            fields.qdchild = Attribute(code, "qdchild");
            fields.qdbm = Attribute(code, "qdbm");
        }
        File(m_ruleOne, Joined(Joined(fields.qdparent, fields.qdchild), fields.qdbm), fields);
    }

    // One entry per non-empty run between commas of "qdbm", each item
    // carrying the whole list.
    void FileRuleTwo(const pugi::xml_node& item) {
        Fields fields;
        fields.ysparent = Attribute(item, "ysparent");
        fields.yschild = Attribute(item, "yschild");
        fields.qdbm = Attribute(item, "qdbm");
        const std::wstring list(fields.qdbm.GetString());
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t end = list.find(L',', start);
            if (end == std::wstring::npos)
                end = list.size();
            if (end > start) {
                const std::wstring code = list.substr(start, end - start);
                File(m_ruleTwo,
                     Joined(fields.ysparent, CString(code.data(), static_cast<int>(code.size()))),
                     fields);
            }
            start = end + 1;
        }
    }

    int m_type = 0;
    Index m_ruleOne;
    Index m_ruleTwo;
};

template <class Actual>
void RequireSameEntries(const Actual& actual, const Reference::Index& expected) {
    Require(actual.EntryCount() == expected.EntryCount());
    auto* a = actual.FirstEntry();
    auto* e = expected.FirstEntry();
    for (; a && e; a = actual.NextEntry(a), e = expected.NextEntry(e)) {
        Require(a->Key() == e->Key());
        Require(Read(a->Item()) == *e->Item());
    }
    Require(!a && !e);
}

void RequireAsReference(CCatalogRulesManager& manager, const Reference& reference) {
    Require(manager.GetManagerType() == reference.Type());
    RequireSameEntries(manager.RuleOneEntries(), reference.RuleOne());
    RequireSameEntries(manager.RuleTwoEntries(), reference.RuleTwo());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzinput::RuleFileInput input = fuzzinput::SplitInput(data, size);
    CCatalogRulesManager manager;
    Reference reference;
    fuzzinput::Load(manager, input.document);
    reference.Load(input.document);
    RequireAsReference(manager, reference);
    for (const CString& key : fuzzinput::LookupKeys(manager, input.keys)) {
        manager.FindCatalogRuleOneItem(key);
        manager.FindCatalogRuleTwoItem(key);
    }
    // A second load replaces what the first filed, entry by entry in the
    // same order, or (an unknown category) keeps it.
    fuzzinput::Load(manager, input.document);
    reference.Load(input.document);
    RequireAsReference(manager, reference);
    for (const CString& key : input.keys)
        manager.FindCatalogRuleTwoItem(key);
    return 0;
}
