// SPDX-License-Identifier: MIT
// parse_only FILE: parses FILE with pugixml's load_file and default options
// and exits, 0 when it parsed. The whole-process floor beside which
// "rulelib list" of a folder holding only FILE is timed.
#include <pugixml.hpp>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    pugi::xml_document document;
    return document.load_file(argv[1]) ? 0 : 1;
}
