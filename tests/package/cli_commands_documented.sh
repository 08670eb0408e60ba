#!/bin/bash
# Every command that `cx4410-cli --help` lists has its line in the bash completion and its entry
# in the man page, and the completion completes as its table says.
set -u
cli=$1 completion=$2 manpage=$3
failed=0
fail() { echo "FAIL: $*"; failed=1; }

mapfile -t commands < <("$cli" --help | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p')
((${#commands[@]} >= 5)) || fail "--help lists ${#commands[@]} commands"

source "$completion"
mapfile -t completed < <(for line in "${_cx4410_cli_spec[@]}"; do echo "${line%% *}"; done)
for c in "${commands[@]}"; do
    printf '%s\n' "${completed[@]}" | grep -qx -- "$c" || fail "completion lacks \"$c\""
    grep -q "^\.B[IR]* ${c//-/\\\\-}\b" "$manpage" || fail "man page lacks \"$c\""
done
for c in "${completed[@]}"; do
    printf '%s\n' "${commands[@]}" | grep -qx -- "$c" || fail "completion offers unknown command \"$c\""
done

# What the table says, completed in a folder with one configuration folder and one file.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/Hall" && touch "$work/bank.bin"
cd "$work" || exit 1
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _cx4410_cli
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
expect() {
    local want=$1; shift
    local got
    got=$(complete_line "$@")
    [[ $got == "$want" ]] || fail "[$*] completes to \"$got\", not \"$want\""
}
expect "check compile " cx4410-cli c
expect "--help --version " cx4410-cli --
expect "Hall " cx4410-cli compile ""
expect "--output " cx4410-cli compile --o
expect "Hall bank.bin " cx4410-cli compile --output ""
expect "Hall " cx4410-cli compile --output x ""
expect "Hall bank.bin " cx4410-cli eds Hall ""
expect "" cx4410-cli eds Hall x ""
expect "--json " cx4410-cli lang-check -
expect "" cx4410-cli unknown ""
expect "sdo-client-read sdo-client-write sdo-server-read sdo-server-write " cx4410-cli export Hall sdo
expect "Hall bank.bin " cx4410-cli export Hall knx ""
expect "semicolon " cx4410-cli export --separator se
expect "" cx4410-cli import-ets --start-position ""
exit $failed
