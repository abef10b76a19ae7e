# The cases of a check script run on scratch trees, sourced by the tests that
# do so. The sourcing test sets $scratch and $script (the check's path inside
# the tree) and defines `base`, which builds a tree the check passes, and
# `put FILE TEXT`, which writes one file into it.
#   run NAME FILE TEXT EXPECTED
# runs the check on the base tree with FILE put into it (nothing put when FILE
# is empty); EXPECTED is text the check's refusal must hold, or empty when the
# check must pass. Any case that goes otherwise sets $failed.
failed=0
run() {
    local name="$1" file="$2" text="$3" expected="$4"
    base
    [ -n "$file" ] && put "$file" "$text"
    local out status
    out="$(bash "$scratch/tree/$script" 2>&1)"
    status=$?
    if [ -z "$expected" ]; then
        if [ "$status" -ne 0 ]; then echo "FAIL $name: refused a tree it must pass:"; echo "$out"; failed=1; fi
    elif [ "$status" -eq 0 ] || ! grep -qF -- "$expected" <<<"$out"; then
        echo "FAIL $name: expected a refusal naming \"$expected\", got status $status:"; echo "$out"; failed=1
    fi
}
