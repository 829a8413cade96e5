#!/usr/bin/env bash
# Fails, naming each file, when a C++ source is out of the project's .clang-format.
# (clang-format from Debian's clang-format package.)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
status=0
while IFS= read -r -d '' file; do
    clang-format --dry-run --Werror --style=file "$file" >/dev/null 2>&1 ||
        { echo "out of format: $file"; status=1; }
done < <(find apps bench fuzz src tests -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
exit $status
