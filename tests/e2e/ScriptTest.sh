# Shared by the shell tests of this folder (sourced): a temporary folder $tmp, removed on exit, and
# `fail MESSAGE`, which prints the message and the output the test kept in $tmp/out.txt, and fails.
set -euo pipefail
tmp=$(mktemp -d "${TMPDIR:-/tmp}/aq-test-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "error: $1" >&2
  if [ -f "$tmp/out.txt" ]; then sed 's/^/  | /' "$tmp/out.txt" >&2; fi
  exit 1
}
