#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""validate_sarif.py SCHEMA LOG...: validates each SARIF log against the
JSON schema SCHEMA; prints every violation and exits 1 if there is one."""
import json
import sys

import jsonschema


def main(schema_path, log_paths):
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    validator = jsonschema.Draft4Validator(schema)
    failures = 0
    for path in log_paths:
        with open(path, encoding="utf-8") as f:
            log = json.load(f)
        for error in validator.iter_errors(log):
            failures += 1
            where = "/".join(str(p) for p in error.absolute_path)
            print(f"{path}: {where}: {error.message}")
        if not log.get("runs") or not log["runs"][0].get("results"):
            failures += 1
            print(f"{path}: no results: nothing was validated")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
