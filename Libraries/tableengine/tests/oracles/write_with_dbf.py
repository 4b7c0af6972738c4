#!/usr/bin/python3
"""Writes a Visual FoxPro table with python3-dbf, for the engine to read:
character, integer, double, date-time, memo, numeric, logical, date and
currency fields; two records, the second deleted.

usage: write_with_dbf.py TABLE.dbf
"""
import datetime
import decimal
import sys

import dbf

path = sys.argv[1]
table = dbf.Table(path, "name C(20); count I; score B; moment T; note M; amount N(10,2); flag L; day D; price Y",
                  dbf_type="vfp", codepage="utf8")
table.open(dbf.READ_WRITE)
table.append(("Zürich", -7, 1.25, datetime.datetime(2011, 2, 3, 4, 5, 6, 789000), "a memo written elsewhere",
              decimal.Decimal("-12.50"), True, datetime.date(2020, 2, 29), decimal.Decimal("3.1415")))
table.append(("gone", 1, 0.5, datetime.datetime(2001, 1, 1), "", decimal.Decimal("0"), False,
              datetime.date(1999, 12, 31), decimal.Decimal("0")))
dbf.delete(table[1])
table.close()
