#!/usr/bin/env bash
# Fails, naming each file, when a C++ source of the project differs from the house format (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$format" >/dev/null 2>&1; then
  echo "error: $format not found (Debian package clang-format)" >&2
  exit 1
fi
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'
  else
    find app bench engine game tests tools \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}
export format
bad=$(list_sources | xargs -0 -r -P "$(nproc)" -n 16 sh -c '
  for f; do
    [ -f "$f" ] || continue
    "$format" --style=file "$f" | cmp -s - "$f" || echo "$f"
  done' sh | sort)
if [ -n "$bad" ]; then
  echo "These files differ from .clang-format (run: clang-format -i FILE):" >&2
  echo "$bad" | sed 's/^/  /' >&2
  exit 1
fi
