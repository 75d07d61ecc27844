// SPDX-License-Identifier: MIT
// Text helpers.
#ifndef QVZJQD2YS_VANTOR_DATACONVERT_H
#define QVZJQD2YS_VANTOR_DATACONVERT_H

namespace vantor {
namespace commkit {

class DataConvert {
  public:
    // Exact, case-sensitive code-unit equality; null reads as "".
    static bool StringEqual(const wchar_t* a, const wchar_t* b) noexcept;
    // True for "1", "true", "t", "yes", "y", "on" and "是", after trimming ASCII
    // white space and folding ASCII letters to lower case; false otherwise.
    static bool Text2Bool(const wchar_t* text) noexcept;
};

}  // namespace commkit
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_DATACONVERT_H
