#!/bin/sh
# The installed program holds none of the test seam, which a test program
# links: nm lists the symbols of both. Usage: program_holds_no_seam.sh PROGRAM TEST
set -eu
program="$1"
test="$2"
nm -C "$program" | grep -q 'platform::DialogBox' || { echo "nm lists no platform symbol in $program"; exit 1; }
nm -C "$test" | grep -q 'platform::seam::Enable' || { echo "nm lists no seam symbol in $test"; exit 1; }
if nm -C "$program" | grep -E 'platform::seam::|SeamState'; then
  echo "$program holds the test seam"
  exit 1
fi
