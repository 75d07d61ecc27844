// Rule-file bytes in: parsed, loaded into a catalog rules manager, walked and
// looked up. Any crash, leak or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>

#include "framework/Vantor.h"
#include "rules/CCatalogRulesManager.h"

namespace {

class MemoryStream : public vantor::access::IRandomReadStream {
  public:
    MemoryStream(const void* data, std::size_t size) : m_data(data), m_size(size) {}
    const void* Data() const noexcept override { return m_data; }
    std::size_t Size() const noexcept override { return m_size; }

  private:
    const void* m_data;
    std::size_t m_size;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryStream stream(data, size);
    vantor::access::CXmdxDocumentReader document(&stream);
    CCatalogRulesManager manager;
    manager.LoadXmdx(document.readElement(document.rootNode()));
    // Looks every stored key up again in its own index.
    for (auto* e = manager.RuleOneEntries().FirstEntry(); e;
         e = manager.RuleOneEntries().NextEntry(e)) {
        manager.FindCatalogRuleOneItem(e->Key());
    }
    for (auto* e = manager.RuleTwoEntries().FirstEntry(); e;
         e = manager.RuleTwoEntries().NextEntry(e)) {
        manager.FindCatalogRuleTwoItem(e->Key());
    }
    manager.FindCatalogRuleOneItem(L"");
    manager.FindCatalogRuleTwoItem(L"a;other");
    return 0;
}
