// SPDX-License-Identifier: MIT
// rulegen: writes a generated rule folder for whole-process timings.
//
//   rulegen DIR [--layout one|two] [--kind mixed|wild|exact|shared-hash|spread-hash]
//               [--entries N] [--wildcards W] [--utf16] [--seed S]
//               [--bill FILE [--bill-keys N]]
//
// Writes one rule file into DIR (created if missing) and prints its path;
// with --bill also writes FILE, the keys of one bill (10000 unless
// --bill-keys says otherwise), one a line, for "rulelib find" to read.
// Defaults: rule one, "mixed", 100000 entries. Exit status 2 on a usage
// error, 1 when writing fails.
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "support/RuleFolderGenerator.h"

namespace {

struct Options {
    std::string dir, layout = "one", kind = "mixed", bill;
    std::size_t entries = 100000, billKeys = 10000;
    long long wildcards = -1;
    bool utf16 = false;
    unsigned long long seed = 0;
};

bool ParseCount(const char* text, unsigned long long* value) {
    char* end = nullptr;
    *value = std::strtoull(text, &end, 10);
    return end != text && *end == '\0';
}

bool Parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long long n = 0;
        if (arg == "--utf16") {
            o->utf16 = true;
        } else if (!hasValue && arg.rfind("--", 0) == 0) {
            return false;
        } else if (arg == "--layout") {
            o->layout = argv[++i];
        } else if (arg == "--kind") {
            o->kind = argv[++i];
        } else if (arg == "--bill") {
            o->bill = argv[++i];
        } else if (arg == "--entries" || arg == "--wildcards" || arg == "--bill-keys" ||
                   arg == "--seed") {
            if (!ParseCount(argv[++i], &n))
                return false;
            if (arg == "--entries")
                o->entries = n;
            else if (arg == "--wildcards")
                o->wildcards = static_cast<long long>(n);
            else if (arg == "--bill-keys")
                o->billKeys = n;
            else
                o->seed = n;
        } else if (o->dir.empty() && arg.rfind("--", 0) != 0) {
            o->dir = arg;
        } else {
            return false;
        }
    }
    return !o->dir.empty() && (o->layout == "one" || o->layout == "two") && o->entries > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    qvbench::GeneratedFileShape shape;
    const auto layout = [&] {
        return options.layout == "one" ? qvbench::RuleLayout::One : qvbench::RuleLayout::Two;
    };
    if (!Parse(argc, argv, &options) ||
        !qvbench::ShapeOfKind(options.kind, layout(), options.entries, &shape)) {
        std::cerr << "usage: rulegen DIR [--layout one|two] "
                     "[--kind mixed|wild|exact|shared-hash|spread-hash] [--entries N] "
                     "[--wildcards W] [--utf16] [--seed S] [--bill FILE [--bill-keys N]]\n";
        return 2;
    }
    if (options.wildcards >= 0)
        shape.wildcards = static_cast<std::size_t>(options.wildcards);
    shape.utf16 = options.utf16;
    if (options.seed)
        shape.seed = options.seed;
    try {
        std::cout << qvbench::WriteRuleFolder(shape, options.dir).string() << "\n";
        if (!options.bill.empty()) {
            std::ofstream out(options.bill, std::ios::binary | std::ios::trunc);
            for (const std::string& key : qvbench::BillKeys(shape, options.billKeys))
                out << key << "\n";
            if (!out)
                throw std::runtime_error("cannot write " + options.bill);
        }
    } catch (const std::exception& e) {
        std::cerr << "rulegen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
