// SPDX-License-Identifier: MIT
// What the check fuzz target compares rulelib check's report with, derived
// in the harness and independent of the code under test:
//
// - a well-formedness verdict from a second strict XML parser (expat), run
//   on the same bytes in the encoding the loader reads them in;
// - the manager type and the entry count a small reader derives from the
//   loader's own parser's document (pugixml), by the file format's rules
//   alone: category from "xm" and "lx", layout from "lx", one key per item
//   (rule one: the last bill-code element's names and code) or per code of
//   an item's "qdbm" (rule two), and one entry per distinct key.
#ifndef QVZJQD2YS_FUZZ_CHECK_REFERENCE_H
#define QVZJQD2YS_FUZZ_CHECK_REFERENCE_H

#include <cstddef>
#include <cstdint>

namespace fuzzcheck {

enum class Verdict { WellFormed, NotWellFormed, Excluded };

// The reference parser's verdict on data read in encoding (pugixml's
// detection: "UTF-8", "ISO-8859-1", "UTF-16LE", "UTF-16BE", "UTF-32LE",
// "UTF-32BE"). Excluded, by these rules, are the inputs on which the two
// parsers are known to differ by design rather than by fault:
// - UTF-32, which expat does not read, and UTF-16 of an odd number of
//   bytes, whose stray last byte expat leaves unread after white space;
// - an input holding a character whose legality in names differs between
//   XML 1.0's fifth edition (what check follows) and expat's tables (the
//   earlier editions'), wherever the character stands;
// - an XML declaration whose version number is not "1." and digits, which
//   only the fifth edition requires;
// - an input expat stops reading at its entity-amplification limit, a
//   protection against expansion attacks that XML does not define, or for
//   lack of memory.
Verdict ReferenceVerdict(const std::uint8_t* data, std::size_t size, const char* encoding);

struct ReferenceEntries {
    bool readable = false;  // pugixml parsed a document with a root element
    int managerType = 0;
    bool ruleTwo = false;
    std::size_t entries = 0;
    const char* encoding = "UTF-8";  // what pugixml detected
};

ReferenceEntries ReadEntries(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzcheck

#endif  // QVZJQD2YS_FUZZ_CHECK_REFERENCE_H
