"""Writes ".fr3" report templates in the layout every shipped template shares.

A template is described as pages of bands, each band a list of objects; the
helpers below build the usual parts: the employer's heading, a table of
columns with its sums, the page footer, and text blocks for documents.
"""
import math
from xml.sax.saxutils import quoteattr

PORTRAIT_WIDTH = 680    # 180 mm printable at 96 dpi
LANDSCAPE_WIDTH = 1009  # 267 mm
PAGE_FOOTER_TOP = 1040
AMOUNT = "### ### ##0.00"
GREY = "15132390"


def field(adapter, name):
    return '<%s."%s">' % (adapter, name)


def shown(adapter, name):
    return '[%s."%s"]' % (adapter, name)


def date_of(expression):
    return "[FormatDateTime('dd-mm-yyyy', %s)]" % expression


class Template:
    def __init__(self, adapters):
        self.adapters = ["frxPar"] + [a for a in adapters if a != "frxPar"]
        self.pages = []
        self.counter = 0

    def name(self, prefix):
        self.counter += 1
        return "%s%d" % (prefix, self.counter)

    def page(self, name, landscape=False):
        page = Page(self, name, landscape)
        self.pages.append(page)
        return page

    def xml(self):
        datasets = "".join('<item DataSet="%s" DataSetName="%s"/>' % (a, a) for a in self.adapters)
        head = ('<?xml version="1.0" encoding="utf-8"?>\n'
                '<TfrxReport Version="4.15" DotMatrixReport="False" IniFile="\\Software\\Fast Reports" '
                'PreviewOptions.Buttons="4095" PreviewOptions.Zoom="1" PrintOptions.Printer="Domyślna" '
                'PrintOptions.PrintOnSheet="0" ReportOptions.Description.Text="" ScriptLanguage="PascalScript" '
                'ScriptText.Text="begin&#13;&#10;&#13;&#10;end." EngineOptions.DoublePass="True">'
                '<Datasets>%s</Datasets><Variables/><Style/>' % datasets)
        return head + "".join(p.xml() for p in self.pages) + "</TfrxReport>\n"


class Page:
    def __init__(self, template, name, landscape):
        self.template = template
        self.name = name
        self.landscape = landscape
        self.width = LANDSCAPE_WIDTH if landscape else PORTRAIT_WIDTH
        self.bands = []
        self.top = 20

    def band(self, kind, height, **attributes):
        band = Band(self, kind, height, attributes)
        self.bands.append(band)
        return band

    def xml(self):
        size = ('Orientation="poLandscape" PaperWidth="297" PaperHeight="210"' if self.landscape
                else 'PaperWidth="210" PaperHeight="297"')
        out = ['<TfrxReportPage Name="%s" %s PaperSize="9" LeftMargin="15" RightMargin="15" TopMargin="12" '
               'BottomMargin="12" Font.Charset="238" Font.Color="0" Font.Height="-13" Font.Name="Arial" '
               'Font.Style="0">' % (self.name, size)]
        top = 20
        for band in self.bands:
            if band.kind == "TfrxPageFooter":
                band.top = (720 if self.landscape else PAGE_FOOTER_TOP)
            else:
                band.top = top
                top += band.height + 20
            out.append(band.xml())
        out.append("</TfrxReportPage>")
        return "".join(out)


