#!/usr/bin/env python3
"""Reads a document with Python's HTML parser and checks it as a reviewer's
browser would need it: every element closed in order, no end tag without
its start, the HTML5 doctype, lang="de", UTF-8, no id twice, and nothing
loaded from outside (no script, no link, no src, no href or url() other than
to the page itself).

Prints the cells of every table of class "werte", one table after the
other: a line "TABELLE" before each, then one line per body row, the row's
classes, a tab, and the cells separated by tabs, then each row of its foot
(the sums) the same way after "FUSS" and a tab. Exit code 0, or 1 with the
faults on standard error."""

import sys
from html.parser import HTMLParser

LEER = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
FREMD = {"script", "link", "iframe", "object", "embed", "img", "audio", "video", "source"}


class Pruefer(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stapel = []
        self.fehler = []
        self.doctype = False
        self.lang = None
        self.utf8 = False
        self.ids = set()
        self.tabellen = []
        self.in_werte = 0
        self.zeile = None
        self.zelle = None
        self.im_stil = False

    def fehl(self, text):
        self.fehler.append("Zeile %d: %s" % (self.getpos()[0], text))

    def handle_decl(self, decl):
        if decl.strip().lower() == "doctype html":
            self.doctype = True

    def attribute(self, tag, attrs):
        a = dict(attrs)
        if tag in FREMD:
            self.fehl("<%s> lädt von außen" % tag)
        for name, wert in attrs:
            wert = wert or ""
            if name == "src":
                self.fehl("src an <%s>" % tag)
            if name.endswith("href") and not wert.startswith("#"):
                self.fehl("%s=%r an <%s>" % (name, wert, tag))
            if "url(" in wert and "url(#" not in wert:
                self.fehl("url() in %s an <%s>" % (name, tag))
            if name == "id":
                if wert in self.ids:
                    self.fehl("id %r doppelt" % wert)
                self.ids.add(wert)
        if tag == "html":
            self.lang = a.get("lang")
        if tag == "meta" and (a.get("charset") or "").lower() == "utf-8":
            self.utf8 = True
        return a

    def handle_starttag(self, tag, attrs):
        a = self.attribute(tag, attrs)
        if tag not in LEER:
            self.stapel.append(tag)
        if tag == "style":
            self.im_stil = True
        if tag == "table" and "werte" in (a.get("class") or "").split():
            self.in_werte += 1
            self.tabellen.append([])
            self.tbody = False
            self.tfoot = False
        if self.in_werte:
            if tag == "tbody":
                self.tbody = True
            if tag == "tfoot":
                self.tfoot = True
            if tag == "tr" and (self.tbody or self.tfoot):
                self.zeile = [a.get("class") or ""]
            if tag == "td" and self.zeile is not None:
                self.zelle = ""

    def handle_startendtag(self, tag, attrs):
        self.attribute(tag, attrs)

    def handle_endtag(self, tag):
        if tag in LEER:
            return
        if not self.stapel or self.stapel[-1] != tag:
            self.fehl("</%s> schließt %s" % (tag, self.stapel[-1] if self.stapel else "nichts"))
            if tag in self.stapel:
                while self.stapel and self.stapel.pop() != tag:
                    pass
            return
        self.stapel.pop()
        if tag == "style":
            self.im_stil = False
        if self.in_werte:
            if tag == "td" and self.zelle is not None:
                self.zeile.append(self.zelle)
                self.zelle = None
            elif tag == "tr" and self.zeile is not None:
                self.tabellen[-1].append((["FUSS"] if self.tfoot else []) + self.zeile)
                self.zeile = None
            elif tag == "tbody":
                self.tbody = False
            elif tag == "tfoot":
                self.tfoot = False
            elif tag == "table":
                self.in_werte -= 1

    def handle_data(self, data):
        if self.im_stil and ("@import" in data or ("url(" in data and "url(#" not in data)):
            self.fehl("der Stil lädt von außen")
        if self.zelle is not None:
            self.zelle += data


def main():
    with open(sys.argv[1], "rb") as f:
        roh = f.read()
    try:
        text = roh.decode("utf-8")
    except UnicodeDecodeError as e:
        print("kein UTF-8: %s" % e, file=sys.stderr)
        return 1
    p = Pruefer()
    p.feed(text)
    p.close()
    if p.stapel:
        p.fehl("nicht geschlossen: %s" % " ".join(p.stapel))
    if not p.doctype:
        p.fehl("kein <!DOCTYPE html>")
    if p.lang != "de":
        p.fehl("lang ist %r" % p.lang)
    if not p.utf8:
        p.fehl("kein <meta charset=\"utf-8\">")
    for tabelle in p.tabellen:
        print("TABELLE")
        for zeile in tabelle:
            print("\t".join(zeile))
    for f in p.fehler:
        print(f, file=sys.stderr)
    return 1 if p.fehler else 0


if __name__ == "__main__":
    sys.exit(main())
