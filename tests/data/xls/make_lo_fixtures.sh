#!/usr/bin/env bash
# Converts every .fods of this folder into an .xls (BIFF8) of the same name with LibreOffice.
# To add a fixture, add a .fods here and give the .xls a line in tests/data/README.md.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
for source in "$here"/*.fods; do
    soffice -env:UserInstallation="file://$profile" --headless --convert-to xls --outdir "$here" "$source"
done
