#!/usr/bin/env python3
"""Writes the hand-made sheet fixtures and the files a save of each must give back.

The sheets are built here from the file layout directly, independent of the program's writer.
Run from this folder; the outputs are committed.
"""
import random

CRLF = "\r\n"
STAMP = "14/12/2026_(13:05:07)"  # row-1 stamp of the save the tests make
GENERA = ["Pinus", "Quercus", "Alnus", "Betula", "Corylus", "Tilia", "Ulmus", "Fraxinus",
          "Fagus", "Carpinus", "Abies", "Picea", "Salix", "Poaceae", "Cyperaceae", "Artemisia",
          "Chenopodiaceae", "Plantago", "Rumex", "Calluna", "Sphagnum", "Pteridium", "Filicales",
          "Ericaceae", "Juniperus", "Hedera", "Ilex", "Viscum", "Cerealia", "Secale"]


def q(text):
    return '"' + text + '"'


def taxa(seed, order):
    """(key index, sub1, sub2, name) rows in sheet-row order."""
    rnd = random.Random(seed)
    rows = []
    for k in order:
        if k > 100:
            rows.append((k, 0, 0, "---"))
        else:
            name = GENERA[k % len(GENERA)] + (" type %d" % k if k > len(GENERA) else "")
            rows.append((k, 1 if k <= 20 else 0, 1 if 15 <= k <= 40 else 0, name))
    return rows


def counts_for(seed, rows, n):
    rnd = random.Random(seed + 1)
    return {k: [0 if name == "---" else rnd.randint(0, 40) for _ in range(n)]
            for (k, _, _, name) in rows}


def line(cells):
    return ",".join(cells) + CRLF


def summary(rows, counts, n, s1name, s2name, number=str):
    out = ""
    for label, pick in ((s1name, 1), (s2name, 2), ("All total", 0)):
        sums = []
        for s in range(n):
            tot = 0
            for (k, a, b, _) in rows:
                w = 1 if pick == 0 else (a if pick == 1 else b)
                tot += counts[k][s] * w
            sums.append(number(tot))
        out += line([q("---")] * 3 + [q(label)] + sums)
    return out


def taxon_lines(rows, counts, n, quote_numbers=False):
    num = q if quote_numbers else (lambda x: x)
    out = ""
    for (k, a, b, name) in rows:
        cells = [num(str(k)), num(str(a)), num(str(b)), q(name)]
        cells += [num(str(c)) for c in counts[k][:n]] if n else []
        out += line(cells)
    return out


def v3_expected(path, serials, names, s1, s2, rows, counts, params, note_head, notes, date_heads,
                dates):
    n = len(serials)
    out = line([q(path), q("Last modified (dd/mm/yyyy):"), q(STAMP), q("Serial No.")]
               + [q(x) for x in serials])
    out += line([q("Key index"), q(s1), q(s2), q("Sample name")] + [q(x) for x in names])
    out += taxon_lines(rows, counts, n)
    for (labels, name, values) in params:
        out += line([q(x) for x in labels] + [q(name)] + [q(v) for v in values])
    out += line([q(x) for x in note_head] + [q(x) for x in notes])
    for d, label in enumerate(["Created:", "Count start:", "Last modified:"]):
        out += line([q(x) for x in date_heads[d]] + [q(label)] + [q(x) for x in dates[d]])
    out += summary(rows, counts, n, s1, s2)
    return out


def program_bytes(text):
    """The bytes the program writes: Windows-1252 when every character fits and the bytes do not
    read as other UTF-8 text, else UTF-8 without a byte-order mark."""
    try:
        data = text.encode("cp1252")
    except UnicodeEncodeError:
        return text.encode("utf-8")
    if data.isascii():
        return data
    try:
        data.decode("utf-8")
        return text.encode("utf-8")
    except UnicodeDecodeError:
        return data


def write(name, text, encoding="utf-8", newline=CRLF):
    data = text.replace(CRLF, newline) if newline != CRLF else text
    with open(name, "wb") as f:
        f.write(program_bytes(data) if encoding == "program" else data.encode(encoding))


def write_expected(name, text):
    write(name, text, encoding="program")


