#!/bin/sh
# Fails when the committed docs/components.md (DOC) is not what
# components_doc (BIN) prints from the classes as they are now.
#   check_components_doc.sh BIN DOC
set -u
made=$(mktemp) || exit 1
trap 'rm -f "$made"' EXIT
"$1" > "$made" || { echo "components_doc failed"; exit 1; }
if ! cmp -s "$made" "$2"; then
  echo "docs/components.md is out of date with the classes: run 'bash scripts/components-doc.sh' and commit it"
  exit 1
fi
