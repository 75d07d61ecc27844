// SPDX-License-Identifier: MIT
#include "RulelibHarness.h"

#include <sstream>

#include "Help.h"
#include "Rulelib.h"
#include "platform/classlib/Utf8.h"

namespace qvtest {

ProcessResult Rulelib(const std::vector<std::string>& args, std::string_view input) {
    return RunProcess(QV_RULELIB_PATH, args, input);
}

std::vector<std::string> RulelibCommands() {
    std::vector<std::string> commands;
    rulelib::InspectCommandLine(
        [&](const CLI::App& app) { commands = rulelib::CommandNames(app); });
    return commands;
}

std::string Arg(const TempDir& dir) {
    return classlib::ToUtf8(dir.Text());
}

std::string Arg(const TempDir& dir, std::string_view relativeUtf8) {
    return classlib::ToUtf8(dir.Text(relativeUtf8));
}

void WriteBuildingRules(const TempDir& dir) {
    dir.Write("建筑项目划分.qvgzk5",
              RuleDocument::RuleOne()
                  .Raw(R"(<item ysparent="主要生产建筑" yschild="主控楼" multichild="1">
  <qd qdparent="主楼" qdchild="土方" qdbm="BT1101"/></item>
)")
                  .RuleOneItem("主要生产建筑", "主控楼", {{"主楼", "基础", "BT1102"}})
                  .RuleOneItem("站区性建筑", "围墙", {{"围墙", "*", "BT13*"}})
                  .RuleOneItem("站区性建筑", "大门", {{"门", "", "BT1401"}})
                  .RuleOneItem("主要生产建筑", "主控楼二", {{"主楼", "土方", "BT1101"}})
                  .Utf8());
    dir.Write("建筑规则二项目划分.qvgzk5",
              RuleDocument::RuleTwo()
                  .RuleTwoItem("主要生产建筑", "主控楼", "BT1101,BT1102")
                  .RuleTwoItem("站区性建筑", "站区其他", "other")
                  .RuleTwoItem("站区性建筑", "围墙", "BT13??")
                  .Utf8());
}

std::string Utf16WithMark(std::u16string_view units, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    // Units are written one by one, so a surrogate pair stays two units in their order. For 站
    // (U+7AD9) high is 0x7A and low 0xD9, giving D9 7A in little-endian order.
    for (char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

std::vector<nlohmann::ordered_json> JsonLines(const std::string& out) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out);
    // The line feed after the last value adds no extra line, but a blank line inside out reaches
    // parse and throws.
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

}  // namespace qvtest
