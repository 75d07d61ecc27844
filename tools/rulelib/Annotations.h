// SPDX-License-Identifier: MIT
// The report of rulelib check as workflow-command annotations, one line a
// diagnostic, which CI systems of the GitHub kind show beside the file:
//   ::warning file=F,line=L,col=C,title=CODE::MESSAGE
// (error for errors, notice for infos; line and col only when known).
#ifndef QVZJQD2YS_TOOLS_ANNOTATIONS_H
#define QVZJQD2YS_TOOLS_ANNOTATIONS_H

#include <string>
#include <string_view>
#include <vector>

#include "inspect/CheckReport.h"

namespace rulelib {

// text as a command's message may hold it: '%', CR and LF percent-encoded,
// so that no text ends the command or starts another.
std::string AnnotationMessage(std::string_view text);
// text as a property's value may hold it: as a message, and ':' and ','
// too, which end a value.
std::string AnnotationProperty(std::string_view text);

// One annotation a diagnostic, in report order.
std::string RenderAnnotations(const std::vector<inspect::FileReport>& reports,
                              inspect::ColumnUnit unit);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_ANNOTATIONS_H
