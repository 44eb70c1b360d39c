#!/usr/bin/env python3
"""Writes the parameter (*.qx7) and compare (*.mqx) files the document tests read.

Made straight from the field table of the file layout, independently of the program, so that
the tests can check our reader and writer against it byte for byte:

  header line " QX725 Ver:1.2.060623" LF; kind line "Parameter" or "Compare" LF;
  int32 compare mode; int32 model; byte frequency (1 = 50 Hz);
  compare files only: 3 column-flag bytes, 3 column-title lines;
  300 row-flag bytes; 300 int32 values;
  compare files only: 300 int32 values 2, 300 int32 values 3;
  parameter files only: 254 station-title lines;
  8 print-title lines.
Integers little-endian, texts GBK, every line ends in one LF.

Usage: make_document_files.py [OUTPUT_DIR] [--corpus CORPUS_DIR]
"""
import os
import struct
import sys

SLOTS = 300
ROWS = 111

# Values a careless reader gets wrong: line feeds inside binary fields, sign and range ends.
SPECIAL_VALUES = {3: 10, 4: 0x0A0A0A0A, 5: -1, 6: 2147483647, 7: -2147483648}

PRINT_TITLES = ["参数表", "凯斯特林公司", "张三", "V1.2", "2026-12-31", "备注一", "", "备注三 end"]


def pattern_value(row, column):
    if row >= ROWS:
        return 0
    if row in SPECIAL_VALUES:
        return SPECIAL_VALUES[row]
    return row * 37 + column * 1000


def station_title(station):
    if station % 3 == 0:
        return ""
    if station % 3 == 1:
        return f"{station}号泵站"
    return f"Line {station} 传送带"


def line(text):
    return text.encode("gbk") + b"\n"


def int32s(values):
    return b"".join(struct.pack("<i", v) for v in values)


def parameter_file(model, freq50, row_flags, values, station_titles, print_titles):
    return (line(" QX725 Ver:1.2.060623") + line("Parameter")
            + struct.pack("<iiB", 0, model, freq50)
            + bytes(row_flags) + int32s(values)
            + b"".join(line(t) for t in station_titles)
            + b"".join(line(t) for t in print_titles))


def compare_file(mode, model, freq50, shown, titles, row_flags, columns, print_titles):
    return (line(" QX725 Ver:1.2.060623") + line("Compare")
            + struct.pack("<iiB", mode, model, freq50)
            + bytes(shown) + b"".join(line(t) for t in titles)
            + bytes(row_flags) + b"".join(int32s(c) for c in columns)
            + b"".join(line(t) for t in print_titles))


def files():
    empty_parameter = parameter_file(0, 0, [0] * SLOTS, [0] * SLOTS, [""] * 254, [""] * 8)
    empty_compare = compare_file(1, 0, 0, [0, 0, 0], ["", "", ""], [0] * SLOTS,
                                 [[0] * SLOTS] * 3, [""] * 8)
    assert len(empty_parameter) == 1803 and len(empty_compare) == 3953
    pattern_parameter = parameter_file(
        3, 1, [1 if r < ROWS else 0 for r in range(SLOTS)],
        [pattern_value(r, 0) for r in range(SLOTS)],
        [station_title(s) for s in range(1, 255)], PRINT_TITLES)
    pattern_compare = compare_file(
        3, 7, 0, [1, 0, 1], ["a.qx7", "------", "乙文件.qx7"],
        [1 if r < ROWS and r % 4 == 1 else 0 for r in range(SLOTS)],
        [[pattern_value(r, c) for r in range(SLOTS)] for c in range(3)], PRINT_TITLES)
    return {"empty.qx7": empty_parameter, "empty.mqx": empty_compare,
            "pattern.qx7": pattern_parameter, "pattern.mqx": pattern_compare}


def write(folder, contents):
    os.makedirs(folder, exist_ok=True)
    for name, data in contents.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    output = os.path.join(here, "documents")
    corpus = None
    args = list(argv)
    while args:
        arg = args.pop(0)
        if arg == "--corpus":
            corpus = args.pop(0)
        else:
            output = arg
    made = files()
    write(output, made)
    if corpus:
        write(corpus, {"empty_texts.qx7": made["empty.qx7"], "compare.mqx": made["pattern.mqx"],
                       "gbk_titles.qx7": made["pattern.qx7"]})


if __name__ == "__main__":
    main(sys.argv[1:])
