"""Reads HTML documents the way a browser builds them (html5lib, strict: any
parse error fails) and prints what each shows: the page's white-space and tab
size, per block the runs of text with their weight, slant, underline,
strike-out, colour and size, and every element and style property it uses.

Input on stdin: a JSON array of HTML texts. Output: a JSON array, one object
per document. A <br> is U+2028 in a run's text. As a browser lays it out, a
line break that ends its block draws no line, so it is left out, and a block
with neither text nor <br> shows no line, so it has no runs.
"""
import json
import sys

import html5lib

LINE = "\u2028"
INLINE = {"b": "bold", "strong": "bold", "i": "italic", "em": "italic",
          "u": "underline", "s": "strike"}


def css(element):
    pairs = (part.split(":", 1) for part in element.get("style", "").split(";") if ":" in part)
    return {name.strip(): value.strip() for name, value in pairs}


def points(value):
    if not value.endswith("pt"):
        raise ValueError("font size not in points: " + value)
    return float(value[:-2])


def styled(style, element):
    style = dict(style)
    if element.tag in INLINE:
        style[INLINE[element.tag]] = True
    declared = css(element)
    if "color" in declared:
        style["color"] = declared["color"]
    if "font-size" in declared:
        style["points"] = points(declared["font-size"])
    return style


def content(element, style, runs):
    """Appends the text inside `element` to runs as (text, style) pairs."""
    if element.text:
        runs.append((element.text, style))
    for child in element:
        walk(child, styled(style, child), runs)
        if child.tail:
            runs.append((child.tail, style))


def walk(element, style, runs):
    if element.tag == "br":
        runs.append((LINE, style))
    elif element.tag not in INLINE and element.tag != "span":
        raise ValueError("unexpected element inside a paragraph: " + element.tag)
    content(element, style, runs)


def block_runs(div, page_style):
    style = styled(page_style, div)
    pieces = []
    content(div, style, pieces)
    if not pieces:
        return []  # a block without text or <br> shows no line at all
    if pieces[-1][0].endswith(LINE):
        text, last = pieces.pop()
        if text[:-1]:
            pieces.append((text[:-1], last))
    runs = []
    for text, run_style in pieces:
        if runs and runs[-1]["style"] == run_style:
            runs[-1]["text"] += text
        else:
            runs.append({"text": text, "style": run_style})
    if not runs:
        return [dict(text="", **style)]  # one empty line: the block held a single <br>
    return [dict(text=run["text"], **run["style"]) for run in runs]


def read(document):
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    root = parser.parse(document)
    body = root.find("body")
    page = css(body)
    page_style = {"bold": False, "italic": False, "underline": False, "strike": False,
                  "color": None, "points": points(page.get("font-size", "12pt"))}
    blocks = []
    for div in body:
        if div.tag != "div" or div.tail:
            raise ValueError("the page holds something other than paragraphs")
        blocks.append(block_runs(div, page_style))
    if body.text:
        raise ValueError("text outside the paragraphs")
    elements = sorted({element.tag for element in root.iter()})
    properties = sorted({name for element in root.iter() for name in css(element)})
    return {"whiteSpace": page.get("white-space"), "tabSize": page.get("tab-size"), "blocks": blocks,
            "elements": elements, "properties": properties}


def main():
    results = []
    for document in json.load(sys.stdin):
        try:
            results.append(read(document))
        except Exception as error:  # the test shows which document failed and why
            results.append({"error": "%s: %s" % (type(error).__name__, error)})
    json.dump(results, sys.stdout)


main()
