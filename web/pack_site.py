#!/usr/bin/env python3
"""Packs the web edition twice: a site folder for any static web server, and
one self-contained HTML file that works opened from disk.

Both carry the strip's texts, which the module gives (texts.mjs asks it at
build time), already in their elements: the page shows its words before the
module has loaded. What must stand before any script runs (the messages
for a browser without JavaScript or WebAssembly) is there in every
language; the site has a manifest for every language. The site keeps the WebAssembly in its own file, which
the browser compiles while it downloads, and has a web app manifest and a
service worker for offline use (sw.js, given the file list and a version
from their contents).

Our ES modules are bundled by esbuild: page.js with every module it
imports into one page.js, and each module the page loads only when it is
wanted (saving.js) into a file of its own, so it stays out of the start.

A page opened from disk may not load module scripts from other files, so
the single file carries everything inline: the style sheet, the engine
module (a classic script that defines createMorvalisModule) and its
WebAssembly, each gzipped, as base64 text in a script element no browser
runs (web/engine.js inflates them, runs the one and compiles the other), the
icon as a data address, the bundled page.js gzipped in the same way and run
by web/single.js (bundled too), the modules the page loads later and the
help page as inert script blocks the page takes as blobs. It has no
manifest, no worker and nothing to fetch.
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
import subprocess

ICON_LINK = '<link rel="icon" type="image/png" href="icon.png">'
STYLE_LINK = '<link rel="stylesheet" href="morvalis.css">'
ENGINE_SCRIPT = '<script src="morvalis-engine.js" defer></script>'
PAGE_SCRIPT = '<script type="module" src="page.js"></script>'
SITE_ONLY = ('<meta name="morvalis-manifest" content="manifest.webmanifest">\n',
             '<script type="module" src="offline.js"></script>\n')
# The page's entry module and the modules it loads only when they are
# wanted, each bundled with what it imports; the site's own further files.
PAGE_MODULE = "page.js"
LATER_MODULES = ("saving.js",)
SITE_MODULES = (PAGE_MODULE, "offline.js") + LATER_MODULES
PAGE_FILES = ("morvalis.css",)
TEXT_ELEMENT = re.compile(r'(<(\w+)[^>]*\bdata-text="(\w+)"[^>]*>)(</\2>)')
# A part written once for every language (what exists before any script
# runs); it holds no element of its own kind.
EVERY_LANGUAGE = re.compile(r'<(\w+)([^>]*) data-every-language>(.*?)</\1>', re.S)
SOURCE_LANGUAGE = "de"


def gzipped_base64(data):
    return base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode("ascii")


def inline_script(text):
    # "</script" inside a script would end it early.
    return text.replace("</script", "<\\/script")


def with_texts(html, texts):
    """Writes each part marked data-every-language once for every language,
    with its lang and its texts, then fills each other element that names
    its text (data-text="Key") with the German one. <b>…</b> in the text of
    an element marked data-marked stays bold."""
    def fill(part, language):
        def text(match):
            words = markup.escape(texts[language][match.group(3)], quote=False)
            if "data-marked" in match.group(1):
                words = words.replace("&lt;b&gt;", "<b>").replace("&lt;/b&gt;", "</b>")
            return match.group(1) + words + match.group(4)
        filled, count = TEXT_ELEMENT.subn(text, part)
        if count != part.count('data-text="'):
            raise SystemExit("pack_site: every data-text element must be empty in index.html")
        return filled

    def every_language(match):
        tag, attributes, inner = match.groups()
        return "".join(f'<{tag}{attributes} lang="{language}">'
                       + re.sub(r' data-text="\w+"', "", fill(inner, language)) + f"</{tag}>"
                       for language in texts)

    return fill(EVERY_LANGUAGE.sub(every_language, html), SOURCE_LANGUAGE)


def manifests(template, texts):
    """The web app manifest of every language (manifest.LANG.webmanifest,
    German as manifest.webmanifest): its name and description from the
    catalogues; the page links the one of its language."""
    for language, words in texts.items():
        manifest = {"name": words["ManifestName"], "short_name": "Morvalis",
                    "description": words["ManifestDescription"], "lang": language, **template}
        name = "manifest.webmanifest" if language == SOURCE_LANGUAGE else f"manifest.{language}.webmanifest"
        yield name, json.dumps(manifest, ensure_ascii=False, indent=2) + "\n"


# The help page as the web shows it: laid out for the device's width, its
# text in landmarks, and a way back to the program (also Escape), which a
# phone's tab otherwise lacks. The desktop's help window shows the page as
# it is.
HELP_HEAD = """<meta name="viewport" content="width=device-width, initial-scale=1">
""" + ICON_LINK + """
<style>
body { max-width: 40em; margin: 0 auto; padding: 0 16px 24px; font: 16px/1.5 Verdana, "DejaVu Sans", sans-serif; }
nav { position: sticky; top: 0; padding: 8px 0; background: #fff; }
#back { min-width: 44px; min-height: 44px; padding: 0 16px; font: inherit; }
</style>
"""
HELP_BACK = """<nav><button type="button" id="back">\u2190 Morvalis</button></nav>
<main>
"""
HELP_SCRIPT = """</main>
<script>
// Back to the program: the window the program opened closes; a page
// reached otherwise goes back in its history.
function back() {
  window.close();
  setTimeout(() => history.back(), 100);
}
document.getElementById('back').addEventListener('click', back);
window.addEventListener('keydown', (event) => {
  if (event.key === 'Escape') back();
});
</script>
"""


# The help serves both editions: what only the desktop program offers is
# marked data-edition="desktop" and left out of the web's (the desktop's help
# window leaves out the web's part). Marked elements hold no element of their
# own tag.
DESKTOP_ONLY = re.compile(r'<(\w+)\s+data-edition="desktop">.*?</\1>', re.DOTALL)


def web_help(html):
    html = DESKTOP_ONLY.sub("", html)
    html = replace_once(html, "</head>", HELP_HEAD + "</head>")
    html = replace_once(html, "<body>\n", "<body>\n" + HELP_BACK)
    return replace_once(html, "</body>", HELP_SCRIPT + "</body>")


def replace_once(html, old, new):
    if html.count(old) != 1:
        raise SystemExit(f"pack_site: index.html must contain {old!r} exactly once")
    return html.replace(old, new)


def bundled(args, entry):
    """`entry` and every module it imports as one ES module, by esbuild,
    minified: the single file is downloaded whole before its first paint, so
    every byte counts (the sources in web/ are the page's code to read)."""
    result = subprocess.run([args.esbuild, entry, "--bundle", "--format=esm", "--charset=utf8", "--minify",
                             "--log-level=warning"],
                            cwd=args.page, capture_output=True, text=True, encoding="utf-8")
    if result.returncode != 0:
        raise SystemExit(f"pack_site: esbuild could not bundle {entry}:\n{result.stderr}")
    if result.stderr:
        print(result.stderr, end="")
    return result.stdout


def read_texts(args):
    return json.loads(args.texts.read_text(encoding="utf-8"))


def page(args):
    return with_texts((args.page / "index.html").read_text(encoding="utf-8"), read_texts(args))


def pack_site(args):
    site = args.site
    # Written afresh: the worker's file list is the folder's contents.
    shutil.rmtree(site, ignore_errors=True)
    site.mkdir(parents=True)
    (site / "index.html").write_text(page(args), encoding="utf-8")
    for name in PAGE_FILES:
        shutil.copyfile(args.page / name, site / name)
    for name in SITE_MODULES:
        (site / name).write_text(bundled(args, name), encoding="utf-8")
    template = json.loads((args.page / "manifest.webmanifest").read_text(encoding="utf-8"))
    for name, manifest in manifests(template, read_texts(args)):
        (site / name).write_text(manifest, encoding="utf-8")
    shutil.copyfile(args.engine, site / "morvalis-engine.js")
    shutil.copyfile(args.engine.with_suffix(".wasm"), site / "morvalis-engine.wasm")
    shutil.copyfile(args.icon, site / "icon.png")
    (site / "help.html").write_text(web_help(args.help_page.read_text(encoding="utf-8")), encoding="utf-8")
    for translated in args.translated_help:
        (site / translated.name).write_text(web_help(translated.read_text(encoding="utf-8")), encoding="utf-8")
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
    engine_module = gzipped_base64(args.engine.read_bytes())
    wasm = gzipped_base64(args.engine.with_suffix(".wasm").read_bytes())
    page_js = gzipped_base64(bundled(args, PAGE_MODULE).encode("utf-8"))
    single_js = bundled(args, "single.js")

    for line in SITE_ONLY:
        html = replace_once(html, line, "")
    icon = base64.b64encode(args.icon.read_bytes()).decode("ascii")
    icon_link = ICON_LINK.replace("icon.png", f"data:image/png;base64,{icon}")
    html = replace_once(html, ICON_LINK, icon_link)
    html = replace_once(html, STYLE_LINK, f"<style>\n{css}</style>")
    html = replace_once(html, ENGINE_SCRIPT,
                        f'<script id="morvalis-wasm" type="application/gzip-base64">{wasm}</script>\n'
                        f'<script id="morvalis-engine" type="application/gzip-base64">{engine_module}</script>')
    html = replace_once(html, PAGE_SCRIPT,
                        f'<script id="morvalis-page" type="application/gzip-base64">{page_js}</script>\n'
                        f'<script type="module">\n{inline_script(single_js)}</script>')
    # The help and the modules loaded later go inside too; the page takes
    # them from there.
    # Each translated help (help.en.html) as help-page-en.
    helps = [("help-page", args.help_page)] + [(f"help-page-{t.name.split('.')[1]}", t) for t in args.translated_help]
    # A help page opened from the single file has no icon beside it either.
    inert = [f'<script type="text/html" id="{name}">\n'
             f'{inline_script(web_help(path.read_text(encoding="utf-8")).replace(ICON_LINK, icon_link))}'
             "</script>\n" for name, path in helps]
    for name in LATER_MODULES:
        inert.append(f'<script type="text/plain" data-module="{name}">\n'
                     f'{inline_script(bundled(args, name))}</script>\n')
    html = replace_once(html, "</body>", "".join(inert) + "</body>")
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
    parser.add_argument("--help-page", required=True, type=pathlib.Path, help="the German help")
    parser.add_argument("--translated-help", action="append", default=[], type=pathlib.Path,
                        help="a language's help, named help.LANG.html")
    parser.add_argument("--esbuild", default="esbuild", help="the esbuild command (Debian: esbuild)")
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--single", required=True, type=pathlib.Path)
    args = parser.parse_args()
    pack_site(args)
    pack_single(args)


if __name__ == "__main__":
    main()
