#!/bin/bash
# The bash completion offers every command and every option that the
# program's own --help lists, and file names where a command takes a file
# or a folder. Usage: completion_test.sh PROGRAM COMPLETION_SCRIPT
set -eu
program="$1"
# shellcheck source=/dev/null
. "$2"
failed=0

# What Tab offers after the words given, the last being the one typed so far.
offers() {
  COMP_WORDS=(quorvane "$@")
  COMP_CWORD=$#
  _quorvane
  printf '%s\n' "${COMPREPLY[@]}"
}
expect() {  # expect WHAT OFFERED... -- WORDS...
  local what=$1 offered
  shift
  local wanted=()
  while [ "$1" != -- ]; do wanted+=("$1"); shift; done
  shift
  offered=$(offers "$@")
  for w in "${wanted[@]}"; do
    if ! grep -qxF -- "$w" <<<"$offered"; then
      echo "FAIL: $what: after 'quorvane $*' Tab does not offer $w (offers: $(echo "$offered" | tr '\n' ' '))"
      failed=1
    fi
  done
}

# Every command of the usage, and each of its options.
commands=$("$program" --help | sed -n 's/^  quorvane \([a-z][a-z-]*\).*/\1/p')
[ -n "$commands" ] || { echo "FAIL: no command in '$program --help'"; exit 1; }
for c in $commands; do
  expect "command $c" "$c" -- "${c:0:2}"
  # shellcheck disable=SC2207
  options=($("$program" --help | grep -E "^  quorvane $c( |$)" | grep -o -- '--[a-z-]*' || true))
  expect "options of $c" "${options[@]}" --help -- "$c" --
done
expect "the program's own options" --help --version -- --

# File names: the export's file, print's --pdf, backup's folder, the clients' files.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/books" && touch "$dir/invoice.txt"
cd "$dir"
expect "export's file" invoice.txt -- export 00000017 inv
expect "print --pdf's file" invoice.txt -- print 00000017 --pdf inv
expect "backup's folder" books -- backup bo
expect "the clients to import" invoice.txt -- import-clients inv
expect "the clients' export" invoice.txt -- export-clients --vcard inv
[ -z "$(offers backup in)" ] || { echo "FAIL: backup offers a file where it takes a folder"; failed=1; }
[ -z "$(offers report --from 0)" ] || { echo "FAIL: a date is offered file names"; failed=1; }
[ -z "$(offers bill-again 7 --date 0)" ] || { echo "FAIL: bill-again's date is offered something"; failed=1; }
exit $failed