class Band:
    def __init__(self, page, kind, height, attributes):
        self.page = page
        self.kind = kind
        self.height = height
        self.attributes = attributes
        self.objects = []
        self.name = attributes.pop("Name", None) or page.template.name(kind[4:])
        self.top = 0

    def memo(self, left, top, width, height, text, size=-11, bold=False, align=None, frame=False,
             fill=False, amount=False, valign="vaCenter", wrap=False, grow=False, stretch=False, italic=False):
        style = (1 if bold else 0) | (2 if italic else 0)
        attrs = [("Name", self.page.template.name("Memo")), ("Left", left), ("Top", top), ("Width", width),
                 ("Height", height), ("Font.Charset", "238"), ("Font.Color", "0"), ("Font.Height", size),
                 ("Font.Name", "Arial"), ("Font.Style", style)]
        if frame:
            attrs.append(("Frame.Typ", "15"))
        if fill:
            attrs.append(("Fill.BackColor", GREY))
        if amount:
            align = align or "haRight"
        if align:
            attrs.append(("HAlign", align))
        if valign:
            attrs.append(("VAlign", valign))
        if grow:
            attrs.append(("CanGrow", "True"))
        if grow or stretch:
            attrs.append(("StretchMode", "smMaxHeight"))
        if not wrap:
            attrs.append(("WordWrap", "False"))
        attrs.append(("ParentFont", "False"))
        if amount:
            attrs += [("DisplayFormat.DecimalSeparator", ","), ("DisplayFormat.FormatStr", AMOUNT),
                      ("DisplayFormat.Kind", "fkNumeric")]
        attrs.append(("Text", text))
        self.objects.append("<TfrxMemoView %s/>" % " ".join("%s=%s" % (k, quoteattr(str(v), {'"': "&#34;"}))
                                                            for k, v in attrs))
        return self

    def line(self, left, top, width):
        self.objects.append('<TfrxLineView Name="%s" Left="%d" Top="%d" Width="%d" Height="0" Frame.Typ="4"/>'
                            % (self.page.template.name("Line"), left, top, width))
        return self

    def xml(self):
        attrs = [("Name", self.name), ("Top", self.top), ("Height", self.height), ("Left", 0),
                 ("Width", self.page.width)] + list(self.attributes.items())
        head = "<%s %s>" % (self.kind, " ".join("%s=%s" % (k, quoteattr(str(v), {'"': "&#34;"})) for k, v in attrs))
        return head + "".join(self.objects) + "</%s>" % self.kind


# --- the parts every template shares ------------------------------------------------------

def employer_heading(page, title, lines=(), kind="TfrxPageHeader"):
    """The employer, the place and day of printing, the title and the lines below it."""
    w = page.width
    band = page.band(kind, 122 + 18 * len(lines))
    # A long name of the employer takes a second line rather than being cut.
    band.memo(0, 0, w - 260, 38, shown("frxPar", "NazwaFirmy"), size=-15, bold=True, valign=None, wrap=True)
    band.memo(0, 38, w - 260, 18, "[frxPar.\"Ulica\"] [frxPar.\"NrDomu\"][IIF(<frxPar.\"NrLokalu\"> <> '', '/' + "
              "<frxPar.\"NrLokalu\">, '')], [frxPar.\"Kod\"] [frxPar.\"Miasto\"]", size=-12, valign=None)
    band.memo(0, 56, w - 260, 18, "NIP: [frxPar.\"NIP\"]     REGON: [frxPar.\"Regon\"]", size=-12, valign=None)
    band.memo(w - 250, 0, 250, 18, "[frxPar.\"Miasto\"], dnia " + date_of(field("frxPar", "DataWydruku")),
              size=-12, align="haRight", valign=None)
    band.line(0, 78, w)
    band.memo(0, 88, w, 26, title, size=-19, bold=True, align="haCenter", valign=None)
    for i, text in enumerate(lines):
        band.memo(0, 116 + 18 * i, w, 18, text, size=-12, align="haCenter", valign=None)
    return band


def page_footer(page):
    w = page.width
    band = page.band("TfrxPageFooter", 22)
    band.line(0, 2, w)
    band.memo(0, 4, w - 220, 16, shown("frxPar", "Wersja"), size=-9, valign=None)
    band.memo(w - 200, 4, 200, 16, "Strona [Page#] z [TotalPages#]", align="haRight", valign=None)
    return band


class Column:
    """A column of a table: its heading, what a row shows, its width and kind.

    kind: "text", "amount" (summed where the table sums), "number" (a count,
    right-aligned, summed when total=True), "date", "center"."""

    def __init__(self, heading, value, width, kind="text", total=None):
        self.heading = heading
        self.value = value
        self.width = width
        self.kind = kind
        self.total = (kind == "amount") if total is None else total