def make_v3():
    order = list(range(1, 136))
    order[0], order[2] = order[2], order[0]
    order[49], order[99] = order[99], order[49]
    order[110:120] = reversed(order[110:120])
    rows = taxa(3, order)
    counts = counts_for(3, rows, 3)
    serials, names = ["1", "2", "3"], ["120.5", "Šumava 2", "131"]
    params = [(["---", "---", "---"], "Depth (cm)", ["120.5", "125", ""]),
              (["a", "b", "c"], "Core", ["K1", "K1, lower", "K2"])] + \
             [(["---", "---", "---"], "Additional info-%d" % p, ["---", "---", "---"])
              for p in range(3, 7)]
    notes = ["Peat, dark" + CRLF + "second line", "---", ""]
    dates = [["14/12/2026 (13:05:07)", "15/12/2026 (09:00:00)", "---"],
             ["14/12/2026 (13:10:00)", "---", "---"],
             ["14/12/2026 (18:00:00)", "15/12/2026 (10:00:00)", "---"]]
    date_heads = [["---", "---", "---"]] * 3
    src = line([q("C:\\data\\site.csv"), q("Last modified (dd/mm/yyyy):"), q("13/12/2026_(10:00:00)"),
                q("Serial No.")] + [q(x) for x in serials])
    src += line([q("Key index"), q("Trees"), q("Herbs"), q("Sample name")] + [q(x) for x in names])
    src += taxon_lines(rows, counts, 3)
    for (labels, name, values) in params:
        src += line([q(x) for x in labels] + [q(name + (":" if name == "Core" else ""))]
                    + [q(v) for v in values])
    src += line([q("---")] * 3 + [q("Note: ")] + [q(x) for x in notes])
    for d, label in enumerate(["Created:", "Count start:", "Last modified:"]):
        src += line([q("---")] * 3 + [q(label)] + [q(x) for x in dates[d]])
    src += summary(rows, counts, 3, "Trees", "Herbs")
    write("v3.csv", src, newline="\n")  # LF line ends, as from another system
    exp_params = [(l, n, [v or "---" for v in vals]) for (l, n, vals) in params]
    write_expected("v3.expected.csv", v3_expected("/data/v3.csv", serials, names, "Trees", "Herbs", rows,
                                         counts, exp_params, ["---", "---", "---", "Note: "],
                                         [x or "---" for x in notes], date_heads, dates))


def default_params(n):
    return [(["---", "---", "---"], "Additional info-%d" % p, ["---"] * n) for p in range(1, 7)]


def make_v2():
    rows = taxa(2, range(1, 136))
    counts = counts_for(2, rows, 2)
    serials, names = ["1", "2"], ["10", "20"]
    params = [(["---", "---", "---"], "Depth:", ["10", "20"]),
              (["---", "---", "---"], "Site", ["Moor", "Moor"])] + \
             [(["---", "---", "---"], "Additional info-%d" % p, ["---", "---"]) for p in range(3, 7)]
    notes = ["Created: 01/02/2005 (09:15:00)" + CRLF + "wet" + CRLF + "Last saved: 03/02/2005 (17:45:10)",
             "Note: "]
    src = line([q("C:\\old\\v2.csv"), q("Last saved (dd/mm/yyyy):"), q("03/02/2005"), q("Serial No.")]
               + [q(x) for x in serials])
    src += line([q("Key index"), q("Subtotal-1"), q("Subtotal-2"), q("Sample name")] + [q(x) for x in names])
    src += taxon_lines(rows, counts, 2)
    for (labels, name, values) in params:
        src += line([q(x) for x in labels] + [q(name)] + [q(v) for v in values])
    src += line([q("---")] * 3 + [q("Note: ")] + [q(x) for x in notes])
    write("v2.csv", src)
    exp_params = [(l, n[:-1] if n.endswith(":") else n, v) for (l, n, v) in params]
    dates = [["01/02/2005 (09:15:00)", "---"], ["---", "---"], ["03/02/2005 (17:45:10)", "---"]]
    write_expected("v2.expected.csv", v3_expected("/data/v2.csv", serials, names, "Subtotal-1", "Subtotal-2",
                                         rows, counts, exp_params, ["---", "---", "---", "Note: "],
                                         ["wet", "---"], [["---"] * 3] * 3, dates))


