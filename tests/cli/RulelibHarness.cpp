#include "RulelibHarness.h"

#include <sstream>

#include "platform/classlib/Utf8.h"

namespace qvtest {

ProcessResult Rulelib(const std::vector<std::string>& args, std::string_view input) {
    return RunProcess(QV_RULELIB_PATH, args, input);
}

std::string Arg(const TempDir& dir) {
    return classlib::ToUtf8(dir.Text());
}

std::string Arg(const TempDir& dir, std::string_view relativeUtf8) {
    return classlib::ToUtf8(dir.Text(relativeUtf8));
}

std::string RuleFile(std::string_view xm, std::string_view lx, std::string_view body) {
    std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rulelib xm=\"";
    file += xm;
    file += "\" lx=\"";
    file += lx;
    file += "\">\n";
    file += body;
    file += "</rulelib>\n";
    return file;
}

void WriteBuildingRules(const TempDir& dir) {
    dir.Write("建筑项目划分.qvgzk5",
              RuleFile("变电站工程", "建筑",
                       R"(<item ysparent="主要生产建筑" yschild="主控楼" multichild="1">
  <qd qdparent="主楼" qdchild="土方" qdbm="BT1101"/></item>
<item ysparent="主要生产建筑" yschild="主控楼"><qd qdparent="主楼" qdchild="基础" qdbm="BT1102"/></item>
<item ysparent="站区性建筑" yschild="围墙"><qd qdparent="围墙" qdchild="*" qdbm="BT13*"/></item>
<item ysparent="站区性建筑" yschild="大门"><qd qdparent="门" qdchild="" qdbm="BT1401"/></item>
<item ysparent="主要生产建筑" yschild="主控楼二"><qd qdparent="主楼" qdchild="土方" qdbm="BT1101"/></item>
)"));
    dir.Write("建筑规则二项目划分.qvgzk5",
              RuleFile("变电站工程", "建筑规则二",
                       R"(<item ysparent="主要生产建筑" yschild="主控楼" qdbm="BT1101,BT1102"/>
<item ysparent="站区性建筑" yschild="站区其他" qdbm="other"/>
<item ysparent="站区性建筑" yschild="围墙" qdbm="BT13??"/>
)"));
}

std::string Utf16WithMark(std::u16string_view units, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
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
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

}  // namespace qvtest