def cell_text(adapter, column):
    if column.value == "#":
        return "[Line#]"
    if column.value.startswith("="):
        return column.value[1:]
    if column.kind == "date":
        return date_of(field(adapter, column.value))
    return shown(adapter, column.value)


DATE_WIDTH = 66  # "dd-mm-yyyy" whole at the rows' font
ROW_FONT = -11


def amount_width(size):
    """What "9 999 999,99" takes at a font of `size` pixels (Arial's digits are
    0.556 of the size, its space and comma 0.278), with the memo's gaps; a table
    of many amount columns prints them smaller."""
    return math.ceil((9 * 0.556 + 3 * 0.278) * abs(size) + 4)


def scale(columns, width, amount_min=0):
    """Widths in proportion to the columns' weights, every date column wide enough
    for a whole date and every amount column for `amount_min` (taken from the
    widest text column, else from the widest other column)."""
    given = sum(c.width for c in columns)
    widths = [round(c.width * width / given) for c in columns]
    texts = [i for i, c in enumerate(columns) if c.kind == "text" and c.value != "#"]
    minimum = {"date": DATE_WIDTH, "amount": amount_min}
    for i, c in enumerate(columns):
        needed = minimum.get(c.kind, 0)
        if widths[i] >= needed:
            continue
        donors = texts or [j for j, d in enumerate(columns) if widths[j] - minimum.get(d.kind, 0) > needed - widths[i]]
        if donors:
            widest = max(donors, key=lambda t: widths[t])
            widths[widest] -= needed - widths[i]
            widths[i] = needed
    rest = max(texts, key=lambda t: widths[t]) if texts else len(widths) - 1
    widths[rest] += width - sum(widths)  # what rounding left over
    lefts = [sum(widths[:i]) for i in range(len(widths))]
    return lefts, widths


def table(page, adapter, columns, group=None, sums=True, row_height=18, heading_height=30, master_name="Wiersze",
          summary_label="Razem", summary_height=22, amounts=ROW_FONT):
    """Column headings repeated on every page, a row per record, group sums when
    grouped, and the sums of the whole table at its end; answers the band of those
    sums (None where nothing is summed)."""
    lefts, widths = scale(columns, page.width, amount_width(amounts))
    heading = page.band("TfrxHeader", heading_height, ReprintOnNewPage="True")
    for c, left, w in zip(columns, lefts, widths):
        heading.memo(left, 0, w, heading_height, c.heading, bold=True, frame=True, fill=True, align="haCenter",
                     wrap=True, grow=True)
    if group:
        condition, caption = group
        gh = page.band("TfrxGroupHeader", 20, Condition=condition)
        gh.memo(0, 0, page.width, 20, caption, bold=True, frame=True)
    master = page.band("TfrxMasterData", row_height, Name=master_name, DataSet=adapter, DataSetName=adapter)
    for c, left, w in zip(columns, lefts, widths):
        align = {"amount": "haRight", "number": "haRight", "date": "haCenter", "center": "haCenter"}.get(c.kind)
        if c.value == "#":
            align = "haCenter"
        text_cell = c.kind in ("text", "center") and c.value != "#"
        master.memo(left, 0, w, row_height, cell_text(adapter, c), frame=True, align=align,
                    size=amounts if c.kind == "amount" else ROW_FONT,
                    amount=c.kind == "amount", wrap=text_cell, grow=text_cell, stretch=True)
    if not (sums and any(c.total for c in columns)):
        return None
    if group:
        gf = page.band("TfrxGroupFooter", 20)
        sum_row(gf, adapter, columns, lefts, widths, master_name, "Razem", 20, amounts)
    summary = page.band("TfrxReportSummary", summary_height)
    # Where the summary holds more than the sums (a closing text, a signature),
    # the sums keep their own height, so that their frames end with them.
    sum_row(summary, adapter, columns, lefts, widths, master_name,
            summary_label + " ([COUNT(%s)] poz.)" % master_name, 22, amounts, stretch=summary_height <= 22)
    return summary


