# shellcheck shell=bash
# Time limits that a loaded machine does not break, for the test scripts: each is counted in the
# seconds an idle machine would have given the run. While more tasks are runnable than the
# machine has processors, every second counts only processors / runnable tasks of a second, the
# share of a processor each of them gets (the fourth field of /proc/loadavg, read at each tick).
# So a run that the load slows is given the time the load takes from it, and a hang still ends at
# its limit. TEST_TIME_SCALE (default 1, a fraction too) multiplies every limit, for a slower
# machine or emulator. Sourced, not run.

LOADCLOCK_CORES=$(nproc 2>/dev/null || echo 1)

# micro SECONDS: SECONDS (such as 2 or 0.35) in microseconds.
micro() {
    local whole=${1%%.*} fraction=
    [[ "$1" == *.* ]] && fraction=${1#*.}
    fraction="${fraction}000000"
    echo $((10#${whole:-0} * 1000000 + 10#${fraction:0:6}))
}

# clockstart CLOCK: the variable CLOCK (the caller's) becomes a clock at 0: the wall time of its
# last tick and the idle machine's microseconds counted so far.
clockstart() {
    local -n _clock=$1
    _clock="${EPOCHREALTIME//[!0-9]/} 0"
}

# clockpast CLOCK SECONDS: ticks CLOCK, the time since its last tick counted at the share of a
# processor that the load gives now; then whether it has counted SECONDS, times TEST_TIME_SCALE.
clockpast() {
    local -n _clock=$1
    local now=${EPOCHREALTIME//[!0-9]/} last spent running=0 limit
    read -r last spent <<<"$_clock"
    read -r _ _ _ running _ </proc/loadavg 2>/dev/null
    running=${running%/*}
    ((running > LOADCLOCK_CORES)) || running=$LOADCLOCK_CORES
    spent=$((spent + (now - last) * LOADCLOCK_CORES / running))
    _clock="$now $spent"
    limit=$(($(micro "$2") * $(micro "${TEST_TIME_SCALE:-1}") / 1000000))
    ((spent >= limit))
}

# clockseconds CLOCK: the seconds CLOCK has counted, as of its last tick.
clockseconds() {
    local -n _clock=$1
    local spent=${_clock#* }
    printf '%d.%01d' $((spent / 1000000)) $((spent % 1000000 / 100000))
}

# pause SECONDS: sleeps for SECONDS of the idle machine's time.
pause() {
    # shellcheck disable=SC2034 # a clock, read and set through clockpast's nameref
    local pauseclock
    clockstart pauseclock
    until clockpast pauseclock "$1"; do
        sleep 0.05
    done
}

# waitfor SECONDS COMMAND...: whether COMMAND succeeds within SECONDS of the idle machine's time,
# tried again every tenth of a second.
waitfor() {
    # shellcheck disable=SC2034 # a clock, read and set through clockpast's nameref
    local limit=$1 waitclock
    shift
    clockstart waitclock
    until "$@"; do
        clockpast waitclock "$limit" && return 1
        sleep 0.1
    done
}

# gone PID: whether the process has ended.
gone() { ! kill -0 "$1" 2>/dev/null; }

# boundtime SECONDS SCRIPT ARGS...: runs the script again under a limit of SECONDS of the idle
# machine's time, whatever hangs, and exits with its status; inside that run it returns at once.
# The run has a session of its own, so that all of it is ended at the limit.
boundtime() {
    # shellcheck disable=SC2034 # a clock, read and set through clockpast's nameref
    local limit=$1 run boundclock wall=$SECONDS rc
    shift
    [[ -n "${XSESSION_UNDER_TIMEOUT:-}" ]] && return 0
    XSESSION_UNDER_TIMEOUT=1 setsid bash "$@" &
    run=$!
    # shellcheck disable=SC2064
    trap "kill -TERM -- -$run 2>/dev/null; wait $run; exit 130" INT TERM HUP
    clockstart boundclock
    until gone "$run"; do
        if clockpast boundclock "$limit"; then
            echo "${DIE_PREFIX:-FAIL}: the run did not finish within $limit s of an idle machine's time" \
                "($((SECONDS - wall)) s by the clock, TEST_TIME_SCALE ${TEST_TIME_SCALE:-1})"
            # Disowned, so that no job report follows the message.
            disown "$run"
            kill -TERM -- "-$run" 2>/dev/null
            waitfor 5 gone "$run" || kill -KILL -- "-$run" 2>/dev/null
            exit 124
        fi
        sleep 0.2
    done
    wait "$run"
    rc=$?
    clockpast boundclock "$limit"
    echo "info: the run took $((SECONDS - wall)) s, $(clockseconds boundclock) s of an idle machine's time (limit $limit s)"
    exit $rc
}
