"""Writes a JSON file again without the white space that only helps a reader: SOURCE OUT."""
import json
import sys

with open(sys.argv[1], encoding="utf-8") as source:
    data = json.load(source)
with open(sys.argv[2], "w", encoding="utf-8") as out:
    json.dump(data, out, ensure_ascii=False, separators=(",", ":"))
    out.write("\n")