def make_v1_v0():
    # Version 1: note row only, Windows-1252 text, the note edge case of the old stamps.
    rows = taxa(1, range(1, 136))
    counts = counts_for(1, rows, 2)
    serials, names = ["1", "2"], ["Café 1", "-9999"]
    notes = ["Created: 14/12/2026 (13:05:07)" + CRLF + "deep core" + CRLF
             + "Last saved: 15/12/2026 (09:00:00)", "Note: "]
    src = line([q("C:\\old\\v1.csv"), q("Saved:"), q("15/12/2026"), q("Serial No.")] + [q(x) for x in serials])
    src += line([q("Key index"), q("Subtotal-1"), q("Subtotal-2"), q("Sample name")] + [q(x) for x in names])
    src += taxon_lines(rows, counts, 2)
    src += line([q("---")] * 3 + [q("Note: ")] + [q(x) for x in notes])
    write("v1.csv", src, encoding="cp1252")
    dates = [["14/12/2026 (13:05:07)", "---"], ["---", "---"], ["15/12/2026 (09:00:00)", "---"]]
    write_expected("v1.expected.csv", v3_expected("/data/v1.csv", serials, names, "Subtotal-1", "Subtotal-2",
                                         rows, counts, default_params(2), ["---", "---", "---", "Note: "],
                                         ["deep core", "---"], [["---"] * 3] * 3, dates))
    # Version 0: an unknown row-1 label and one more label cell before "Serial No.".
    rows = taxa(0, range(1, 136))
    counts = counts_for(0, rows, 1)
    src = line([q("C:\\old\\v0.csv"), q("Date:"), q("1999"), q("extra"), q("Serial No."), q("7")])
    src += line([q("Key index"), q("Subtotal-1"), q("Subtotal-2"), q("Sample name"), q("7 m")])
    src += taxon_lines(rows, counts, 1)
    src += line([q("---")] * 3 + [q("Note: ")] + [q("Note: ok , fine")])
    write("v0.csv", src, newline="\r")  # old Mac line ends
    write_expected("v0.expected.csv", v3_expected("/data/v0.csv", ["7"], ["7 m"], "Subtotal-1", "Subtotal-2",
                                         rows, counts, default_params(1), ["---", "---", "---", "Note: "],
                                         ["ok , fine"], [["---"] * 3] * 3, [["---"]] * 3))


def make_template():
    rows = taxa(5, range(1, 136))
    src = line([q(""), q("Last modified (dd/mm/yyyy):"), q("10/12/2026_(08:00:00)"), q("Serial No.")])
    src += line([q("Key index"), q("Trees"), q("Herbs"), q("Sample name")])
    src += taxon_lines(rows, {}, 0)
    params = [(["---", "---", "---"], "Depth", [])] + \
             [(["---", "---", "---"], "Additional info-%d" % p, []) for p in range(2, 7)]
    for (labels, name, _) in params:
        src += line([q(x) for x in labels] + [q(name)])
    src += line([q("---")] * 3 + [q("Note: ")])
    for label in ("Trees", "Herbs", "All total"):
        src += line([q("---")] * 3 + [q(label)])
    write("template.csv", src)
    zero = {k: [0] for (k, _, _, _) in rows}
    write_expected("template.expected.csv", v3_expected(
        "/data/template.csv", ["1"], [""], "Trees", "Herbs", rows, zero,
        [(l, n, ["---"]) for (l, n, _) in params], ["---", "---", "---", "Note: "], ["---"],
        [["---"] * 3] * 3, [["---"]] * 3))


def make_template_typo():
    # A template whose fourth label of row 1 lacks the point of "Serial No.".
    rows = taxa(6, range(1, 136))
    src = line([q(""), q("Last modified (dd/mm/yyyy):"), q("10/12/2026_(08:00:00)"), q("Serial No")])
    src += line([q("Key index"), q("Trees"), q("Herbs"), q("Sample name")])
    src += taxon_lines(rows, {}, 0)
    for p in range(1, 7):
        src += line([q("---")] * 3 + [q("Additional info-%d" % p)])
    src += line([q("---")] * 3 + [q("Note: ")])
    for label in ("Trees", "Herbs", "All total"):
        src += line([q("---")] * 3 + [q(label)])
    write("template_typo.csv", src)


def make_backup():
    rows = taxa(4, range(1, 136))
    counts = counts_for(4, rows, 2)
    serials, names = ["1", "2"], ["5", "6"]
    params = [(["---", "---", "---"], "Depth", ["5", "6"]),
              (["---", "---", "---"], "Core", ["B", "B"])] + \
             [(["---", "---", "---"], "Additional info-%d" % p, ["---", "---"]) for p in range(3, 7)]
    notes = ["Created: 14/12/2026 (13:05:07) is kept", "silt"]
    src = line([q("/data/site.csv"), q("Backed up (dd/mm/yyyy):"), q("14/12/2026_(12:00:00)"),
                q("Serial No.")] + [q(x) for x in serials])
    src += line([q("Key index"), q("Trees"), q("Herbs"), q("Sample name")] + [q(x) for x in names])
    src += taxon_lines(rows, counts, 2, quote_numbers=True)
    for (labels, name, values) in params:
        src += line([q(x) for x in labels] + [q(name)] + [q(v) for v in values])
    src += line([q("---")] * 3 + [q("Note: ")] + [q(x) for x in notes])
    write("backup.csv", src)
    write_expected("backup.expected.csv", v3_expected("/data/backup.csv", serials, names, "Trees", "Herbs",
                                             rows, counts, params, ["---", "---", "---", "Note: "],
                                             notes, [["---"] * 3] * 3, [["---"] * 2] * 3))


if __name__ == "__main__":
    make_v3()
    make_v2()
    make_v1_v0()
    make_template()
    make_template_typo()
    make_backup()
