#!/usr/bin/env bash
# The command-line conventions of every program in BIN_DIR, run without a
# display: --help on standard output with exit 0, --version as
# "<program> <version>", and a usage error (an unknown option, missing
# arguments) as the usage on standard error with exit 2.
#   command_line_test.sh BIN_DIR VERSION
set -uo pipefail
bin=$1
version=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# program, then the arguments of a missing-argument usage error ("-" when the
# program has no such case: the packer and the editor run without arguments).
while read -r program missing; do
  exe=$bin/$program
  [[ -x $exe ]] || { fail "$program: not built"; continue; }

  "$exe" --help >"$work/out" 2>"$work/err"
  status=$?
  [[ $status == 0 ]] || fail "$program --help: exit $status"
  [[ -s $work/err ]] && fail "$program --help: wrote to standard error: $(cat "$work/err")"
  head -1 "$work/out" | grep -q "^usage: $program" || fail "$program --help: no usage line"
  for option in --help --version; do
    grep -q -- "^  $option " "$work/out" || fail "$program --help: no line for $option"
  done

  "$exe" --version >"$work/out" 2>"$work/err"
  status=$?
  [[ $status == 0 ]] || fail "$program --version: exit $status"
  [[ $(cat "$work/out") == "$program $version" ]] ||
    fail "$program --version: '$(cat "$work/out")', not '$program $version'"

  cases=("--no-such-option")
  [[ $missing != - ]] && cases+=("$missing")
  for args in "${cases[@]}"; do
    # shellcheck disable=SC2086
    "$exe" $args >"$work/out" 2>"$work/err"
    status=$?
    [[ $status == 2 ]] || fail "$program $args: exit $status, not 2"
    [[ -s $work/out ]] && fail "$program $args: wrote to standard output"
    grep -q "^usage: $program" "$work/err" || fail "$program $args: no usage on standard error"
  done
done <<'PROGRAMS'
vesk-editor -
vesk-cli info
gpfpack list
vesk-packer --out
vesk-demogen --real-layout
PROGRAMS

((failures == 0)) || exit 1
echo "command lines: all conventions hold"
