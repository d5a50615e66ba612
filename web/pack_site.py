#!/usr/bin/env python3
"""Packs the web edition twice: a site folder for any static web server, and
one self-contained HTML file that works opened from disk.

Both carry the strip's texts, which the module gives (texts.mjs asks it at
build time), already in their elements: the page shows its words before the
module has loaded. The site keeps the WebAssembly in its own file, which
the browser compiles while it downloads, and has a web app manifest and a
service worker for offline use (sw.js, given the file list and a version
from their contents).

A page opened from disk may not load module scripts from other files, so
the single file carries everything inline: the style sheet, the engine
module (a classic script that defines createMorvalisModule), its WebAssembly
gzipped, as base64 text in a script element no browser runs (web/engine.js
inflates and compiles it), the icon as a data address, our two ES modules
joined into one inline module (engine.js first, its exports and page.js's
import of it removed; nothing else in them is touched), and the help page as
an inert script block the page opens as a blob. It has no manifest, no
worker and nothing to fetch.
"""
import argparse
import base64
import gzip
import hashlib
import html as markup
import json
import pathlib
import re
import shutil

IMPORT_ENGINE = re.compile(r"^import\s*\{[^}]*\}\s*from\s*'\./engine\.js';\s*$", re.M)
IMPORT_SOUND = re.compile(r"^import\s*\{[^}]*\}\s*from\s*'\./sound\.js';\s*$", re.M)
EXPORT = re.compile(r"^export\s+(?=(class|function|const|async)\b)", re.M)

ICON_LINK = '<link rel="icon" type="image/png" href="icon.png">'
STYLE_LINK = '<link rel="stylesheet" href="morvalis.css">'
ENGINE_SCRIPT = '<script src="morvalis-engine.js" defer></script>'
PAGE_SCRIPT = '<script type="module" src="page.js"></script>'
SITE_ONLY = ('<link rel="manifest" href="manifest.webmanifest">\n',
             '<script type="module" src="offline.js"></script>\n')
PAGE_FILES = ("morvalis.css", "page.js", "engine.js", "sound.js", "offline.js", "manifest.webmanifest")
TEXT_ELEMENT = re.compile(r'(<(\w+)[^>]*\bdata-text="(\w+)"[^>]*>)(</\2>)')


def inline_script(text):
    # "</script" inside a script would end it early.
    return text.replace("</script", "<\\/script")


def with_texts(html, texts):
    """Fills each element that names its text (data-text="Key") with it."""
    def fill(match):
        return match.group(1) + markup.escape(texts[match.group(3)], quote=False) + match.group(4)
    filled, count = TEXT_ELEMENT.subn(fill, html)
    if count != len(re.findall(r'data-text="', html)):
        raise SystemExit("pack_site: every data-text element must be empty in index.html")
    return filled


def replace_once(html, old, new):
    if html.count(old) != 1:
        raise SystemExit(f"pack_site: index.html must contain {old!r} exactly once")
    return html.replace(old, new)


def page(args):
    texts = json.loads(args.texts.read_text(encoding="utf-8"))
    return with_texts((args.page / "index.html").read_text(encoding="utf-8"), texts)


def pack_site(args):
    site = args.site
    site.mkdir(parents=True, exist_ok=True)
    (site / "index.html").write_text(page(args), encoding="utf-8")
    for name in PAGE_FILES:
        shutil.copyfile(args.page / name, site / name)
    shutil.copyfile(args.engine, site / "morvalis-engine.js")
    shutil.copyfile(args.engine.with_suffix(".wasm"), site / "morvalis-engine.wasm")
    shutil.copyfile(args.icon, site / "icon.png")
    shutil.copyfile(args.help_page, site / "help.html")
    for icon in args.app_icon:
        shutil.copyfile(icon, site / icon.name)

    kept = sorted(p.name for p in site.iterdir() if p.is_file() and p.name != "sw.js")
    version = hashlib.sha256()
    for name in kept:
        version.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (args.page / "sw.js").read_text(encoding="utf-8")
    worker = replace_once(worker, "@VERSION@", version.hexdigest()[:16])
    worker = replace_once(worker, "@FILES@", json.dumps(["./"] + kept))
    (site / "sw.js").write_text(worker, encoding="utf-8")


def pack_single(args):
    html = page(args)
    css = (args.page / "morvalis.css").read_text(encoding="utf-8")
    engine_module = args.engine.read_text(encoding="utf-8")
    wasm = gzip.compress(args.engine.with_suffix(".wasm").read_bytes(), compresslevel=9, mtime=0)
    wasm = base64.b64encode(wasm).decode("ascii")
    engine_js = EXPORT.sub("", (args.page / "engine.js").read_text(encoding="utf-8"))
    page_js, imports = IMPORT_ENGINE.subn("", (args.page / "page.js").read_text(encoding="utf-8"))
    if imports != 1:
        raise SystemExit("pack_site: page.js must import from './engine.js' exactly once")
    page_js, imports = IMPORT_SOUND.subn("", page_js)
    if imports != 1:
        raise SystemExit("pack_site: page.js must import from './sound.js' exactly once")
    sound_js = EXPORT.sub("", (args.page / "sound.js").read_text(encoding="utf-8"))

    for line in SITE_ONLY:
        html = replace_once(html, line, "")
    icon = base64.b64encode(args.icon.read_bytes()).decode("ascii")
    html = replace_once(html, ICON_LINK, ICON_LINK.replace("icon.png", f"data:image/png;base64,{icon}"))
    html = replace_once(html, STYLE_LINK, f"<style>\n{css}</style>")
    html = replace_once(html, ENGINE_SCRIPT,
                        f'<script id="morvalis-wasm" type="application/gzip-base64">{wasm}</script>\n'
                        f"<script>\n{inline_script(engine_module)}\n</script>")
    html = replace_once(html, PAGE_SCRIPT,
                        f'<script type="module">\n{inline_script(engine_js + sound_js + page_js)}\n</script>')
    # The help goes inside too; the page opens it from there.
    help_page = args.help_page.read_text(encoding="utf-8")
    html = replace_once(html, "</body>",
                        f'<script type="text/html" id="help-page">\n{inline_script(help_page)}</script>\n</body>')
    args.single.parent.mkdir(parents=True, exist_ok=True)
    args.single.write_text(html, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--engine", required=True, type=pathlib.Path, help="the module's .js; its .wasm beside it")
    parser.add_argument("--texts", required=True, type=pathlib.Path, help="the texts, as texts.mjs writes them")
    parser.add_argument("--icon", required=True, type=pathlib.Path)
    parser.add_argument("--app-icon", action="append", default=[], type=pathlib.Path,
                        help="a further icon the manifest names")
    parser.add_argument("--help-page", required=True, type=pathlib.Path)
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--single", required=True, type=pathlib.Path)
    args = parser.parse_args()
    pack_site(args)
    pack_single(args)


if __name__ == "__main__":
    main()
