# shellcheck shell=bash
# The tally the test scripts share: each check passes or fails, and the run ends with how many
# failed. Sourced, not run.
FAILS=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }

# finish: ends the run, failed if any check failed.
finish() {
    if [[ $FAILS -ne 0 ]]; then
        echo "FAIL: $FAILS check(s) failed"
        exit 1
    fi
    echo "PASS: all checks passed"
    exit 0
}
