#!/usr/bin/env bash
# The manual page of a command lists exactly the options its --help lists, so neither says
# something the other does not. Usage: man_options_test.sh MANUAL-PAGE COMMAND [ARGUMENT]...
set -euo pipefail
page=${1:?usage: man_options_test.sh MANUAL-PAGE COMMAND [ARGUMENT]...}
shift
program=${1:?usage: man_options_test.sh MANUAL-PAGE COMMAND [ARGUMENT]...}
options() { grep -oE -- '--[a-z][a-z0-9-]*' | sort -u; }
from_help=$("$@" --help | options)
from_page=$(sed 's/\\-/-/g; s/\\f[BIRP]//g' "$page" | options)
if [ "$from_help" != "$from_page" ]; then
    echo "options of $(basename "$program") --help and of $(basename "$page") differ:"
    diff <(echo "$from_help") <(echo "$from_page") | sed -n 's/^< /  only in --help:  /p; s/^> /  only in the page: /p'
    exit 1
fi
echo "$(basename "$page"): the same $(echo "$from_help" | wc -l) options as --help"
