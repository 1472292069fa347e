#!/usr/bin/env bash
# Writes docs/components.md again from the classes' reflection tables (after
# adding a class or a field, or after a merge that did).
#   scripts/components-doc.sh [debug|release|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target components_doc
"build/$preset/tools/components_doc" > docs/components.md.new
mv docs/components.md.new docs/components.md
echo "components-doc: wrote docs/components.md"
