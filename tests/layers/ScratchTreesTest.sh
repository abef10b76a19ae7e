#!/usr/bin/env bash
# The layer check run on scratch trees: each case is one file put into a tree
# that keeps the order, and what the check must say of it (nothing: it passes).
# Usage: ScratchTreesTest.sh path/to/check-layers.sh
set -uo pipefail
check="$1"
scratch="$(mktemp -d)"
script=scripts/check-layers.sh
trap 'rm -rf "$scratch"' EXIT

# A tree that keeps the order: down, one way sideways on a rank, beside the file,
# a view on its own logic and on a lower view, app on everything.
base() {
    rm -rf "$scratch/tree"
    mkdir -p "$scratch/tree/scripts" "$scratch/tree/src"
    cp "$check" "$scratch/tree/$script"
    put common/Text.h ''
    put common/view/Binders.h '#include "common/Text.h"'
    put schema/Schema.h '#include "common/Text.h"'
    put shell/Login.h '#include "security/Users.h"'
    put security/Users.h '#include "common/Text.h"'
    put evaluation/Scales.cpp '#include "Scales.h"
#include "export/Run.h"
#include "schema/Schema.h"'
    put register/Save.h '#include "evaluation/Scales.h"'
    put register/view/SaveView.cpp '#include "register/Save.h"
#include "common/view/Binders.h"'
    put app/main.cpp '#include "register/view/SaveView.h"'
}
put() {
    mkdir -p "$(dirname "$scratch/tree/src/$1")"
    printf '%s\n' "$2" >"$scratch/tree/src/$1"
}

source "$(dirname "$0")/../support/ScratchTreeCases.sh"

run "the order kept" "" "" ""
run "a source up the order" common/Dates.cpp '#include "schema/Schema.h"' \
    'common/Dates.cpp:1: common includes the higher layer schema'
run "a header up the order" security/Right.h '// the right
#include "register/Save.h"' 'security/Right.h:2: security includes the higher layer register'
run "an indented include in a header" schema/Seed.h '  #  include "shell/Login.h"' \
    'schema/Seed.h:1: schema includes the higher layer shell'
run "a logic header on a view" register/Overview.h '#include "register/view/SaveView.h"' \
    'register/Overview.h:1: logic includes a view'
run "a logic source on a lower view" register/Overview.cpp '#include "common/view/Binders.h"' \
    'register/Overview.cpp:1: logic includes a view'
run "a view up the order" evaluation/view/ScalesView.h '#include "register/view/SaveView.h"' \
    'evaluation/view/ScalesView.h:1: evaluation includes the higher layer register'
run "an unknown layer" export/Run.h '#include "nowhere/Thing.h"' 'export/Run.h:1: unknown layer'

exit "$failed"
