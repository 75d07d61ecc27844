// SPDX-License-Identifier: MIT
// The version of the rule library, for a host that checks at compile time
// what it builds against. The numbers are those of the project's own version
// (a test compares them), which also names the Linux shared object, the
// version resources of the Windows files, the packages and the tool's
// --version.
//
// The major number changes when an interface changes incompatibly: a host
// built against one major version may load any library of the same major
// version whose minor number is at least its own.
#ifndef QVZJQD2YS_RULELIB_VERSION_H
#define QVZJQD2YS_RULELIB_VERSION_H

#define QVRULELIB_VERSION_MAJOR 0
#define QVRULELIB_VERSION_MINOR 1
#define QVRULELIB_VERSION_PATCH 0
// "MAJOR.MINOR.PATCH".
#define QVRULELIB_VERSION_STRING "0.1.0"

#endif  // QVZJQD2YS_RULELIB_VERSION_H
