// Fuzzes the matcher. Input: the pattern's UTF-8 bytes, a line feed, then the
// query's bytes (any further line feeds belong to the query). Bytes that are
// not UTF-8 decode to lone surrogates, so every input reaches the matcher.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/classlib/Utf8.h"
#include "platform/projectlib/ProjectToolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\n');
    const CString pattern = classlib::FromUtf8(bytes.substr(0, split));
    const CString query =
        split == std::string_view::npos ? CString() : classlib::FromUtf8(bytes.substr(split + 1));
    GS2BillCommonToolkit::API_IsMHMatch(query, pattern);
    // Read literally, a pattern always matches itself.
    if (!GS2BillCommonToolkit::API_IsMHMatch(pattern, pattern))
        std::abort();
    return 0;
}
