#!/usr/bin/env bash
# Pulls the GB/T 2260-2002 region codes from the npm package gb2260@0.6.0 and
# writes the text source of the region table: data/regions-200212.txt (UTF-8,
# one "code name" line per region, sorted by code), data/README.md
# (provenance) and data/LICENSE-gb2260. Run by hand when the data is renewed;
# the build reads only the committed text source.
set -euo pipefail

PACKAGE=gb2260
VERSION=0.6.0
SOURCE_FILE=lib/200212.json

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DATA="$ROOT/data"
TEMP="$(mktemp -d)"
trap 'rm -rf "$TEMP"' EXIT

(cd "$TEMP" && npm pack --silent --json "$PACKAGE@$VERSION" >pack.json)
tar -xzf "$TEMP/$PACKAGE-$VERSION.tgz" -C "$TEMP"

python3 - "$TEMP" "$DATA" "$PACKAGE" "$VERSION" "$SOURCE_FILE" <<'PY'
import json, pathlib, sys

temp, data, package, version, source_file = sys.argv[1:]
temp, data = pathlib.Path(temp), pathlib.Path(data)
pack = json.loads((temp / "pack.json").read_text())[0]
manifest = json.loads((temp / "package" / "package.json").read_text())
regions = json.loads((temp / "package" / source_file).read_text(encoding="utf-8"))

if manifest["version"] != version or manifest["license"] != "MIT":
    sys.exit(f"unexpected package: version {manifest['version']}, licence {manifest['license']}")
for code, name in regions.items():
    if len(code) != 6 or not code.isdigit() or not name or name != name.strip():
        sys.exit(f"unexpected entry: {code!r} {name!r}")
    name.encode("gbk")  # every name must fit code page 936

lines = [f"{code} {regions[code]}\n" for code in sorted(regions)]
(data / "regions-200212.txt").write_text("".join(lines), encoding="utf-8", newline="\n")

(data / "LICENSE-gb2260").write_text(f"""\
The region codes in regions-200212.txt come from the npm package
{package}@{version}, which declares the MIT licence ("license": "MIT" in its
package.json, "MIT." in its README) and ships no licence text of its own.
The MIT licence text, with the copyright holder named as the package's author:

MIT License

Copyright (c) {manifest["author"]}

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
""", encoding="utf-8")

(data / "README.md").write_text(f"""\
# Region table data

`regions-200212.txt` is the text source of the region code file
"地址代码库.dat": one line per region, the six-digit code, one space and the
name, sorted by code, in UTF-8. The build turns it into the 128-byte record
file (tools/make-region-table.cpp).

Provenance:

- codes: GB/T 2260-2002, revision 200212
- package: npm `{package}` version {version}
- file: `{source_file}` of the package tarball `{pack["filename"]}`
- tarball integrity: `{pack["integrity"]}`
- tarball shasum (SHA-1): `{pack["shasum"]}`
- regions: {len(lines)}
- licence: MIT, see `LICENSE-gb2260`

Regenerate with `bash tools/fetch-region-data.sh` (needs npm and python3).
""", encoding="utf-8")
print(f"wrote {len(lines)} regions to {data / 'regions-200212.txt'}")
PY
