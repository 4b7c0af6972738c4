#!/usr/bin/python3
"""Reads a table with an independent reader and prints its records in the
canonical form the engine's oracle tests compare with:

    one line per record: <deleted mark> then |NAME=value for each field

values: text as stored without trailing blanks; numbers with six decimals;
dates YYYYMMDD; date-times YYYYMMDDhh:mm:ss.mmm (milliseconds 000 when the
reader keeps only seconds); logicals T or F; binary memos in hex.

usage: oracle_dump.py dbfread|dbf_dump|pgdbf|dbf TABLE.dbf TYPES
TYPES is one letter per field (the engine's types, "7" and "X" included), so
that readers which lose the type can still be normalised.
"""
import datetime
import subprocess
import sys

EPOCH = datetime.datetime(1970, 1, 1)
JULIAN_1970 = 2440588


def number(value):
    return "%.6f" % float(value)


def stamp(moment, milliseconds=True):
    if moment is None:
        return ""
    ms = moment.microsecond // 1000 if milliseconds else 0
    return "%04d%02d%02d%02d:%02d:%02d.%03d" % (moment.year, moment.month, moment.day, moment.hour, moment.minute,
                                                moment.second, ms)


def canonical(kind, value):
    if value is None:
        return ""
    if kind in "C":
        return value.rstrip(" ") if isinstance(value, str) else value.decode("utf-8").rstrip(" ")
    if kind in "IBNFY":
        return number(value)
    if kind == "D":
        return "%04d%02d%02d" % (value.year, value.month, value.day) if hasattr(value, "year") else str(value)
    if kind in "T7":
        return stamp(value)
    if kind == "L":
        return "T" if value else "F"
    if kind == "M":
        return value if isinstance(value, str) else value.decode("utf-8")
    if kind == "X":
        return bytes(value).hex()
    return str(value)


def line(deleted, names, kinds, values):
    parts = ["*" if deleted else " "]
    for name, kind, value in zip(names, kinds, values):
        parts.append("%s=%s" % (name, canonical(kind, value)))
    return "|".join(parts)


def read_dbfread(path, kinds):
    import dbfread
    from dbfread.field_parser import FieldParser

    class Parser(FieldParser):
        # A stored "7" would need this; the engine stores "T" anyway.
        def parse7(self, field, data):
            return self.parseT(field, data)

    # dbfread counts "B" among the memo types of dBase IV and asks for a memo
    # file that a table of doubles without memos rightly does not have.
    table = dbfread.DBF(path, encoding="utf-8", char_decode_errors="strict", parserclass=Parser, load=True,
                        ignore_missing_memofile=True)
    names = [f.name for f in table.fields if f.name != "_NULLFLAGS"]
    out = []
    for record in table.records:
        out.append(line(False, names, kinds, [record[n] for n in names]))
    for record in table.deleted:
        out.append(line(True, names, kinds, [record[n] for n in names]))
    return out


def read_dbf_dump(path, kinds):
    info = subprocess.run(["dbf_dump", "--info", path], capture_output=True, check=True).stdout.decode("utf-8")
    names = []
    for row in info.splitlines():
        cells = row.split()
        if len(cells) >= 3 and cells[0].rstrip(".").isdigit() and cells[1].upper() != "_NULLFLAGS":
            names.append(cells[1])
    data = subprocess.run(["dbf_dump", "--fs", "\x1f", "--rs", "\x1e", "--fields", ",".join(names), path],
                          capture_output=True, check=True).stdout
    out = []
    for record in data.split(b"\x1e"):
        if not record:
            continue
        cells = record.split(b"\x1f")
        values = []
        for kind, raw in zip(kinds, cells):
            text = raw.decode("utf-8") if kind != "X" else raw
            if kind != "X" and text == "":
                values.append(None if kind not in "CM" else "")
            elif kind == "I":
                n = int(text)
                values.append(n - (1 << 32) if n >= (1 << 31) else n)
            elif kind == "Y":
                values.append(int(text) / 10000.0)
            elif kind in "T7":
                # An empty date-time comes out as a time long before year 1.
                try:
                    values.append(EPOCH + datetime.timedelta(milliseconds=round(float(text) * 1000)))
                except OverflowError:
                    values.append(None)
            elif kind == "D":
                values.append(text)
            elif kind == "L":
                values.append(text in ("1", "T", "t", "Y", "y"))
            else:
                values.append(text)
        out.append(line(False, names, kinds, values))
    return out


def read_pgdbf(path, kinds):
    memo = path[:-4] + ".fpt"
    args = ["pgdbf", "-m", memo, path] if "M" in kinds or "X" in kinds else ["pgdbf", path]
    text = subprocess.run(args, capture_output=True, check=True).stdout.decode("utf-8")
    lines = text.splitlines()
    create = next(l for l in lines if l.startswith("CREATE TABLE"))
    names = [c.strip().split(" ")[0].upper() for c in create[create.index("(") + 1:create.rindex(")")].split(",")
             if not c.strip()[0].isdigit()]
    start = next(i for i, l in enumerate(lines) if l.startswith("\\COPY")) + 1
    out = []
    for row in lines[start:]:
        if row == "\\.":
            break
        cells = row.split("\t")
        values = []
        for kind, cell in zip(kinds, cells):
            if cell == "\\N" or (cell == "" and kind not in "CM"):
                values.append(None if kind not in "CM" else "")
            elif kind in "T7":
                day, clock = cell[1:].split(" ")
                moment = EPOCH + datetime.timedelta(days=int(day) - JULIAN_1970)
                h, m, s = (int(p) for p in clock.split(":"))
                values.append(moment.replace(hour=h, minute=m, second=s))
            elif kind == "D":
                values.append(cell.replace("-", ""))
            elif kind == "L":
                values.append(cell == "t")
            elif kind == "X":
                values.append(b"")
            else:
                values.append(cell.replace("\\\\", "\\"))
        out.append(line(False, [n.split("_", 1)[1] if n.startswith(path.rsplit("/", 1)[-1][:-4].upper() + "_")
                                else n for n in names], kinds, values))
    return out


def read_dbf(path, kinds):
    import dbf
    table = dbf.Table(path, codepage="utf8")
    table.open(dbf.READ_ONLY)
    names = [n.upper() for n in table.field_names]
    out = []
    for record in table:
        values = []
        for n in table.field_names:
            v = record[n]
            if isinstance(v, str):
                v = v.rstrip(" ")
            values.append(v)
        out.append(line(dbf.is_deleted(record), names, kinds, values))
    table.close()
    return out


def main():
    reader, path, kinds = sys.argv[1], sys.argv[2], sys.argv[3]
    readers = {"dbfread": read_dbfread, "dbf_dump": read_dbf_dump, "pgdbf": read_pgdbf, "dbf": read_dbf}
    for row in readers[reader](path, kinds):
        sys.stdout.write(row + "\n")


if __name__ == "__main__":
    main()
