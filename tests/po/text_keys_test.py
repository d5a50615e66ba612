#!/usr/bin/env python3
"""The web page's texts by key: the keys core/Texts.cpp's Lookup knows are
exactly those the page asks for, the elements of web/index.html
(data-text="Key"), the page's modules (engine.text('Key')) and the web app
manifest (web/texts.mjs). A key the page names that the table lacks shows
no text; a key the table keeps that no page asks for is a text nobody
translates for it.
    text_keys_test.py SOURCE_ROOT"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
table = re.findall(r'\{"(\w+)", k\w+\}', (root / "core/Texts.cpp").read_text(encoding="utf-8"))
asked = {}
for path in [root / "web/index.html", root / "web/texts.mjs", *sorted((root / "web").glob("*.js"))]:
    text = path.read_text(encoding="utf-8")
    pattern = r'data-text="(\w+)"' if path.suffix == ".html" else r"'([A-Z][A-Za-z]+)'"
    for key in re.findall(pattern, text):
        asked.setdefault(key, path.name)
# The modules' other capitalized strings (key names, a class name) are no
# texts; only those that look like a table key are compared.
asked = {key: where for key, where in asked.items() if key in table or where.endswith((".html", ".mjs"))}

failures = []
if len(set(table)) != len(table):
    failures.append(f"keys listed twice in the table: {sorted({k for k in table if table.count(k) > 1})}")
for key, where in sorted(asked.items()):
    if key not in table:
        failures.append(f"{where} asks for {key!r}, which core/Texts.cpp's Lookup does not know")
for key in table:
    if key not in asked:
        failures.append(f"core/Texts.cpp's Lookup knows {key!r}, which no part of the page asks for")
for failure in failures:
    print("FAIL  " + failure)
print(f"text keys: {'PASS' if not failures else 'FAIL'} ({len(table)} keys)")
sys.exit(1 if failures else 0)
