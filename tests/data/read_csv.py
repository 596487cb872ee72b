# Reads a CSV file with Python's csv module and prints its records as JSON:
# {"bom": true/false, "records": [[field, ...], ...]}.
import csv
import json
import sys

with open(sys.argv[1], "rb") as f:
    bom = f.read(3) == b"\xef\xbb\xbf"
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    records = list(csv.reader(f, strict=True))
json.dump({"bom": bom, "records": records}, sys.stdout, ensure_ascii=True)
