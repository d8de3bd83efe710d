#!/usr/bin/env bash
# The Windows program as its file says it was built: ASLR with high-entropy addresses and DEP,
# only Windows' own DLLs imported (no MinGW runtime), the stack protector and the fortified calls
# linked in, no thread library (winpthread) linked in, a manifest that runs it as the invoking
# user, and a version whose description is the program's name.
#
# Usage: pe_test.sh OBJDUMP NM OBJCOPY uniform-bsplines.exe
set -u

OBJDUMP=$1 NM=$2 OBJCOPY=$3 EXE=$4
# shellcheck source=tests/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pe_bsplines.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

"$OBJDUMP" -p "$EXE" >"$WORK/headers" || { fail "$OBJDUMP could not read $EXE"; finish; }
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    if grep -qw "$flag" "$WORK/headers"; then
        pass "DllCharacteristics has $flag"
    else
        fail "DllCharacteristics lacks $flag"
    fi
done

system="kernel32 user32 gdi32 comctl32 msvcrt oleacc oleaut32 ole32 advapi32 shell32 winmm"
mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' "$WORK/headers")
[[ ${#dlls[@]} -gt 0 ]] || fail "no imported DLL found"
for dll in "${dlls[@]}"; do
    name=$(echo "${dll%.dll}" | tr '[:upper:]' '[:lower:]')
    if [[ " $system " == *" ${name%.DLL} "* ]]; then
        pass "imports $dll, a DLL of Windows"
    else
        fail "imports $dll, which is no DLL of Windows"
    fi
done

"$NM" "$EXE" >"$WORK/symbols" 2>/dev/null || fail "$NM could not read the symbols of $EXE"
if grep -q ' __stack_chk_fail$' "$WORK/symbols"; then
    pass "the stack protector is linked in"
else
    fail "no __stack_chk_fail: built without the stack protector"
fi
if grep -q ' __chk_fail$' "$WORK/symbols"; then
    pass "fortified C library calls are linked in"
else
    fail "no __chk_fail: built without _FORTIFY_SOURCE"
fi
threads=$(grep -c -E ' _?_?pthread_' "$WORK/symbols")
if [[ $threads == 0 ]]; then
    pass "no thread library linked in"
else
    fail "$threads pthread symbols: winpthread is linked in ($(grep -m 3 -E ' _?_?pthread_' "$WORK/symbols" | tr '\n' ' '))"
fi

if "$OBJCOPY" -O binary --only-section=.rsrc "$EXE" "$WORK/rsrc" && tr -d '\0' <"$WORK/rsrc" |
    grep -q '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'; then
    pass "the manifest asks to run as the invoking user"
else
    fail "no requestedExecutionLevel asInvoker in the manifest resource"
fi

# The task manager and the shell show the version's FileDescription as the program's name.
description=$(python3 - "$WORK/rsrc" <<'EOF_PY'
import sys
data = open(sys.argv[1], 'rb').read()
key = 'FileDescription\0'.encode('utf-16-le')
at = data.find(key)
if at < 0:
    sys.exit(0)
at += len(key)
at += (-at) % 4  # the value starts on a 32-bit boundary
end = at
while data[end:end + 2] != b'\0\0':
    end += 2
print(data[at:end].decode('utf-16-le'))
EOF_PY
)
if [[ $description == "Uniform B-splines" ]]; then
    pass "the version's FileDescription is the program's name"
else
    fail "the version's FileDescription is '$description', not 'Uniform B-splines'"
fi
finish
