// SPDX-License-Identifier: MIT
// What the end-to-end tests of rulelib share: running the built tool, the
// path of a fixture file as an argument, and JSON Lines.
#ifndef QVZJQD2YS_TESTS_CLI_RULELIB_HARNESS_H
#define QVZJQD2YS_TESTS_CLI_RULELIB_HARNESS_H

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "support/RuleDocument.h"
#include "support/TempDir.h"

namespace qvtest {

// Runs the built rulelib with args and input on its standard input.
ProcessResult Rulelib(const std::vector<std::string>& args, std::string_view input = "");

// The names of the tool's commands, as its parser declares them.
std::vector<std::string> RulelibCommands();

// The UTF-8 argument naming dir, or relativeUtf8 inside it.
std::string Arg(const TempDir& dir);
std::string Arg(const TempDir& dir, std::string_view relativeUtf8);

// Writes two small rule files of the substation building works into dir:
// "建筑项目划分.qvgzk5" (rule one, type 1) and "建筑规则二项目划分.qvgzk5"
// (rule two, type 13). Their entries in lookup order:
//   rule one: 主楼;土方;BT1101 (the later of two elements with that key),
//             主楼;基础;BT1102, 门;;BT1401, 围墙;*;BT13*
//   rule two: 站区性建筑;other, 主要生产建筑;BT1101, 站区性建筑;BT13??,
//             主要生产建筑;BT1102 (a copy carrying "BT1101,BT1102")
void WriteBuildingRules(const TempDir& dir);

// A UTF-16 text as a Windows program writes it: the byte-order mark, then
// units in little-endian or big-endian byte order.
std::string Utf16WithMark(std::u16string_view units, bool littleEndian);

// Each line of out parsed as one JSON value; objects keep their member
// order, so comparisons check it.
std::vector<nlohmann::ordered_json> JsonLines(const std::string& out);

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_CLI_RULELIB_HARNESS_H
