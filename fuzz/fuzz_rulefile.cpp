// Rule-file bytes in: parsed, loaded into a catalog rules manager, walked and
// looked up. Any crash, leak or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "framework/Vantor.h"
#include "rules/CCatalogRulesManager.h"

namespace {

// Hands its own copy of the input over, as the file stream does, so that the
// document is parsed in place like a rule file the library loads.
class MemoryStream : public vantor::access::IRandomReadStream {
  public:
    MemoryStream(const void* data, std::size_t size)
        : m_data(new unsigned char[size > 0 ? size : 1]), m_size(size) {
        if (size > 0)
            std::memcpy(m_data.get(), data, size);
    }
    const void* Data() const noexcept override { return m_data.get(); }
    std::size_t Size() const noexcept override { return m_size; }
    std::unique_ptr<unsigned char[]> TakeData(std::size_t& size) noexcept override {
        size = m_size;
        m_size = 0;
        return std::move(m_data);
    }

  private:
    std::unique_ptr<unsigned char[]> m_data;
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
