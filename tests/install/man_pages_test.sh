#!/usr/bin/env bash
# Every option and command a program's --help names is described in its man
# page, and every man page formats without a warning.
#   man_pages_test.sh BIN_DIR MAN_DIR
set -uo pipefail
bin=$1
man_dir=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for program in vesk-editor vesk-cli vesk-packer gpfpack vesk-demogen; do
  page=$man_dir/$program.1
  [[ -f $page ]] || { fail "$program: no man page $page"; continue; }
  [[ -x $bin/$program ]] || { fail "$program: not built"; continue; }
  help=$("$bin/$program" --help) || fail "$program --help failed"
  # The page's text with groff's escaped hyphens made plain.
  text=$(sed 's/\\-/-/g' "$page")
  options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
  # The first word of each line of the help's "commands:" list.
  commands=$(awk '/^commands:/ {on = 1; next} /^$/ {on = 0} on {print $1}' <<<"$help")
  for word in $options $commands; do
    grep -q -- "$word" <<<"$text" || fail "$program: '$word' of --help is not in $page"
  done
done

for page in "$man_dir"/*.[1-9]; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$page: $warnings"
done

((failures == 0)) || exit 1
echo "man pages: every option of --help is described"
