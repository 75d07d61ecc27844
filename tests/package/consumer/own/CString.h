// SPDX-License-Identifier: MIT
// The host's own CString.h, named as one of the rule library's headers: the
// library's headers must never reach it, and the host's "CString.h" must
// find it wherever the library's folder stands on the include path.
#ifndef HOST_OWN_CSTRING_H
#define HOST_OWN_CSTRING_H

#if defined(HOST_INCLUDING_RULELIB)
#error "a header of the rule library reached the host's own CString.h"
#endif

namespace host {
// The host's text class: nothing like the library's.
struct CString {
    const char* text;
};
}  // namespace host

#endif  // HOST_OWN_CSTRING_H
