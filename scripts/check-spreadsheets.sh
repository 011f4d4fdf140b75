#!/usr/bin/env bash
# Opens qivaro-batch's CSV, .txt and .xlsx results in LibreOffice Calc, as a
# clerk's spreadsheet program would, and checks what it finds there: every
# identity number a text cell with all its digits, no formula evaluated, and
# every input cell shown as the input's sheet showed it. Slow (LibreOffice
# starts once a file), so not part of the tests; installs LibreOffice when
# missing. Exit status 0 when every check holds.
set -euo pipefail
export QIVARO_BUILD_TARGETS="${QIVARO_BUILD_TARGETS:-qivaro-batch}"
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" libreoffice-calc-nogui python3
batch="$QIVARO_BUILD/src/app/qivaro-batch"
table="$QIVARO_BUILD/data/地址代码库.dat"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# A table with identity numbers in two columns, and cells a spreadsheet would
# take for formulas, the way pasted and exported data holds them.
printf '%s\r\n' \
    '姓名,身份证号码,联系人身份证,备注,链接,求和' \
    '张三,440183198404296069,110105491231002,=1+1,"=HYPERLINK(""http://example.invalid"",""点击"")",@SUM(1+1)' \
    '李四,11010519491231002X,110105194912310021,+1+1,-1+1,"	=2+2"' \
    '王五,110105491231002,,-5,' > 名单.csv
cp "$QIVARO_ROOT/tests/batch/fixtures/roster.xlsx" roster.xlsx

for input in 名单.csv roster.xlsx; do
    for type in csv txt xlsx; do
        "$batch" "$input" -o "${input%.*}-$type.$type" --table "$table" 2>/dev/null
    done
done

# LibreOffice opens each result as a user double-clicking it would (CSV and
# text as UTF-8, commas or tabs, special numbers detected) and saves it as
# .xlsx, which keeps what each cell became, and as CSV "as shown".
open_in_calc() { # result, filter options or empty
    local options="$2"
    timeout 300 soffice --headless --norestore ${options:+"--infilter=$options"} \
        --convert-to xlsx:"Calc MS Excel 2007 XML" --outdir calc "$1" >/dev/null 2>&1
    timeout 300 soffice --headless --norestore ${options:+"--infilter=$options"} \
        --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true' --outdir shown "$1" >/dev/null 2>&1
}
for name in 名单 roster; do
    open_in_calc "$name-csv.csv" 'Text - txt - csv (StarCalc):44,34,76,1,,0,false,true'
    open_in_calc "$name-txt.txt" 'Text - txt - csv (StarCalc):9,34,76,1,,0,false,true'
    open_in_calc "$name-xlsx.xlsx" ''
done

python3 - "$work" <<'PY'
import csv, pathlib, re, sys, zipfile
import xml.etree.ElementTree as ET

work = pathlib.Path(sys.argv[1])
ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
identity = re.compile(r"^\t?(\d{15}|\d{17}[\dXx])$")
faults = []

def cells(book):
    """(reference, type, formula, text) of every cell of the first worksheet."""
    with zipfile.ZipFile(book) as z:
        strings = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", ns):
                strings.append("".join(t.text or "" for t in si.iter("{%s}t" % ns["m"])))
        sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
        for c in sheet.iter("{%s}c" % ns["m"]):
            v = c.find("m:v", ns)
            f = c.find("m:f", ns)
            value = v.text if v is not None else ""
            if c.get("t") == "s" and value:
                value = strings[int(value)]
            yield c.get("r"), c.get("t", "n"), f is not None, value

for book in sorted((work / "calc").glob("*.xlsx")):
    seen = 0
    for ref, kind, formula, value in cells(book):
        if formula:
            faults.append(f"{book.name} {ref}: a formula was evaluated ({value!r})")
        if kind == "n" and value and abs(float(value)) >= 1e14:
            faults.append(f"{book.name} {ref}: an identity number became a number ({value})")
        if identity.match(value):
            seen += 1
            if kind not in ("s", "str", "inlineStr"):
                faults.append(f"{book.name} {ref}: identity number {value} is no text cell")
    print(f"{book.name}: {seen} identity number cells, all text" if seen else f"{book.name}: no identity numbers found")
    if not seen:
        faults.append(f"{book.name}: no identity number found")

# As shown: the formula cells as text (after a "'" in CSV and text results,
# as they are in a workbook, whose cells are text), the roster's cells as its
# sheet showed them.
numbers = ["440183198404296069", "11010519491231002x", "110105491231002", "110105194912310021"]
formulas = ["=1+1", '=HYPERLINK("http://example.invalid","点击")', "@SUM(1+1)", "+1+1", "-1+1"]
roster = ["1940-01-01", "¥1,000.50", "5 %", "-¥20.00", "13 %", "0.333333333333333", "440183198404296069"]
expected = {
    "名单-csv": numbers + ["'" + f for f in formulas],
    "名单-txt": numbers + ["'" + f for f in formulas],
    "名单-xlsx": numbers + formulas,
    "roster-csv": roster,
    "roster-txt": roster,
    "roster-xlsx": roster,
}
for shown in sorted((work / "shown").glob("*.csv")):
    text = shown.read_text(encoding="utf-8-sig")
    rows = list(csv.reader(text.splitlines()))
    # Calc reads a percent of CSV or text as a number and shows it in its own
    # percent format: "5 %" and "5.00%" are the same cell to the user.
    def same(cell):
        percent = re.fullmatch(r"(-?[\d.]+) ?%", cell)
        return f"{float(percent.group(1)):g}%" if percent else cell
    flat = {same(cell.strip("\t")) for row in rows for cell in row}
    missing = [want for want in expected[shown.stem] if same(want) not in flat]
    if missing:
        faults.append(f"{shown.name}: not shown as expected: {missing}")
    else:
        print(f"{shown.name}: every cell checked shows as expected")

for fault in faults:
    print("FAULT:", fault)
sys.exit(1 if faults else 0)
PY
