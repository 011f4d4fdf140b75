#!/usr/bin/env bash
# Peak memory of qivaro-batch over tables wide or deep in odd ways, the kind
# a clerk's file can be: a first CSV row of a million empty cells; a workbook
# with one cell at XFD1 (its last column) over 200,000 rows; a workbook cell
# of 1 GiB. Memory should follow what a row holds, not how wide the sheet
# claims to be. Uses the build in build/ (scripts/setup.sh builds it).
set -euo pipefail
export QIVARO_BUILD_TARGETS="${QIVARO_BUILD_TARGETS:-qivaro-batch}"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh" python3 time
BATCH="$QIVARO_BUILD/src/app/qivaro-batch"
TABLE="$QIVARO_BUILD/data/地址代码库.dat"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
cd "$SCRATCH"

{ printf '110105491231002'; head -c 999999 /dev/zero | tr '\0' ','; echo
  for _ in $(seq 2000); do echo 110105491231002; done; } > wide.csv

python3 - <<'PY'
import zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
def book(path, rows):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("_rels/.rels", f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r" Type="{rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml", f'<workbook {ns} xmlns:r="{rel}"><sheets><sheet name="S" sheetId="1" r:id="s"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="s" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
        with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as sheet:
            sheet.write(f"<worksheet {ns}><sheetData>".encode())
            for chunk in rows():
                sheet.write(chunk)
            sheet.write(b"</sheetData></worksheet>")
def xfd1():
    yield b'<row r="1"><c r="A1" t="inlineStr"><is><t>\xe8\xba\xab\xe4\xbb\xbd\xe8\xaf\x81</t></is></c><c r="XFD1" t="inlineStr"><is><t>x</t></is></c></row>'
    yield b"".join(b'<row r="%d"><c r="A%d"><v>110105491231002</v></c></row>' % (r, r) for r in range(2, 200002))
def huge():
    yield b'<row r="1"><c r="A1"><v>110105491231002</v></c><c r="B1" t="inlineStr"><is><t>'
    for _ in range(1024):
        yield b"x" * (1 << 20)
    yield b"</t></is></c></row>"
book("xfd1.xlsx", xfd1)
book("huge-cell.xlsx", huge)
PY

measure() { # label, input
    local report
    report="$( { /usr/bin/time -f '%M %e' "$BATCH" "$2" -o out.csv --force --table "$TABLE" 2>&1 >/dev/null || true; } )"
    local last; last="$(tail -1 <<<"$report")"
    printf '%s (%s bytes): peak %s MiB, %s s, result %s bytes; %s\n' "$1" "$(stat -c %s "$2")" \
        "$(( ${last% *} / 1024 ))" "${last#* }" "$(stat -c %s out.csv 2>/dev/null || echo 0)" \
        "$(grep -m1 -e '^qivaro-batch:' -e '用时' <<<"$report" | cut -c1-60)"
    rm -f out.csv
}
measure "a first row of a million empty cells, 2,000 numbers" wide.csv
measure "one cell at XFD1 over 200,000 rows" xfd1.xlsx
measure "a workbook cell of 1 GiB" huge-cell.xlsx
