#!/usr/bin/env bash
# Names the test programs in the folder $2, the longest first: a program's
# length is the sum of its tests' times in the last CTest run of the build
# folder $1 (a program CTest has no time for comes last).
set -euo pipefail
build="$1" programs="$2"
(cd "$build" && ctest --show-only=json-v1) >"$build/tests.json"
/usr/bin/python3 - "$build" "$programs" <<'PY'
import json, os, sys
build, folder = sys.argv[1], sys.argv[2]
program_of = {}
for t in json.load(open(os.path.join(build, "tests.json")))["tests"]:
    if t.get("command"):
        program_of[t["name"]] = os.path.basename(t["command"][0])
length = {}
try:
    with open(os.path.join(build, "Testing", "Temporary", "CTestCostData.txt"), encoding="utf-8") as f:
        for line in f:
            parts = line.rsplit(None, 2)
            if line.startswith("---") or len(parts) != 3:
                break
            name, cost = parts[0], float(parts[2])
            if name in program_of:
                length[program_of[name]] = length.get(program_of[name], 0.0) + cost
except FileNotFoundError:
    pass
names = sorted(n for n in os.listdir(folder)
               if n.startswith("test_") and os.path.isfile(os.path.join(folder, n))
               and os.access(os.path.join(folder, n), os.X_OK))
for n in sorted(names, key=lambda n: -length.get(n, 0.0)):
    print(n)
PY
