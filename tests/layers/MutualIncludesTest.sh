#!/usr/bin/env bash
# The layer check on scratch trees: two subsystems that include each other
# fail it, whatever their ranks and whether logic or views do it; an include
# one way only passes. Argument: the layer check script.
set -uo pipefail
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cases=0
failures=0
# case NAME EXPECTED(pass|fail) FILE:INCLUDE...
case_() {
    local name=$1 expected=$2
    shift 2
    cases=$((cases + 1))
    local tree="$scratch/$name"
    mkdir -p "$tree/scripts" "$tree/src"
    cp "$check" "$tree/scripts/check-layers.sh"
    local entry file target
    for entry in "$@"; do
        file=${entry%%:*}
        target=${entry#*:}
        mkdir -p "$tree/src/$(dirname "$file")"
        printf '#include "%s"\n' "$target" >>"$tree/src/$file"
    done
    local output verdict
    if output=$(bash "$tree/scripts/check-layers.sh" 2>&1); then verdict=pass; else verdict=fail; fi
    if [[ $verdict != "$expected" ]]; then
        echo "FAILED $name: expected $expected, got $verdict"; echo "$output"; failures=$((failures + 1))
    elif [[ $expected == fail ]] && ! grep -q 'include each other' <<<"$output"; then
        echo "FAILED $name: the check did not name the pair"; echo "$output"; failures=$((failures + 1))
    else
        echo "ok $name"
    fi
}

case_ one-way-sideways pass \
    shell/Login.cpp:security/UplatniPrava.h security/UplatniPrava.cpp:common/Context.h
case_ one-way-down-with-views pass \
    register/view/TaskViews.cpp:shell/view/ShellBinders.h register/frmUkoly.cpp:shell/frmKalendar.h
case_ same-rank-logic fail \
    shell/Login.cpp:security/UplatniPrava.h security/UplatniPrava.cpp:shell/MDIKvarely.h
case_ same-rank-in-headers fail \
    codelists/CodeList.h:export/ExportRun.h export/ExportRun.h:codelists/CodeList.h
case_ same-rank-views-and-logic fail \
    security/view/AdmiPravView.cpp:shell/view/ShellBinders.h shell/MDIKvarely.cpp:security/UplatniPrava.h
case_ different-ranks fail \
    register/frmUkoly.cpp:shell/frmKalendar.h shell/MenuCommands.cpp:register/frmUkoly.h

echo "$((cases - failures)) passed, $failures failed"
[[ $failures == 0 ]]
