// SPDX-License-Identifier: MIT
#include "inspect/SourceText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "framework/ClassLib.h"
#include "framework/Diagnostics.h"
#include "framework/Vantor.h"

namespace inspect {

namespace {

enum class ByteEncoding { Utf8, Latin1, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// The encoding DocumentDiagnostics::EncodingName names.
ByteEncoding EncodingNamed(const char* name) {
    static const std::pair<const char*, ByteEncoding> kNames[] = {
        {"ISO-8859-1", ByteEncoding::Latin1},
        {"UTF-16LE", ByteEncoding::Utf16Le},
        {"UTF-16BE", ByteEncoding::Utf16Be},
        {"UTF-32LE", ByteEncoding::Utf32Le},
        {"UTF-32BE", ByteEncoding::Utf32Be}};
    for (const auto& [known, encoding] : kNames) {
        if (std::strcmp(name, known) == 0)
            return encoding;
    }
    return ByteEncoding::Utf8;
}

// The first bytes of a file, lent to the document reader, which parses a
// copy.
class Head : public vantor::access::IRandomReadStream {
  public:
    Head(const unsigned char* data, std::size_t size) noexcept : m_data(data), m_size(size) {}
    const void* Data() const noexcept override { return m_data; }
    std::size_t Size() const noexcept override { return m_size; }

  private:
    const unsigned char* m_data;
    std::size_t m_size;
};

constexpr wchar_t kReplacement = 0xFFFD;
// Enough for the longest XML declaration a rule file has.
constexpr std::size_t kDetectionBytes = 4096;

void Put(std::wstring& out, std::uint32_t cp) {
    wchar_t units[2];
    out.append(units, classlib::PutCodePoint(units, cp));
}

// The bytes as text in encoding; a wide encoding's unit that is no
// character (a surrogate of UTF-32, a value past U+10FFFF, bytes that end
// inside a unit) shows as U+FFFD, except a lone UTF-16 surrogate, which
// stays.
CString Decode(const unsigned char* data, std::size_t size, ByteEncoding encoding) {
    if (encoding == ByteEncoding::Utf8)
        return classlib::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    std::wstring out;
    out.reserve(size);
    if (encoding == ByteEncoding::Latin1) {
        for (std::size_t i = 0; i < size; ++i)
            out += static_cast<wchar_t>(data[i]);
    } else if (encoding == ByteEncoding::Utf16Le || encoding == ByteEncoding::Utf16Be) {
        const bool le = encoding == ByteEncoding::Utf16Le;
        std::size_t i = 0;
        for (; i + 1 < size; i += 2) {
            const std::uint32_t unit = classlib::CodeUnitAt(data + i, 2, le);
            if (classlib::IsHighSurrogate(unit) && i + 3 < size) {
                const std::uint32_t low = classlib::CodeUnitAt(data + i + 2, 2, le);
                if (classlib::IsLowSurrogate(low)) {
                    Put(out, classlib::JoinSurrogates(unit, low));
                    i += 2;
                    continue;
                }
            }
            out += static_cast<wchar_t>(unit);  // a lone surrogate included
        }
        if (i < size)
            out += kReplacement;
    } else {
        const bool le = encoding == ByteEncoding::Utf32Le;
        std::size_t i = 0;
        for (; i + 3 < size; i += 4) {
            const std::uint32_t cp = classlib::CodeUnitAt(data + i, 4, le);
            if (cp > 0x10FFFF || classlib::IsSurrogate(cp))
                out += kReplacement;
            else
                Put(out, cp);
        }
        if (i < size)
            out += kReplacement;
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

}  // namespace

std::optional<std::vector<CString>> ReadSourceLines(const CString& path) {
    vantor::access::CFileDataReadStream stream(nullptr);
    if (stream.OpenFile(path) == 0)
        return std::nullopt;
    const auto* data = static_cast<const unsigned char*>(stream.Data());
    const std::size_t size = stream.Size();
    // The encoding as the document reader detects it when it reads the
    // file: from the first bytes and an XML declaration at the start, which
    // the file's first kDetectionBytes hold (the reader of a prefix only
    // fails to parse it).
    Head head(data, std::min(size, kDetectionBytes));
    const char* name = nullptr;
    {
        vantor::access::CXmdxDocumentReader document(&head);
        name = vantor::access::DocumentDiagnostics(document).EncodingName();
    }
    const CString text = Decode(data, size, EncodingNamed(name));
    std::vector<CString> lines;
    const wchar_t* units = text.GetString();
    const int length = text.GetLength();
    int start = length > 0 && units[0] == 0xFEFF ? 1 : 0;
    for (int i = start; i < length; ++i) {
        if (units[i] != L'\n' && units[i] != L'\r')
            continue;
        lines.emplace_back(units + start, i - start);
        if (units[i] == L'\r' && i + 1 < length && units[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
    if (start < length || lines.empty())
        lines.emplace_back(units + start, length - start);
    return lines;
}

}  // namespace inspect
