// SPDX-License-Identifier: MIT
// The framework's diagnostics of a parsed document, which the analysis
// layer (src/inspect) reports from: the parser's own status and the places
// of elements and offsets in the file (DocumentDiagnostics), and the strict
// XML check of the bytes the loader parsed (StrictXmlChecker) and of their
// encoding declaration (EncodingDeclaration). The library
// never asks for them, and its shipped build holds neither.
#ifndef QVZJQD2YS_FRAMEWORK_DIAGNOSTICS_H
#define QVZJQD2YS_FRAMEWORK_DIAGNOSTICS_H

#include "platform/vantor/DocumentDiagnostics.h"
#include "platform/vantor/EncodingDeclaration.h"
#include "platform/vantor/StrictXmlChecker.h"

#endif  // QVZJQD2YS_FRAMEWORK_DIAGNOSTICS_H
