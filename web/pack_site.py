#!/usr/bin/env python3
"""Packs the web edition twice: a site folder for any static web server, and
one self-contained HTML file that works opened from disk.

A page opened from disk may not load module scripts from other files, so
the single file carries everything inline: the style sheet, the engine
module (a classic script that defines createMorvalisModule, with its
WebAssembly and font already inside), the icon as a data address, our two
ES modules joined into one inline module (engine.js first, its exports and
page.js's import of it removed; nothing else in them is touched), and the
help page as an inert script block the page opens as a blob.
"""
import argparse
import base64
import pathlib
import re
import shutil

IMPORT_ENGINE = re.compile(r"^import\s*\{[^}]*\}\s*from\s*'\./engine\.js';\s*$", re.M)
EXPORT = re.compile(r"^export\s+(?=(class|function|const|async)\b)", re.M)

ICON_LINK = '<link rel="icon" type="image/png" href="icon.png">'
STYLE_LINK = '<link rel="stylesheet" href="morvalis.css">'
ENGINE_SCRIPT = '<script src="morvalis-engine.js"></script>'
PAGE_SCRIPT = '<script type="module" src="page.js"></script>'


def inline_script(text):
    # "</script" inside a script would end it early.
    return text.replace("</script", "<\\/script")


def replace_once(html, old, new):
    if html.count(old) != 1:
        raise SystemExit(f"pack_site: index.html must contain {old!r} exactly once")
    return html.replace(old, new)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--engine", required=True, type=pathlib.Path)
    parser.add_argument("--icon", required=True, type=pathlib.Path)
    parser.add_argument("--help-page", required=True, type=pathlib.Path)
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--single", required=True, type=pathlib.Path)
    args = parser.parse_args()

    args.site.mkdir(parents=True, exist_ok=True)
    for name in ("index.html", "morvalis.css", "page.js", "engine.js"):
        shutil.copyfile(args.page / name, args.site / name)
    shutil.copyfile(args.engine, args.site / "morvalis-engine.js")
    shutil.copyfile(args.icon, args.site / "icon.png")
    shutil.copyfile(args.help_page, args.site / "help.html")

    html = (args.page / "index.html").read_text(encoding="utf-8")
    css = (args.page / "morvalis.css").read_text(encoding="utf-8")
    engine_module = args.engine.read_text(encoding="utf-8")
    engine_js = EXPORT.sub("", (args.page / "engine.js").read_text(encoding="utf-8"))
    page_js, imports = IMPORT_ENGINE.subn("", (args.page / "page.js").read_text(encoding="utf-8"))
    if imports != 1:
        raise SystemExit("pack_site: page.js must import from './engine.js' exactly once")

    icon = base64.b64encode(args.icon.read_bytes()).decode("ascii")
    html = replace_once(html, ICON_LINK, ICON_LINK.replace("icon.png", f"data:image/png;base64,{icon}"))
    html = replace_once(html, STYLE_LINK, f"<style>\n{css}</style>")
    html = replace_once(html, ENGINE_SCRIPT, f"<script>\n{inline_script(engine_module)}\n</script>")
    html = replace_once(html, PAGE_SCRIPT,
                        f'<script type="module">\n{inline_script(engine_js + page_js)}\n</script>')
    # The help goes inside too; the page opens it from there.
    help_page = args.help_page.read_text(encoding="utf-8")
    html = replace_once(html, "</body>",
                        f'<script type="text/html" id="help-page">\n{inline_script(help_page)}</script>\n</body>')
    args.single.parent.mkdir(parents=True, exist_ok=True)
    args.single.write_text(html, encoding="utf-8")


if __name__ == "__main__":
    main()