def sum_row(band, adapter, columns, lefts, widths, master_name, label, height, amounts=ROW_FONT, stretch=True):
    first_total = next(i for i, c in enumerate(columns) if c.total)
    label_width = lefts[first_total] if first_total else widths[0]
    band.memo(0, 0, label_width, height, label, bold=True, frame=True, align="haRight", wrap=True, grow=stretch)
    for c, left, w in list(zip(columns, lefts, widths))[first_total:]:
        if c.total:
            band.memo(left, 0, w, height, "[SUM(%s,%s)]" % (field(adapter, c.value), master_name), bold=True,
                      frame=True, amount=c.kind == "amount", align="haRight",
                      size=amounts if c.kind == "amount" else ROW_FONT, stretch=stretch)
        else:
            band.memo(left, 0, w, height, "", frame=True, stretch=stretch)


def list_template(title, adapter, columns, lines=(), group=None, landscape=False, sums=True, page_name="Wykaz",
                  row_height=18, amounts=ROW_FONT):
    template = Template([adapter])
    page = template.page(page_name, landscape)
    employer_heading(page, title, lines)
    table(page, adapter, columns, group=group, sums=sums, row_height=row_height, amounts=amounts)
    page_footer(page)
    return template


def paragraph(band, top, text, height=18, size=-13, bold=False, align=None, left=0, width=None):
    """A line of a document's text; longer texts wrap inside their height."""
    band.memo(left, top, width or band.page.width - left, height, text, size=size, bold=bold, align=align,
              wrap=True, valign=None)
    return top + height


class Document:
    """A document a page per record: its opening band, then one paragraph a band,
    each growing with its text, chained so that the paragraphs follow each other."""

    def __init__(self, page, adapter, height=10):
        self.page = page
        self.master = page.band("TfrxMasterData", height, DataSet=adapter, DataSetName=adapter, StartNewPage="True")
        self.last = self.master
        self.chained = 0

    def band(self, height):
        if self.chained == 15:
            raise ValueError("a document holds at most 16 bands")
        child = self.page.band("TfrxChild", height)
        self.last.attributes["Child"] = child.name
        self.last = child
        self.chained += 1
        return child

    def text(self, text, size=-13, bold=False, align=None, gap=6, left=0, height=20):
        band = self.band(height + gap)
        band.memo(left, 0, self.page.width - left, height, text, size=size, bold=bold, align=align, wrap=True,
                  grow=True, valign=None)
        return band

    def signatures(self, left_caption, right_caption, gap=50):
        band = self.band(gap + 34)
        w = self.page.width
        for left, caption in ((0, left_caption), (w - 260, right_caption)):
            if caption:
                band.memo(left, gap, 260, 16, "." * 60, align="haCenter", valign=None)
                band.memo(left, gap + 16, 260, 16, caption, size=-9, align="haCenter", valign=None, italic=True)
        return band


def document_heading(band, title, subtitle=None):
    """The employer at the top left, the place and day at the right, the title."""
    w = band.page.width
    # A long name of the employer takes a second line rather than being cut.
    band.memo(0, 0, 360, 34, shown("frxPar", "NazwaFirmy"), size=-13, bold=True, valign=None, wrap=True)
    band.memo(0, 34, 360, 16, "[frxPar.\"Ulica\"] [frxPar.\"NrDomu\"][IIF(<frxPar.\"NrLokalu\"> <> '', '/' + "
              "<frxPar.\"NrLokalu\">, '')], [frxPar.\"Kod\"] [frxPar.\"Miasto\"]", size=-11, valign=None)
    band.memo(0, 50, 360, 16, "NIP: [frxPar.\"NIP\"]     REGON: [frxPar.\"Regon\"]", size=-11, valign=None)
    band.memo(0, 66, 360, 14, "(pieczęć pracodawcy)", size=-9, italic=True, valign=None)
    band.memo(w - 250, 0, 250, 18, "[frxPar.\"Miasto\"], dnia " + date_of(field("frxPar", "DataWydruku")),
              size=-12, align="haRight", valign=None)
    band.memo(0, 90, w, 26, title, size=-19, bold=True, align="haCenter", valign=None)
    if subtitle:
        band.memo(0, 118, w, 18, subtitle, size=-12, align="haCenter", valign=None)
